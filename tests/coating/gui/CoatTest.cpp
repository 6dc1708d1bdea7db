// The coating view on a small coating: loading the last coating and refusing what cannot be shown,
// stepping through the variables, direct selection, the read-out and its picture window, the
// export's questions, and the hand-over with the results window.

#include "coating/gui/Coat.h"

#include "coating/CoatCurves.h"
#include "coating/CoatingExport.h"
#include "coating/LastCoating.h"
#include "coating/RowGroups.h"
#include "coating/gui/CoatRig.h"
#include "coating/gui/FAdvanced.h"
#include "coating/gui/Filters.h"
#include "coating/gui/FormeMORE.h"
#include "coating/gui/H_Deposee.h"
#include "display/InjectionPanelHost.h"
#include "display/gui/Newtrace.h"
#include "particles/RunHost.h"
#include "particles/gui/ResultsWindowParticleRuns.h"
#include "records/DisplayState.h"
#include "records/RunControl.h"
#include "setup/gui/Vortiq80.h"
#include "shell/gui/UpDate.h"
#include "support/FailingAllocation.h"
#include "support/ModalScript.h"
#include "support/Pictures.h"
#include "support/ScriptedPrinting.h"
#include "support/UnreadableFile.h"
#include "ui/AtomicFile.h"
#include "ui/gui/Canvas.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <optional>

namespace {

using coating::ReleveDepot;
using coating::RelireDepot;
using coatrig::CoatWindow;

std::string text(const QLabel* l) {
    return l->text().toStdString();
}

// Services whose event-loop turns run the real loop, as the program's do: a window shown meanwhile
// activates there.
class YieldingServices : public testsupport::ScriptedServices {
  public:
    void doEvents() override {
        ScriptedServices::doEvents();
        QApplication::processEvents();
    }
};

// The window's picture under a strip with its caption, which a grab of the window leaves out.
void saveWithCaption(QWidget& w, const QString& name) {
    const QPixmap client = w.grab();
    constexpr int kStrip = 24;
    QPixmap picture(client.width(), client.height() + kStrip);
    picture.fill(QColor(220, 225, 235));
    QPainter p(&picture);
    p.setPen(Qt::black);
    p.drawText(QRect(6, 0, client.width() - 12, kStrip), Qt::AlignVCenter | Qt::AlignLeft, w.windowTitle());
    p.drawPixmap(0, kStrip, client);
    p.end();
    picture.save(testsupport::picturePath(name));
}

// ---- Loading ----------------------------------------------------------------------------------

TEST_F(CoatWindow, WithoutALastCoatingOnlyFilesAndReturnAreOffered) {
    Coat* w = Coat::instance();
    EXPECT_EQ(w->windowTitle().toStdString(), "Coating View");
    EXPECT_TRUE(w->Divers->isEnabled());
    EXPECT_TRUE(w->Files->isEnabled());
    EXPECT_TRUE(w->End->isEnabled());
    for (QAction* a : {w->SaveData, w->AllData, w->Printe, w->Xxx, w->Ynext, w->Yprevious, w->Gplus, w->Un,
                       w->Gmoins, w->N, w->AP, w->General, w->CPowder, w->Mapping})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // A click does not step through variables that are not there.
    w->Form_MouseDown(1, 0, 0.0, 0.0);
    EXPECT_EQ(RelireDepot.RangY, 18);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(CoatWindow, TheLastCoatingIsReloadedGroupedAndDrawn) {
    Coat* w = openOnRows();
    EXPECT_EQ(ReleveDepot.NbDansJet, coatrig::kRows);
    EXPECT_EQ(RelireDepot.VariableX, 7);
    EXPECT_EQ(RelireDepot.VariableY, 15);
    EXPECT_EQ(RelireDepot.NbGroupes, 10);
    EXPECT_FALSE(w->Picture1->isVisible());
    EXPECT_TRUE(w->FrameX->isVisible());
    EXPECT_EQ(text(w->moyx), coating::statisticText("mean=", ReleveDepot.SommeColonne[7]));
    EXPECT_EQ(w->windowTitle().toStdString(),
              "Coating View:   Mouse Buttons Actived    FILE: rows.C05        20 / 500 particles of Alumina"
              "                       ");
    for (QAction* a : {w->Printe, w->Xxx, w->Ynext, w->AP, w->Mapping, w->SaveData})
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_EQ(display::CadreGraphe.LegendeGraphe, "K SOMMERFELD");
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(CoatWindow, TheLastCoatingsPathIsTheWholeLineCommasIncluded) {
    std::filesystem::create_directories(std::filesystem::u8path(SousDossier("Coatings") + "/Runs, May"));
    nameLast(saveCoating("Runs, May/spot, 2.C05"));
    Coat::instance();
    EXPECT_TRUE(RelireDepot.DepotCharge);
    EXPECT_EQ(RelireDepot.FichierDepotLu, SousDossier("Coatings") + "/Runs, May/spot, 2.C05");
}

TEST_F(CoatWindow, ALastCoatingThatCannotBeReadIsForgottenOneWithoutRowsStays) {
    struct Case {
        const char* name;
        std::string bytes; // empty: the file is missing
        const char* message;
        bool stays; // still the last coating
    };
    const std::string valid = testsupport::coatingFileBytes(coatrig::header(), coatrig::rows());
    const Case cases[] = {
        {"missing", "", nullptr, false},
        {"damaged", valid.substr(0, valid.size() - 1), "Coating Read", false},
        {"without rows", testsupport::coatingFileBytes(coatrig::header(), {}), ui::kAppTitle, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.clear();
        const std::string path = SousDossier("Coatings") + "/last.C05";
        std::filesystem::remove(std::filesystem::u8path(path));
        if (!c.bytes.empty()) {
            ASSERT_TRUE(ui::saveFileAtomically(path, c.bytes));
        }
        nameLast(path);
        Coat* w = Coat::instance();
        EXPECT_FALSE(RelireDepot.DepotCharge);
        EXPECT_FALSE(w->Xxx->isEnabled());
        EXPECT_EQ(FichierExiste(FichierTemp("ou-est_il")), c.stays);
        if (c.message) {
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0].title, c.message);
        }
        Coat::unload();
    }
}

// A view still open on a coating, asked to show the last coating (a run's or a batch pair's), shows
// that coating or none, as a view opened afresh does: never the one it showed before, nor its maps.
TEST_F(CoatWindow, AnOpenViewAskedForALastCoatingItCannotShowShowsNone) {
    struct Case {
        const char* name;
        std::string bytes; // empty: the file named is gone
        const char* title; // of the one message
        bool balance;      // the mass balance of the file read is offered
    };
    const std::string valid = testsupport::coatingFileBytes(coatrig::header(), coatrig::rows());
    const Case cases[] = {
        {"damaged", valid.substr(0, valid.size() - 1), "Coating Read", false},
        {"gone", "", "Coating Read", false},
        {"without rows", testsupport::coatingFileBytes(coatrig::header(), {}), ui::kAppTitle, true},
    };
    // Splats wide enough for a deposited height map.
    std::vector<testsupport::CoatingRow> spots = coatrig::rows();
    for (auto& row : spots)
        row[21] = 2.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nameLast(saveCoating("spots.C05", spots));
        Coat* w = Coat::instance();
        w->DH_Click();
        ASSERT_TRUE(H_Deposee::loaded());
        const std::string path = SousDossier("Coatings") + "/next.C05";
        std::filesystem::remove(std::filesystem::u8path(path));
        if (!c.bytes.empty()) {
            ASSERT_TRUE(ui::saveFileAtomically(path, c.bytes));
        }
        ASSERT_EQ(coating::noteLastCoating(path), "");
        services.messages.clear();
        coating::gui::showCoat();

        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].title, c.title);
        EXPECT_FALSE(RelireDepot.DepotCharge);
        EXPECT_EQ(w->windowTitle().toStdString(), "Coating View");
        EXPECT_TRUE(w->isEnabled());
        EXPECT_TRUE(w->Picture1->isVisibleTo(w));
        EXPECT_FALSE(w->FrameX->isVisibleTo(w));
        EXPECT_FALSE(H_Deposee::loaded());
        for (QAction* a : {w->SaveData, w->AllData, w->Printe, w->Xxx, w->Ynext, w->AP, w->CPowder, w->Mapping})
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        EXPECT_EQ(w->General->isEnabled(), c.balance);
        w->Form_MouseDown(1, 0, 0.0, 0.0);
        EXPECT_EQ(RelireDepot.RangY, 18);
        w->grab().save(testsupport::picturePath(QStringLiteral("Coat-none-after-") + QString::fromLatin1(c.name) +
                                                QStringLiteral(".png")));
        Coat::unload();
        coating::forgetLastCoating();
    }
}

