#pragma once
// The read-out's profile drawn on the injection panel's picture ProfilTrans: the picture is
// cleared and scaled, the profile drawn in blue, then the colour column beside a cross profile
// with its dotted lines to the scale bar. A read-out without profile leaves the picture as it is.
// The drawer keeps its buffers from one move to the next.

#include "display/ReadOut.h"
#include "ui/gui/Canvas.h"

#include <QLineF>

#include <vector>

namespace display {

class ProfileDrawer {
  public:
    void draw(ui::Canvas& picture, const ReadOut& r);

  private:
    std::vector<QLineF> segments_;
    std::vector<ui::ColouredBox> boxes_;
};

} // namespace display
