/*
 * Drives the batch settings window through its button and menu handlers, using scripted file and
 * message answers, a fake torch and fake runs, and checks what results. It checks the lists, the
 * counts and file name in particles::BatchVars, the status label and the files written. The
 * fixture creates placeholder gun and powder files, takes the window singleton and points it at
 * the fakes. Its destructor unloads every window and puts back the global records that viewing a
 * coating rewrites, so no test sees another's state. The tests cover adding and removing entries,
 * saving and reopening the batch file, refused input, runs in pair order, stopping and closing
 * during a run, and finding each pair's coating.
 */
#include "particles/gui/BatchSetting.h"

#include "coating/RelireDepot.h"
#include "coating/gui/Coat.h"
#include "coating/gui/Splat.h"
#include "display/gui/ChoixCouleurs.h"
#include "particles/Batch.h"
#include "powder/DescriptionPoudre.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "shell/Files.h"
#include "shell/gui/Batch.h"
#include "support/CoatingFileBytes.h"
#include "support/FailingAllocation.h"
#include "support/Pictures.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "ui/AtomicFile.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

// Returns the whole content of path, so a saved batch file or coating can be compared with the
// exact text or bytes a test expects.
std::string readText(const std::string& path) {
    std::string content;
    ui::readWholeFile(path, content);
    return content;
}

// Gives the item texts in row order as std::string, so they compare directly with the fixture's
// path vectors.
std::vector<std::string> entries(const QListWidget* list) {
    std::vector<std::string> out;
    for (int k = 0; k < list->count(); ++k)
        out.push_back(list->item(k)->text().toStdString());
    return out;
}

// Reports the jet as computed and accepts every gun configuration. It records each path it loads,
// so a test can check which configurations a batch used and in what order.
struct FakeTorch : particles::BatchTorch {
    std::vector<std::string> loaded;
    bool jetComputed() override { return true; }
    Load loadConfiguration(const std::string& path) override {
        loaded.push_back(path);
        return {.accepted = true, .message = ""};
    }
};

// Runs that write their coating file, and may act while they run.
struct FakeRuns : particles::BatchRuns {
    // One (powder file, coating file) pair per call, in call order, compared against pairs built
    // with particles::batchCoatingFile.
    std::vector<std::pair<std::string, std::string>> runs;
    // Called after the coating file is written and before the run returns, so a test can inspect
    // the window, click it or try to close it while a run is in progress.
    std::function<void()> during;
    particles::RunOutcome runPowder(const std::string& powderFile, const std::string& coatingFile) override {
        runs.emplace_back(powderFile, coatingFile);
        // One particle on the substrate, enough for the coating view to show.
        EnteteMateriauxRecord header = testsupport::powderHeader();
        testsupport::CoatingRow row{};
        row[1] = 2e-5;
        row[6] = 1e-9;
        // The coating goes to the exact name the window asked for, so a later Looking (Command5)
        // on that pair finds a readable file.
        ui::saveFileAtomically(coatingFile, testsupport::coatingFileBytes(header, {row}));
        if (during) during();
        return {};
    }
};

// Members are built in declaration order, so the private copies of the global records are taken
// before the constructor body runs and before any test changes them. The destructor body runs
// while the temporary data root still exists.
class BatchWindow : public testing::Test {
  protected:
    BatchWindow() {
        // Makes two gun files and three powder files. The powder names hold a comma and a space,
        // which the reopen test expects to come back intact after a save and an Open.
        for (int i = 1; i <= 2; ++i)
            guns.push_back(existing(SousDossier("GunConfig") + "/gun" + std::to_string(i) + ".G05"));
        for (int j = 1; j <= 3; ++j)
            powders.push_back(existing(SousDossier("Powders") + "/powder, " + std::to_string(j) + ".P05"));
        // The torch and runs pointers must be set before any handler starts a batch or a single
        // run, because those handlers call through them.
        w = BatchSetting::instance();
        w->torch = &torch;
        w->runs = &runs;
    }
    ~BatchWindow() override {
        // Unloads every window the tests may open, the coating views first. Posted deferred
        // deletions are then processed, so no widget from this test outlives it into the next one.
        Coat::unload();
        Splat::unload();
        BatchSetting::unload();
        Batch::unload();
        ChoixCouleurs::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Resets the batch and firing records to their default values, so the next test starts
        // outside batch mode with zero counts and no batch file.
        particles::BatchVars = {};
        particles::ControleTir = {};
        particles::OptionsTir = {};
        // What viewing a coating reads into the program's records.
        coating::RelireDepot = reread_;
        // Puts back the records that opening a coating view reads into, from the copies taken when
        // the fixture was built.
        coating::ReleveDepot = tally_;
        Entete = header_;
        MateriauCourant = material_;
        powder::DescriptionPoudre = powder_;
        particles::GeometrieInjection = geometry_;
        particles::PlacementInjecteur = placement_;
    }