TEST_F(CoatWindow, AMissingLastCoatingIsRememberedWhenACoatingWasReadEarlier) {
    openOnRows();
    Coat::unload();
    std::filesystem::remove(std::filesystem::u8path(SousDossier("Coatings") + "/rows.C05"));
    Coat* w = Coat::instance();
    EXPECT_TRUE(FichierExiste(FichierTemp("ou-est_il")));
    // The rows read before are not this view's: only Files and Return are offered.
    EXPECT_FALSE(RelireDepot.DepotCharge);
    EXPECT_FALSE(w->Xxx->isEnabled());
    EXPECT_FALSE(w->Printe->isEnabled());
    w->Ynext_Click();
    EXPECT_EQ(RelireDepot.RangY, 18);
    EXPECT_TRUE(w->Picture1->isVisibleTo(w));
}

// The last coating's name cannot be written (a data folder the program may not write in, or a folder
// in its file's place): a coating opened from Files says so, as a run does, and is still the one the
// view opens again; one the file names already is kept there, and nothing is said.
TEST_F(CoatWindow, ACoatingOpenedWhereItsNameCannotBeKeptSaysSoAndIsTheOneOpenedAgain) {
    struct Case {
        const char* what;
        const char* name;
        bool readOnly;
        const char* said; // empty: nothing
    };
    const std::string marker = FichierTemp("ou-est_il");
    const std::string version = std::filesystem::path(marker).parent_path().string();
    const Case cases[] = {
        {"a folder in the file's place", "again.C05", false, "again.C05"},
        {"a data folder the program may not write in", "elsewhere.C05", true, "elsewhere.C05"},
        {"a data folder the program may not write in, whose file names it", "rows.C05", true, ""},
    };
    // Every folder but the version folder is open to the user the view runs as.
    std::filesystem::permissions(root.path(), std::filesystem::perms(0755));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Coat* w = openOnRows();
        const std::string opened =
            c.name == std::string("rows.C05") ? SousDossier("Coatings") + "/rows.C05" : saveCoating(c.name);
        if (!c.readOnly) {
            std::filesystem::remove(marker);
            std::filesystem::create_directory(marker);
        }
        services.messages.clear();
        services.fileAnswers.push_back(opened);
        {
            std::optional<testsupport::NoFileOverride> asAUser;
            if (c.readOnly) {
                ::chmod(version.c_str(), 0555);
                asAUser.emplace();
            }
            w->Files_Click();
            EXPECT_EQ(RelireDepot.FichierDepotLu, opened);
            if (*c.said) {
                ASSERT_EQ(services.messages.size(), 1u);
                EXPECT_EQ(services.messages[0].prompt,
                          "Cannot write " + marker + ": the coating " + c.said +
                              " is not kept as the last coating for the program's next start.");
                EXPECT_EQ(services.messages[0].style, ui::vbOKOnly + ui::vbExclamation);
            } else {
                EXPECT_TRUE(services.messages.empty());
            }
            Coat::unload();

            w = Coat::instance();
            EXPECT_TRUE(RelireDepot.DepotCharge);
            EXPECT_EQ(RelireDepot.FichierDepotLu, opened);
            EXPECT_NE(w->windowTitle().toStdString().find(std::string("FILE: ") + c.name), std::string::npos);
            EXPECT_EQ(services.messages.size(), *c.said ? 1u : 0u) << "said once";
            w->grab().save(testsupport::picturePath(QStringLiteral("Coat-opened-unkept.png")));
            Coat::unload();
        }
        ::chmod(version.c_str(), 0755);
        if (c.readOnly) {
            EXPECT_EQ(fileText(marker), SousDossier("Coatings") + "/rows.C05\r\n") << "the next start's";
        } else {
            EXPECT_TRUE(std::filesystem::is_directory(marker));
            std::filesystem::remove(marker);
        }
        coating::forgetLastCoating();
    }
}

