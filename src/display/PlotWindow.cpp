/*
 * Keeps the field plot's window in EtatTraceRecord and turns it into a scale, a legend place and
 * graduations. Initialise takes window and domain from the field's extrema of the two plotted
 * functions, and IsoAniso stores the extents and equalises them when isotropic. settleView resets
 * a flat window, rounds the axes once per RecalculerEchelles request, and returns plotScale.
 * legendPlace finds pixels clear of the field from the same state.
 */
#include "display/PlotWindow.h"

#include "ui/AxisScale.h"
#include "ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace display {

namespace {

constexpr double kIsotropyTolerance = 0.01; // relative difference of the extents left alone

double extremum(const std::vector<double>& values, int k) {
    // An index outside the list, such as a function number of -1, reads as 0.
    return k >= 0 && static_cast<std::size_t>(k) < values.size() ? values[static_cast<std::size_t>(k)] : 0.0;
}

// Marks from `first` by repeated addition while `inside` holds; a step that does not move the
// value (zero, negative, not a number, or lost against the value) gives the first mark only.
template <class Inside> std::vector<double> marks(double first, double step, Inside inside) {
    std::vector<double> out;
    for (double x = first; inside(x); x += step) {
        out.push_back(x);
        // Tested after the push, so a step that cannot move x still gives the first mark and then
        // stops instead of looping forever.
        if (!(x + step > x)) break;
    }
    return out;
}

} // namespace

void Initialise1(EtatTraceRecord& e, const FieldValuesRecord& c) {
    // Only a pending reframe request acts, and it is cleared afterwards, so later calls leave the
    // window as the user set it.
    if (!e.RecadrerVue) return;
    e.Isotrope = true;
    Initialise(e, c);
    e.RecadrerVue = false;
}

void Initialise(EtatTraceRecord& e, const FieldValuesRecord& c) {
    e.XMinFenetre = extremum(c.MinFonction, c.FonctionX);
    e.XMaxFenetre = extremum(c.MaxFonction, c.FonctionX);
    e.YMinFenetre = extremum(c.MinFonction, c.FonctionY);
    e.YMaxFenetre = extremum(c.MaxFonction, c.FonctionY);
    // The domain keeps the field's own bounds; only the window widens when flat. For example, x
    // from 5 to 5 gives a window of 5..15 and a domain of 5..5.
    e.XMinDomaine = e.XMinFenetre;
    e.XMaxDomaine = e.XMaxFenetre;
    e.YMinDomaine = e.YMinFenetre;
    e.YMaxDomaine = e.YMaxFenetre;
    if (e.XMinFenetre == e.XMaxFenetre) e.XMaxFenetre += 10;
    if (e.YMinFenetre == e.YMaxFenetre) e.YMaxFenetre += 10;
    IsoAniso(e);
}

void IsoAniso(EtatTraceRecord& e) {
    e.LargeurFenetre = e.XMaxFenetre - e.XMinFenetre;
    e.HauteurFenetre = e.YMaxFenetre - e.YMinFenetre;
    const double L = e.LargeurFenetre, H = e.HauteurFenetre;
    if (!(L > 0 && H > 0)) return;
    const double d = std::fabs(L - H);
    // The difference is taken relative to the shorter side: L = 10 and H = 8 give r = 0.25, which
    // exceeds 0.01, so y widens by 1 each way to 10 by 10.
    const double r = Max(d / H, d / L);
    if (!e.Isotrope || !(r > kIsotropyTolerance)) return;
    if (L <= H) {
        e.XMinFenetre -= (H - L) / 2;
        e.XMaxFenetre += (H - L) / 2;
    } else {
        e.YMinFenetre -= (L - H) / 2;
        e.YMaxFenetre += (L - H) / 2;
    }
}

bool isDegenerateWindow(const EtatTraceRecord& e) {
    return e.XMinFenetre == e.XMaxFenetre || e.YMinFenetre == e.YMaxFenetre;
}

void roundAxes(EtatTraceRecord& e) {
    if (e.RecalculerEchelles) {
        // EchelleAxe may move the bounds, so the extents are recomputed from what it leaves. The
        // flag is cleared in every case, so this runs once per request.
        EchelleAxe(e.XMinFenetre, e.XMaxFenetre, e.PasGradXTrace, e.FacteurGradXTrace, e.OrigineGradXTrace,
                   e.ModeEchelleX);
        EchelleAxe(e.YMinFenetre, e.YMaxFenetre, e.PasGradYTrace, e.FacteurGradYTrace, e.OrigineGradYTrace,
                   e.ModeEchelleY);
        e.LargeurFenetre = e.XMaxFenetre - e.XMinFenetre;
        e.HauteurFenetre = e.YMaxFenetre - e.YMinFenetre;
    }
    e.RecalculerEchelles = false;
}

