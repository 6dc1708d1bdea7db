#pragma once
// Where window tests leave the pictures of the windows they draw, for a person to look at: the
// folder that TORVANE_TEST_PICTURES names (kept), else a folder of this run's own under the
// system's temporary folder, removed when the run ends. Runs side by side never share one.

#include <QString>

namespace testsupport {

// The path of the picture `name` in this run's picture folder, which exists once this returns.
QString picturePath(const QString& name);

} // namespace testsupport
