/*
 * Keeps the installed refined heating behind a pointer that starts at, and falls back to, a
 * default that does nothing.
 */
#include "particles/RefinedHeating.h"

namespace particles {

namespace {

RefinedHeating nothing;
RefinedHeating* current = &nothing;

} // namespace

RefinedHeating& refinedHeating() {
    return *current;
}

RefinedHeating* installRefinedHeating(RefinedHeating* h) {
    // The default is returned as nullptr, so passing the result back to this function restores the
    // default.
    RefinedHeating* previous = current == &nothing ? nullptr : current;
    current = h ? h : &nothing;
    return previous;
}

} // namespace particles
