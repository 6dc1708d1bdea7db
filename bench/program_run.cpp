// The program's normal powder run as a user meets it, timed from the coating's name to the coating
// view: the program's own windows wired as at start, on the platform's own services (clock, event
// loop, drawing) on the display Qt is given. Only the user's answers are the driver's: the coating
// file's name, OK to the messages (each printed), and the clicks and values typed below.
//
//   program_run plasma   the torch window's default plasma gun, and the powder tool's default
//                        powder (500 Gaussian particles of the default material)
//   program_run flame    the start-up flame at 50 cm, and a fine powder of the default material
//                        (1000 particles asked, 10 µm, deviation 3, sieved from 1 to 19 µm)
//   program_run … fast   the same run made fast (on every core) with the progress window's Fast
//                        Run as soon as it shows
//
// Prints the time, the particles the coating holds and the coating file's digest; with
// PROGRAM_RUN_PNG set, saves there the results window as the screen shows it during the run. Run it under a
// display (xvfb-run -a) to draw as the program does on screen, or with QT_QPA_PLATFORM=offscreen.

#include "PrivateFolder.h"
#include "app/ProgramWiring.h"
#include "coating/ReleveDepot.h"
#include "coating/gui/Coat.h"
#include "display/gui/Newtrace.h"
#include "jet/JetInputs.h"
#include "particles/gui/Avance.h"
#include "powder/gui/Granulo.h"
#include "powder/gui/Poudre_Gauss.h"
#include "setup/gui/Vortiq80.h"
#include "shell/Files.h"
#include "shell/gui/ImageOrvel.h"
#include "shell/gui/TopTorvane.h"
#include "ui/gui/Application.h"
#include "ui/gui/QtServices.h"
#include "ui/gui/SpinButton.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

namespace {

using Clock = std::chrono::steady_clock;

// The platform's own services, but for the user's answers.
class DriverServices : public ui::QtServices {
  public:
    std::string coatingFile;
    std::optional<Clock::time_point> named; // when the coating's name was given
    int messageBox(const std::string& prompt, int style, const std::string&) override {
        std::fprintf(stderr, "message: %s\n", prompt.c_str());
        return (style & 0x7) == ui::vbYesNo || (style & 0x7) == ui::vbYesNoCancel ? ui::vbYes : ui::vbOK;
    }
    std::optional<std::string> chooseFile(const ui::FileDialogRequest&) override {
        named = Clock::now();
        return coatingFile;
    }
};

// Steps run in order, each once its condition holds, checked every 2 ms, also inside modal loops.
class Script {
  public:
    Script() {
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }
    Script& when(const char* name, std::function<bool()> ready, std::function<void()> action) {
        steps_.push_back({name, std::move(ready), std::move(action)});
        return *this;
    }
    void waitFinished(int stallSeconds = 60) {
        const Clock::time_point start = Clock::now();
        while (!steps_.empty()) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            if (Clock::now() - start > std::chrono::seconds(stallSeconds)) {
                std::fprintf(stderr, "stalled at: %s; windows shown:\n", steps_.front().name);
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible())
                        std::fprintf(stderr, "  %s \"%s\"\n", w->metaObject()->className(),
                                     w->windowTitle().toStdString().c_str());
                std::exit(2);
            }
        }
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
    }

  private:
    struct Step {
        const char* name;
        std::function<bool()> ready;
        std::function<void()> action;
    };
    void tick() {
        if (steps_.empty() || running_ || !steps_.front().ready()) return;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        running_ = true; // an action may open a modal loop that ticks again
        QTimer::singleShot(0, [this, step] {
            running_ = false;
            if (std::getenv("PROGRAM_RUN_STEPS")) std::fprintf(stderr, "step: %s\n", step.name);
            step.action();
        });
    }
    QTimer timer_;
    std::deque<Step> steps_;
    bool running_ = false;
};

template <class W> bool shown(bool modal = false) {
    if (!W::loaded()) return false;
    QWidget* w = W::instance();
    return w->isVisible() && (!modal || QApplication::activeModalWidget() == w);
}

