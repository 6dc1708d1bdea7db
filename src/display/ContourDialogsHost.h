#pragma once
// What the contour dialogs ask of the results window and its injection panel, which are built
// above them. The default does nothing; the results window installs its own.

namespace display {

class ContourDialogsHost {
  public:
    virtual ~ContourDialogsHost() = default;
    // The contour set list closed with OK: the injection panel's profile picture (ProfilTrans) is
    // cleared, its profile belonging to the sets drawn before.
    virtual void clearProfilTrans() {}
    // The contour set list has gone after its OK asked for a redraw: the user is back on the
    // results window, which does the redraw it waits for, whichever window becomes active next.
    virtual void contourListClosed() {}
    // The set chooser turned the display-values mode on (ModeValeurs = 1, set JeuValeurs): the
    // results window's pointer becomes the cross-hair.
    virtual void displayValuesEntered() {}
};

// The installed host; a do-nothing one until the results window installs its own.
ContourDialogsHost& contourDialogsHost();
// Installs `host` (not owned) and returns the previous one; nullptr restores the do-nothing host.
ContourDialogsHost* installContourDialogsHost(ContourDialogsHost* host);

} // namespace display
