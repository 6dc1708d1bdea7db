/*
 * Keeps the installed run host, falling back to one that does nothing, so runHost always has a
 * host to return.
 */
#include "particles/RunHost.h"

namespace particles {

namespace {

RunHost nothing;
RunHost* current = &nothing;

} // namespace

RunHost& runHost() {
    return *current;
}

RunHost* installRunHost(RunHost* h) {
    RunHost* previous = current == &nothing ? nullptr : current;
    current = h ? h : &nothing;
    return previous;
}

} // namespace particles
