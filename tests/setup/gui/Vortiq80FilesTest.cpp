// The torch window's gun configuration files and settings dialogs, as its menus and commands reach
// them: the files are the core's; what is checked here is that each command reaches them.

#include "Vortiq80Fixture.h"

#include "setup/GunFile.h"
#include "setup/JetInputs.h"
#include "setup/gui/CalculGrille.h"
#include "setup/gui/Controles.h"
#include "setup/gui/Fluidess.h"
#include "setup/gui/Geotuyere.h"
#include "setup/gui/Turb.h"
#include "shell/Files.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QTabWidget>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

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

TEST_F(TorchWindowFiles, StartComputingReturnAndQuitSaveTheCurrentKindsConfiguration) {
    const std::string plasma = FichierTemp("TRV_Plasma");
    const std::string flame = FichierTemp("TRV_Flamme");
    window->FuDebit->setText("10");
    window->OxDebit->setText("30");

    window->SSTabFP->setCurrentIndex(0);
    window->StartComputing_Click();
    EXPECT_TRUE(exists(flame));
    EXPECT_FALSE(exists(plasma));

    // Quit answered No writes nothing; Return writes the kind shown.
    fs::remove(flame);
    services.messageAnswers = {ui::vbNo};
    window->Fin->trigger();
    EXPECT_FALSE(exists(flame));
    window->Return->trigger();
    EXPECT_TRUE(exists(flame));
    EXPECT_FALSE(exists(plasma));
}

TEST_F(TorchWindowFiles, SaveAsThenOpenBringsTheSavedGunBack) {
    const std::string path = SousDossier("GunConfig") + "/mine.G05";
    window->SpinButton1->setValue(42);
    ASSERT_EQ(window->Debit->text(), "42");
    services.fileAnswers = {path};
    window->Enregistrer->trigger();
    ASSERT_TRUE(exists(path));

    window->SpinButton1->setValue(20);
    services.fileAnswers = {path};
    window->LLire->trigger();
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(setup::ReglagesTorche.DebitGazPlasma, 42.0);
    EXPECT_EQ(window->Debit->text(), "42"); // the window shows what it read
    EXPECT_EQ(setup::CheminConfigLecture, path);

    // A later load of the window reads the opened file again, after its defaults.
    window->SpinButton1->setValue(20);
    ASSERT_TRUE(Vortiq80::unload());
    window = Vortiq80::instance();
    EXPECT_EQ(window->Debit->text(), "42");

    // A damaged file is refused with its line, and the window keeps what it shows.
    std::ofstream(path, std::ios::trunc) << "1 x\r\n";
    services.fileAnswers = {path};
    window->LLire->trigger();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].prompt.find("Line 1"), std::string::npos) << services.messages[0].prompt;
    EXPECT_EQ(window->Debit->text(), "42");
}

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
    testing::Values(
        DialogCase{"NozzleGeometry", 1, [](Vortiq80* w) { return w->Tuyere; }, true, nullptr,
                   shownModeless<Geotuyere>},
        DialogCase{"Turbulence", 1, [](Vortiq80* w) { return w->Turbulence; }, true, nullptr, shownModeless<Turb>},
        DialogCase{"FluidsOfTheFlame", 0, [](Vortiq80* w) { return w->Fluides; }, true, nullptr,
                   shownModeless<Fluidess>},
        DialogCase{"Controls", 1, [](Vortiq80* w) { return w->Preliminaires; }, false,
                   [](Vortiq80* w) { w->Preliminaires_Click(); }, shownModeless<Controles>},
        DialogCase{"Grid", 0, [](Vortiq80* w) { return w->Grille; }, false, [](Vortiq80* w) { w->Grille_Click(); },
                   shownModeless<CalculGrille>}),
    [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

} // namespace