TEST_F(CoatWindow, AFileWithoutRowsKeepsThePreviousGroupsButNotItsCommandsAndIsTheLastCoating) {
    Coat* w = openOnRows();
    const auto groups = RelireDepot.MoyenneGroupeY;
    const double firstValue = ReleveDepot.DonneesDepot(1, 7);
    const std::string empty = saveCoating("empty.C05", {});
    services.fileAnswers.push_back(empty);
    w->Files_Click();

    // "No enought particles", then why, from the file's closing balance.
    EXPECT_EQ(prompts(), std::vector<std::string>{
                             "No enought particles\r\nThe coating file empty.C05 records no particle. None "
                             "of the 2 particles the run treated reached the substrate: 2 ended out of the "
                             "jet, short of the substrate or never in the jet."});
    EXPECT_EQ(services.messages[0].title, ui::kAppTitle);
    EXPECT_TRUE(w->General->isEnabled()) << "the mass balance of the file read";
    EXPECT_EQ(ReleveDepot.NbDansJet, 0);
    EXPECT_EQ(ReleveDepot.DonneesDepot(1, 7), firstValue);
    EXPECT_EQ(RelireDepot.MoyenneGroupeY, groups);
    EXPECT_EQ(fileText(FichierTemp("ou-est_il")), empty + "\r\n");
    // Grouping and stepping would divide by the empty coating's count: they wait for rows.
    for (QAction* a : {w->Xxx, w->Ynext, w->Yprevious, w->Gplus, w->Un, w->Gmoins, w->N, w->AP, w->Mapping})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    w->N_Click();
    w->Ynext_Click();
    w->XNext_Click();
    EXPECT_EQ(RelireDepot.NbGroupesDemande, 10);
    EXPECT_EQ(RelireDepot.RangY, 18);
    EXPECT_EQ(RelireDepot.RangX, 1);

    // The file opened is the last coating: the next showing says it has no rows and shows none.
    Coat::unload();
    services.messages.clear();
    w = Coat::instance();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt.rfind("No enought particles\r\nThe coating file empty.C05 ", 0), 0u);
    EXPECT_FALSE(RelireDepot.DepotCharge);
    EXPECT_EQ(w->windowTitle().toStdString(), "Coating View");

    // A coating with rows brings them back.
    services.fileAnswers.push_back(saveCoating("again.C05"));
    w->Files_Click();
    EXPECT_TRUE(w->Ynext->isEnabled());
    EXPECT_EQ(ReleveDepot.NbDansJet, coatrig::kRows);

    // Where its name cannot be written, this run of the program still holds it as the last coating.
    const std::string marker = FichierTemp("ou-est_il");
    std::filesystem::remove(marker);
    std::filesystem::create_directory(marker);
    services.messages.clear();
    services.fileAnswers.push_back(empty);
    w->Files_Click();
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[1].prompt.rfind("Cannot write " + marker, 0), 0u);
    Coat::unload();
    services.messages.clear();
    w = Coat::instance();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt.rfind("No enought particles\r\nThe coating file empty.C05 ", 0), 0u);
    EXPECT_FALSE(RelireDepot.DepotCharge);
    std::error_code ignored;
    std::filesystem::remove(marker, ignored);
}

