#include "app/ProgramWiring.h"
#include "ui/gui/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application object, so that windows dispatch their events as in the program.
    ui::Application app(argc, argv);
    // One window opens another's as in the program; the runs' wiring is each test's own.
    app::installProgramWindows();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