std::uint64_t fileDigest(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::uint64_t h = 1469598103934665603ull;
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
        h ^= static_cast<unsigned char>(*it);
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace

int main(int argc, char** argv) {
    const bool flame = argc > 1 && std::strcmp(argv[1], "flame") == 0;
    const bool fast = argc > 2 && std::strcmp(argv[2], "fast") == 0;
    const std::filesystem::path root = privateFolder("program-run");
    setenv("TORVANE_DATA_ROOT", root.string().c_str(), 1);

    ui::Application app(argc, argv);
    DriverServices services;
    ui::installServices(&services);
    app::installProgramWiring();
    QApplication::setQuitOnLastWindowClosed(false);

    Script start;
    start
        .when(
            "splash", [] { return shown<ImageOrvel>(); },
            [] {
                QMouseEvent click(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                  Qt::NoButton, Qt::NoModifier);
                QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(ImageOrvel::instance(), &press);
                QApplication::sendEvent(ImageOrvel::instance(), &click);
            })
        .when(
            "start-up window", [] { return shown<TopTorvane>(); },
            [] { TopTorvane::instance()->Command1->click(); })
        .when(
            "torch window", [] { return shown<Vortiq80>(); }, [] {});
    TopTorvane::instance();
    start.waitFinished();

    Vortiq80* torch = Vortiq80::instance();
    torch->SSTabFP->setCurrentIndex(flame ? 0 : 1);
    if (flame) torch->SpinButton8->setValue(50);
    const Clock::time_point jetStart = Clock::now();
    torch->StartComputing_Click();
    const double jetSeconds = std::chrono::duration<double>(Clock::now() - jetStart).count();
    if (!shown<Newtrace>()) {
        std::fprintf(stderr, "no results window after Start computing\n");
        return 1;
    }
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();

    // The injector placed with the mouse 4 mm past the nozzle's end, 8 mm off the axis; then the
    // powder tool.
    Newtrace* results = Newtrace::instance();
    const double injectorX =
        std::max(jet::GeometrieTuyere.XENDInterne, jet::GeometrieTuyere.XENDExterne) + 0.004;
    const double injectorY = -0.008;
    std::fprintf(stderr, "injector at %.1f mm, %.1f mm\n", injectorX * 1000.0, injectorY * 1000.0);
    results->Generateur->trigger();
    results->Form_MouseDown(1, 0, injectorX, injectorY);
    results->Form_MouseUp(1, 0, injectorX, injectorY);
    Script tool;
    tool.when(
            "Distribution window", [] { return shown<Granulo>(true); },
            [] { Granulo::instance()->Poudre_Click(); })
        .when(
            "Gaussian powder", [] { return shown<Poudre_Gauss>(true); },
            [flame] {
                Poudre_Gauss* w = Poudre_Gauss::instance();
                if (flame) {
                    w->Text5->setText("1000");
                    w->Text1->setText("10");
                    w->HScroll1->setValue(3);
                    w->Text3->setText("1");
                    w->Text4->setText("19");
                }
                w->mnuRetour->trigger();
            })
        .when(
            "back in the Distribution window", [] { return shown<Granulo>() && !Poudre_Gauss::loaded(); },
            [] { Granulo::instance()->Accepte_Click(); });
    results->Generateur->trigger();
    tool.waitFinished();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();

    // Normal Run: the name given, then the run, to the coating view shown.
    services.coatingFile = SousDossier("Coatings") + "/Program run.C05";
    std::optional<Clock::time_point> viewShown;
    Script run;
    if (fast)
        run.when(
            "progress window", [] { return shown<Avance>(); }, [] { Avance::instance()->Command2->click(); });
    run.when(
        "coating view", [] { return shown<Coat>(); }, [] {});
    QTimer watch;
    watch.setInterval(1);
    // PROGRAM_RUN_PNG: the results window as the screen shows it half a second into the run, to look
    // at its trajectories (the run's end draws the field again).
    const char* png = std::getenv("PROGRAM_RUN_PNG");
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!viewShown && shown<Coat>()) viewShown = Clock::now();
        if (png && services.named && !viewShown &&
            Clock::now() - *services.named > std::chrono::milliseconds(500)) {
            results->screen()->grabWindow(results->winId()).save(QString::fromLocal8Bit(png));
            png = nullptr;
        }
    });
    watch.start();
    results->TIRER->trigger();
    run.waitFinished(std::getenv("PROGRAM_RUN_STALL") ? std::atoi(std::getenv("PROGRAM_RUN_STALL")) : 3600);
    watch.stop();
    if (!services.named || !viewShown) {
        std::fprintf(stderr, "the run did not ask for a name or show the coating view\n");
        return 1;
    }
    const double seconds = std::chrono::duration<double>(*viewShown - *services.named).count();
    std::printf("%s: jet %.2f s; %s run %.2f s from the coating's name to the coating view; "
                "%d particles in the coating, %d short of it; coating file %016llx\n",
                flame ? "start-up flame at 50 cm, fine powder" : "default plasma gun, default powder",
                jetSeconds, fast ? "fast" : "normal", seconds, coating::ReleveDepot.NbDansJet,
                coating::ReleveDepot.NbHorsJet,
                static_cast<unsigned long long>(fileDigest(services.coatingFile)));
    std::fflush(stdout);
    std::error_code ignored;
    std::filesystem::remove_all(root.parent_path(), ignored);
    std::_Exit(0); // the windows' teardown is not what is measured
}