// A coating without rows opened with Open File stays the last coating, wherever its name can or
// cannot be kept: each showing says it holds none, and none shows an earlier coating, until a coating
// with rows is shown.
TEST_F(CoatWindow, ACoatingWithoutRowsIsTheLastCoatingAtEachShowingUntilAnotherIsShown) {
    struct Case {
        const char* what;
        bool folderInItsPlace; // a folder in the place of the last coating's file
        bool readOnly;         // a data folder the program may not write in
    };
    const Case cases[] = {
        {"its name kept", false, false},
        {"a folder in the file's place", true, false},
        {"a data folder the program may not write in", false, true},
    };
    const std::string marker = FichierTemp("ou-est_il");
    const std::string version = std::filesystem::path(marker).parent_path().string();
    std::filesystem::permissions(root.path(), std::filesystem::perms(0755));
    const std::string empty = saveCoating("empty.C05", {});
    const std::string again = saveCoating("again.C05");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Coat* w = openOnRows();
        if (c.folderInItsPlace) {
            std::filesystem::remove(marker);
            std::filesystem::create_directory(marker);
        }
        std::optional<testsupport::NoFileOverride> asAUser;
        if (c.readOnly) {
            ::chmod(version.c_str(), 0555);
            asAUser.emplace();
        }
        services.fileAnswers.push_back(empty);
        w->Files_Click();
        for (int showing = 1; showing <= 3; ++showing) {
            SCOPED_TRACE(showing);
            Coat::unload();
            services.messages.clear();
            services.whileMessageShown = [&](const testsupport::RecordedMessage&) {
                saveWithCaption(*Coat::instance(),
                                QStringLiteral("Coat-without-rows-showing-%1.png").arg(showing));
            };
            w = Coat::instance();
            services.whileMessageShown = nullptr;
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(
                services.messages[0].prompt.rfind("No enought particles\r\nThe coating file empty.C05 ", 0),
                0u);
            EXPECT_FALSE(RelireDepot.DepotCharge);
            EXPECT_EQ(RelireDepot.FichierDepotLu, empty);
            EXPECT_EQ(w->windowTitle().toStdString(), "Coating View");
            EXPECT_TRUE(w->General->isEnabled()) << "its mass balance";
            EXPECT_FALSE(w->Xxx->isEnabled());
        }
        if (!c.folderInItsPlace && !c.readOnly) {
            EXPECT_EQ(fileText(marker), empty + "\r\n");
        }

        // Another coating shown is the last one from then on.
        services.fileAnswers.push_back(again);
        w->Files_Click();
        Coat::unload();
        services.messages.clear();
        w = Coat::instance();
        EXPECT_TRUE(services.messages.empty());
        EXPECT_TRUE(RelireDepot.DepotCharge);
        EXPECT_EQ(RelireDepot.FichierDepotLu, again);
        Coat::unload();
        asAUser.reset();
        ::chmod(version.c_str(), 0755);
        std::error_code ignored;
        std::filesystem::remove(marker, ignored);
        coating::forgetLastCoating();
    }
}

// A view open on a coating, its map window or a map dialog up, asked to show another coating with
// rows: the windows built on the coating shown before close and the view is usable on the new one.
TEST_F(CoatWindow, AnotherCoatingShownClosesTheMapsAndDialogsOfTheEarlierOne) {
    struct Case {
        const char* name;
        void (*open)(Coat*);
    };
    const Case cases[] = {
        {"Deposited Height", [](Coat* w) { w->DH_Click(); }},
        {"More ... and its filters",
         [](Coat* w) {
             w->MoreFunction_Click();
             FormeMORE::instance()->BFilters_Click();
         }},
        {"Advanced ... and its map",
         [](Coat* w) {
             w->Advanced_Click();
             FAdvanced::instance()->Command5_Click();
         }},
    };
    // Splats wide enough for the maps.
    std::vector<testsupport::CoatingRow> spots = coatrig::rows();
    for (auto& row : spots)
        row[21] = 2.0;
    const std::string next = saveCoating("next.C05");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nameLast(saveCoating("spots.C05", spots));
        Coat* w = Coat::instance();
        c.open(w);
        ASSERT_FALSE(w->isEnabled());
        ASSERT_EQ(coating::noteLastCoating(next), "");
        coating::gui::showCoat();

        EXPECT_TRUE(RelireDepot.DepotCharge);
        EXPECT_NE(w->windowTitle().indexOf("next.C05"), -1);
        for (bool (*loaded)() :
             {&H_Deposee::loaded, &FormeMORE::loaded, &FAdvanced::loaded, &Filters::loaded})
            EXPECT_FALSE(loaded());
        EXPECT_FALSE(RelireDepot.CarteHauteur);
        EXPECT_TRUE(w->isEnabled());
        EXPECT_TRUE(w->Mapping->isEnabled());
        EXPECT_TRUE(services.messages.empty());
        Coat::unload();
    }
}

TEST_F(CoatWindow, ADamagedFileIsRefusedAndChangesNothing) {
    Coat* w = openOnRows();
    const std::string caption = w->windowTitle().toStdString();
    const std::string last = fileText(FichierTemp("ou-est_il"));
    const double firstValue = ReleveDepot.DonneesDepot(1, 7);
    const std::string valid = testsupport::coatingFileBytes(coatrig::header(), coatrig::rows());
    const std::string damaged = SousDossier("Coatings") + "/damaged.C05";
    ASSERT_TRUE(ui::saveFileAtomically(damaged, valid.substr(0, 1272 + 250 * 5)));
    // The view shown again after the read activates as the program yields; while the box says why,
    // the view is on its own coating under its own name.
    YieldingServices yielding;
    yielding.fileAnswers.push_back(damaged);
    std::string captionWhileSaid;
    yielding.whileMessageShown = [&](const testsupport::RecordedMessage&) {
        captionWhileSaid = w->windowTitle().toStdString();
        saveWithCaption(*w, QStringLiteral("Coat-damaged-box-up.png"));
    };
    w->Files_Click();

    ASSERT_EQ(yielding.messages.size(), 1u);
    EXPECT_EQ(yielding.messages[0].title, "Coating Read");
    EXPECT_EQ(captionWhileSaid, caption);
    EXPECT_EQ(ReleveDepot.NbDansJet, coatrig::kRows);
    EXPECT_EQ(ReleveDepot.DonneesDepot(1, 7), firstValue);
    EXPECT_EQ(RelireDepot.FichierDepotLu, SousDossier("Coatings") + "/rows.C05");
    EXPECT_EQ(fileText(FichierTemp("ou-est_il")), last);
    EXPECT_EQ(w->windowTitle().toStdString(), caption);
    EXPECT_TRUE(w->Ynext->isEnabled());
}