    // Writes a one-byte placeholder so that the path exists on disk. The window answers a path
    // that is not on disk with " Acces denied" instead of adding it.
    static std::string existing(const std::string& path) {
        ui::saveFileAtomically(path, std::string("x"));
        return path;
    }

    std::string batchFile(const std::string& name) const { return SousDossier("Batch") + "/" + name; }
    // The coating of gun i and powder j of Trials.B05, both counted from 1. For example,
    // coating(2, 3) is the second gun run with the third powder.
    std::string coating(int i, int j) const { return particles::batchCoatingFile("Trials.B05", i, j); }

    // Both lists filled through ADD and saved as Trials.B05.
    void fillAndSave() {
        // Each ADD click takes the next scripted file answer, so one answer is queued before each
        // click. Afterwards the lists hold 2 guns and 3 powders, and Label3 shows the Trials.B05
        // path.
        for (const std::string& g : guns) {
            services.fileAnswers.push_back(g);
            w->Command1_Click();
        }
        for (const std::string& p : powders) {
            services.fileAnswers.push_back(p);
            w->Command2_Click();
        }
        services.fileAnswers.push_back(batchFile("Trials.B05"));
        w->SaveAs_Click();
    }

    // Only the prompt texts of the messages shown, in order, so a whole exchange can be compared
    // in one expectation.
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& m : services.messages)
            out.push_back(m.prompt);
        return out;
    }

    testsupport::TempDataRoot root;
    testsupport::ScriptedServices services;
    FakeTorch torch;
    FakeRuns runs;
    std::vector<std::string> guns, powders;
    BatchSetting* w = nullptr;

  private:
    // Snapshots of the global records, taken at construction and written back by the destructor.
    coating::RelireDepotRecord reread_ = coating::RelireDepot;
    coating::ReleveDepotRecord tally_ = coating::ReleveDepot;
    EnteteMateriauxRecord header_ = Entete;
    MateriauCourantRecord material_ = MateriauCourant;
    powder::DescriptionPoudreRecord powder_ = powder::DescriptionPoudre;
    particles::GeometrieInjectionRecord geometry_ = particles::GeometrieInjection;
    particles::PlacementInjecteurRecord placement_ = particles::PlacementInjecteur;
};

TEST_F(BatchWindow, LoadsEmptyOutOfBatchMode) {
    // Unloads the window the fixture made, so the next instance() builds a new one while BatchVars
    // claims a saved batch is in progress. The checks show that opening the window clears all of
    // it.
    BatchSetting::unload();
    particles::BatchVars = {.ModeBatch = true,
                            .NbPistolets = 4,
                            .NbPoudres = 2,
                            .FichierBatch = "/x.B05",
                            .BatchEnregistre = true};
    w = BatchSetting::instance();
    EXPECT_EQ(w->windowTitle(), "Batch Settings  &  Viewer");
    EXPECT_EQ(w->List1->count() + w->List2->count(), 0);
    EXPECT_EQ(w->Label3->text(), "");
    EXPECT_FALSE(w->Command8->isVisibleTo(w));
    const auto& b = particles::BatchVars;
    EXPECT_FALSE(b.ModeBatch);
    EXPECT_FALSE(b.BatchEnregistre);
    EXPECT_EQ(b.NbPistolets + b.NbPoudres, 0);
    EXPECT_EQ(b.FichierBatch, "");
}

