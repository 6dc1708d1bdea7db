/*
 * Keeps the installed run drawing behind one pointer, a do-nothing instance whenever none or
 * nullptr is installed.
 */
#include "display/RunDrawing.h"

namespace display {

namespace {

RunDrawing nothing;
RunDrawing* current = &nothing;

} // namespace

RunDrawing& runDrawing() {
    return *current;
}

RunDrawing* installRunDrawing(RunDrawing* d) {
    RunDrawing* previous = current == &nothing ? nullptr : current;
    current = d ? d : &nothing;
    return previous;
}

} // namespace display
