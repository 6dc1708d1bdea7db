// Renders the program's windows offscreen into the pictures of the help file. Runs only when
// TORVANE_HELP_PICTURES names the folder to write them into (data/help of the sources):
//   TORVANE_HELP_PICTURES=$PWD/data/help build/test/bin/test_app_gui --gtest_filter='HelpPictures*'
// The torch window computes its jet first, so that the results window and the windows that read
// the field show a real one.

#include "coating/gui/Coat.h"
#include "coating/gui/FAdvanced.h"
#include "coating/gui/Fiche.h"
#include "coating/gui/Filters.h"
#include "coating/gui/FormeMORE.h"
#include "coating/gui/Generalites.h"
#include "coating/gui/H_Deposee.h"
#include "coating/gui/IHSELECT.h"
#include "coating/gui/Splat.h"
#include "display/gui/Choisirfonc.h"
#include "display/gui/ChoixCouleurs.h"
#include "display/gui/Choixniveau.h"
#include "display/gui/FGereiso.h"
#include "display/gui/Fisov.h"
#include "display/gui/Newtrace.h"
#include "display/gui/Tableau.h"
#include "display/gui/Transverse.h"
#include "heating/gui/Results.h"
#include "heating/gui/ThermiquePart.h"
#include "materials/gui/Fichmat.h"
#include "particles/gui/Avance.h"
#include "particles/gui/BatchSetting.h"
#include "particles/gui/CaractPart.h"
#include "particles/gui/FBeta.h"
#include "particles/gui/FormRalenti.h"
#include "particles/gui/Injection.h"
#include "particles/gui/Transfer_models.h"
#include "powder/gui/Granulo.h"
#include "powder/gui/Injecteur.h"
#include "powder/gui/Poudre_Gauss.h"
#include "powder/gui/Poudre_commerciale.h"
#include "powder/gui/Principale.h"
#include "powder/gui/RanDome.h"
#include "powder/gui/VitesseForm.h"
#include "setup/gui/CalculGrille.h"
#include "setup/gui/Controles.h"
#include "setup/gui/Fluidess.h"
#include "setup/gui/Geotuyere.h"
#include "setup/gui/Turb.h"
#include "setup/gui/Vortiq80.h"
#include "shell/gui/Batch.h"
#include "shell/gui/BuilDing.h"
#include "shell/gui/Credits.h"
#include "shell/gui/ImageOrvel.h"
#include "shell/gui/NoComputing.h"
#include "shell/gui/Printer2.h"
#include "shell/gui/TopTorvane.h"
#include "shell/gui/UpDate.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class HelpPictures : public testing::Test {
  protected:
    void SetUp() override {
        const char* folder = std::getenv("TORVANE_HELP_PICTURES");
        if (!folder || !*folder) GTEST_SKIP() << "TORVANE_HELP_PICTURES names no folder";
        folder_ = QString::fromLocal8Bit(folder);
        ASSERT_TRUE(QDir().mkpath(folder_));
    }

    // Shows the window, saves its picture under its class name and hides it again.
    template <class W> void picture(W* window = nullptr) {
        if (!window) window = W::instance();
        window->show();
        QApplication::processEvents();
        const QString file = QDir(folder_).filePath(QString::fromLatin1(W::staticMetaObject.className()) + ".png");
        EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
        window->hide();
        QApplication::processEvents();
    }

    testsupport::TempDataRoot root;
    testsupport::ScriptedServices services;
    QString folder_;
};

TEST_F(HelpPictures, EveryWindow) {
    picture<TopTorvane>();
    picture<ImageOrvel>();

    Vortiq80* torch = Vortiq80::instance();
    torch->FuDebit->setText("10");
    torch->OxDebit->setText("30");
    torch->SSTabFP->setCurrentIndex(1);
    picture<Vortiq80>();
    torch->Show();
    torch->StartComputing_Click();
    picture<Newtrace>();

    picture<CalculGrille>();
    picture<Controles>();
    picture<Fluidess>();
    picture<Geotuyere>();
    picture<Turb>();
    picture<Batch>();
    picture<BuilDing>();
    picture<Credits>();
    picture<NoComputing>();
    picture<Printer2>();
    picture<UpDate>();

    picture<Choisirfonc>();
    picture<ChoixCouleurs>();
    picture<Choixniveau>();
    picture<FGereiso>();
    picture<Fisov>();
    picture<Tableau>();
    picture<Transverse>();

    picture<Fichmat>();
    picture<Principale>();
    picture<Poudre_Gauss>();
    picture<Poudre_commerciale>();
    picture<Granulo>();
    picture<Injecteur>();
    picture<RanDome>();
    picture<VitesseForm>();

    picture<Injection>();
    picture<Avance>();
    picture<FormRalenti>();
    picture<CaractPart>();
    picture<FBeta>();
    picture<Transfer_models>();
    picture<BatchSetting>();
    picture<ThermiquePart>();
    picture<Results>();

    picture<Coat>();
    picture<FAdvanced>();
    picture<Fiche>();
    picture<Filters>();
    picture<FormeMORE>();
    picture<Generalites>();
    picture<H_Deposee>();
    picture<IHSELECT>();
    picture<Splat>();
}

} // namespace
