/*
 * Keeps an installed panel pointer in a function-local static and returns it, or a static panel
 * whose methods do nothing, so callers never get null.
 */
#include "display/InjectionPanelHost.h"

namespace display {

namespace {

InjectionPanelHost& idle() {
    static InjectionPanelHost panel;
    return panel;
}

InjectionPanelHost*& installed() {
    static InjectionPanelHost* panel = nullptr;
    return panel;
}

} // namespace

InjectionPanelHost& injectionPanel() {
    return installed() ? *installed() : idle();
}

InjectionPanelHost* installInjectionPanel(InjectionPanelHost* panel) {
    InjectionPanelHost* previous = installed();
    installed() = panel;
    return previous;
}

} // namespace display
