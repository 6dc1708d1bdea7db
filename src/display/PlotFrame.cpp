#include "display/PlotFrame.h"

#include "ui/Text.h"
#include "ui/TickLabels.h"

#include <cfloat>
#include <cmath>

namespace display {

CadreGrapheRecord CadreGraphe;

namespace {

bool representable(double v) {
    return std::isfinite(v) && std::fabs(v) <= FLT_MAX;
}

} // namespace

std::optional<EchelleFenetre> echelleCadre(double XMini, double EtendueX, double YMaxi, double EtendueY) {
    const EchelleFenetre e{XMini - 0.15 * EtendueX, YMaxi + 0.1 * EtendueY, 1.3 * EtendueX, -1.25 * EtendueY};
    for (double v : {e.left, e.top, e.width, e.height, XMini + EtendueX, YMaxi - EtendueY})
        if (!representable(v)) return std::nullopt;
    // A width or height that single precision cannot tell from zero cannot scale a window.
    if (std::fabs(e.width) < FLT_MIN || std::fabs(e.height) < FLT_MIN) return std::nullopt;
    return e;
}

std::vector<double> graduations(double debut, double fin, double pas) {
    std::vector<double> g;
    if (!(pas > 0) || !std::isfinite(pas) || !std::isfinite(debut) || !std::isfinite(fin)) return g;
    for (double x = debut; x <= fin && g.size() < kMaxGraduations; x += pas)
        g.push_back(x);
    return g;
}

std::string texteGraduation(double valeur, double facteur, const std::string& format) {
    const double v = std::fabs(valeur) < 1e-10 ? 0.0 : valeur;
    return ui::Format(v * facteur, format);
}

std::vector<std::string> textesGraduations(const std::vector<double>& valeurs, double facteur,
                                           const std::string& format) {
    std::vector<double> montres;
    for (double v : valeurs)
        montres.push_back((std::fabs(v) < 1e-10 ? 0.0 : v) * facteur);
    return ui::distinctLabels(montres, format);
}

} // namespace display
