#include "particles/gui/NewtraceRunHost.h"

#include "particles/RunDriver.h"
#include "particles/gui/Avance.h"
#include "particles/gui/Injection.h"
#include "particles/gui/RunWindows.h"
#include "records/Injector.h"
#include "records/RunControl.h"
#include "shell/gui/ResultsWindowAccess.h"
#include "ui/Services.h"
#include "ui/gui/Canvas.h"
#include "ui/gui/Form.h"

#include <QLabel>
#include <QProgressBar>

#include <cmath>
#include <exception>
#include <utility>

namespace particles::gui {

namespace {

// The results window when it is there: a batch run may fly with none.
shell::gui::ResultsWindowAccess* results() {
    shell::gui::ResultsWindowAccess& w = shell::gui::resultsWindow();
    return w.loaded() ? &w : nullptr;
}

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

void NewtraceRunHost::traceSegment(std::int32_t couleur, float x, float y) {
    shell::gui::ResultsWindowAccess* w = results();
    if (!w) return;
    ui::Canvas* plot = w->plot();
    // A long flight makes thousands of steps within one pixel: a segment that stays on the pixel the
    // line stands on paints nothing the next one will not, and the line goes on from there.
    const auto pixel = [](double v) { return std::lround(v); };
    if (pixel(plot->userToPixelX(x)) == pixel(plot->userToPixelX(plot->CurrentX())) &&
        pixel(plot->userToPixelY(y)) == pixel(plot->userToPixelY(plot->CurrentY())))
        return;
    plot->LineTo(x, y, couleur);
}

void NewtraceRunHost::markPosition(float x, float y) {
    shell::gui::ResultsWindowAccess* w = results();
    if (!w) return;
    w->plot()->setDrawWidth(kMarkWidth);
    w->plot()->setDrawStyle(ui::vbSolid);
    w->plot()->PSet(x, y, kBlack);
}

void NewtraceRunHost::showHourglass() {
    if (shell::gui::ResultsWindowAccess* w = results()) w->window()->setCursor(Qt::WaitCursor);
}

void NewtraceRunHost::flightGoesOn() {
    // A powder run has its progress window and the results window disabled already; a flight of its
    // own gets them now, so that the user can stop it and does nothing else meanwhile.
    if (!Avance::loaded()) {
        fenetreDuVol_ = true;
        enableResults(false);
        Avance::instance()->showForFlight();
    }
    ui::DoEvents();
}

void NewtraceRunHost::flightEnds() {
    if (!std::exchange(fenetreDuVol_, false)) return;
    Avance::unload();
    enableResults(true);
}

void NewtraceRunHost::enableResults(bool enabled) {
    if (shell::gui::ResultsWindowAccess* w = results()) w->window()->setEnabled(enabled);
}

void NewtraceRunHost::defaultPointer() {
    if (shell::gui::ResultsWindowAccess* w = results()) w->window()->setCursor(Qt::ArrowCursor);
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
    if (shell::gui::ResultsWindowAccess* w = results()) w->MarqueMenu();
    keepStopOnCase();
}

void NewtraceRunHost::Tracemollier() {
    if (shell::gui::ResultsWindowAccess* w = results()) w->Tracemollier();
    keepStopOnCase();
}

void NewtraceRunHost::Analyse_Click() {
    if (shell::gui::ResultsWindowAccess* w = results()) w->Analyse_Click();
}

void NewtraceRunHost::EntreModeSuivi() {
    particles::gui::EntreModeSuivi();
}

void NewtraceRunHost::Suivi_a_zero() {
    if (Injection::loaded()) Injection::instance()->Suivi_a_zero();
    if (shell::gui::ResultsWindowAccess* w = results()) w->freeReadOut();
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