TEST_F(BatchWindow, AddAndKillKeepTheCountsWithTheLists) {
    // The three answers are an existing gun, a cancelled dialog (nullopt) and a path not on disk.
    // Only the first gun is added, and only the missing path produces a message.
    services.fileAnswers = {guns[0], std::nullopt, root.path() + "/missing.G05"};
    for (int k = 0; k < 3; ++k)
        w->Command1_Click();
    EXPECT_EQ(entries(w->List1), std::vector<std::string>{guns[0]});
    EXPECT_EQ(prompts(), std::vector<std::string>{" Acces denied"});
    EXPECT_EQ(services.messages[0].title, " Open File for reading");
    const ui::FileDialogRequest& asked = services.fileRequests[0];
    EXPECT_EQ(asked.title, "Open Gun Configuration ");
    EXPECT_EQ(asked.startFolder, SousDossier("GunConfig"));
    EXPECT_EQ(asked.filter, FiltreFichiers("Gun Files", "G"));
    EXPECT_EQ(w->Label3->text(), " NOT SAVED ");

    services.fileAnswers = {powders[0], powders[1]};
    w->Command2_Click();
    w->Command2_Click();
    EXPECT_EQ(services.fileRequests.back().title, "Open Powder File");
    EXPECT_EQ(particles::BatchVars.NbPistolets, 1);
    EXPECT_EQ(particles::BatchVars.NbPoudres, 2);

    // KILL with nothing selected changes nothing, not even the status.
    services.fileAnswers = {batchFile("k.B05")};
    // Saves first so that the status shows a file name. A KILL with no selection must then leave
    // that name in place instead of " NOT SAVED ".
    w->SaveAs_Click();
    w->List2->clearSelection();
    w->Command4_Click();
    EXPECT_EQ(w->List2->count(), 2);
    EXPECT_EQ(w->Label3->text().toStdString(), batchFile("k.B05"));

    // A press on a list shows its selected entry whole in the tool tip.
    w->List2->setCurrentRow(1);
    // Pressing a list puts the full path of its selected entry in the tool tip, even when the row
    // is too narrow to show it.
    w->List2_MouseDown();
    EXPECT_EQ(w->List2->toolTip().toStdString(), powders[1]);

    w->List2->setCurrentRow(0);
    // Removing row 0 leaves only powders[1]. NbPoudres drops from 2 to 1, and the batch is marked
    // unsaved again.
    w->Command4_Click();
    EXPECT_EQ(entries(w->List2), std::vector<std::string>{powders[1]});
    EXPECT_EQ(particles::BatchVars.NbPoudres, 1);
    EXPECT_EQ(w->Label3->text(), " NOT SAVED ");
}

TEST_F(BatchWindow, SavedListsMakeASixLineFileThatReopensInOrder) {
    // Trials.B05 holds a header line with the counts 2 and 3, then one path per line: 1 + 2 + 3 =
    // 6 lines, each ended by \r\n.
    fillAndSave();
    const std::string path = batchFile("Trials.B05");
    const std::string text = readText(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6);
    EXPECT_TRUE(text.starts_with(" 2             3 \r\n")) << text;
    EXPECT_EQ(w->Label3->text().toStdString(), path);
    EXPECT_TRUE(particles::BatchVars.BatchEnregistre);
    EXPECT_EQ(services.fileRequests.back().title, "Write Batch File");
    EXPECT_EQ(services.fileRequests.back().filter, FiltreFichiers("Batch Files", "B"));

    // Reopens in a fresh window, so that the lists, the status and BatchVars can only come from
    // the file.
    BatchSetting::unload();
    w = BatchSetting::instance();
    services.fileAnswers = {path};
    w->Open_Click();
    EXPECT_EQ(entries(w->List1), guns);
    EXPECT_EQ(entries(w->List2), powders); // their commas included
    EXPECT_EQ(w->Label3->text().toStdString(), path);
    EXPECT_EQ(particles::BatchVars.NbPoudres, 3);
    EXPECT_EQ(particles::BatchVars.FichierBatch, path);

    // Save writes the file read, without a dialog.
    w->List1->setCurrentRow(1);
    // Removes the second gun. The header count then falls from 2 to 1, and Save_Click rewrites
    // FichierBatch without opening a file dialog.
    w->Command3_Click();
    const std::size_t dialogs = services.fileRequests.size();
    w->Save_Click();
    EXPECT_EQ(services.fileRequests.size(), dialogs);
    EXPECT_TRUE(readText(path).starts_with(" 1             3 \r\n"));
}

