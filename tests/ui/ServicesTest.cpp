#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

TEST(Services, MessageBoxWithoutTitleShowsTheProgramTitle) {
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
