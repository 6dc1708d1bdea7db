// An annular jet around a central body whose inner stream is another gas than the jet's: where
// the body ends, the inner boundary turns free and its node takes the inner stream.

#include "support/JetRig.h"
#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using V = jet::Vortrun;

constexpr int kTablePoints = 99;       // 300 .. 19900 K every 200 K
constexpr double kCp = 1005.0;         // J/(kg K)
constexpr double kMolar = 28.96;       // g/mol
constexpr double kTemperature = 300.0; // K
constexpr double kAirOxygen = 0.232;   // oxidant fraction of air

double airDensity(double T) {
    return 101325.0 * kMolar / (8314.0 * T);
}

// Viscosity of gas slot `slot` (1 jet gas, 2 oxidant, 3 the rest): each its own, rising with T,
// so that a node's viscosity tells its mixture and its temperature.
double viscosity(int slot, double T) {
    const double atRoom[] = {0.0, 1.8e-5, 2.0e-5, 1.7e-5};
    return atRoom[slot] * std::pow(T / 300.0, 0.7);
}

// A 10 mm nozzle with a 3 mm central body; the jet's gas (the "fuel", so that its fraction traces
// it) leaves at 60 m/s, an air stream flows around the body at 55 m/s, both at 300 K, into still
// air. Body and nozzle lip end 0.5 mm downstream, where both boundaries turn free. k-epsilon.
struct AnnularJet : jetrig::JetRig {
    testsupport::ScriptedServices services;

    static constexpr double kDiameter = 0.010;     // m
    static constexpr double kBodyRadius = 0.003;   // m
    static constexpr double kLip = 0.0005;         // m
    static constexpr double kInnerVelocity = 55.0; // m/s

    AnnularJet(std::int16_t points, double sprayDistance) {
        gasTables();
        config.NbPoints = points;
        config.ModeleTurbulence = 5;
        config.OptionLongueur = 1;
        config.NbVariables = 6;
        config.TypeConfiguration = 3;
        config.TypeSymetrie = 2;
        config.CosAlpha = 1.0;
        config.ChimieInerte = jet::kTrue;
        config.MasseMolaireCombustible = config.MasseMolaireOxydant = kMolar;
        config.MasseMolaireBrule = config.MasseMolaireMelange = kMolar;
        config.CpCombustible = config.CpOxydant = config.CpBrule = config.CpMelange = kCp;
        torchSettings.TorchePlasma = jet::kFalse;

        nozzle.HIN0 = kBodyRadius;
        nozzle.XENDInterne = kLip;
        nozzle.AInterne = nozzle.BInterne = nozzle.CInterne = 0.0;
        nozzle.HEX0 = nozzle.RayonInjecteur = kDiameter / 2.0;
        nozzle.XENDExterne = nozzle.XLAST = kLip;
        nozzle.AExterne = nozzle.BExterne = nozzle.CExterne = 0.0;
        segments.AbscisseSegmentE[2] = kLip;
        segments.TypesSegmentsI = {0, jet::kCodeParoi, jet::kCodeLibre, jet::kCodeLibre, jet::kCodeLibre};
        segments.AbscisseSegmentI[2] = kLip;

        streams.VitesseFlux1 = kInnerVelocity;
        streams.VitesseFlux2 = streams.VitesseFlux3 = 60.0;
        streams.VitesseFlux4 = 0.0;
        streams.AVitesseExt = streams.BVitesseExt = streams.CVitesseExt = 0.0;
        streams.TempFlux1 = streams.TempFlux2 = streams.TempFlux3 = kTemperature;
        streams.TempFlux4 = streams.TempFrontiereE = kTemperature;
        streams.FracCombustibleFlux2 = streams.FracCombustibleFlux3 = 1.0;
        streams.FracOxydantFlux2 = streams.FracOxydantFlux3 = 0.0;
        streams.FracCombustibleFlux1 = streams.FracCombustibleFlux4 = 0.0;
        streams.FracOxydantFlux1 = streams.FracOxydantFlux4 = kAirOxygen;

        distance = sprayDistance;
        v.torchTab = 0;
        v.jetKindTab = 0;
    }

    void gasTables() {
        const auto row = [](auto law) {
            std::vector<double> r(kTablePoints + 1, 0.0);
            for (int k = 1; k <= kTablePoints; ++k)
                r[k] = law(300.0 + 200.0 * (k - 1));
            return r;
        };
        tables.NbPointsTable = kTablePoints;
        tables.TabT = row([](double T) { return T; });
        for (auto* r : {&tables.TabH1, &tables.TabH2, &tables.TabH3})
            *r = row([](double T) { return kCp * (T - 300.0); });
        for (auto* r : {&tables.TabRho1, &tables.TabRho2, &tables.TabRho3})
            *r = row(airDensity);
        tables.TabMu1 = row([](double T) { return viscosity(1, T); });
        tables.TabMu2 = row([](double T) { return viscosity(2, T); });
        tables.TabMu3 = row([](double T) { return viscosity(3, T); });
        for (auto* r : {&tables.TabLambda1, &tables.TabLambda2, &tables.TabLambda3, &tables.TabLambdaInt1,
                        &tables.TabLambdaInt2, &tables.TabLambdaInt3})
            *r = row([](double) { return 0.026; });
        for (auto* r : {&tables.TabSigma1, &tables.TabSigma2, &tables.TabSigma3, &tables.TabSigmaFlux2})
            *r = row([](double) { return 0.0; });
    }

