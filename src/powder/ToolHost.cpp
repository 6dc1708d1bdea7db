/*
 * One file-local pointer names the current host; it never holds null and falls back to the
 * do-nothing default.
 */
#include "powder/ToolHost.h"

namespace powder {

namespace {
ToolHost defaultHost;
ToolHost* current = &defaultHost;
} // namespace

ToolHost& toolHost() {
    return *current;
}

ToolHost* installToolHost(ToolHost* host) {
    ToolHost* previous = current;
    current = host ? host : &defaultHost;
    // Returning nullptr for the default lets a caller reinstall the result to undo the change.
    return previous == &defaultHost ? nullptr : previous;
}

} // namespace powder
