#pragma once
// What the powder tool asks of the window that opened it when the user accepts the powder: the
// results window and its injection panel shown again and their menus marked. The results window
// installs its own; the default does nothing, so the tool runs alone in tests.

namespace powder {

class ToolHost {
  public:
    virtual ~ToolHost() = default;
    // The tool has been left by Accept: show the results window and the injection panel again,
    // then MarqueMenu.
    virtual void MarqueMenu() {}
};

ToolHost& toolHost();
// Installs `host` (not owned) and returns the previous one; nullptr restores the default.
ToolHost* installToolHost(ToolHost* host);

} // namespace powder
