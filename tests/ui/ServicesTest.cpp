/*
 * Tests the user-facing services through a scripted fake. The fake records every message box shown
 * and answers message and file dialogs from lists each test prepares. The tests cover the default
 * title, the message shown before an abandoned operation throws, overwrite confirmation asked only
 * for existing files, and the reason phrase given for an exception. They also cover how a save
 * dialog adds the filter's extension to a chosen name.
 */
#include "support/ScriptedServices.h"
#include "ui/AtomicFile.h"

#include <cstdio>
#include <new>
#include <stdexcept>

#include <gtest/gtest.h>

TEST(Services, MessageBoxWithoutTitleShowsTheProgramTitle) {
    // Calls made while the fake exists are recorded in it and answered from its lists.
    testsupport::ScriptedServices fake;
    fake.messageAnswers = {ui::vbNo};
    EXPECT_EQ(ui::MsgBox("Overwrite ?", ui::vbYesNo), ui::vbNo);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].title, "Torvane_2006");
}

TEST(Services, AbandonShowsTheMessageThenThrows) {
    testsupport::ScriptedServices fake;
    EXPECT_THROW(ui::abandonOperation("bad Xa input in splint"), ui::OperationAbandoned);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].prompt, "bad Xa input in splint");
}

TEST(Services, OverwriteIsAskedOnlyForAnExistingFile) {
    testsupport::ScriptedServices fake;
    const std::string folder = ::testing::TempDir();
    const std::string missing = folder + "/torvane-no-such-file.G05";
    // A missing file needs no confirmation, so nothing is shown.
    EXPECT_TRUE(ui::confirmOverwrite(missing));
    EXPECT_TRUE(fake.messages.empty());

    const std::string existing = folder + "/torvane-existing.G05";
    ASSERT_TRUE(ui::saveFileAtomically(existing, std::string("x")));
    fake.messageAnswers = {ui::vbNo, ui::vbYes};
    // Answers are used in order: the first call gets vbNo and refuses, the second gets vbYes and
    // agrees, and a call without a title falls back to the program title.
    EXPECT_FALSE(ui::confirmOverwrite(existing, "This File Exist! Overwrite ? ", "Overwrite ?"));
    EXPECT_TRUE(ui::confirmOverwrite(existing, "Overwrite ?"));
    ASSERT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(fake.messages[0].prompt, "This File Exist! Overwrite ? ");
    EXPECT_EQ(fake.messages[0].title, "Overwrite ?");
    EXPECT_EQ(fake.messages[0].style, ui::vbYesNo | ui::vbExclamation);
    EXPECT_EQ(fake.messages[1].title, "Torvane_2006");
    std::remove(existing.c_str());
}

TEST(Services, AnOperationEndedByMemoryRunningOutSaysSoInWords) {
    // Running out of memory gets a phrase of its own; any other exception gives its own message.
    EXPECT_EQ(ui::reasonOf(std::bad_alloc()), "not enough memory");
    EXPECT_EQ(ui::reasonOf(std::runtime_error("the printer is out of paper")), "the printer is out of paper");
}

// A name chosen in a save dialog carries its format's extension; an open dialog gives the path as
// it was chosen.
TEST(Services, ASavedNameCarriesItsFormatsExtension) {
    const struct {
        const char* chosen;
        const char* filter;
        bool save;
        const char* expected;
    } cases[] = {
        {"/d/Batch/Lot A", "Batch Files (*.B05)|*.B05", true, "/d/Batch/Lot A.B05"},
        {"/d/Batch/Lot A.B05", "Batch Files (*.B05)|*.B05", true, "/d/Batch/Lot A.B05"},
        {"/d/Batch/lot.b05", "Batch Files (*.B05)|*.B05", true, "/d/Batch/lot.b05"},
        {"/d/Batch/Lot.A", "Batch Files (*.B05)|*.B05", true, "/d/Batch/Lot.A.B05"},
        {"/d/Batch/Lot.", "Batch Files (*.B05)|*.B05", true, "/d/Batch/Lot.B05"},
        {"/d.x/GunConfig/mine", "Gun Files (*.G05)|*.G05", true, "/d.x/GunConfig/mine.G05"},
        {"/d/export", "Text Files (*.txt)|*.txt", true, "/d/export.txt"},
        {"/d/export", "Text Files (*.txt;*.dat)|*.txt;*.dat", true, "/d/export.txt"},
        {"/d/export.dat", "Text Files (*.txt;*.dat)|*.txt;*.dat", true, "/d/export.dat"},
        {"/d/any", "All Files (*.*)|*.*", true, "/d/any"},
        {"/d/Batch/Lot A", "Batch Files (*.B05)|*.B05", false, "/d/Batch/Lot A"},
    };
    // Extensions match without regard to case. A trailing dot is dropped before the extension is
    // added, and a dot in a folder name is not an extension. The first pattern of a list is the
    // one added, and "*.*" adds nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        testsupport::ScriptedServices fake;
        fake.fileAnswers = {std::string(c.chosen)};
        ui::FileDialogRequest request;
        request.save = c.save;
        request.filter = c.filter;
        EXPECT_EQ(ui::services().fileDialog(request), std::string(c.expected));
    }
    // A fake with no file answers acts as a cancelled dialog and gives no path.
    testsupport::ScriptedServices cancelled;
    ui::FileDialogRequest request;
    request.save = true;
    request.filter = "Batch Files (*.B05)|*.B05";
    EXPECT_EQ(ui::services().fileDialog(request), std::nullopt);
}