PlotScale settleView(EtatTraceRecord& e, const FieldValuesRecord& c) {
    if (isDegenerateWindow(e)) {
        // A flat window is rebuilt from the field without isotropy, and rounding is forced so that
        // roundAxes below always treats it.
        e.RecalculerEchelles = true;
        e.Isotrope = false;
        Initialise(e, c);
    }
    roundAxes(e);
    return plotScale(e);
}

PlotScale plotScale(const EtatTraceRecord& e) {
    const double L = e.LargeurFenetre, H = e.HauteurFenetre;
    // Margins are 0.15 L left and 0.10 L right, 0.1 H above and 0.15 H below. With L = 10 from 0,
    // left is -1.5 and width 12.5, so the window spans 12 % to 92 % of the picture.
    return {static_cast<float>(e.XMinFenetre - 0.15 * L), static_cast<float>(e.YMaxFenetre + 0.1 * H),
            static_cast<float>(1.25 * L), static_cast<float>(-1.25 * H)};
}

PixelBox legendPlace(double W, double Hpx, const LegendSize& size, double margin, const EtatTraceRecord& e,
                     const FieldValuesRecord& c, const PixelBox& keepClear) {
    // Negative sizes count as 0, and the wanted size never falls below the least size.
    const double leastWidth = std::max(size.leastWidth, 0.0), leastHeight = std::max(size.leastHeight, 0.0);
    const double width = std::max(size.width, leastWidth), height = std::max(size.height, leastHeight);
    const PlotScale s = plotScale(e);
    const auto px = [&](double x) { return (x - s.left) / s.width * W; };
    const auto py = [&](double y) { return (y - s.top) / s.height * Hpx; };
    // The window spans 12 % to 92 % of the width and 8 % to 88 % of the height whatever its scale.
    const PixelBox window{0.12 * W, 0.08 * Hpx, 0.80 * W, 0.80 * Hpx};

    // The field as far as the window shows it; none when it lies outside the window.
    const double x0 = std::max(extremum(c.MinFonction, c.FonctionX), e.XMinFenetre);
    const double x1 = std::min(extremum(c.MaxFonction, c.FonctionX), e.XMaxFenetre);
    const double y0 = std::max(extremum(c.MinFonction, c.FonctionY), e.YMinFenetre);
    const double y1 = std::min(extremum(c.MaxFonction, c.FonctionY), e.YMaxFenetre);
    // With no visible field, a zero-width field at the window's right edge starts the right band
    // there. It leaves no room above or below and gives the left band nearly the whole window.
    PixelBox field{window.right(), window.top, 0, window.height};
    if (x0 <= x1 && y0 <= y1 && s.width != 0 && s.height != 0) {
        // min and max are needed because the scale height is negative, so py grows as y falls.
        // Clamping keeps the field within the window's pixels.
        const double l = std::clamp(std::min(px(x0), px(x1)), window.left, window.right());
        const double r = std::clamp(std::max(px(x0), px(x1)), window.left, window.right());
        const double t = std::clamp(std::min(py(y0), py(y1)), window.top, window.bottom());
        const double b = std::clamp(std::max(py(y0), py(y1)), window.top, window.bottom());
        field = {l, t, r - l, b - t};
    }

    struct Band {
        PixelBox room;
        bool toTheRight; // the legend keeps to the band's right end (bands above and below the field)
    };
    const double m = margin;
    // The bands are in order of preference, because a later band must beat an earlier one by more
    // than 1e-9. They lie right of the field to the picture's edge less the margin, then above,
    // below and left.
    const Band bands[] = {
        {{field.right() + m, window.top, W - m - (field.right() + m), window.height}, false},
        {{window.left + m, window.top + m, window.width - 2 * m, field.top - window.top - 2 * m}, true},
        {{window.left + m, field.bottom() + m, window.width - 2 * m,
          window.bottom() - field.bottom() - 2 * m},
         true},
        {{window.left + m, window.top + m, field.left - window.left - 2 * m, window.height - 2 * m}, false},
    };
    // A band that the box to keep clear crosses gives way to its four parts around that box.
    const PixelBox& g = keepClear;
    std::vector<Band> freeBands;
    const auto crosses = [&g, m](const PixelBox& l) {
        return g.width > 0 && g.height > 0 && g.left - m < l.right() && l.left < g.right() + m &&
               g.top - m < l.bottom() && l.top < g.bottom() + m;
    };
    for (const Band& b : bands) {
        const PixelBox& l = b.room;
        if (!crosses(l)) {
            freeBands.push_back(b);
            continue;
        }
        // The parts lie above, below, left and right of the kept box within the band. Parts with
        // no room fail the size tests below.
        freeBands.push_back({{l.left, l.top, l.width, g.top - m - l.top}, b.toTheRight});
        freeBands.push_back({{l.left, g.bottom() + m, l.width, l.bottom() - (g.bottom() + m)}, b.toTheRight});
        freeBands.push_back({{l.left, l.top, g.left - m - l.left, l.height}, b.toTheRight});
        freeBands.push_back({{g.right() + m, l.top, l.right() - (g.right() + m), l.height}, b.toTheRight});
    }

    // The band that leaves the legend the largest share of its size.
    const Band* chosen = nullptr;
    double best = -1;
    for (const Band& b : freeBands) {
        if (!(b.room.width >= leastWidth && b.room.height >= leastHeight)) continue;
        const double w = std::min(width, b.room.width), h = std::min(height, b.room.height);
        if (w <= 0 || h <= 0) continue;
        // Shares are taken on both sides: a 100 by 50 legend in an 80 by 60 band shows 80 by 50, a
        // share of 0.8.
        const double part = (w / width) * (h / height);
        if (part > best + 1e-9) {
            best = part;
            chosen = &b;
        }
    }
    if (chosen) {
        const PixelBox& room = chosen->room;
        const double w = std::min(width, room.width), h = std::min(height, room.height);
        return {chosen->toTheRight ? room.right() - w : room.left, room.top, w, h};
    }
    // No band is wide enough for the labels: the band that keeps most of the legend once widened
    // leftwards to the least width, over the window's frame or a margin, never over the field nor
    // the box kept clear.
    PixelBox widened;
    best = -1;
    for (const Band& b : freeBands) {
        const PixelBox& room = b.room;
        if (!(room.width > 0 && room.height >= leastHeight)) continue;
        const double w = std::min(W, std::max(leastWidth, std::min(width, room.width)));
        const double h = std::min(height, room.height);
        // Right-aligned in its band, the box may reach left past the band but not past the
        // picture's left edge.
        const PixelBox box{std::max(0.0, room.right() - w), room.top, w, h};
        const bool overField = box.left < field.right() && field.left < box.right() &&
                               box.top < field.bottom() && field.top < box.bottom();
        if (crosses(box) || overField) continue;
        const double part = (w / width) * (h / height);
        if (part > best + 1e-9) {
            best = part;
            widened = box;
        }
    }
    if (best > 0) return widened;
    // Nowhere: the right margin's top, widened to the left over what lies there.
    const PixelBox& room = bands[0].room;
    // Made at least one pixel each way and kept inside the picture, even when it then covers the
    // field.
    const double w = std::max(1.0, std::min(W, std::max(leastWidth, std::min(width, room.width))));
    const double h = std::max(1.0, std::min(Hpx, std::max(leastHeight, std::min(height, room.height))));
    const double left = std::clamp(std::min(room.left, W - m - w), 0.0, std::max(0.0, W - w));
    const double top = std::clamp(room.top, 0.0, std::max(0.0, Hpx - h));
    return {left, top, w, h};
}

AxisGraduations axisGraduations(double lower, double upper, double step, double factor, double origin,
                                double extent) {
    AxisGraduations g;
    // A zero, negative or NaN step gives no marks.
    if (!(step > 0)) return g;
    g.minor = marks(lower, step, [upper](double x) { return x <= upper; });
    // Majors may pass upper by a hundred-thousandth of the extent, so a major at upper lost to
    // rounding in the additions still appears. An extent of 10 allows 0.0001.
    const double beyond = upper + extent / 100000;
    g.major = marks(lower + origin, factor * step, [beyond](double x) { return x <= beyond; });
    return g;
}

std::string graduationLabel(double value, const std::string& pattern) {
    return ui::Format(std::fabs(value) < 1e-10 ? 0.0 : value, pattern);
}

} // namespace display
