/*
 * Keeps the installed results-window access behind one pointer, which starts at and falls back to
 * a do-nothing instance.
 */
#include "display/ResultsWindowAccess.h"

namespace display {

namespace {

ResultsWindowAccess nothing;
ResultsWindowAccess* current = &nothing;

} // namespace

ResultsWindowAccess& resultsWindow() {
    return *current;
}

ResultsWindowAccess* installResultsWindow(ResultsWindowAccess* access) {
    // The do-nothing instance comes back as nullptr, so callers never hold it.
    ResultsWindowAccess* previous = current == &nothing ? nullptr : current;
    current = access ? access : &nothing;
    return previous;
}

} // namespace display