TEST_F(BatchWindow, DamagedOrUnknownBatchFilesChangeNothing) {
    // The damaged files are: too few path lines for counts 2 and 3 (three paths where five are
    // needed), counts that are not numbers, and a carriage return inside a path. Each gives
    // exactly one message containing "unchanged", and Trials.B05 stays loaded.
    fillAndSave();
    const std::string good = batchFile("Trials.B05");
    const struct {
        const char* name;
        const char* content;
    } cases[] = {
        {"short.B05", " 2  3\r\n/g1\r\n/g2\r\n/p1\r\n"},
        {"count.B05", "two three\r\n"},
        {"cr.B05", " 1  0\r\n/g/a\rb.G05\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.clear();
        ui::saveFileAtomically(batchFile(c.name), std::string(c.content));
        services.fileAnswers = {batchFile(c.name)};
        w->Open_Click();
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_NE(services.messages[0].prompt.find("unchanged"), std::string::npos);
        EXPECT_EQ(entries(w->List1), guns);
        EXPECT_EQ(entries(w->List2), powders);
        EXPECT_EQ(particles::BatchVars.FichierBatch, good);
        EXPECT_EQ(w->Label3->text().toStdString(), good);
        EXPECT_EQ(particles::BatchVars.NbPistolets, 2);
    }
    services.messages.clear();
    // A path that is not on disk gives only "Unknown file", and the loaded batch stays as it was.
    services.fileAnswers = {batchFile("absent.B05")};
    w->Open_Click();
    EXPECT_EQ(prompts(), std::vector<std::string>{"Unknown file"});
    EXPECT_EQ(particles::BatchVars.FichierBatch, good);
}

// Memory that runs out at any point of an Open and stays out, as under a limit on the program's
// memory: the Open reads the file whole, or says so through the program's one catch point and leaves
// the lists, the batch file and the status as they were; and the window goes on working. Short
// paths, so that showing the lists takes more memory than reading the file.
TEST_F(BatchWindow, OpenUnderAMemoryLimitReadsTheFileWholeOrChangesNothing) {
    fillAndSave();
    const std::string good = batchFile("Trials.B05");
    // Uses 200 guns and 200 powders with short paths. writeBatchFile returns an empty string on
    // success, as the assertion relies on.
    particles::BatchLists big;
    for (int k = 0; k < 200; ++k) {
        big.Guns.push_back("/g/" + std::to_string(k) + ".G05");
        big.Powders.push_back("/p/" + std::to_string(k) + ".P05");
    }
    const std::string bigFile = batchFile("big.B05");
    ASSERT_EQ(particles::writeBatchFile(bigFile, big), "");
    w->Show();
    QCoreApplication::processEvents();

    int read = 0, refused = 0;
    // Raises the memory limit by 4096 bytes at a time, from 4096 bytes up to 4 MiB, and stops
    // after three successful reads. More than 50 refusals means the failure path was reached at
    // many different points of the Open.
    for (std::size_t limit = 4096; read < 3 && limit <= 4096 * 1024; limit += 4096) {
        SCOPED_TRACE(limit);
        services.messages.clear();
        services.fileAnswers = {bigFile};
        // Through the application's dispatch, as a click on the menu item comes; only that event runs
        // short of memory.
        QMetaObject::invokeMethod(w->Open, "trigger", Qt::QueuedConnection);
        {
            // Both guards cover only the delivery of the queued Open call. The repaint and the
            // checks after it run with memory available again.
            testsupport::LeaksIgnored skippedQtCleanUps;
            testsupport::MemoryLimit memory(limit);
            QCoreApplication::sendPostedEvents(w->Open, QEvent::MetaCall);
        }
        w->repaint();
        QCoreApplication::processEvents();
        // With no message, the file was read in full. Reopening Trials.B05 without a limit makes
        // the next limit start from the same state.
        if (services.messages.empty()) {
            ++read;
            EXPECT_EQ(w->lists().Guns, big.Guns);
            EXPECT_EQ(w->lists().Powders, big.Powders);
            EXPECT_EQ(particles::BatchVars.FichierBatch, bigFile);
            EXPECT_EQ(particles::BatchVars.NbPoudres, 200);
            services.fileAnswers = {good};
            w->Open_Click();
            continue;
        }
        ++refused;
        // The refusal reaches a single message, naming the action and the window, and leaves the
        // lists, the counts, the file name and the status as they were.
        EXPECT_EQ(prompts(),
                  std::vector<std::string>{"Not enough memory to finish \u201COpen\u201D in the window "
                                           "\u201CBatch Settings  &  Viewer\u201D. It was stopped; the "
                                           "program goes on."});
        EXPECT_EQ(entries(w->List1), guns);
        EXPECT_EQ(entries(w->List2), powders);
        EXPECT_EQ(particles::BatchVars.FichierBatch, good);
        EXPECT_EQ(particles::BatchVars.NbPistolets, 2);
        EXPECT_EQ(w->Label3->text().toStdString(), good);
    }
    EXPECT_EQ(read, 3);
    EXPECT_GT(refused, 50);

    // The window goes on: its lists change and save as before.
    w->List1->setCurrentRow(0);
    // After all the refused Opens, removing the first gun and saving still rewrites Trials.B05
    // with one gun and three powders.
    w->Command3_Click();
    w->Save_Click();
    EXPECT_TRUE(readText(good).starts_with(" 1             3 \r\n"));
}

// A path that is not UTF-8 (a Latin-1 "é" here), a legal file name, is kept byte for byte whether
// it was read or added: the batch runs it, and Open then Save rewrites the file as it was.
TEST_F(BatchWindow, APathThatIsNotUtf8IsKeptByteForByte) {
    // The gun path holds the byte \xe9, which is not valid UTF-8. An Open followed by a Save must
    // rewrite the batch file byte for byte.
    const std::string latinGun = existing(SousDossier("GunConfig") + "/caf\xe9.G05");
    const std::string latinPowder = existing(SousDossier("Powders") + "/poudre \xe9.P05");
    const std::string file = batchFile("Latin.B05");
    ASSERT_EQ(particles::writeBatchFile(file, {{latinGun}, {powders[0]}}), "");
    const std::string before = readText(file);

    services.fileAnswers = {file};
    w->Open_Click();
    EXPECT_EQ(w->lists().Guns, std::vector<std::string>{latinGun});
    w->Save_Click();
    EXPECT_EQ(readText(file), before);

    // Adds a second path of the same kind, this time through the powder ADD dialog instead of a
    // file read.
    services.fileAnswers = {latinPowder};
    w->Command2_Click();
    EXPECT_EQ(w->lists().Powders, (std::vector<std::string>{powders[0], latinPowder}));
    w->Save_Click();
    // One gun and two powders make two runs. The torch loads the Latin-1 gun once, and the second
    // run gets the Latin-1 powder unchanged.
    w->Command6_Click();
    EXPECT_EQ(torch.loaded, std::vector<std::string>{latinGun});
    ASSERT_EQ(runs.runs.size(), 2u);
    EXPECT_EQ(runs.runs[1].first, latinPowder);
    EXPECT_EQ(prompts(), std::vector<std::string>{"The batch has finished: 2 powder runs made."});
}

// A path with a line break would end its line in the batch file and shift every later path: it is
// refused when added, and the lists saved read back as they were.
TEST_F(BatchWindow, APathWithALineBreakIsRefusedWhenAdded) {
    // Trials.B05 is saved first, so the status shows its name and any refused ADD can be seen to
    // leave that name in place.
    fillAndSave();
    const std::string good = batchFile("Trials.B05");
    const std::string before = readText(good);
    const struct {
        const char* what;
        bool gun; // ADD under the gun configurations, else under the powders
        std::string path;
    } cases[] = {
        {"a gun file", true, SousDossier("GunConfig") + "/two\nlines.G05"},
        {"a powder file", false, SousDossier("Powders") + "/two\nlines.P05"},
        {"a carriage return", false, SousDossier("Powders") + "/ends.P05\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is created on disk, so the refusal can only come from the line break in its
        // name and not from a missing file.
        existing(c.path);
        services.messages.clear();
        services.fileAnswers = {c.path};
        if (c.gun)
            w->Command1_Click();
        else
            w->Command2_Click();
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].prompt,
                  "This path holds a line break, which a batch file cannot keep:\r\n" + c.path +
                      "\r\nIt is not added to the list.");
        EXPECT_EQ(entries(w->List1), guns);
        EXPECT_EQ(entries(w->List2), powders);
        EXPECT_EQ(w->Label3->text().toStdString(), good);
    }
    // With nothing added, saving writes the same bytes as before, and reopening gives the same
    // powders.
    w->Save_Click();
    EXPECT_EQ(readText(good), before);
    services.fileAnswers = {good};
    w->Open_Click();
    EXPECT_EQ(entries(w->List2), powders);
}

