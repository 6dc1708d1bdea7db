#pragma once
// The injection panel "Injection & Looking" beside the results window, as the window uses it: it
// lives and dies with the window, shows the injector's values and the mouse read-out, and lends
// its picture ProfilTrans for the profiles. The panel and the injector drawing come with the
// particle runs; until they install theirs, this one does nothing.

#include <string>
#include <string_view>

namespace ui {
class Canvas;
}

namespace display {

class InjectionPanelHost {
  public:
    virtual ~InjectionPanelHost() = default;
    // Shown modeless by the window's load (not in batch mode); unloaded with the window.
    virtual void show() {}
    virtual void unload() {}
    // Hidden and disabled by "Coating Look".
    virtual void hideAndDisable() {}
    // The text of one of its controls: Text1 to Text5, Label34, Label46, Label6, Profil.
    virtual void setText(std::string_view control, const std::string& text) {
        (void)control;
        (void)text;
    }
    // Text1 and Label1 are hidden for a powder source.
    virtual void setVisible(std::string_view control, bool visible) {
        (void)control;
        (void)visible;
    }
    // The profile picture; none until the panel exists.
    virtual ui::Canvas* ProfilTrans() { return nullptr; }
    // The injector's far end from its exit point, angle and velocity, its values into the panel's
    // boxes; then its drawing with the window's Line5, Line7 and Shape1.
    virtual void PlaceInjecteur() {}
    virtual void DessineInjecteur() {}
};

// The installed one; one that does nothing until one is installed.
InjectionPanelHost& injectionPanel();
// Installs `panel` (not owned) and returns the previous one; nullptr restores the one that does
// nothing.
InjectionPanelHost* installInjectionPanel(InjectionPanelHost* panel);

} // namespace display
