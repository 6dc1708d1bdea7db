// The torch window's gun configuration files and settings dialogs, as its menus and commands reach
// them: the files are the core's; what is checked here is that each command reaches them.

#include "Vortiq80Fixture.h"

#include "jet/JetInputs.h"
#include "materials/CurrentMaterial.h"
#include "materials/MaterialsRecordSet.h"
#include "particles/InjectorPlacement.h"
#include "records/Injector.h"
#include "setup/GunFile.h"
#include "setup/gui/CalculGrille.h"
#include "setup/gui/Controles.h"
#include "setup/gui/Fluidess.h"
#include "setup/gui/Geotuyere.h"
#include "setup/gui/Turb.h"
#include "shell/Files.h"
#include "support/CountingLocale.h"
#include "support/SplitText.h"
#include "support/TorchTabsShown.h"
#include "ui/Text.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::tabsShown;

bool exists(const std::string& path) {
    return fs::exists(fs::path(path));
}

class TorchWindowFiles : public TorchWindow {
  protected:
    void SetUp() override {
        setup::CheminConfigLecture.clear();
        TorchWindow::SetUp();
        window->Show();
    }
    void TearDown() override {
        for (auto unload : {+[] { return Geotuyere::unload(); }, +[] { return Turb::unload(); },
                            +[] { return Fluidess::unload(); }, +[] { return Controles::unload(); },
                            +[] { return CalculGrille::unload(); }})
            unload();
        TorchWindow::TearDown();
        setup::CheminConfigLecture.clear();
    }
};

TEST_F(TorchWindowFiles, StartComputingAndQuitSaveTheCurrentKindsConfigurationAndReturnBoth) {
    const std::string plasma = FichierTemp("TRV_Plasma");
    const std::string flame = FichierTemp("TRV_Flamme");
    window->FuDebit->setText("10");
    window->OxDebit->setText("30");

    window->SSTabFP->setCurrentIndex(0);
    window->StartComputing_Click();
    EXPECT_TRUE(exists(flame));
    EXPECT_FALSE(exists(plasma));

    // Quit answered No writes nothing; Return writes both kinds, for the next load.
    fs::remove(flame);
    services.messageAnswers = {ui::vbNo};
    window->Fin->trigger();
    EXPECT_FALSE(exists(flame));
    window->Return->trigger();
    EXPECT_TRUE(exists(flame));
    EXPECT_TRUE(exists(plasma));
}

TEST_F(TorchWindowFiles, SaveAsThenOpenBringsTheSavedGunBack) {
    const std::string path = SousDossier("GunConfig") + "/mine.G05";
    window->SpinButton1->setValue(42);
    ASSERT_EQ(window->Debit->text(), "42");
    services.fileAnswers = {path};
    window->Enregistrer->trigger();
    ASSERT_TRUE(exists(path));

    // The exit conditions of the flows shown before are not the file's: the window shows none until
    // the file is accepted.
    const auto exitConditions = [this] {
        QStringList texts;
        for (QLabel* label :
             {window->Label20, window->Label22, window->Label23, window->Label24, window->Label25})
            texts << label->text();
        return texts.join(QString()).toStdString();
    };
    window->SpinButton1->setValue(20);
    window->UpDate->click();
    ASSERT_FALSE(exitConditions().empty());
    services.fileAnswers = {path};
    window->LLire->trigger();
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(jet::ReglagesTorche.DebitGazPlasma, 42.0);
    EXPECT_EQ(window->Debit->text(), "42"); // the window shows what it read
    EXPECT_EQ(setup::CheminConfigLecture, path);
    EXPECT_EQ(exitConditions(), "");

    // A later load of the window reads the opened file again, after its defaults.
    window->SpinButton1->setValue(20);
    ASSERT_TRUE(Vortiq80::unload());
    window = Vortiq80::instance();
    EXPECT_EQ(window->Debit->text(), "42");

    // A damaged file is refused with its line, and the window keeps what it shows, its exit
    // conditions too.
    window->UpDate->click();
    const std::string accepted = exitConditions();
    ASSERT_FALSE(accepted.empty());
    std::ofstream(path, std::ios::trunc) << "1 x\r\n";
    services.fileAnswers = {path};
    window->LLire->trigger();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].prompt.find("Line 1"), std::string::npos) << services.messages[0].prompt;
    EXPECT_EQ(window->Debit->text(), "42");
    EXPECT_EQ(exitConditions(), accepted);
}

