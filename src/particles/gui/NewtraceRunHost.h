#pragma once
// A particle run on the results window: the run's drawing on the field plot, the pointer, the
// results window's enabled state, the progress window, the injector of each powder particle, the
// time plots of step mode and the hand-over at the end of a run. The results window's run items,
// its Enter key and its activation after "Stop on case" start runs through TIRE and TIRER_Click.

#include "particles/RunHost.h"

namespace particles::gui {

class NewtraceRunHost : public RunHost {
  public:
    void traceSegment(std::int32_t couleur, float x, float y) override;
    void markPosition(float x, float y) override;
    void showHourglass() override;
    void flightGoesOn() override;
    void flightEnds() override;
    void enableResults(bool enabled) override;
    void defaultPointer() override;
    void showProgress(int maximum) override;
    void progressValue(int i) override;
    void progressLabel(const std::string& text) override;
    void BouttonsVisibles() override;
    void cacheProgress() override;
    void drawInjector() override;
    void showTimePlot() override;
    void MarqueMenu() override;
    void Tracemollier() override;
    void Analyse_Click() override;
    void EntreModeSuivi() override;
    void Suivi_a_zero() override;

  private:
    bool flightWindowShown_ = false; // a flight outside a powder run showed the progress window
};

// The run driver on the program's records; nothing while a run is on. An error that escapes a run
// is shown, and the results window is given back.
void TIRE();
// "Normal Run": neither refined heating nor step mode, then TIRE. While a run is on, only the
// re-run after "Stop on case" is kept, for the end of that run.
void TIRER_Click();

} // namespace particles::gui