// Memory running out while a coating is read: the exception goes on to the program's catch point,
// and the view is shown again on its own coating, under its own name, without the notice.
TEST_F(CoatWindow, ALoadThatRunsOutOfMemoryShowsTheViewOnItsCoatingAgain) {
    Coat* w = openOnRows();
    const std::string caption = w->windowTitle().toStdString();
    // A file of 4000 rows, 1 MB: its buffer is the one allocation of that size.
    std::vector<testsupport::CoatingRow> many;
    while (many.size() < 4000)
        for (const testsupport::CoatingRow& r : coatrig::rows())
            many.push_back(r);
    const std::string big = saveCoating("big.C05", many);
    services.fileAnswers.push_back(big);
    {
        testsupport::LeaksIgnored skippedQtCleanUps;
        testsupport::FailingAllocation outOfMemory(std::filesystem::file_size(big));
        EXPECT_THROW(w->Files_Click(), std::bad_alloc);
        EXPECT_TRUE(outOfMemory.failed());
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(BuilDing::loaded());
    EXPECT_EQ(RelireDepot.FichierDepotLu, SousDossier("Coatings") + "/rows.C05");
    EXPECT_EQ(w->windowTitle().toStdString(), caption);
    EXPECT_EQ(ReleveDepot.NbDansJet, coatrig::kRows);
}

TEST_F(CoatWindow, OpenFileAsksInTheCoatingsFolderAndReportsAMissingFile) {
    Coat* w = Coat::instance();
    services.fileAnswers.push_back(std::nullopt);
    services.fileAnswers.push_back(SousDossier("Coatings") + "/gone.C05");
    w->Files_Click();
    EXPECT_TRUE(services.messages.empty());
    w->Files_Click();
    ASSERT_EQ(services.fileRequests.size(), 2u);
    EXPECT_EQ(services.fileRequests[0].title, "Get coating ");
    EXPECT_EQ(services.fileRequests[0].startFolder, SousDossier("Coatings"));
    EXPECT_EQ(services.fileRequests[0].filter, "Coating Files (*.C05)|*.C05");
    EXPECT_FALSE(services.fileRequests[0].save);
    EXPECT_EQ(prompts(), std::vector<std::string>{"Not Found"});
    EXPECT_EQ(services.messages[0].title, "Coating Read");
    EXPECT_FALSE(RelireDepot.DepotCharge);
}

// ---- Variables and groups ---------------------------------------------------------------------

TEST_F(CoatWindow, NextAndPreviousWrapAroundTheCycle) {
    Coat* w = openOnRows();
    struct Case {
        const char* name;
        void (Coat::*handler)();
        bool x;
        int from, rank, column;
    };
    const Case cases[] = {
        {"X Next from the last", &Coat::XNext_Click, true, 25, 1, 7},
        {"X Previous from the first", &Coat::XPrevious_Click, true, 1, 25, 6},
        {"Y Next from the last", &Coat::Ynext_Click, false, 25, 1, 7},
        {"Y Previous from the first", &Coat::Yprevious_Click, false, 1, 25, 6},
        {"Y Next to the impact angle", &Coat::Ynext_Click, false, 23, 24, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (c.x ? RelireDepot.RangX : RelireDepot.RangY) = c.from;
        (w->*c.handler)();
        EXPECT_EQ(c.x ? RelireDepot.RangX : RelireDepot.RangY, c.rank);
        EXPECT_EQ(c.x ? RelireDepot.VariableX : RelireDepot.VariableY, c.column);
        // The picture follows.
        const std::string title = std::string(coating::TitresColonnes[static_cast<std::size_t>(c.column)]);
        const std::string& axisTitle = c.x ? display::CadreGraphe.TitreAxeX : display::CadreGraphe.TitreAxeY;
        EXPECT_EQ(axisTitle.substr(0, title.size()), title);
    }
}

TEST_F(CoatWindow, ALeftClickAnywhereStepsY) {
    Coat* w = openOnRows();
    w->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::mouseClick(w->plot, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(RelireDepot.RangY, 19);
    EXPECT_EQ(RelireDepot.VariableY, 20);
}

TEST_F(CoatWindow, DirectSelectionKeepsThePositionThatNextStepsFrom) {
    Coat* w = openOnRows();
    testsupport::ModalScript script;
    script.when(
        "the chooser, on x", [] { return testsupport::ModalScript::shown<IHSELECT>(true); },
        [] {
            IHSELECT* c = IHSELECT::instance();
            EXPECT_EQ(c->List1->currentRow(), 0); // column 7 is the first of the cycle
            c->List1->setCurrentRow(15);          // column 13, enthalpy
            c->List1_DblClick();
        });
    w->XDirectSelect_Click();
    script.waitFinished();
    EXPECT_EQ(RelireDepot.VariableX, 13);
    EXPECT_EQ(RelireDepot.RangX, 1);
    EXPECT_EQ(display::CadreGraphe.TitreAxeX,
              "Enthalpy (J)"); // the heat received, as the time plot shows it

    w->XNext_Click();
    EXPECT_EQ(RelireDepot.RangX, 2);
    EXPECT_EQ(RelireDepot.VariableX, 17);
}

TEST_F(CoatWindow, AClosedChooserChangesNothing) {
    Coat* w = openOnRows();
    testsupport::ModalScript script;
    script.when(
        "the chooser, on y", [] { return testsupport::ModalScript::shown<IHSELECT>(true); },
        [] { IHSELECT::instance()->close(); });
    w->YDirectSelect_Click();
    script.waitFinished();
    EXPECT_EQ(RelireDepot.VariableY, 15);
    EXPECT_EQ(RelireDepot.VariableChoisie, 0);
}

TEST_F(CoatWindow, GroupingMenusRegroupAndAllPointsTogglesItsCaptions) {
    Coat* w = openOnRows();
    struct Step {
        void (Coat::*handler)();
        long requested;
        int groups;
    };
    const Step steps[] = {
        {&Coat::Gplus_Click, 5, 5},  {&Coat::Gplus_Click, 2, 2}, {&Coat::Un_Click, 1, 1},
        {&Coat::Gmoins_Click, 2, 2}, {&Coat::N_Click, 20, 20},   {&Coat::Gmoins_Click, 20, 20},
    };
    for (const Step& s : steps) {
        (w->*s.handler)();
        EXPECT_EQ(RelireDepot.NbGroupesDemande, s.requested);
        EXPECT_EQ(RelireDepot.NbGroupes, s.groups);
    }
    w->AP_Click();
    EXPECT_TRUE(RelireDepot.TousLesPoints);
    EXPECT_EQ(w->AP->text(), "No Points");
    EXPECT_EQ(w->Points->text(), "No Points");
    w->Points->trigger();
    EXPECT_FALSE(RelireDepot.TousLesPoints);
    EXPECT_EQ(w->AP->text(), "All Points");
}

// ---- Read-out ---------------------------------------------------------------------------------

TEST_F(CoatWindow, TheReadOutOfASharedBoundIsTheLowerGroup) {
    Coat* w = openOnRows();
    w->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Groups (1, 2) and (2, 3) mm share the bound 2 mm.
    w->Form_MouseMove(0, 0, 2.0, 0.0);
    EXPECT_EQ(text(w->minxc), coating::statisticText("min: ", 1.0));
    EXPECT_EQ(text(w->maxxc), coating::statisticText("max: ", 2.0));
    EXPECT_EQ(text(w->moycy), coating::statisticText("Mean:", 2.0));
    EXPECT_EQ(text(w->NinT), "N=  2");
    EXPECT_TRUE(w->FrameCX->isVisible());
    const ui::OverlayShape box = w->plot->overlayShape(w->Shape1);
    EXPECT_TRUE(box.visible);
    EXPECT_DOUBLE_EQ(box.place.left, 1.0);
    EXPECT_DOUBLE_EQ(box.place.width, 1.0);
    EXPECT_DOUBLE_EQ(box.place.top, 3.0);
    EXPECT_DOUBLE_EQ(box.place.height, 2.0);

    // Off the groups the marks go and the frames keep the last group.
    w->Form_MouseMove(0, 0, -5.0, 0.0);
    EXPECT_FALSE(w->plot->overlayShape(w->Shape1).visible);
    EXPECT_FALSE(w->plot->overlayLine(w->Line1).visible);
    EXPECT_EQ(text(w->NinT), "N=  2");

    // A redraw hides the read-out.
    w->Ynext_Click();
    EXPECT_FALSE(w->FrameCX->isVisible());
    EXPECT_FALSE(w->NinT->isVisible());
}

TEST_F(CoatWindow, TheSommerfeldReadOutShowsTheImpactPictureWithoutTakingTheFocus) {
    Coat* w = openOnRows();
    w->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->activateWindow();
    struct Case {
        double x;
        const char* picture;
    };
    // Group means 2, exactly 3 and exactly 57.
    const Case cases[] = {{1.5, "Picture3"}, {2.5, "Picture1"}, {3.5, "Picture2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        w->Form_MouseMove(0, 0, c.x, 0.0);
        Splat* s = Splat::instance();
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(s->windowTitle(), "Prior Way to coat");
        for (SplatPicture* p : {s->Picture1, s->Picture2, s->Picture3})
            EXPECT_EQ(p->isVisibleTo(s), p->objectName() == c.picture) << p->objectName().toStdString();
        EXPECT_NE(QApplication::activeWindow(), s);
        // The picture leaves every item of the view's menu bar in sight.
        const QMenuBar* bar = w->findChild<QMenuBar*>();
        ASSERT_NE(bar, nullptr);
        for (QAction* item : bar->actions()) {
            const QRect place = bar->actionGeometry(item);
            if (place.isEmpty()) continue;
            const QRect onScreen(bar->mapToGlobal(place.topLeft()), place.size());
            EXPECT_FALSE(s->frameGeometry().intersects(onScreen)) << item->text().toStdString();
        }
        // The view and the picture as they lie on the screen.
        QImage screen(w->frameGeometry().size(), QImage::Format_RGB32);
        screen.fill(Qt::black);
        QPainter painter(&screen);
        painter.drawPixmap(w->geometry().topLeft() - w->frameGeometry().topLeft(), w->grab());
        painter.drawPixmap(s->geometry().topLeft() - w->frameGeometry().topLeft(), s->grab());
        painter.end();
        screen.save(testsupport::picturePath(QString("coat-splat-%1.png").arg(c.picture)));
    }
    w->Ynext_Click(); // y leaves the Sommerfeld number
    w->Form_MouseMove(0, 0, 1.5, 0.0);
    EXPECT_FALSE(Splat::instance()->isVisible());
}

TEST_F(CoatWindow, MassColumnsAddTheGroupsShareAndTheTotal) {
    Coat* w = openOnRows();
    RelireDepot.RangY = 21;
    w->Ynext_Click();
    ASSERT_EQ(RelireDepot.VariableY, 23); // ideal deposited mass
    w->Form_MouseMove(0, 0, 2.5, 0.0);
    EXPECT_EQ(text(w->SumY), coating::ySumText(2));
    EXPECT_TRUE(w->SumY->isVisibleTo(w));
}

// ---- Export -----------------------------------------------------------------------------------

TEST_F(CoatWindow, TheExportWritesOnlyWhenAllowedAndReportsWhatItCouldNotWrite) {
    Coat* w = openOnRows();
    const std::string path = SousDossier("Coatings") + "/export.txt";
    const std::string before = "kept\r\n";
    struct Case {
        const char* name;
        std::optional<std::string> chosen;
        std::deque<int> answers;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"Cancel", std::nullopt, {}, {" No Saved "}},
        {"No to the overwrite", path, {ui::vbNo}, {path + " already exists !!! overwrite ?  ", " No Saved "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ui::saveFileAtomically(path, before));
        services.messages.clear();
        services.fileAnswers.push_back(c.chosen);
        services.messageAnswers = c.answers;
        w->SaveData_Click();
        EXPECT_EQ(prompts(), c.messages);
        EXPECT_EQ(services.messages.back().title, " Save as text");
        EXPECT_EQ(fileText(path), before);
    }
    ASSERT_FALSE(services.fileRequests.empty());
    EXPECT_EQ(services.fileRequests[0].title, " Save Results  As ...");
    EXPECT_EQ(services.fileRequests[0].filter, "Text Files (*.txt)|*.txt");
    EXPECT_EQ(services.fileRequests[0].startFolder, SousDossier("Coatings"));

    services.messages.clear();
    services.fileAnswers.push_back(path);
    services.messageAnswers = {ui::vbYes};
    w->AllData_Click();
    EXPECT_EQ(services.messages.size(), 1u); // the overwrite question alone
    EXPECT_EQ(services.messages[0].title, "Overwrite ?");
    EXPECT_EQ(fileText(path), coating::exportText(false));

    services.messages.clear();
    services.fileAnswers.push_back(SousDossier("Coatings") + "/no such folder/export.txt");
    w->SaveData_Click();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].title, " Save as text");
    EXPECT_EQ(services.messages[0].style & ui::vbCritical, ui::vbCritical);
}

// "Deposited Height" builds the spray-spot map and shows it with the view disabled; the map's
// Return gives the view back. A coating whose impacts all coincide has no map.
TEST_F(CoatWindow, DepositedHeightShowsTheMapAndItsReturnGivesTheViewBack) {
    // Splats twice the particle's diameter: spots a few nodes wide that overlap unevenly.
    std::vector<testsupport::CoatingRow> spots = coatrig::rows();
    for (auto& row : spots)
        row[21] = 2.0;
    nameLast(saveCoating("spots.C05", spots));
    Coat* w = Coat::instance();
    w->DH_Click();
    ASSERT_TRUE(H_Deposee::loaded());
    EXPECT_TRUE(H_Deposee::instance()->isVisible());
    EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(RelireDepot.CarteHauteur);
    EXPECT_EQ(RelireDepot.CarteNx, 101);
    H_Deposee::instance()->Fin_Click();
    EXPECT_FALSE(H_Deposee::loaded());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(RelireDepot.CarteHauteur);
    EXPECT_TRUE(services.messages.empty());

    std::vector<testsupport::CoatingRow> same = spots;
    for (auto& row : same)
        row[17] = 2e-3;
    RelireDepot.FichierDepotLu = saveCoating("same.C05", same);
    w->ChargeDepot();
    w->DH_Click();
    EXPECT_FALSE(H_Deposee::loaded());
    // " No Mapping ", then why there is no map.
    const std::vector<std::string> said = prompts();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], " No Mapping ");
    EXPECT_EQ(said[1], "Not enought particles\r\nAll the " + std::to_string(same.size()) +
                           " recorded particles hit the substrate at one horizontal position: their impacts "
                           "span no area to map.");
    EXPECT_TRUE(w->isEnabled());
}

