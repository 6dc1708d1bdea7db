#pragma once
// What the results window shares with the rest of the program: the field window state, the field
// values it derives from the results cube at each load, and the view-reset request.
//
// Flags other code compares with True hold bools here; the mouse modes hold 0 or 1 as the program
// counts them.

#include <cstdint>
#include <string>
#include <vector>

namespace display {

// The field window state.
struct EtatTraceRecord {
    bool RecadrerVue = false;     // reset the view at the next load of the results window
    bool TirAffiche = false;      // the last run's results are what the window shows
    bool RedessinAttendu = false; // a full redraw is due at the next activation
    bool Isotrope = false;        // equal scales on both axes
    bool ProfilSens = false;      // direction toggle of the profile drawing
    bool RecalculerEchelles = false; // the next full redraw rounds the window and its graduations
    std::int16_t ModeEchelleX = 3, ModeEchelleY = 3; // mode argument of the axis rounding
    // Graduation step, number of steps in a labelled graduation and distance from the axis's lower
    // end to its first labelled graduation, as the axis rounding left them (plot units).
    double PasGradXTrace = 0.0, FacteurGradXTrace = 0.0, OrigineGradXTrace = 0.0;
    double PasGradYTrace = 0.0, FacteurGradYTrace = 0.0, OrigineGradYTrace = 0.0;
    std::string FormatAxeX = "0.0##", FormatAxeY = "0.0##"; // number format of the axis labels
    std::string TitreAxeXTrace, TitreAxeYTrace;              // axis titles
    std::string TitreTrace;                                   // title of the plot
    std::string TexteBandeau;                                 // banner text beside the plot
    // The visible window, plot units (m for the axial and radial coordinates).
    double XMinFenetre = 0.0, XMaxFenetre = 0.0, YMinFenetre = 0.0, YMaxFenetre = 0.0;
    double LargeurFenetre = 0.0, HauteurFenetre = 0.0; // its extents as last measured
    // The whole domain; during a rubber-band zoom the fixed (Min) and moving (Max) corners.
    double XMinDomaine = 0.0, YMinDomaine = 0.0, XMaxDomaine = 0.0, YMaxDomaine = 0.0;
    // Mouse modes, 0 or 1, at most one of them 1.
    std::int16_t ModeZoom = 0, ModeValeurs = 0, ModeInjecteur = 0, ModeSuivi = 0;
    std::int16_t JeuValeurs = -1;     // contour set whose value line the display-values mode draws
    std::int16_t FonctionCouleur = 10; // 0: the contour sets are drawn; k >= 1: function k as a colour map
    bool ProfilFige = false;          // the cross-hair and profile no longer follow the mouse
    bool LegendeVisible = false;      // the colour legend is shown with a colour map
    // Press point on the legend picture and the picture's left and top edges, while it is dragged.
    float XPriseLegende = 0.0f, YPriseLegende = 0.0f, GaucheLegende = 0.0f, HautLegende = 0.0f;
};

extern EtatTraceRecord EtatTrace;

// Field values derived from the results cube at each load of the results window.
struct FieldValuesRecord {
    std::int16_t NbFonctions = 0;    // upper bound of the cube's quantities
    std::int16_t NbStations = 0;     // upper bound of its stations
    std::int16_t NbPointsProfil = 0; // upper bound of its points across the whole section
    std::vector<double> MinFonction; // 0..NbFonctions: smallest value of each function; entry 0 is 0
    std::vector<double> MaxFonction; // 0..NbFonctions: largest value of each function; entry 0 is 0
    std::int16_t FonctionX = 1;      // abscissa function: the axial coordinate
    std::int16_t FonctionY = 2;      // ordinate function: the radial coordinate
};

extern FieldValuesRecord FieldValues;

} // namespace display
