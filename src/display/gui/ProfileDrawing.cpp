/*
 * Draws a read-out's profile and, when it has a column, its colour boxes and scale lines. A
 * refused scale stops drawing there, leaving what is already on the cleared picture. A read-out
 * with no profile returns before clearing anything.
 */
#include "display/gui/ProfileDrawing.h"

namespace display {

namespace {

constexpr long kBlue = 255L * 65536L;

} // namespace

void ProfileDrawer::draw(ui::Canvas& picture, const ReadOut& r) {
    if (r.profile == ReadOut::Profile::None) return;
    picture.Cls();
    picture.setForeColor(kBlue);
    picture.setDrawStyle(ui::vbSolid);
    if (!picture.setScale(r.scale.left, r.scale.top, r.scale.width, r.scale.height)) return;
    picture.setDrawWidth(r.penWidth);
    if (!r.points.empty()) {
        // The first point plotted, then each joined to the one before: one pass over the segments.
        picture.PSet(r.points[0].x, r.points[0].y);
        segments_.clear();
        for (std::size_t k = 1; k < r.points.size(); ++k)
            segments_.emplace_back(r.points[k - 1].x, r.points[k - 1].y, r.points[k].x, r.points[k].y);
        picture.Lines(segments_);
    }
    if (!r.column ||
        !picture.setScale(r.columnScale.left, r.columnScale.top, r.columnScale.width, r.columnScale.height))
        return;
    boxes_.clear();
    for (const ColourBox& box : r.boxes)
        boxes_.push_back({box.x1, box.y1, box.x2, box.y2, box.colour});
    picture.FilledBoxes(boxes_);
    const double x0 = r.columnX0, w = r.columnWidth;
    picture.setDrawStyle(ui::vbDot);
    // The dotted lines join the column's first and last levels at x0 + w to the scale bar's
    // minimum and maximum at x0 + 5w.
    picture.Line(x0 + w, r.columnYFirst, x0 + 5 * w, r.columnYMin);
    picture.Line(x0 + w, r.columnYLast, x0 + 5 * w, r.columnYMax);
    picture.setDrawStyle(ui::vbSolid);
    // The scale bar is drawn solid, from the maximum down to the minimum.
    picture.Line(x0 + 5 * w, r.columnYMax, x0 + 5 * w, r.columnYMin);
}

} // namespace display
