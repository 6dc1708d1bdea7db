// A flame burner's jet as the torch window computes it, with its balances checked from the
// results cube: what the burner feeds into the march, where the march ends and why, the axis
// along the jet, and the mass, energy and impulse over every stored station.
//
//   flame_report [fuel [fuel NL/mn [oxygen NL/mn [burner mm [distance cm [central]]]]]]
//
// Defaults: the start-up flame ("éthylène", 10 and 30 NL/mn, the torch window's default burner,
// 50 cm). `central` puts the oxygen in the centre. Fuels: "H2 100%", "méthane", "éthylène",
// "acétylène", "tetradécane".

#include "JetBalances.h"
#include "JetRig.h"
#include "QuietServices.h"
#include "jet/ExitConditions.h"
#include "ui/Pi.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The messages the run shows, kept to be printed.
class ShownMessages : public QuietServices {
  public:
    // Each prompt in the order it was shown; main prints them once the march has run.
    std::vector<std::string> shown;
    // Keeps the prompt, then defers to QuietServices, so the count still rises and the answer is
    // still vbOK.
    int messageBox(const std::string& prompt, int style, const std::string& title) override {
        shown.push_back(prompt);
        return QuietServices::messageBox(prompt, style, title);
    }
};

} // namespace

// Arguments are positional: giving one needs all those before it, so a burner diameter also needs
// the fuel and both flows; std::atof reads an unreadable number as 0.
int main(int argc, char** argv) {
    setup::TorchWindowValues w = jetrig::defaultFlameWindow();
    double burner = w.Flame.Bruleur;
    if (argc > 1) w.Flame.Carburant = argv[1];
    if (argc > 2) w.Flame.FuDebit = std::atof(argv[2]);
    if (argc > 3) w.Flame.OxDebit = std::atof(argv[3]);
    if (argc > 4) burner = std::atof(argv[4]);
    if (argc > 5) w.Flame.Fdistance = std::atof(argv[5]);
    // Only the exact word central sets it; any other sixth argument keeps the window's default.
    if (argc > 6 && std::strcmp(argv[6], "central") == 0) w.Flame.Oxycentral = jet::kTrue;
    // Written back into the window, so the nozzle built from `burner` and the window accepted next
    // use the same diameter.
    w.Flame.Bruleur = burner;

    ShownMessages services;
    // Installed before the rig is built, so messages from the nozzle, the acceptance and the march
    // are all kept.
    ui::Services* const previous = ui::installServices(&services);
    const auto rig = std::make_unique<jetrig::JetRig>();
    rig->torchSettings.TorchePlasma = jet::kFalse;
    jetrig::applyFlameNozzle(*rig, burner);
    jet::Vortrun& v = rig->v;
    const auto acceptance = jetrig::acceptWindow(*rig, w);
    std::cout << w.Flame.Carburant << ' ' << w.Flame.FuDebit << '/' << w.Flame.OxDebit << " NL/mn, " << burner
              << " mm burner, " << w.Flame.Fdistance << " cm"
              << (w.Flame.Oxycentral ? ", central oxygen" : "") << '\n';
    std::cout << acceptance.captions.Label20 << '\n' << acceptance.captions.Label22 << '\n';

    // What the burner feeds: its flows at 24.46 normal litres per mole.
    const double mf = rig->config.MasseMolaireCombustible * w.Flame.FuDebit / 60000.0 / 24.46;
    // NL/mn over 60 000 and 24.46 gives kmol/s, so times a molar mass in g/mol this is kg/s; with
    // 32 g/mol, 30 NL/mn gives 6.54e-4 kg/s, printed as 0.6540 g/s.
    const double mo = rig->config.MasseMolaireOxydant * w.Flame.OxDebit / 60000.0 / 24.46;
    // Per kilogram of fuel, so mf * H is the fuel power in watts, printed ×1e-3 as kW.
    const double H = rig->config.EnthalpieReaction;
    std::printf("burner: fuel %.4f g/s, oxygen %.4f g/s, fuel power %.2f kW\n", mf * 1e3, mo * 1e3,
                mf * H * 1e-3);

    // Stays empty when the march is abandoned; that exception is caught, so the inflows and
    // messages are still printed.
    std::optional<jet::Vortrun::JetRunOutcome> issue;
    try {
        issue = v.CalculJet();
    } catch (const ui::OperationAbandoned&) {
    }
    // The march's flows are per radian, divided by the solver's own 2π.
    const bool central = w.Flame.Oxycentral != 0;
    // With central oxygen the two streams swap, fuel in flux 3 and oxygen in flux 2; a +0.100 %
    // means the march carries 1.001 times the burner's flow.
    const double fuelIn = ui::kTwoPiTo14Places * (central ? v.DebitMasseFlux3 : v.DebitMasseFlux2);
    const double oxygenIn = ui::kTwoPiTo14Places * (central ? v.DebitMasseFlux2 : v.DebitMasseFlux3);
    std::printf("march: fuel %.4f g/s (%+.3f %%), oxygen %.4f g/s (%+.3f %%), fuel power %.2f kW\n",
                fuelIn * 1e3, 100.0 * (fuelIn / mf - 1.0), oxygenIn * 1e3, 100.0 * (oxygenIn / mo - 1.0),
                fuelIn * H * 1e-3);
    for (const auto& m : services.shown)
        std::cout << "message: " << m << '\n';
    ui::installServices(previous);
    // An abandoned run still exits with 0, having printed only the burner and march inflows.
    if (!issue) {
        std::cout << "the run was abandoned\n";
        return 0;
    }
    const auto& r = v.results;
    // The end abscissa is function X at the last station, first profile point.
    std::printf("stop code %d, %d steps, %d stations, x end %.4f m\n", issue->CodeArret, issue->NbPas,
                issue->NumStation, r.CubeResultats(jet::kFunctionX, r.NbStations(), 1));
    for (const double x : {0.05, 0.15, 0.5})
        std::printf("axis at %4.0f cm: T %7.1f K, U %7.2f m/s\n", x * 100.0,
                    jetrig::axisValueAt(r, jet::kFunctionTemperature, x),
                    jetrig::axisValueAt(r, jet::kFunctionAxialVelocity, x));
    double peak = 0.0;
    // Stations and profile points are read from 1 to their counts inclusive; the peak starts at 0
    // K.
    for (int i = 1; i <= r.NbStations(); ++i)
        for (int k = 1; k <= r.NbPointsProfil(); ++k)
            peak = std::max(peak, r.CubeResultats(jet::kFunctionTemperature, i, k));
    std::printf("peak temperature %.1f K\n", peak);

    const auto b = jetrig::stationBalances(r, v.EnthalpieFlux4, v.stationPressures);
    // Stations at or before this abscissa, with 1e-12 m of slack for rounding, count as the duct.
    const double ductEnd = rig->segments.AbscisseSegmentE[2];
    const double exitImpulse = b.front().impulse();
    // The ±1e300 starts are replaced by the first station compared; the mass range stays at them
    // if no station lies in the duct.
    double worstRise = 0.0, xWorst = 0.0, lowestEnergy = 1e300, highestEnergy = -1e300;
    double lowestMass = 1e300, highestMass = -1e300;
    double duct = exitImpulse;
    for (std::size_t i = 0; i < b.size(); ++i) {
        // A rise needs a previous station, hence i > 0; it is relative to the exit impulse, so
        // 0.1000 N to 0.1003 N with 0.1000 N at exit prints 0.3000 %; `duct` ends as the last duct
        // station's impulse in b's order.
        if (b[i].x <= ductEnd + 1e-12 && i > 0) {
            const double rise = (b[i].impulse() - b[i - 1].impulse()) / exitImpulse;
            if (rise > worstRise) {
                worstRise = rise;
                xWorst = b[i].x;
            }
            duct = b[i].impulse();
        }
        lowestEnergy = std::min(lowestEnergy, b[i].enthalpyFlow);
        highestEnergy = std::max(highestEnergy, b[i].enthalpyFlow);
        if (b[i].x <= ductEnd + 1e-12) {
            lowestMass = std::min(lowestMass, b[i].massFlow);
            highestMass = std::max(highestMass, b[i].massFlow);
        }
    }
    // Starts from the exit impulse, so the highest share printed is never below 0 %.
    double ductMax = exitImpulse;
    for (const auto& s : b)
        if (s.x <= ductEnd + 1e-12) ductMax = std::max(ductMax, s.impulse());
    // The fuel's chemical power, the reference for the enthalpy flows' percentages.
    const double burnerEnergy = mf * H;
    std::printf("impulse J + pA: exit %.5f N, duct end %.5f N (%+.3f %%), highest in the duct %+.3f %%, "
                "largest rise between stations %.4f %% at x = %.4f m\n",
                exitImpulse, duct, 100.0 * (duct / exitImpulse - 1.0), 100.0 * (ductMax / exitImpulse - 1.0),
                100.0 * worstRise, xWorst);
    std::printf("mass flow over the duct's stations: %.4f .. %.4f g/s (burner %.4f g/s)\n", lowestMass * 1e3,
                highestMass * 1e3, (mf + mo) * 1e3);
    std::printf("enthalpy flow over the stations: %.3f .. %.3f kW (burner's chemical power %.3f kW): "
                "%+.2f %% .. %+.2f %%\n",
                lowestEnergy * 1e-3, highestEnergy * 1e-3, burnerEnergy * 1e-3,
                100.0 * (lowestEnergy / burnerEnergy - 1.0), 100.0 * (highestEnergy / burnerEnergy - 1.0));
    // The per-station table needs all six arguments before the word stations.
    if (argc > 7 && std::strcmp(argv[7], "stations") == 0)
        for (const auto& s : b)
            std::printf("%.5f\tedge %.5f\tm %.5f g/s\tH %.4f kW\tJ %.5f\tpA %.5f\tJ+pA %.5f\n", s.x, s.edge,
                        s.massFlow * 1e3, s.enthalpyFlow * 1e-3, s.momentum, s.pressureForce, s.impulse());
    return 0;
}
