/*
 * Keeps the installed runs behind function-local statics, which are built on first use whatever
 * the order of static initialisation. A null pointer means that none is installed, and the
 * do-nothing instance then answers.
 */
#include "display/ResultsWindowRuns.h"

namespace display {

namespace {

ResultsWindowRuns& idle() {
    static ResultsWindowRuns runs;
    return runs;
}

ResultsWindowRuns*& installed() {
    static ResultsWindowRuns* runs = nullptr;
    return runs;
}

} // namespace

ResultsWindowRuns& resultsWindowRuns() {
    return installed() ? *installed() : idle();
}

ResultsWindowRuns* installResultsWindowRuns(ResultsWindowRuns* runs) {
    // Returns nullptr only when none was installed, since the idle instance is never stored here.
    ResultsWindowRuns* previous = installed();
    installed() = runs;
    return previous;
}

} // namespace display