// A name typed without its extension is saved with it, so that Open lists the file.
TEST_F(TorchWindowFiles, SaveAsGivesTheTypedNameItsExtension) {
    services.fileAnswers = {SousDossier("GunConfig") + "/Flame A"};
    window->Enregistrer->trigger();
    EXPECT_TRUE(exists(SousDossier("GunConfig") + "/Flame A.G05"));
    EXPECT_FALSE(exists(SousDossier("GunConfig") + "/Flame A"));
    EXPECT_EQ(services.fileRequests.back().filter, "Gun Files (*.G05)|*.G05");
}

// What the torch window shows of a burner, and the exit conditions it accepts from them.
struct FlameShown {
    std::vector<QString> texts;
    bool operator==(const FlameShown&) const = default;
};

FlameShown flameShown(Vortiq80* w) {
    FlameShown shown;
    for (QComboBox* list : {w->Carburant, w->Comburant, w->Bruleur, w->Atmosphere})
        shown.texts.push_back(list->currentText());
    for (QLabel* label : {w->FuDebit, w->OxDebit, w->Fdistance})
        shown.texts.push_back(label->text());
    w->UpDate->click();
    for (QLabel* label : {w->Label20, w->Label22, w->Label23, w->Label24, w->Label25})
        shown.texts.push_back(label->text());
    return shown;
}

void clickTab(Vortiq80* w, int tab) {
    QTabBar* tabs = w->SSTabFP->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    ASSERT_EQ(w->SSTabFP->currentIndex(), tab);
}

// Picks item `index` of `list` with the arrow keys, as a user does.
void pick(QComboBox* list, int index) {
    list->setFocus();
    while (list->currentIndex() < index)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > index)
        QTest::keyClick(list, Qt::Key_Up);
}

// A burner saved, then opened in a fresh session on either tab, comes back as it was saved and
// gives the same exit conditions.
TEST_F(TorchWindowFiles, OpenGivesTheSavedBurnerBackOnEitherTab) {
    clickTab(window, 0);
    pick(window->Carburant, 3);
    pick(window->Bruleur, 4);
    pick(window->Atmosphere, 1);
    clickArrow(window->SpinButton7, "up");
    clickArrow(window->SpinButton11, "up");
    clickArrow(window->SpinButton11, "up");
    clickArrow(window->SpinButton8, "down");
    const FlameShown saved = flameShown(window);
    ASSERT_EQ(saved.texts[0], QString::fromUtf8("acétylène"));
    ASSERT_EQ(saved.texts[2], "5");
    ASSERT_EQ(saved.texts[3], "N2 100%");
    const std::string path = SousDossier("GunConfig") + "/burner.G05";
    services.fileAnswers = {path};
    window->Enregistrer->trigger();
    ASSERT_TRUE(exists(path));

    for (int openOnTab : {0, 1}) {
        SCOPED_TRACE(openOnTab);
        // A fresh session: the start-up's torch settings and the window loaded afresh.
        ASSERT_TRUE(Vortiq80::unload());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setup::CheminConfigLecture.clear();
        jet::ReglagesTorche = {};
        jet::ReglagesTorche.DebitCombustible = 10.0;
        jet::ReglagesTorche.DebitComburant = 30.0;
        window = Vortiq80::instance();
        window->Show();
        clickTab(window, 0);
        ASSERT_NE(flameShown(window), saved);

        clickTab(window, openOnTab);
        services.fileAnswers = {path};
        window->LLire->trigger();
        ASSERT_TRUE(services.messages.empty()) << services.messages[0].prompt;
        clickTab(window, 0);
        EXPECT_EQ(flameShown(window), saved);
    }
}

// The injector's default place stands 4 mm past the end of whatever nozzle the user chooses, so
// that particles enter the jet in front of it; once the user has placed it, it stays there.
TEST_F(TorchWindowFiles, TheInjectorFollowsTheNozzleUntilTheUserPlacesIt) {
    const auto& g = particles::GeometrieInjection;
    const auto expectInjectorAt = [&g](double x) {
        EXPECT_DOUBLE_EQ(g.XInjecteurParticule, x);
        EXPECT_DOUBLE_EQ(g.XInjecteurPoudre, x);
        EXPECT_DOUBLE_EQ(g.XInjecteur, x);
        EXPECT_EQ(g.YInjecteurParticule, -0.008);
        EXPECT_EQ(g.YInjecteurPoudre, -0.008);
    };
    const std::string plasmaGun = SousDossier("GunConfig") + "/plasma.G05";
    services.fileAnswers = {plasmaGun};
    window->Enregistrer->trigger();
    ASSERT_TRUE(exists(plasmaGun));
    expectInjectorAt(0.0045); // past the plasma nozzle's 0.5 mm

    clickTab(window, 0);
    expectInjectorAt(0.054); // past the burner's 5 cm duct
    pick(window->Bruleur, 6);
    expectInjectorAt(0.054);
    services.fileAnswers = {plasmaGun};
    window->LLire->trigger();
    ASSERT_TRUE(services.messages.empty()) << services.messages[0].prompt;
    expectInjectorAt(0.0045);

    // Placed by the user (the injection panel's exit abscissa), it no longer moves.
    particles::enterInjectorBox(particles::InjectorBox::ExitX, "0.0300", 1, particles::GeometrieInjection);
    clickTab(window, 1);
    clickTab(window, 0);
    EXPECT_DOUBLE_EQ(g.XInjecteurParticule, 0.03);
    EXPECT_DOUBLE_EQ(g.XInjecteur, 0.03);
}

