#pragma once
// The injection panel "Injection & Looking" beside the results window, as the window uses it: it
// lives and dies with the window, shows the injector's values and the mouse read-out, and lends
// its picture ProfilTrans for the profiles. The panel comes with the particle runs; until they
// install theirs, this one does nothing. The injector's placement and drawing are the runs' too
// (display::RunDrawing).

#include <string>

namespace ui {
class Canvas;
}

namespace display {

// The panel's controls the results window writes or hides, by the controls' names.
enum class PanelControl {
    Text1,   // injection velocity
    Text2,   // alpha
    Text3,   // exit X
    Text4,   // exit Y
    Text5,   // beta, shown only
    Label1,  // the velocity's caption
    Label34, // the beta box's caption
    Label46, // "Profile"
    Label6,  // the mouse read-out
    Profil,  // the name of the function profiled
};

class InjectionPanelHost {
  public:
    virtual ~InjectionPanelHost() = default;
    // Shown modeless by the window's load (not in batch mode); unloaded with the window.
    virtual void show() {}
    virtual void unload() {}
    // Hidden and disabled by "Coating Look".
    virtual void hideAndDisable() {}
    // Disabled while a particle history is replayed, enabled again at its end.
    virtual void setEnabled(bool enabled) { (void)enabled; }
    // The text of one of its boxes or labels.
    virtual void setText(PanelControl control, const std::string& text) {
        (void)control;
        (void)text;
    }
    // Text1 and Label1 are hidden for a powder source.
    virtual void setVisible(PanelControl control, bool visible) {
        (void)control;
        (void)visible;
    }
    // The profile picture; none until the panel exists.
    virtual ui::Canvas* ProfilTrans() { return nullptr; }
};

// The installed one; one that does nothing until one is installed.
InjectionPanelHost& injectionPanel();
// Installs `panel` (not owned) and returns the previous one; nullptr restores the one that does
// nothing.
InjectionPanelHost* installInjectionPanel(InjectionPanelHost* panel);

} // namespace display
