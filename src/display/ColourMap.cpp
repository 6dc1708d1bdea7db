#include "display/ColourMap.h"

#include "display/PlotWindow.h"
#include "ui/Text.h"

#include <algorithm>
#include <cmath>

namespace display {

namespace {

int paletteCount(int nbCouleurs) {
    return std::clamp(nbCouleurs, 1, kMaxColours);
}

} // namespace

int colourIndex(double v, double vmin, double vmax, int nbCouleurs) {
    const int n = paletteCount(nbCouleurs);
    if (!(vmax != vmin)) return 1;
    // Halves to the even entry: std::nearbyint does so in the rounding mode the program keeps,
    // and costs far less per cell than ui::roundHalfEven, which gives the same.
    const double k = std::nearbyint((v - vmin) * (n - 1) / (vmax - vmin) + 1);
    return k >= n ? n : k > 1 ? static_cast<int>(k) : 1;
}

long paletteColour(int k, const PaletteRecord& palette) {
    const auto e = static_cast<std::size_t>(std::clamp(k, 1, kMaxColours));
    return (palette.PaletteR[e] & 0xFF) + 256L * (palette.PaletteV[e] & 0xFF) +
           65536L * (palette.PaletteB[e] & 0xFF);
}

void stripBoxes(const ColourMapField& f, int i, std::vector<CellBox>& out) {
    const double* x0 = f.cube.address(f.fonctionX, i, 0);
    const double* x1 = f.cube.address(f.fonctionX, i + 1, 0);
    const double* y0 = f.cube.address(f.fonctionY, i, 0);
    const double* y1 = f.cube.address(f.fonctionY, i + 1, 0);
    const double* c0 = f.cube.address(f.fonctionCouleur, i, 0);
    const double* c1 = f.cube.address(f.fonctionCouleur, i + 1, 0);
    const auto inside = [&f](double x, double y) {
        return f.xMin <= x && x <= f.xMax && f.yMin <= y && y <= f.yMax;
    };
    // The cell the flame leaves white, when the section has an even number of points.
    const int blank = !f.torchePlasma && f.nbPointsProfil % 2 == 0 ? f.nbPointsProfil / 2 : 0;
    bool open = false; // the last box may grow by the next cell
    for (int j = 1; j < f.nbPointsProfil; ++j) {
        if (j == blank || !inside(x0[j], y0[j]) || !inside(x1[j + 1], y1[j + 1])) {
            open = false;
            continue;
        }
        const double ylo = min(min(min(y0[j], y1[j + 1]), y0[j + 1]), y1[j]);
        const double yhi = Max(Max(Max(y0[j], y1[j + 1]), y0[j + 1]), y1[j]);
        const double v = (c0[j] + c0[j + 1] + c1[j] + c1[j + 1]) / 4;
        const int colour = colourIndex(v, f.minFonction, f.maxFonction, f.nbCouleurs);
        // The previous cell shares two corners with this one, so their ordinate ranges meet.
        if (open && out.back().colour == colour && out.back().x1 == x0[j] && out.back().x2 == x1[j + 1]) {
            out.back().ylo = std::min(out.back().ylo, ylo);
            out.back().yhi = std::max(out.back().yhi, yhi);
            continue;
        }
        out.push_back({x0[j], ylo, x1[j + 1], yhi, colour});
        open = true;
    }
}

LegendStrip legendStrip(int k, int nbCouleurs, double vmin, double vmax) {
    LegendStrip s;
    s.colour = static_cast<int>(ui::roundHalfEven(static_cast<double>(nbCouleurs) * k / kLegendStrips));
    s.shown = s.colour >= 1 && s.colour <= std::min(nbCouleurs, kMaxColours);
    s.value = vmin + (vmax - vmin) * (k - 0.5) / kLegendStrips;
    return s;
}

double legendLeastWidth(double patternWidth, double widestLabel) {
    // Clear of the edges by what rounding the picture's width and the text's place may take.
    constexpr double edge = 2;                                                        // pixels
    const double column = (kLegendStripRight + kLegendLabelGap) / kLegendUnitsAcross; // share of the width
    const double w0 = std::isfinite(patternWidth) ? std::max(patternWidth, 0.0) : 0.0;
    const double w1 = std::isfinite(widestLabel) ? std::max(widestLabel, 0.0) : 0.0;
    // A label ends at column × width + w0, within the width; it starts w1 before that, within it too.
    return std::max((w0 + edge) / (1 - column), (w1 - w0 + edge) / column);
}

int legendLabelStep(double stripHeight, double lineHeight) {
    if (!(lineHeight > 0) || !std::isfinite(lineHeight)) return 1;
    if (!(stripHeight > 0) || !std::isfinite(stripHeight)) return kLegendStrips;
    // A line that fills its strip to the last rounding error still fits in it.
    const double strips = std::ceil(lineHeight / stripHeight * (1 - 1e-9));
    return static_cast<int>(std::clamp(strips, 1.0, static_cast<double>(kLegendStrips)));
}

bool legendStripLabelled(int k, int every) {
    return every >= 1 && k >= every && k <= kLegendStrips && (kLegendStrips - k) % every == 0;
}

} // namespace display