// A gun file repeats a particle run: its injector stays where the file holds it, through Open and
// through the window's next load, although nobody placed it in this session, and a nozzle chosen
// afterwards in the window leaves it there: it counts as placed.
TEST_F(TorchWindowFiles, AGunFileKeepsItsInjectorWhereTheFileHoldsIt) {
    // The single particle's, the powder's and the current exit points, x and y.
    using Place = std::array<double, 6>;
    auto& g = particles::GeometrieInjection;
    const std::array<double*, 6> fields{&g.XInjecteurParticule, &g.YInjecteurParticule, &g.XInjecteurPoudre,
                                        &g.YInjecteurPoudre,    &g.XInjecteur,          &g.YInjecteur};
    const auto place = [&fields] {
        Place p;
        for (std::size_t k = 0; k < p.size(); ++k)
            p[k] = *fields[k];
        return p;
    };
    const Place saved{0.03, -0.005, 0.02, -0.006, 0.03, -0.005};
    for (int savedOnTab : {1, 0}) {
        SCOPED_TRACE(savedOnTab);
        const std::string path = SousDossier("GunConfig") + "/injector" + std::to_string(savedOnTab) + ".G05";
        clickTab(window, savedOnTab);
        for (std::size_t k = 0; k < saved.size(); ++k)
            *fields[k] = saved[k];
        services.fileAnswers = {path};
        window->Enregistrer->trigger();
        ASSERT_TRUE(exists(path));

        // A fresh window: the defaults place the injector past the plasma nozzle.
        ASSERT_TRUE(Vortiq80::unload());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setup::CheminConfigLecture.clear();
        window = Vortiq80::instance();
        window->Show();
        ASSERT_NE(place(), saved);
        ASSERT_FALSE(g.PlacedByUser);

        services.fileAnswers = {path};
        window->LLire->trigger();
        ASSERT_TRUE(services.messages.empty()) << services.messages[0].prompt;
        EXPECT_EQ(place(), saved) << "Open";
        ASSERT_TRUE(Vortiq80::unload());
        window = Vortiq80::instance();
        window->Show();
        EXPECT_EQ(place(), saved) << "the next load";

        QComboBox* nozzle = window->SSTabFP->currentIndex() == 0 ? window->Bruleur : window->PhiTuy;
        pick(nozzle, nozzle->currentIndex() + 1);
        EXPECT_EQ(place(), saved) << "a nozzle chosen in the window";
    }
}

// An injector the user typed stays where it is through Return to main: the next load reads it from
// the kept set-up, and a nozzle chosen then leaves it there; a fresh window's default injector
// follows the nozzle.
TEST_F(TorchWindowFiles, AnInjectorKeptAtReturnStaysWhenTheNozzleChanges) {
    auto& g = particles::GeometrieInjection;
    ASSERT_FALSE(g.PlacedByUser);
    clickTab(window, 0);
    pick(window->Bruleur, window->Bruleur->currentIndex() + 1);
    EXPECT_DOUBLE_EQ(g.XInjecteurParticule, jet::GeometrieTuyere.XENDExterne + 0.004)
        << "a default injector follows the burner";
    particles::enterInjectorBox(particles::InjectorBox::ExitX, "0.007", 1, g);
    particles::enterInjectorBox(particles::InjectorBox::ExitY, "-0.012", 1, g);
    ASSERT_TRUE(g.PlacedByUser);

    window->Return->trigger();
    ASSERT_FALSE(Vortiq80::loaded());
    window = Vortiq80::instance();
    window->Show();
    ASSERT_EQ(window->SSTabFP->currentIndex(), 0);
    EXPECT_EQ(g.XInjecteurParticule, 0.007);
    EXPECT_EQ(g.YInjecteurParticule, -0.012);
    pick(window->Bruleur, window->Bruleur->currentIndex() + 1);
    EXPECT_EQ(g.XInjecteurParticule, 0.007) << "the burner changed after Return";
    EXPECT_EQ(g.YInjecteurParticule, -0.012);
}

