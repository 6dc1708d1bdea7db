#include "powder/InjectorGas.h"

#include "powder/PowderRules.h"
#include "ui/Pi.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <cmath>

namespace powder {

namespace {

// A box's text without the blanks around it, as the message quotes it.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

} // namespace

double carrierGasVelocity(double DebitGaz, double DiamInjecteur) {
    const double d = DiamInjecteur / 1000; // m
    return DebitGaz * 4 * (0.001 / 60) / (std::pow(d, 2) * ui::kPiTo6Places);
}

std::string checkedInjectorText(std::string_view text, std::string_view fallback) {
    if (positiveAllowed(ui::Val(text))) return std::string(text);
    return std::string(fallback);
}

void applyInjectorEntry(std::string_view Text1, std::string_view Text3, DescriptionPoudreRecord& d) {
    const std::string diameterText = checkedInjectorText(Text1, kInjectorDiameterFallback);
    const std::string flowText = checkedInjectorText(Text3, kGasFlowFallback);
    const double diameter = ui::Val(diameterText);
    const double flow = ui::Val(flowText);
    const double velocity = carrierGasVelocity(flow, diameter);
    // The particle velocities are drawn from this velocity: one that no carrier gas reaches would
    // give a powder that no injector sprays.
    if (!(velocity <= kCarrierGasVelocityMax)) {
        // Four digits, or as many as show the velocity above the bound: 1000.3 m/s is not "1.0E+3".
        std::string shown = ui::Format(velocity, "0.0##E+0");
        if (!(ui::Val(shown) > kCarrierGasVelocityMax)) shown = ui::exactNumber(velocity);
        const std::string velocityText = std::isfinite(velocity) ? "at " + shown + " m/s" : "infinitely fast";
        ui::abandonOperation("An injector of " + trimmed(diameterText) + " mm with a carrier-gas flow of " +
                             trimmed(flowText) + " NL/min would blow its gas " + velocityText +
                             ", and no injector exceeds " + ui::Format(kCarrierGasVelocityMax, "0") +
                             " m/s. Enter a larger diameter or a smaller flow.");
    }
    d.DiamInjecteur = diameter;
    d.DebitGaz = flow;
    d.VitesseGazInjecteur = velocity;
}

} // namespace powder
