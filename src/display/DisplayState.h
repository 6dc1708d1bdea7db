#pragma once
// What the results window shares with the rest of the program.

#include <cstdint>

namespace display {

struct EtatTraceRecord {
    bool RecadrerVue = false;           // reset the view at the next display
    bool ProfilSens = false;            // direction of the profile drawing
    bool LegendeVisible = false;        // the colour legend is shown with a colour map
    bool RedessinAttendu = false;       // a full redraw is due at the next activation
    std::int16_t TrajectoireValide = 0; // 1 while the stored trajectory matches the jet and injector
};

extern EtatTraceRecord EtatTrace;

} // namespace display