// Neither New nor Save As leaves a path whose overwriting was declined, or an emptied list tied to
// the file it came from: the next Save asks where to write.
TEST_F(BatchWindow, NewAndDeclinedOverwritesNeverLeadSaveToReplaceAFileUnasked) {
    fillAndSave();
    const std::string good = batchFile("Trials.B05");
    const std::string before = readText(good);

    // A New whose dialog is cancelled still empties the lists and marks the batch unsaved, but it
    // keeps FichierBatch. The Save after it must open the "Write Batch File" dialog instead of
    // writing over Trials.B05.
    services.fileAnswers = {std::nullopt};
    w->New_Click();
    EXPECT_EQ(w->List1->count() + w->List2->count(), 0);
    EXPECT_EQ(particles::BatchVars.FichierBatch, good);
    EXPECT_EQ(w->Label3->text(), " NOT SAVED ");
    services.fileAnswers = {std::nullopt};
    w->Save_Click();
    EXPECT_EQ(services.fileRequests.back().title, "Write Batch File");
    EXPECT_EQ(readText(good), before);

    // Save As onto the existing file, answered No at " Overwrite ", writes nothing.
    services.fileAnswers = {good};
    services.messageAnswers = {ui::vbNo};
    w->SaveAs_Click();
    EXPECT_EQ(services.messages.back().prompt, " Overwrite ");
    EXPECT_EQ(services.messages.back().title, " Batch File");
    EXPECT_EQ(readText(good), before);

    // New onto the existing file, answered Yes, writes an empty batch: only the header, with both
    // counts at 0.
    services.fileAnswers = {good};
    services.messageAnswers = {ui::vbYes};
    w->New_Click();
    EXPECT_EQ(services.messages.back().prompt, "Overwrite ?");
    EXPECT_EQ(readText(good), " 0             0 \r\n");
    EXPECT_EQ(w->Label3->text().toStdString(), good);
}

