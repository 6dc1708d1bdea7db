#pragma once
// The program's waits: the event loop runs until a number of seconds has passed since
// TempsDepart. A handler that runs during a wait ends or stretches it by moving TempsDepart.

#include <functional>

// Start of the wait in progress, in seconds on the elapsed-time clock (ui::elapsedSeconds).
extern double TempsDepart;

// Runs the event loop until more than `seconds` have passed since TempsDepart, or until
// `goOn` (when given) turns false. The loop sleeps between events: a timer wakes it at the
// deadline, and the deadline is tested again after every event, so that a handler that moves
// TempsDepart takes effect at once.
void waitSinceStart(double seconds, const std::function<bool()>& goOn = {});