    // The march's start up to the boundary values of the first station.
    void startOfRun() {
        v.DimensionneTableaux();
        v.PresetFrontieres();
        v.GrilleOmega();
        v.InitialiseCalcul();
        v.ProfilsInitiaux();
    }
};

} // namespace

TEST(ValidationInnerStream, CentralBodyWithAnAirInnerStreamReachesTheSprayDistance) {
    // Where the body ends, node 1 turned from a jet-gas wall node into the air stream with its
    // fuel fraction only: a node of no gas, whose viscosity (about 1e-20, of either sign) gave a
    // step of -2e15 m and stop code 3 at station 2. A slow inner stream is used up before the
    // spray distance, and node 1 then lies on the axis.
    struct Case {
        std::int16_t points;
        double innerVelocity, sprayDistance;
        bool usedUp;
    };
    const double D = AnnularJet::kDiameter;
    const Case cases[] = {{81, 55.0, 5.0 * D, false}, {161, 55.0, 5.0 * D, false}, {41, 20.0, 0.05, true}};
    const double airViscosity =
        kAirOxygen * viscosity(2, kTemperature) + (1.0 - kAirOxygen) * viscosity(3, kTemperature);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " nodes, " << c.innerVelocity << " m/s");
        AnnularJet jet(c.points, c.sprayDistance);
        jet.streams.VitesseFlux1 = c.innerVelocity;
        const auto issue = jet.v.CalculJet();
        ASSERT_EQ(issue.CodeArret, 2);
        EXPECT_TRUE(jet.services.messages.empty());
        const auto& r = jet.v.results;
        const int N = c.points;
        EXPECT_NEAR(r.CubeResultats(jet::kFunctionX, r.NbStations(), 1), c.sprayDistance, 1e-12);

        for (int q = 1; q <= r.NbFonctions(); ++q)
            for (int i = 1; i <= r.NbStations(); ++i)
                for (int k = 1; k <= r.NbPointsProfil(); ++k)
                    ASSERT_TRUE(std::isfinite(r.CubeResultats(q, i, k))) << q << " " << i << " " << k;

        int freeStations = 0, axisStations = 0;
        for (int i = 1; i <= r.NbStations(); ++i) {
            // The station on the body's end is still the wall's: the free segment starts after it.
            if (r.CubeResultats(jet::kFunctionX, i, 1) <= AnnularJet::kLip) continue;
            const auto node1 = [&](int q) { return r.CubeResultats(q, i, N + 1); };
            SCOPED_TRACE(node1(jet::kFunctionX));
            EXPECT_NEAR(node1(jet::kFunctionFuel) + node1(jet::kFunctionAtmosphere) +
                            node1(jet::kFunctionProduct),
                        1.0, 1e-12);
            if (node1(jet::kFunctionY) > 0.0) {
                ++freeStations;
                // The viscosity of the last step at node 1, which limits the next step's length:
                // that of a mixture of the three gases (the march stays within a kelvin of 300 K).
                EXPECT_GE(node1(jet::kFunctionTurbulentViscosity), viscosity(3, kTemperature) * (1.0 - 1e-9));
                EXPECT_LE(node1(jet::kFunctionTurbulentViscosity), viscosity(2, kTemperature) * 1.01);
                EXPECT_EQ(node1(jet::kFunctionFuel), 0.0);
                EXPECT_NEAR(node1(jet::kFunctionAtmosphere), kAirOxygen, 1e-12);
                EXPECT_NEAR(node1(jet::kFunctionTemperature), kTemperature, 1e-9);
                EXPECT_NEAR(node1(jet::kFunctionMolecularViscosity), airViscosity, 1e-9 * airViscosity);
            } else {
                ++axisStations;
            }
        }
        EXPECT_GE(freeStations, 20);
        EXPECT_EQ(axisStations > 0, c.usedUp);
    }
}