TEST_F(BatchWindow, RunsWaitForASavedBatch) {
    // With nothing saved, a batch run, a single run and a Looking each refuse with their own
    // message.
    w->Command6_Click();
    w->Command9_Click();
    w->Command5_Click();
    EXPECT_EQ(prompts(),
              (std::vector<std::string>{"Save the File Batch before Run", "Save the File Batch before Run",
                                        "Save the File Batch before Looking"}));
    fillAndSave();
    services.fileAnswers = {guns[0]};
    // Adding a gun after the save makes the batch unsaved, so a batch run asks for a save. A
    // single run with nothing selected asks for a selection. No run is made.
    w->Command1_Click();
    services.messages.clear();
    w->Command6_Click();
    w->Command9_Click();
    EXPECT_EQ(prompts(),
              (std::vector<std::string>{"Save Before RUN ", "Before: Select a file in each list"}));
    EXPECT_TRUE(runs.runs.empty());
}

TEST_F(BatchWindow, BatchRunRunsEveryPairInOrderWithTheControlsDisabled) {
    fillAndSave();
    // The first gun file is deleted, so the batch skips its configuration, says so once, and runs
    // only the second gun with each of the three powders.
    std::filesystem::remove(guns[0]);
    std::vector<bool> enabledDuring;
    // Records, during each run, whether the controls are enabled and whether the stop button
    // (Command8) is shown. The last entries show Command8 enabled and visible while everything
    // else is disabled.
    runs.during = [this, &enabledDuring] {
        enabledDuring = {w->List1->isEnabled(),    w->Command1->isEnabled(),   w->Command6->isEnabled(),
                         w->Label3->isEnabled(),   w->Save->isEnabled(),       w->Return->isEnabled(),
                         w->Command8->isEnabled(), w->Command8->isVisibleTo(w)};
        EXPECT_TRUE(particles::BatchVars.ModeBatch);
    };
    w->RunMenu->trigger();

    std::vector<std::pair<std::string, std::string>> expected;
    // The powders are run in list order. Coating names use the gun's place in the list (2), even
    // though the first gun was skipped.
    for (int j = 1; j <= 3; ++j)
        expected.emplace_back(powders[static_cast<std::size_t>(j - 1)], coating(2, j));
    EXPECT_EQ(runs.runs, expected); // the first configuration is missing: its names are not reused
    EXPECT_EQ(torch.loaded, std::vector<std::string>{guns[1]});
    EXPECT_EQ(enabledDuring, (std::vector<bool>{false, false, false, false, false, false, true, true}));
    EXPECT_TRUE(w->List1->isEnabled());
    EXPECT_TRUE(w->Return->isEnabled());
    EXPECT_FALSE(w->Command8->isVisibleTo(w));
    // After the batch, the controls are enabled again, Command8 is hidden, and the selection is
    // left on the last pair run: gun row 1 and powder row 2.
    EXPECT_EQ(w->List1->currentRow(), 1);
    EXPECT_EQ(w->List2->currentRow(), 2);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].prompt.find("Gun configuration 1"), std::string::npos);
}