// An injector nobody placed follows the nozzle after Return to main as it did before: left on the
// flame, 4 mm past the burner's 5 cm duct, it comes back there and goes 4 mm past the plasma
// nozzle when the plasma is chosen; left on the plasma, the reverse, so that the flame's particles
// do not start beside its duct.
TEST_F(TorchWindowFiles, AnInjectorNobodyPlacedFollowsTheNozzleAfterReturn) {
    const auto& g = particles::GeometrieInjection;
    const auto expectInjectorAt = [&g](double x) {
        EXPECT_DOUBLE_EQ(g.XInjecteurParticule, x);
        EXPECT_DOUBLE_EQ(g.XInjecteurPoudre, x);
        EXPECT_DOUBLE_EQ(g.XInjecteur, x);
        EXPECT_FALSE(g.PlacedByUser);
    };
    struct Case {
        int left;
        double leftX, otherX; // m
    };
    for (const Case c : {Case{0, 0.054, 0.0045}, Case{1, 0.0045, 0.054}}) {
        SCOPED_TRACE(c.left);
        // A fresh session.
        ASSERT_TRUE(Vortiq80::unload());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setup::CheminConfigLecture.clear();
        window = Vortiq80::instance();
        window->Show();
        clickTab(window, c.left);
        expectInjectorAt(c.leftX);
        // The injection panel's exit point passed through, unchanged.
        particles::enterInjectorBox(particles::InjectorBox::ExitX,
                                    ui::Format(g.XInjecteur, particles::kExitPattern), 1,
                                    particles::GeometrieInjection);

        window->Return->trigger();
        ASSERT_FALSE(Vortiq80::loaded());
        window = Vortiq80::instance();
        window->Show();
        ASSERT_EQ(window->SSTabFP->currentIndex(), c.left);
        expectInjectorAt(c.leftX);
        clickTab(window, c.left == 0 ? 1 : 0);
        expectInjectorAt(c.otherX);
        clickTab(window, c.left);
        expectInjectorAt(c.leftX);
    }
}

// A gun file saved with a material value not known opens: the delivered hydroxyapatite has no
// latent heat of melting. The window shows the file's jet set-up, its next load reads the file
// again, and the material comes back short of the value, for the particle to say so; opened while
// alumina is current, it comes back whole, with its own liquid values, which the file does not keep.
TEST_F(TorchWindowFiles, AGunFileWithAMaterialValueNotKnownOpens) {
    materials::MaterialsRecordSet table;
    ASSERT_TRUE(table.open(std::string(TORVANE_BIN_DIR) + "/mur2005.db")) << table.openError();
    ASSERT_TRUE(materials::lireMateriau(table, "Hydroxyapatite (HA)"));
    ASSERT_EQ(MateriauCourant.Lfusion, 0.0);
    const MateriauCourantRecord ha = MateriauCourant;
    const auto notInFile = [](const MateriauCourantRecord& m) {
        return std::tuple{m.NomMateriauTexte, m.CpL, m.LambdaL, m.masseMolaire};
    };
    const std::string path = SousDossier("GunConfig") + "/ha.G05";
    window->SpinButton1->setValue(42);
    services.fileAnswers = {path};
    window->Enregistrer->trigger();
    ASSERT_TRUE(exists(path));
    ASSERT_TRUE(services.messages.empty()) << services.messages[0].prompt;

    InitMateriauDefaut();
    window->SpinButton1->setValue(20);
    services.fileAnswers = {path};
    window->LLire->trigger();
    EXPECT_TRUE(services.messages.empty()) << services.messages[0].prompt;
    EXPECT_EQ(setup::CheminConfigLecture, path);
    EXPECT_EQ(window->Debit->text(), "42");
    EXPECT_EQ(MateriauCourant.NomMateriau, ha.NomMateriau);
    EXPECT_EQ(MateriauCourant.Tfusion, ha.Tfusion);
    EXPECT_EQ(MateriauCourant.Lfusion, 0.0);
    EXPECT_EQ(notInFile(MateriauCourant), notInFile(ha));

    InitMateriauDefaut();
    ASSERT_TRUE(Vortiq80::unload());
    window = Vortiq80::instance();
    window->Show();
    EXPECT_EQ(window->Debit->text(), "42");
    EXPECT_EQ(MateriauCourant.Lfusion, 0.0);
    EXPECT_EQ(notInFile(MateriauCourant), notInFile(ha));
}

