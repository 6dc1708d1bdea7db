#include "particles/gui/NewtraceRunHost.h"

#include "display/ResultsWindowAccess.h"
#include "particles/RunDriver.h"
#include "particles/gui/Avance.h"
#include "particles/gui/Injection.h"
#include "particles/gui/RunWindows.h"
#include "records/Injector.h"
#include "records/RunControl.h"
#include "ui/Services.h"
#include "ui/gui/Form.h"

#include <QLabel>
#include <QProgressBar>

#include <exception>
#include <utility>

namespace particles::gui {

namespace {

// One run at a time: the results window's activation may ask for a run while a powder run waits
// in one of its windows or yields.
bool running = false;
// The activation that follows "Stop on case" comes while the run that was stopped is still
// closing, and the results window then takes "Stop on case" for itself: the run keeps its answer,
// and the single particle flies once the run is over.
bool rerunAsked = false;

void keepStopOnCase() {
    if (rerunAsked) ControleTir.ArretSurCas = true;
}

constexpr long kBlack = 0;
constexpr int kMarkWidth = 3; // pixels

} // namespace

// A batch run may fly with no results window: its requests are then dropped.

void NewtraceRunHost::traceSegment(std::int32_t couleur, float x, float y) {
    display::resultsWindow().flightLineTo(x, y, couleur);
}

void NewtraceRunHost::markPosition(float x, float y) {
    display::ResultsWindowAccess& w = display::resultsWindow();
    w.solidPen(kMarkWidth);
    w.point(x, y, kBlack);
}

void NewtraceRunHost::showHourglass() {
    display::resultsWindow().setPointer(display::RunPointer::Busy);
}

void NewtraceRunHost::flightGoesOn() {
    // A powder run has its progress window and the results window disabled already; a flight of its
    // own gets them now, so that the user can stop it and does nothing else meanwhile.
    if (!Avance::loaded()) {
        flightWindowShown_ = true;
        enableResults(false);
        Avance::instance()->showForFlight();
    }
    ui::DoEvents();
}

void NewtraceRunHost::flightEnds() {
    if (!std::exchange(flightWindowShown_, false)) return;
    Avance::unload();
    enableResults(true);
}

void NewtraceRunHost::enableResults(bool enabled) {
    display::resultsWindow().enableWindow(enabled);
}

void NewtraceRunHost::defaultPointer() {
    display::resultsWindow().setPointer(display::RunPointer::Arrow);
}

void NewtraceRunHost::showProgress(int maximum) {
    Avance* a = Avance::instance();
    a->Show(ui::vbModeless);
    a->Progress->setMaximum(maximum);
    a->Progress->setValue(0);
}

void NewtraceRunHost::progressValue(int i) {
    if (Avance::loaded()) Avance::instance()->Progress->setValue(i);
}

void NewtraceRunHost::progressLabel(const std::string& text) {
    if (Avance::loaded()) Avance::instance()->Label1->setText(QString::fromStdString(text));
}

void NewtraceRunHost::BouttonsVisibles() {
    if (Avance::loaded()) Avance::instance()->BouttonsVisibles();
}

void NewtraceRunHost::cacheProgress() {
    Avance::unload();
}

void NewtraceRunHost::drawInjector() {
    PlaceInjecteur();
    DessineInjecteur();
}

void NewtraceRunHost::showTimePlot() {
    showCaractPart(true);
}

void NewtraceRunHost::MarqueMenu() {
    display::resultsWindow().MarqueMenu();
    keepStopOnCase();
}

void NewtraceRunHost::Tracemollier() {
    display::resultsWindow().Tracemollier();
    keepStopOnCase();
}

void NewtraceRunHost::Analyse_Click() {
    display::resultsWindow().Analyse_Click();
}

void NewtraceRunHost::EntreModeSuivi() {
    particles::gui::EntreModeSuivi();
}

void NewtraceRunHost::Suivi_a_zero() {
    if (Injection::loaded()) Injection::instance()->Suivi_a_zero();
    display::resultsWindow().freeReadOut();
}

void TIRE() {
    if (running) return;
    {
        running = true;
        const struct Done {
            ~Done() { running = false; }
        } done;
        // A powder run reads its injector from the powder file's header: a placement made since
        // the file was read (typed on the panel, dragged on the field) is written there first.
        if (OptionsTir.TirPoudre && !BatchVars.ModeBatch && PlacementInjecteur.InjecteurModifie)
            runHost().MarqueMenu();
        try {
            particles::TIRE();
        } catch (const std::exception& e) {
            // The results window must not stay disabled behind a run that is over.
            Avance::unload();
            runHost().defaultPointer();
            runHost().enableResults(true);
            ui::MsgBox("The particle run stopped: " + ui::reasonOf(e), ui::vbOKOnly | ui::vbCritical);
            runHost().MarqueMenu();
        }
    }
    if (std::exchange(rerunAsked, false) && ControleTir.ArretSurCas) {
        TIRER_Click();
        ControleTir.ArretSurCas = false;
    }
}

void TIRER_Click() {
    if (running) {
        if (ControleTir.ArretSurCas) rerunAsked = true;
        return;
    }
    OptionsTir.ChauffageRaffine = false;
    OptionsTir.PasAPasPoudre = false;
    TIRE();
}

} // namespace particles::gui