TEST(ValidationInnerStream, FreeInnerSegmentStartGivesNodeOneTheWholeInnerStream) {
    // Node 1 leaves the body holding the jet's gas; the free segment's start gives it the inner
    // stream's composition and temperature, so that the step's viscosity, read before the node's
    // properties are recomputed, is the inner stream's. A hotter inner stream shows the temperature.
    for (const double innerTemperature : {300.0, 600.0}) {
        SCOPED_TRACE(innerTemperature);
        AnnularJet jet(21, 0.05);
        jet.streams.TempFlux1 = innerTemperature;
        auto& v = jet.v;
        jet.startOfRun();
        v.F(V::SlotCombustible, 1) = 1.0;
        v.F(V::SlotAtmosphere, 1) = 0.0;
        v.F(V::SlotProduit, 1) = 0.0;
        v.F(V::SlotTemperature, 1) = 450.0;

        v.TypeFrontiereI = v.CodeLibre;
        v.NumStation = 4;
        v.StationChangementI = 4;
        v.PasX = 1e-4;
        v.ConditionsLimites();
        EXPECT_EQ(v.F(V::SlotCombustible, 1), 0.0);
        EXPECT_EQ(v.F(V::SlotAtmosphere, 1), kAirOxygen);
        EXPECT_EQ(v.F(V::SlotProduit, 1), 1.0 - kAirOxygen);
        EXPECT_EQ(v.F(V::SlotTemperature, 1), innerTemperature);
        EXPECT_EQ(v.F(V::SlotEnthalpie, 1), v.EnthalpieFlux1);
        EXPECT_EQ(v.MasseVolNoeuds[1], v.RhoFlux1);

        v.ViscositeLaminaire();
        // Linear in T between the table rows bracketing the inner stream's temperature.
        const auto air = [](double T) {
            return kAirOxygen * viscosity(2, T) + (1.0 - kAirOxygen) * viscosity(3, T);
        };
        const double lo = 300.0 + 200.0 * std::floor((innerTemperature - 300.0) / 200.0);
        const double w = (innerTemperature - lo) / 200.0;
        const double expected = (1.0 - w) * air(lo) + w * air(lo + 200.0);
        EXPECT_NEAR(v.ViscositeNoeuds[1], expected, 1e-12 * expected);

        // Past the start the node keeps what the march gives it.
        v.NumStation = 5;
        v.F(V::SlotAtmosphere, 1) = 0.2;
        v.F(V::SlotTemperature, 1) = 310.0;
        v.ConditionsLimites();
        EXPECT_EQ(v.F(V::SlotAtmosphere, 1), 0.2);
        EXPECT_EQ(v.F(V::SlotTemperature, 1), 310.0);
    }
}

TEST(ValidationInnerStream, ViscosityWithoutAValueSetsNoDiffusionLimit) {
    // A viscosity of no physical value at the inner boundary (negative, zero, vanishing, no
    // number) limits the step no more than a vanishing one: the step stays the one the other
    // limits give, and the march goes on.
    struct Case {
        const char* name;
        double viscosity;
    };
    const Case cases[] = {{"zero", 0.0},
                          {"negative", -7.2e-20},
                          {"vanishing", 3.6e-19},
                          {"large negative", -1.8e-5},
                          {"no number", std::numeric_limits<double>::quiet_NaN()}};
    double reference = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnnularJet jet(41, 0.02);
        auto& v = jet.v;
        ASSERT_EQ(v.CalculJet().CodeArret, 2);
        jet.distance = 0.05;
        v.CodeArret = 0;
        v.ArretMarche = jet::kFalse;
        v.ViscositeNoeuds[1] = c.viscosity;
        v.PasEtArret();
        EXPECT_EQ(v.CodeArret, 0);
        EXPECT_EQ(v.ArretMarche, jet::kFalse);
        EXPECT_GT(v.PasX, 0.0);
        EXPECT_LE(v.PasX, 0.001);
        if (reference == 0.0) reference = v.PasX;
        EXPECT_EQ(v.PasX, reference);
    }
}

TEST(ValidationInnerStream, InnerStreamUsedUpLeavesNodeOneTheGasOfNodeTwo) {
    // On the axis node 1 repeats node 2, its gas and temperature with its fuel fraction: the air
    // it held as the inner stream's node, beside node 2's fuel fraction, made the step's viscosity
    // that of 1 + fuel fraction units of gas.
    AnnularJet jet(21, 0.05);
    auto& v = jet.v;
    jet.startOfRun();
    v.F(V::SlotCombustible, 1) = 0.0;
    v.F(V::SlotAtmosphere, 1) = kAirOxygen;
    v.F(V::SlotProduit, 1) = 1.0 - kAirOxygen;
    v.F(V::SlotTemperature, 1) = 300.0;
    v.F(V::SlotCombustible, 2) = 0.6;
    v.F(V::SlotAtmosphere, 2) = 0.4 * kAirOxygen;
    v.F(V::SlotProduit, 2) = 0.4 * (1.0 - kAirOxygen);
    v.F(V::SlotTemperature, 2) = 700.0;

    v.TypeFrontiereI = v.CodeAxeSymetrie;
    v.NumStation = 30;
    v.StationChangementI = 30;
    v.ConditionsLimites();
    for (const int K : {V::SlotCombustible, V::SlotAtmosphere, V::SlotProduit, V::SlotTemperature})
        EXPECT_EQ(v.F(K, 1), v.F(K, 2)) << K;
    v.ViscositeLaminaire();
    EXPECT_EQ(v.ViscositeNoeuds[1], v.ViscositeNoeuds[2]);
}