TEST_F(BatchWindow, SingleRunAndBatchResultsFindThePairsCoating) {
    // Single run (Command9) of the selected pair, gun 2 with powder 3, into coating(2, 3).
    fillAndSave();
    w->List1->setCurrentRow(1);
    w->List2->setCurrentRow(2);
    w->Command9_Click();
    EXPECT_EQ(runs.runs, (std::vector<std::pair<std::string, std::string>>{{powders[2], coating(2, 3)}}));

    w->Command5_Click();
    // Looking (Command5) sets the coating file of the firing control. It also writes that name
    // followed by \r\n into the temporary file, and opens the coating view with that coating
    // loaded.
    EXPECT_EQ(particles::ControleTir.FichierDepot, coating(2, 3));
    EXPECT_EQ(readText(FichierTemp("ou-est_il")), coating(2, 3) + "\r\n");
    ASSERT_TRUE(Coat::loaded());
    EXPECT_TRUE(Coat::instance()->isVisible());
    EXPECT_EQ(coating::RelireDepot.FichierDepotLu, coating(2, 3));
    EXPECT_TRUE(coating::RelireDepot.DepotCharge);

    // Where the last coating's name cannot be written, that is said, and the view open shows the
    // pair asked for all the same.
    w->List1->setCurrentRow(0);
    w->Command9_Click();
    // Replacing the temporary file with a directory makes writing it fail. Exactly one message
    // names the directory and the coating, and the view still loads coating(1, 3).
    const std::string marker = FichierTemp("ou-est_il");
    std::filesystem::remove(marker);
    std::filesystem::create_directory(marker);
    services.messages.clear();
    w->Command5_Click();
    EXPECT_EQ(prompts(), std::vector<std::string>{
                             "Cannot write " + marker + ": the coating " + NomSeulFichier(coating(1, 3)) +
                             " is not kept as the last coating for the program's next start."});
    ASSERT_TRUE(Coat::loaded());
    EXPECT_EQ(coating::RelireDepot.FichierDepotLu, coating(1, 3));
    std::filesystem::remove(marker);

    // A pair whose coating is damaged: the view, still open on another pair's, says why and shows none.
    w->List1->setCurrentRow(1);
    // Looking at gun 2 first leaves the view open on a loaded coating. Coating(1, 3) is then cut
    // short by one byte, so reading it fails with a "Coating Read" message and nothing loaded.
    w->Command5_Click();
    ASSERT_TRUE(coating::RelireDepot.DepotCharge);
    const std::string bytes = readText(coating(1, 3));
    ASSERT_TRUE(ui::saveFileAtomically(coating(1, 3), bytes.substr(0, bytes.size() - 1)));
    w->List1->setCurrentRow(0);
    services.messages.clear();
    w->Command5_Click();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].title, "Coating Read");
    EXPECT_FALSE(coating::RelireDepot.DepotCharge);
    EXPECT_EQ(Coat::instance()->windowTitle().toStdString(), "Coating View");

    // The pair of gun 1 and powder 1 was never run, so it has no coating file to look at.
    w->List2->setCurrentRow(0);
    services.messages.clear();
    w->Command5_Click();
    EXPECT_EQ(prompts(), std::vector<std::string>{"The corresponding file does not exist !"});
}

// Two batch files saved under names typed without their extension carry it, and run into
// coatings of their own.
TEST_F(BatchWindow, TwoBatchFilesNeverShareTheirCoatings) {
    // A name typed without an extension is saved with .B05. The coating of gun 1 with powder 2
    // takes the batch name's stem with _01_02 in the Coatings\\Batch folder, so the two batches
    // keep separate coatings.
    std::vector<std::string> coatingFiles;
    for (const char* name : {"Lot A", "Lot B"}) {
        SCOPED_TRACE(name);
        services.fileAnswers = {batchFile(name)};
        w->SaveAs_Click();
        EXPECT_EQ(particles::BatchVars.FichierBatch, batchFile(name) + ".B05");
        EXPECT_TRUE(std::filesystem::exists(batchFile(name) + ".B05"));
        EXPECT_EQ(w->Label3->text().toStdString(), batchFile(name) + ".B05");
        coatingFiles.push_back(particles::batchCoatingFile(particles::BatchVars.FichierBatch, 1, 2));
    }
    EXPECT_EQ(coatingFiles[0], SousDossier("Coatings\\Batch") + "/Lot A_01_02.C05");
    EXPECT_EQ(coatingFiles[1], SousDossier("Coatings\\Batch") + "/Lot B_01_02.C05");
}

