#include "particles/gui/RunWindows.h"

#include "display/InjectionPanelHost.h"
#include "display/ResultsWindowAccess.h"
#include "jet/SolverState.h"
#include "particles/Replay.h"
#include "particles/gui/FormRalenti.h"
#include "particles/gui/Injection.h"
#include "records/DisplayState.h"
#include "records/RunControl.h"
#include "ui/Services.h"
#include "ui/gui/Form.h"
#include "ui/gui/Placement.h"

#include <QEventLoop>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace particles::gui {

namespace {

// The results window the replay draws on. Should it have gone mid-replay, the replay ends rather
// than go on unseen.
display::ResultsWindowAccess& replayWindow() {
    display::ResultsWindowAccess& w = display::resultsWindow();
    if (!w.loaded()) throw std::runtime_error("the results window has gone");
    return w;
}

// The replay on the results window: its plot draws the trajectory and carries the markers.
class ResultsWindowReplay : public ReplayView {
  public:
    void solidLines() override { replayWindow().solidPen(3); }

    void beginReplay(double D) override {
        display::ResultsWindowAccess& w = replayWindow();
        w.enableWindow(false);
        display::injectionPanel().setEnabled(false);
        w.showReplayMarkers(D);
        const jet::ChampResultats& r = jet::vortrun.results;
        const int fy = display::FieldValues.FonctionY;
        if (display::EtatTrace.FonctionCouleur != 0 && fy >= 0 && fy <= r.NbFonctions() &&
            r.NbStations() >= 0 && r.NbPointsProfil() >= 0) {
            // The outermost point of the last station: the square holds the whole jet's section.
            const double R = r.CubeResultats(fy, r.NbStations(), r.NbPointsProfil());
            // The replay panel's buttons stay in reach.
            std::vector<display::ScreenRect> keepClear;
            for (const QRect& f : ui::shownFrames({FormRalenti::loaded() ? FormRalenti::instance() : nullptr,
                                                   Injection::loaded() ? Injection::instance() : nullptr}))
                keepClear.push_back({f.left(), f.top(), f.width(), f.height()});
            w.showCrossSection(R, keepClear);
        }
        display::EtatTrace.ProfilFige = false;
        if (FormRalenti::loaded()) FormRalenti::instance()->QuiSuisJe();
    }

    void showStep(const ReplayMarkers& m) override {
        display::ResultsWindowAccess& w = replayWindow();
        w.placeReplayMarker(display::ReplayMarker::Molten, m.moltenColour, m.x, m.y, m.D);
        w.placeReplayMarker(display::ReplayMarker::Solid, m.solidColour, m.x, m.y, m.d);
        // The panel shows the step, and the results window its read-out and profiles there.
        WithInjection();
        if (FormRalenti::loaded()) FormRalenti::instance()->QuiSuisJe();
    }

    void idle(double seconds) override {
        // The event loop sleeps until something happens or the wait is over, checked every 50 ms
        // at most, so that a held replay does not keep the processor busy.
        const int ms = static_cast<int>(std::clamp(std::ceil(seconds * 1000.0), 1.0, 50.0));
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    void endReplay() override {
        // A window gone takes its markers and cross-section with it.
        display::ResultsWindowAccess& w = display::resultsWindow();
        w.hideReplayMarkers();
        w.enableWindow(true);
        display::injectionPanel().setEnabled(true);
        w.unloadCrossSection();
        FormRalenti::unload();
    }

    void point(double x, double y) override { replayWindow().point(x, y, -1); }

    void segment(std::int32_t couleur, double x, double y) override {
        display::ResultsWindowAccess& w = replayWindow();
        w.setPenColour(couleur);
        w.lineTo(x, y, -1);
    }
};

} // namespace

void RejoueTrajectoire() {
    ResultsWindowReplay view;
    particles::RejoueTrajectoire(view);
}

void startSlowReplay() {
    FormRalenti* panel = FormRalenti::instance();
    panel->Slider1->setValue(static_cast<int>(std::lround(ControleTir.DelaiRejeu)));
    if (!panel->isVisible())
        ui::placeClearOf(*panel, ui::shownFrames({Injection::loaded() ? Injection::instance() : nullptr}));
    panel->Show(ui::vbModeless);
    ui::DoEvents();
    RejoueTrajectoire();
}

} // namespace particles::gui