// Open shows the file's kind of torch with its spray distance, whichever tab it was chosen from.
TEST_F(TorchWindowFiles, OpenShowsTheFilesKindOfTorch) {
    const std::string flame = SousDossier("GunConfig") + "/flame.G05";
    const std::string plasma = SousDossier("GunConfig") + "/plasma.G05";
    clickTab(window, 0);
    window->SpinButton8->setValue(45);
    services.fileAnswers = {flame};
    window->Enregistrer->trigger();
    clickTab(window, 1);
    window->SpinButton3->setValue(12);
    services.fileAnswers = {plasma};
    window->Enregistrer->trigger();
    ASSERT_TRUE(exists(flame) && exists(plasma));

    struct Case {
        const char* name;
        const std::string& file;
        int from, shown;
        QLabel* Vortiq80::*distance;
        const char* text;
    };
    const Case cases[] = {
        {"flame file from the plasma tab", flame, 1, 0, &Vortiq80::Fdistance, "45"},
        {"plasma file from the flame tab", plasma, 0, 1, &Vortiq80::Distance, "12"},
        {"flame file from the flame tab", flame, 0, 0, &Vortiq80::Fdistance, "45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clickTab(window, c.from);
        services.fileAnswers = {c.file};
        window->LLire->trigger();
        EXPECT_TRUE(services.messages.empty());
        EXPECT_EQ(window->SSTabFP->currentIndex(), c.shown);
        EXPECT_EQ((window->*c.distance)->text(), c.text);
        EXPECT_EQ(window->Fluides->isEnabled(), c.shown == 0) << "the menu of the kind shown";
    }
}

std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every gun file the torch window writes holds the spray distance its tab shows, not the one of the
// jet accepted last, which the records keep until the next acceptance: the start-up flame accepted
// at 50 cm then the plasma tab shown at 10 cm, and the default plasma accepted at 10 cm then the
// flame tab shown at 50 cm.
TEST_F(TorchWindowFiles, EveryFileTheWindowWritesHoldsTheSprayDistanceItsTabShows) {
    const std::string gunFile = SousDossier("GunConfig") + "/shown.G05";
    const auto current = [](int tab) { return FichierTemp(tab == 0 ? "TRV_Flamme" : "TRV_Plasma"); };
    struct Writer {
        const char* name;
        // Writes through the window, the tab `shown` shown, and gives the file written.
        std::function<std::string(Vortiq80* w, testsupport::ScriptedServices& services, int shown)> write;
        std::size_t questions; // the boxes the command asks before it writes
        bool acceptsAfter;     // the command accepts what is shown once the file is written
    };
    const Writer writers[] = {
        {"Save As",
         [&gunFile](Vortiq80* w, testsupport::ScriptedServices& services, int) {
             services.fileAnswers = {gunFile};
             w->Enregistrer->trigger();
             return gunFile;
         },
         0, false},
        {"Start computing",
         [&current](Vortiq80* w, testsupport::ScriptedServices&, int shown) {
             w->StartComputing_Click();
             return current(shown);
         },
         0, true},
        {"Quit",
         [&current](Vortiq80* w, testsupport::ScriptedServices& services, int shown) {
             const testsupport::CountingLocale locale;
             services.messageAnswers = {ui::vbYes};
             w->Fin->trigger();
             return current(shown);
         },
         1, false},
        {"Results window unloaded",
         [](Vortiq80*, testsupport::ScriptedServices&, int) {
             Newtrace::instance();
             Newtrace::unload();
             return FichierTemp("Torvane");
         },
         0, false},
    };
    struct Sequence {
        int accepted, shown;
        QLabel* Vortiq80::*distance; // the box of the tab shown
        const char* text;            // what it shows, cm
        const char* line17;
    };
    const Sequence sequences[] = {
        {0, 1, &Vortiq80::Distance, "10", " .1 "},
        {1, 0, &Vortiq80::Fdistance, "50", " .5 "},
    };
    for (const Writer& writer : writers) {
        for (const Sequence& s : sequences) {
            SCOPED_TRACE(std::string(writer.name) + ", tab " + std::to_string(s.shown) + " shown");
            // A fresh session: the start-up's flame and distances, and none of the files yet.
            if (Vortiq80::loaded()) {
                ASSERT_TRUE(Vortiq80::unload());
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            setup::CheminConfigLecture.clear();
            jet::ReglagesTorche = {};
            window = Vortiq80::instance();
            window->Show();
            startUp();
            services.messages.clear();
            for (const std::string& file : {gunFile, current(0), current(1), FichierTemp("Torvane")})
                fs::remove(file);
            clickTab(window, s.accepted);
            window->UpDate->click();
            const double accepted = jet::DistanceTir;
            ASSERT_EQ(accepted, s.accepted == 0 ? 0.5 : 0.1);
            clickTab(window, s.shown);
            ASSERT_EQ((window->*s.distance)->text(), s.text);

            const std::string path = writer.write(window, services, s.shown);
            ASSERT_EQ(services.messages.size(), writer.questions)
                << (services.messages.empty() ? std::string() : services.messages.back().prompt);
            const std::vector<std::string> lines = testsupport::split(contents(path), "\r\n");
            ASSERT_GT(lines.size(), 17u) << path;
            EXPECT_EQ(lines[17 - 1], s.line17);
            if (!writer.acceptsAfter) {
                EXPECT_EQ(jet::DistanceTir, accepted) << "the jet accepted last";
            }

            if (path != gunFile) continue;
            // Open brings the tab back with the distance it showed.
            clickTab(window, s.accepted);
            services.fileAnswers = {gunFile};
            window->LLire->trigger();
            ASSERT_TRUE(services.messages.empty()) << services.messages[0].prompt;
            EXPECT_EQ(window->SSTabFP->currentIndex(), s.shown);
            EXPECT_EQ((window->*s.distance)->text(), s.text);
        }
    }
}

// A computation keeps the torch window to its kind of torch: Open of a gun file of the other kind
// is refused with a message that says why and what to do, and nothing changes.
TEST_F(TorchWindowFiles, AfterAComputationAFileOfTheOtherKindIsRefused) {
    const std::string flame = SousDossier("GunConfig") + "/flame.G05";
    const std::string plasma = SousDossier("GunConfig") + "/plasma.G05";
    for (const auto& [tab, path] : {std::pair{0, flame}, std::pair{1, plasma}}) {
        clickTab(window, tab);
        services.fileAnswers = {path};
        window->Enregistrer->trigger();
        ASSERT_TRUE(exists(path));
    }

    struct Case {
        int computed;
        const std::string& file;
        const char* holds;
    };
    for (const Case& c :
         {Case{1, flame, " holds a combustion flame burner"}, Case{0, plasma, " holds a plasma gun"}}) {
        SCOPED_TRACE(c.computed);
        // A fresh window with the start-up's burner, computed on one tab.
        ASSERT_TRUE(Vortiq80::unload());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        jet::ReglagesTorche = {};
        jet::ReglagesTorche.DebitCombustible = 10.0;
        jet::ReglagesTorche.DebitComburant = 30.0;
        window = Vortiq80::instance();
        window->Show();
        clickTab(window, c.computed);
        window->StartComputing_Click();
        ASSERT_TRUE(services.messages.empty()) << services.messages[0].prompt;
        ASSERT_FALSE(window->SSTabFP->isTabEnabled(1 - c.computed));
        window->Show();

        // Everything a gun file holds, and what the window shows.
        const std::string before = SousDossier("GunConfig") + "/before.G05";
        const auto configuration = [&before, &c] {
            setup::CheminConfigEcriture = before;
            EXPECT_EQ(setup::Enregistrer_Vrai(static_cast<std::int16_t>(c.computed)), "");
            return contents(before);
        };
        const std::string saved = configuration();
        const QString flameDistance = window->Fdistance->text(), plasmaDistance = window->Distance->text();
        const std::string reread = setup::CheminConfigLecture;

        services.fileAnswers = {c.file};
        window->LLire->trigger();
        ASSERT_EQ(services.messages.size(), 1u);
        const std::string& m = services.messages[0].prompt;
        EXPECT_NE(m.find(c.holds), std::string::npos) << m;
        EXPECT_NE(m.find("nothing has changed"), std::string::npos) << m;
        EXPECT_NE(m.find("Return to main"), std::string::npos) << m;
        EXPECT_EQ(window->SSTabFP->currentIndex(), c.computed);
        EXPECT_EQ(configuration(), saved);
        EXPECT_EQ(window->Fdistance->text(), flameDistance);
        EXPECT_EQ(window->Distance->text(), plasmaDistance);
        EXPECT_EQ(setup::CheminConfigLecture, reread);
        services.messages.clear();
    }
}

// Return to main keeps the set-up: the next load shows on each tab what the user left there,
// with the kind shown then, whether or not a gun file was opened before, and after a computation.
TEST_F(TorchWindowFiles, ReturnToMainKeepsTheSetUpOfBothTabsForTheNextLoad) {
    const std::string opened = SousDossier("GunConfig") + "/opened.G05";
    services.fileAnswers = {opened};
    window->Enregistrer->trigger();
    ASSERT_TRUE(exists(opened));

    struct Case {
        const char* name;
        bool openFirst;
        int shownAtReturn;
        bool compute;
    };
    // Each tab's spray distance is its own, though the records hold the last one set: a flame left
    // uncomputed keeps its own.
    const Case cases[] = {
        {"flame computed", false, 0, true},
        {"flame left uncomputed", false, 0, false},
        {"plasma after Open", true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.openFirst) {
            services.fileAnswers = {opened};
            window->LLire->trigger();
            ASSERT_TRUE(services.messages.empty()) << services.messages[0].prompt;
        }
        // Acetylene 40/100 through 7 mm at 15 cm; argon through 9 mm, 42 NL/mn, 12 cm, 30 kW at 60 %.
        clickTab(window, 1 - c.shownAtReturn);
        clickTab(window, 0);
        pick(window->Carburant, 3);
        pick(window->Bruleur, 6);
        window->SpinButton7->setValue(40);
        window->SpinButton11->setValue(100);
        window->SpinButton8->setValue(15);
        clickTab(window, 1);
        pick(window->GazPlasma, 1);
        pick(window->PhiTuy, 4);
        window->SpinButton1->setValue(42);
        window->SpinButton3->setValue(12);
        window->SpinButton4->setValue(30000);
        window->SpinButton5->setValue(60);
        // The plasma's spray distance set last: the records hold it.
        clickArrow(window->SpinButton3, "up");
        clickArrow(window->SpinButton3, "down");
        clickTab(window, c.shownAtReturn);
        const std::vector<std::string> left = tabsShown(window);
        const double exitRadius = jet::GeometrieTuyere.HEX0;
        if (c.compute) {
            window->StartComputing_Click();
            ASSERT_TRUE(services.messages.empty()) << services.messages[0].prompt;
            window->Show();
        }

        window->Return->trigger();
        ASSERT_FALSE(Vortiq80::loaded());
        window = Vortiq80::instance();
        window->Show();
        EXPECT_EQ(tabsShown(window), left);
        EXPECT_EQ(jet::GeometrieTuyere.HEX0, exitRadius) << "the nozzle of the kind shown";
        clickTab(window, 1 - c.shownAtReturn);
        clickTab(window, c.shownAtReturn);
        EXPECT_EQ(tabsShown(window), left) << "each tab keeps what it shows";
    }
}

// A batch leaves the gun file it read last as the one the torch window reads again at its next load:
// the window then shows it as Open shows it, on its torch's tab with both tabs' values, so that Start
// computing computes that file's torch.
TEST_F(TorchWindowFiles, TheLoadShowsTheGunFileItReadsAgainAsOpenShowsIt) {
    const std::string flame = SousDossier("GunConfig") + "/flame.G05";
    const std::string plasma = SousDossier("GunConfig") + "/plasma.G05";
    clickTab(window, 0);
    pick(window->Carburant, 3);
    pick(window->Bruleur, 4);
    window->SpinButton8->setValue(45);
    services.fileAnswers = {flame};
    window->Enregistrer->trigger();
    clickTab(window, 1);
    pick(window->GazPlasma, 1);
    window->SpinButton3->setValue(12);
    services.fileAnswers = {plasma};
    window->Enregistrer->trigger();
    ASSERT_TRUE(exists(flame) && exists(plasma));

    for (const auto& [path, tab] : {std::pair{flame, 0}, std::pair{plasma, 1}}) {
        SCOPED_TRACE(path);
        clickTab(window, 1 - tab);
        services.fileAnswers = {path};
        window->LLire->trigger();
        ASSERT_TRUE(services.messages.empty()) << services.messages[0].prompt;
        const std::vector<std::string> opened = tabsShown(window);
        ASSERT_EQ(opened[0], std::to_string(tab));

        // The batch reads other files over the records; the load reads its file again.
        ASSERT_TRUE(Vortiq80::unload());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        jet::ReglagesTorche.DebitGazPlasma = 33.0;
        jet::DistanceTir = 0.3;
        window = Vortiq80::instance();
        window->Show();
        EXPECT_EQ(tabsShown(window), opened);
        EXPECT_EQ(window->torchWindowValues().SSTabFP, tab) << "the torch Start computing computes";
    }
}

// A gun file whose burner and plasma gun flows, spray distance and power no spin button of a window
// just loaded holds.
std::string gunFileNoSpinHolds() {
    auto& r = jet::ReglagesTorche;
    r.DebitCombustible = 25.0;
    r.DebitComburant = 70.0;
    r.DebitGazPlasma = 45.0;
    r.PuissanceElectrique = 40000.0;
    r.Rendement = 0.6;
    jet::DistanceTir = 0.2;
    setup::CheminConfigEcriture = SousDossier("GunConfig") + "/shown.G05";
    EXPECT_EQ(setup::Enregistrer_Vrai(0), "");
    return setup::CheminConfigEcriture;
}

void openGunFile(Vortiq80* w, testsupport::ScriptedServices& services, int onTab) {
    const std::string path = gunFileNoSpinHolds();
    clickTab(w, onTab);
    services.fileAnswers = {path};
    w->LLire->trigger();
    ASSERT_TRUE(services.messages.empty()) << services.messages[0].prompt;
    ASSERT_EQ(w->FuDebit->text(), "25");
}

struct ShowingCase {
    const char* name;
    // Brings the window (loaded, or loaded again) to what the way shows.
    std::function<void(Vortiq80*& w, testsupport::ScriptedServices& services)> show;
};

class TorchWindowValueBoxes : public TorchWindowFiles, public testing::WithParamInterface<ShowingCase> {};

// Each way the program writes the boxes of the torch window leaves their spin buttons on the numbers
// shown.
TEST_P(TorchWindowValueBoxes, EverySpinButtonStartsFromTheNumberItsBoxShows) {
    GetParam().show(window, services);
    expectEverySpinButtonHoldsItsBox();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TorchWindowValueBoxes,
    testing::Values(ShowingCase{"Load", [](Vortiq80*&, testsupport::ScriptedServices&) {}},
                    ShowingCase{"StartUp", [](Vortiq80*&, testsupport::ScriptedServices&) { startUp(); }},
                    ShowingCase{"StartUpThenTheFlameTab",
                                [](Vortiq80*& w, testsupport::ScriptedServices&) {
                                    startUp();
                                    clickTab(w, 0);
                                }},
                    ShowingCase{"OpenOnTheFlameTab",
                                [](Vortiq80*& w, testsupport::ScriptedServices& s) { openGunFile(w, s, 0); }},
                    ShowingCase{"OpenOnThePlasmaTab",
                                [](Vortiq80*& w, testsupport::ScriptedServices& s) { openGunFile(w, s, 1); }},
                    ShowingCase{"ReturnToMainFromTheFlameThenLoad",
                                [](Vortiq80*& w, testsupport::ScriptedServices&) {
                                    startUp();
                                    clickTab(w, 0);
                                    w->Return->trigger();
                                    ASSERT_FALSE(Vortiq80::loaded());
                                    w = Vortiq80::instance();
                                    w->Show();
                                    ASSERT_EQ(w->SSTabFP->currentIndex(), 0);
                                }},
                    // The batch run's way: a gun file read, then the loaded window loaded again.
                    ShowingCase{"LoadAgainAfterAGunFileIsRead",
                                [](Vortiq80*& w, testsupport::ScriptedServices&) {
                                    setup::CheminConfigLecture = gunFileNoSpinHolds();
                                    w->Form_Load();
                                    ASSERT_EQ(w->FuDebit->text(), "25");
                                }}),
    [](const testing::TestParamInfo<ShowingCase>& info) { return std::string(info.param.name); });

struct DialogCase {
    const char* name;
    int torchTab;
    std::function<QAction*(Vortiq80*)> item;
    bool enabled; // the torch window keeps the controls and grid items disabled
    std::function<void(Vortiq80*)> handler;
    std::function<bool()> shown;
};

class TorchWindowDialogs : public TorchWindowFiles, public testing::WithParamInterface<DialogCase> {};

TEST_P(TorchWindowDialogs, MenuItemShowsItsDialog) {
    const DialogCase& c = GetParam();
    window->SSTabFP->setCurrentIndex(c.torchTab);
    window->VoirForm();
    QAction* item = c.item(window);
    EXPECT_EQ(item->isEnabled(), c.enabled);
    if (c.enabled)
        item->trigger();
    else
        c.handler(window);
    EXPECT_TRUE(c.shown());
}

template <class D> bool shownModeless() {
    return D::loaded() && D::instance()->isVisible() && !D::instance()->isModal();
}

INSTANTIATE_TEST_SUITE_P(
    Menus, TorchWindowDialogs,
    testing::Values(DialogCase{"NozzleGeometry", 1, [](Vortiq80* w) { return w->Tuyere; }, true, nullptr,
                               shownModeless<Geotuyere>},
                    DialogCase{"Turbulence", 1, [](Vortiq80* w) { return w->Turbulence; }, true, nullptr,
                               shownModeless<Turb>},
                    DialogCase{"FluidsOfTheFlame", 0, [](Vortiq80* w) { return w->Fluides; }, true, nullptr,
                               shownModeless<Fluidess>},
                    DialogCase{"Controls", 1, [](Vortiq80* w) { return w->Preliminaires; }, false,
                               [](Vortiq80* w) { w->Preliminaires_Click(); }, shownModeless<Controles>},
                    DialogCase{"Grid", 0, [](Vortiq80* w) { return w->Grille; }, false,
                               [](Vortiq80* w) { w->Grille_Click(); }, shownModeless<CalculGrille>}),
    [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

} // namespace
