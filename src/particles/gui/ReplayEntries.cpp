#include "particles/gui/RunWindows.h"

#include "display/InjectionPanelHost.h"
#include "jet/SolverState.h"
#include "particles/Replay.h"
#include "particles/gui/FormRalenti.h"
#include "particles/gui/Injection.h"
#include "records/DisplayState.h"
#include "records/RunControl.h"
#include "shell/gui/ResultsWindowAccess.h"
#include "ui/Services.h"
#include "ui/gui/Canvas.h"
#include "ui/gui/Form.h"

#include <QApplication>
#include <QEventLoop>
#include <QScreen>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace particles::gui {

namespace {

// `window` where it covers none of `others` that are shown, inside the screen: beside one of them
// (below, on its left, above), else in a corner of the screen. Nothing found: the lower left corner.
void placeClearOf(QWidget& window, std::initializer_list<const QWidget*> others) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    window.adjustSize();
    QSize size = window.size();
    if (const QWidget* shown = QApplication::activeWindow())
        size += shown->frameGeometry().size() - shown->geometry().size();
    std::vector<QRect> taken;
    std::vector<QPoint> candidates;
    for (const QWidget* other : others) {
        if (!other || !other->isVisible()) continue;
        const QRect r = other->frameGeometry();
        taken.push_back(r);
        candidates.insert(candidates.end(),
                          {QPoint(r.left(), r.bottom() + 1), QPoint(r.left() - size.width(), r.top()),
                           QPoint(r.left(), r.top() - size.height())});
    }
    const QPoint lowerLeft(area.left(), area.bottom() - size.height() + 1);
    candidates.insert(candidates.end(),
                      {QPoint(area.right() - size.width() + 1, area.bottom() - size.height() + 1), lowerLeft,
                       QPoint(area.right() - size.width() + 1, area.top()), area.topLeft()});
    for (const QPoint& at : candidates) {
        const QRect place(at, size);
        if (!area.contains(place)) continue;
        if (std::none_of(taken.begin(), taken.end(), [&](const QRect& r) { return r.intersects(place); })) {
            window.move(at);
            return;
        }
    }
    window.move(lowerLeft);
}

// The results window the replay draws on. Should it have gone mid-replay, the replay ends rather
// than load a new one.
shell::gui::ResultsWindowAccess* results() {
    shell::gui::ResultsWindowAccess& w = shell::gui::resultsWindow();
    if (!w.loaded()) throw std::runtime_error("the results window has gone");
    return &w;
}

// The replay on the results window: its plot draws the trajectory and carries the markers.
class ResultsWindowReplay : public ReplayView {
  public:
    void solidLines() override {
        ui::Canvas* plot = results()->plot();
        plot->setDrawWidth(3);
        plot->setDrawStyle(ui::vbSolid);
    }

    void beginReplay(double D) override {
        shell::gui::ResultsWindowAccess* w = results();
        w->window()->setEnabled(false);
        display::injectionPanel().setEnabled(false);
        for (int id : {w->CercleEvap(), w->CercleFus(), w->CercleSol()}) {
            ui::OverlayShape s = w->plot()->overlayShape(id);
            s.place.width = s.place.height = D;
            s.visible = id != w->CercleEvap();
            s.filled = true;
            w->plot()->setOverlayShape(id, s);
        }
        const jet::ChampResultats& r = jet::vortrun.Resultats;
        const int fy = display::ChampAffichage.FonctionY;
        if (display::EtatTrace.FonctionCouleur != 0 && fy >= 0 && fy <= r.NbFonctions() &&
            r.NbStations() >= 0 && r.NbPointsProfil() >= 0) {
            // The outermost point of the last station: the square holds the whole jet's section.
            const double R = r.CubeResultats(fy, r.NbStations(), r.NbPointsProfil());
            ui::FormBase* t = shell::gui::resultsWindow().crossSection();
            shell::gui::resultsWindow().crossSectionSurface()->setScale(-R, R, 2.0 * R, -2.0 * R);
            // The replay panel's buttons stay in reach.
            if (!t->isVisible())
                placeClearOf(*t, {FormRalenti::loaded() ? FormRalenti::instance() : nullptr,
                                  Injection::loaded() ? Injection::instance() : nullptr});
            t->Show(ui::vbModeless);
        }
        display::EtatTrace.ProfilFige = false;
        if (FormRalenti::loaded()) FormRalenti::instance()->QuiSuisJe();
    }

    void showStep(const MarqueursRejeu& m) override {
        shell::gui::ResultsWindowAccess* w = results();
        place(w->CercleFus(), m.couleurFus, m.x, m.y, m.D);
        place(w->CercleSol(), m.couleurSol, m.x, m.y, m.d);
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
        shell::gui::ResultsWindowAccess* w = &shell::gui::resultsWindow();
        if (w->loaded()) {
            for (int id : {w->CercleEvap(), w->CercleFus(), w->CercleSol()})
                w->plot()->setOverlayVisible(id, false);
            w->window()->setEnabled(true);
        }
        display::injectionPanel().setEnabled(true);
        shell::gui::resultsWindow().unloadCrossSection();
        FormRalenti::unload();
    }

    void point(double x, double y) override { results()->plot()->PSet(x, y); }

    void segment(std::int32_t couleur, double x, double y) override {
        ui::Canvas* plot = results()->plot();
        plot->setForeColor(couleur);
        plot->LineTo(x, y);
    }

  private:
    // A marker of diameter `diametre` centred on (x, y), field units with y upwards.
    static void place(int id, std::int32_t couleur, double x, double y, double diametre) {
        ui::Canvas* plot = results()->plot();
        ui::OverlayShape s = plot->overlayShape(id);
        s.borderColor = s.fillColor = couleur;
        s.place = {x - diametre / 2.0, y + diametre / 2.0, diametre, diametre};
        plot->setOverlayShape(id, s);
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
    if (!panel->isVisible()) placeClearOf(*panel, {Injection::loaded() ? Injection::instance() : nullptr});
    panel->Show(ui::vbModeless);
    ui::DoEvents();
    RejoueTrajectoire();
}

} // namespace particles::gui
