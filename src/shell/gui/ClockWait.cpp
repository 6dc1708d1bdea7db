#include "shell/gui/ClockWait.h"

#include "ui/Services.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cmath>

double TempsDepart = 0.0;

void waitSinceStart(double seconds, const std::function<bool()>& goOn) {
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    for (;;) {
        if (goOn && !goOn()) return;
        const double passed = ui::elapsedSeconds() - TempsDepart;
        if (passed > seconds) return;
        // An hour at most, so that the interval fits the timer whatever TempsDepart holds; the
        // wait then simply sleeps again.
        const double left = std::min(seconds - passed, 3600.0);
        deadline.start(static_cast<int>(std::ceil(left * 1000.0)) + 1);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}
