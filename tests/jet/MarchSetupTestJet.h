#pragma once
// A solver on records and gas tables of its own for the start-of-run tests: three ideal gases of
// constant specific heat on the standard table axis (300 .. 19900 K every 200 K), so that every
// enthalpy and, at table temperatures, every density has a closed form.

#include "jet/GasTables.h"
#include "support/JetRig.h"

#include <array>

namespace marchsetup {

using V = jet::Vortrun;

inline constexpr std::array<double, 3> kCp = {14300.0, 1005.0, 2000.0}; // J/(kg K): slots 1, 2, 3
inline constexpr std::array<double, 3> kMolar = {2.0, 29.0, 18.0};      // g/mol

struct TestJet : jetrig::JetRig {
    explicit TestJet(int N = 9, bool loadTables = true) {
        config.NbPoints = static_cast<std::int16_t>(N);
        config.NbStationsMax = 10;
        v.DimensionneTableaux();
        if (loadTables) load();
    }

    void load() {
        using jetrig::tableRow;
        tables.NbPointsTable = jetrig::kStandardAxis.points;
        tables.TabT = tableRow([](double t) { return t; });
        tables.TabH1 = tableRow([](double t) { return h(0, t); });
        tables.TabH2 = tableRow([](double t) { return h(1, t); });
        tables.TabH3 = tableRow([](double t) { return h(2, t); });
        tables.TabRho1 = tableRow([](double t) { return rho(0, t); });
        tables.TabRho2 = tableRow([](double t) { return rho(1, t); });
        tables.TabRho3 = tableRow([](double t) { return rho(2, t); });
        for (auto* r : {&tables.TabMu1, &tables.TabMu2, &tables.TabMu3})
            *r = tableRow([](double) { return 2e-5; });
        tables.TabSigmaFlux2 = tableRow([](double) { return 0.0; });
    }

    // Gas slot i (0, 1, 2) alone.
    static double h(int i, double T) { return jetrig::idealGasEnthalpy(kCp[i], T); }
    static double rho(int i, double T) { return jetrig::idealGasDensity(kMolar[i], T); }
    // Mixture with fuel fraction yF (slot 1) and oxidant fraction yO (slot 2), gas 3 the rest.
    static double hMix(double T, double yF, double yO) {
        return yF * h(0, T) + yO * h(1, T) + (1.0 - yF - yO) * h(2, T);
    }
    // An ideal-gas mixture has the mean molar mass 1 / sum(Y_i / M_i); exact at table temperatures,
    // where the mixture's volumes add.
    static double rhoMix(double T, double yF, double yO) {
        const double molarMass = 1.0 / (yF / kMolar[0] + yO / kMolar[1] + (1.0 - yF - yO) / kMolar[2]);
        return jetrig::idealGasDensity(molarMass, T);
    }

    // The driver's start of a run up to the initial profiles.
    void start() {
        v.PresetFrontieres();
        v.GrilleOmega();
        v.InitialiseCalcul();
    }
};

} // namespace marchsetup