// "More ..." and "Advanced ..." disable the view and open their dialog; "General" and "Powder" show
// the mass balance and the summary sheet modally.
TEST_F(CoatWindow, TheMapDialogsAndTheSheetsOpenFromTheMenus) {
    Coat* w = openOnRows();
    w->MoreFunction_Click();
    EXPECT_TRUE(FormeMORE::loaded() && FormeMORE::instance()->isVisible());
    EXPECT_FALSE(w->isEnabled());
    FormeMORE::instance()->close();
    EXPECT_TRUE(w->isEnabled());
    w->Advanced_Click();
    EXPECT_TRUE(FAdvanced::loaded() && FAdvanced::instance()->isVisible());
    EXPECT_FALSE(w->isEnabled());
    FAdvanced::instance()->close();
    EXPECT_TRUE(w->isEnabled());

    for (auto [item, caption] :
         {std::pair{&Coat::General_Click, "Generalites"}, {&Coat::CPowder_Click, "Fiche"}}) {
        std::string shown;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                watch.stop();
                shown = modal->objectName().toStdString();
                modal->close();
            }
        });
        watch.start();
        (w->*item)();
        EXPECT_EQ(shown, caption);
    }
}

TEST_F(CoatWindow, PrintPrintsTheView) {
    Coat* w = openOnRows();
    testsupport::ScriptedPrinting printing;
    printing.dialogAnswers = {true};
    w->Printe->trigger();
    EXPECT_EQ(printing.printed, std::vector<QWidget*>{w});
}