// A batch file an earlier build saved without an extension ran its pairs into coatings named after
// its name less four characters: Looking still finds them, until the pair is run again.
TEST_F(BatchWindow, ABatchFileSavedWithoutExtensionFindsTheCoatingsAnEarlierBuildWrote) {
    // The batch file is named "Trials" with no extension. Its name less four characters is "Tr",
    // so the earlier coating of gun 2 with powder 3 is Tr_02_03.C05.
    const std::string old = batchFile("Trials");
    ASSERT_EQ(particles::writeBatchFile(old, {guns, powders}), "");
    const std::string earlier = SousDossier("Coatings\\Batch") + "/Tr_02_03.C05";
    testsupport::CoatingRow row{};
    row[1] = 2e-5;
    row[6] = 1e-9;
    ASSERT_TRUE(
        ui::saveFileAtomically(earlier, testsupport::coatingFileBytes(testsupport::powderHeader(), {row})));
    services.fileAnswers = {old};
    w->Open_Click();
    ASSERT_EQ(particles::BatchVars.FichierBatch, old);
    w->List1->setCurrentRow(1);
    w->List2->setCurrentRow(2);

    // Looking finds the earlier coating, shows no message, and loads that file.
    w->Command5_Click();
    EXPECT_TRUE(services.messages.empty()) << prompts().front();
    EXPECT_EQ(particles::ControleTir.FichierDepot, earlier);
    ASSERT_TRUE(Coat::loaded());
    EXPECT_EQ(coating::RelireDepot.FichierDepotLu, earlier);
    Coat::unload();

    // A pair the earlier build did not run has no coating.
    w->List2->setCurrentRow(1);
    // Gun 2 with powder 2 has no Tr_02_02.C05, so it reports that no file exists.
    w->Command5_Click();
    EXPECT_EQ(prompts(), std::vector<std::string>{"The corresponding file does not exist !"});

    // Run again, the pair's coating is the new one.
    services.messages.clear();
    w->List2->setCurrentRow(2);
    w->Command9_Click();
    // A new single run writes under the full name, Trials_02_03.C05, and Looking then loads that
    // file instead of the earlier one.
    const std::string now = SousDossier("Coatings\\Batch") + "/Trials_02_03.C05";
    EXPECT_EQ(runs.runs, (std::vector<std::pair<std::string, std::string>>{{powders[2], now}}));
    w->Command5_Click();
    EXPECT_EQ(particles::ControleTir.FichierDepot, now);
}

TEST_F(BatchWindow, StopRunAnsweredYesEndsTheBatchAfterTheCurrentRun) {
    fillAndSave();
    // The stop button is clicked during runs 1 and 2. The No answer lets the batch go on; the Yes
    // answer ends it once the current run finishes, so two runs are made.
    services.messageAnswers = {ui::vbNo, ui::vbYes};
    runs.during = [this] {
        if (runs.runs.size() == 1 || runs.runs.size() == 2) w->Command8->click();
    };
    w->Command6_Click();
    EXPECT_EQ(prompts(), (std::vector<std::string>{"Stop Batch Treatment ?", "Stop Batch Treatment ?",
                                                   "The batch was stopped after 2 powder runs."}));
    EXPECT_EQ(services.messages[0].style, ui::vbYesNo + ui::vbExclamation);
    ASSERT_EQ(runs.runs.size(), 2u);
    // The second pair run is gun 1 with powder 2: every powder is run for one gun before the next
    // gun.
    EXPECT_EQ(runs.runs[1].second, coating(1, 2));
    EXPECT_FALSE(w->Command8->isVisibleTo(w));
}

TEST_F(BatchWindow, ClosingDuringARunIsRefused) {
    fillAndSave();
    bool closed = true;
    // close() called from inside a run returns false, and the window stays loaded.
    runs.during = [this, &closed] { closed = w->close(); };
    w->Command6_Click();
    EXPECT_FALSE(closed);
    EXPECT_TRUE(BatchSetting::loaded());
}

TEST_F(BatchWindow, ReturnShowsTheChooserAndEndEndsTheProgram) {
    // Command7 and the End menu item each ask the services to end the program, which makes two
    // calls. Command10 unloads this window and shows the Batch chooser.
    w->Command7_Click();
    w->End->trigger();
    EXPECT_EQ(services.endProgramCalls, 2);
    w->Command10_Click();
    EXPECT_FALSE(BatchSetting::loaded());
    EXPECT_TRUE(Batch::instance()->isVisible());
}

TEST_F(BatchWindow, RendersToPng) {
    // Saves a picture of the filled window, and another during the first run of a batch, when the
    // controls are disabled and the stop button is shown.
    fillAndSave();
    w->List1->setCurrentRow(1);
    w->Show();
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(testsupport::picturePath(QStringLiteral("BatchSetting.png"))));
    runs.during = [this] {
        if (runs.runs.size() == 1)
            w->grab().save(testsupport::picturePath(QStringLiteral("BatchSetting-running.png")));
    };
    w->Command6_Click();
}

} // namespace
