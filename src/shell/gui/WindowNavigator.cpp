/*
 * Keeps the installed navigator, with a local do-nothing navigator standing in whenever none, or
 * nullptr, is installed.
 */
#include "shell/gui/WindowNavigator.h"

namespace shell::gui {

namespace {

WindowNavigator nothing;
WindowNavigator* current = &nothing;

} // namespace

WindowNavigator& windowNavigator() {
    return *current;
}

WindowNavigator* installWindowNavigator(WindowNavigator* navigator) {
    WindowNavigator* previous = current == &nothing ? nullptr : current;
    current = navigator ? navigator : &nothing;
    return previous;
}

} // namespace shell::gui