// ---- The results window -----------------------------------------------------------------------

// The injection panel as the coating view sees it.
struct StandInPanel : display::InjectionPanelHost {
    int shown = 0, hidden = 0;
    void show() override { ++shown; }
    void hideAndDisable() override { ++hidden; }
};

// The program's own runs, counting the results window's activations (each reads the model boxes).
struct CountingRuns : particles::ResultsWindowParticleRuns {
    int activations = 0;
    void readModelSwitches() override {
        ++activations;
        ResultsWindowParticleRuns::readModelSwitches();
    }
};

class CoatingLook : public CoatWindow {
  protected:
    void SetUp() override {
        CoatWindow::SetUp();
        previousPanel_ = display::installInjectionPanel(&panel);
        previousRuns_ = display::installResultsWindowRuns(&runs);
        Vortiq80::instance();
        results = Newtrace::instance();
        results->Show();
        nameLast(saveCoating("look.C05"));
    }
    void TearDown() override {
        CoatWindow::TearDown();
        for (bool (*unload)() : {&Newtrace::unload, &Vortiq80::unload, &UpDate::unload})
            unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        display::installResultsWindowRuns(previousRuns_);
        display::installInjectionPanel(previousPanel_);
    }

    StandInPanel panel;
    CountingRuns runs; // the program's own, with its run host
    Newtrace* results = nullptr;

