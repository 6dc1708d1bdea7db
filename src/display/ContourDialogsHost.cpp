/*
 * Keeps one replaceable host pointer; until a host is installed, callers get one shared host whose
 * methods do nothing.
 */
#include "display/ContourDialogsHost.h"

namespace display {

namespace {

ContourDialogsHost& doNothingHost() {
    static ContourDialogsHost host;
    return host;
}

// Not owned here; installing nullptr returns callers to the do-nothing host.
ContourDialogsHost* installed = nullptr;

} // namespace

ContourDialogsHost& contourDialogsHost() {
    return installed ? *installed : doNothingHost();
}

ContourDialogsHost* installContourDialogsHost(ContourDialogsHost* host) {
    ContourDialogsHost* previous = installed;
    installed = host;
    return previous;
}

} // namespace display