  private:
    display::InjectionPanelHost* previousPanel_ = nullptr;
    display::ResultsWindowRuns* previousRuns_ = nullptr;
};

TEST_F(CoatingLook, HidesTheResultsWindowAndEachWayOutGivesItBack) {
    struct Case {
        const char* name;
        void (*leave)(Coat*);
    };
    const Case cases[] = {
        {"Return", [](Coat* w) { w->End->trigger(); }},
        {"the title bar", [](Coat* w) { w->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel.shown = panel.hidden = 0;
        results->Analyse_Click();
        EXPECT_FALSE(results->isVisible());
        EXPECT_FALSE(results->isEnabled());
        EXPECT_EQ(panel.hidden, 1);
        ASSERT_TRUE(Coat::loaded());
        Coat* w = Coat::instance();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(RelireDepot.DepotCharge);

        c.leave(w);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(Coat::loaded());
        EXPECT_FALSE(Splat::loaded());
        EXPECT_TRUE(results->isVisible());
        EXPECT_TRUE(results->isEnabled());
        EXPECT_EQ(panel.shown, 1);
        EXPECT_TRUE(display::EtatTrace.TirAffiche);
    }
}

// The results window shown again activates, and its activation does the redraw that was waiting:
// Return does not run it a second time.
TEST_F(CoatingLook, ReturnWithARedrawWaitingActivatesTheResultsWindowOnce) {
    results->Analyse_Click();
    ASSERT_TRUE(Coat::loaded());
    display::EtatTrace.RedessinAttendu = true;
    runs.activations = 0;
    Coat::instance()->End->trigger();
    QApplication::processEvents();
    EXPECT_EQ(runs.activations, 1);
    EXPECT_FALSE(display::EtatTrace.RedessinAttendu);
}

TEST_F(CoatingLook, InBatchModeReturnLeavesTheResultsWindowHidden) {
    results->Analyse_Click();
    panel.shown = 0;
    particles::BatchVars.ModeBatch = true;
    Coat::instance()->End_Click();
    EXPECT_FALSE(results->isVisible());
    EXPECT_EQ(panel.shown, 0);
}

TEST_F(CoatingLook, TheEndOfAPowderRunHandsOverToTheCoatingView) {
    particles::runHost().Analyse_Click();
    ASSERT_TRUE(Coat::loaded());
    EXPECT_TRUE(Coat::instance()->isVisible());
    EXPECT_EQ(RelireDepot.FichierDepotLu, SousDossier("Coatings") + "/look.C05");
    EXPECT_FALSE(results->isVisible());
}

TEST_F(CoatingLook, AViewAlreadyOpenShowsTheCoatingJustNamed) {
    results->Analyse_Click();
    nameLast(saveCoating("other.C05"));
    coating::gui::showCoat();
    EXPECT_EQ(RelireDepot.FichierDepotLu, SousDossier("Coatings") + "/other.C05");
    EXPECT_NE(Coat::instance()->windowTitle().indexOf("other.C05"), -1);
}

} // namespace
