// The torch window's default plasma gun computed with the program's own gas tables on the default
// grid and turbulence model: what the nozzle exit puts in crosses the first station, the jet cools
// and slows down past its hot core, and the march ends on the spray distance.

#include "jet/StepConvergence.h"
#include "support/JetRig.h"
#include "support/ScriptedServices.h"
#include "ui/Pi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// "H2-Ar 75%" in "AIR", 60 NL/mn through the 7 mm plasma nozzle, 32000 W at 57 %, TMAX 12000 K,
// spray distance 10 cm; the electric arc carries 300 A to its second electrode at 5 cm.
class ValidationPlasma : public ::testing::Test, protected jetrig::JetRig {
  protected:
    void accept(std::int16_t jetKind) {
        torchSettings.TorchePlasma = jet::kTrue;
        jetrig::applyPlasmaNozzle(*this, 7.0);
        setup::TorchWindowValues w = jetrig::defaultPlasmaWindow();
        w.Plasma.SSTabType = jetKind;
        jetrig::acceptWindow(*this, w);
        services.messages.clear();
    }

    int messagesWith(const std::string& text) const {
        int count = 0;
        for (const auto& m : services.messages)
            count += m.prompt == text;
        return count;
    }

    const jet::Array3D& cube() const { return v.results.CubeResultats; }

    // 2 pi times the integral over the half section (axis to outer edge) of f(station, point) y dy,
    // by trapezoids between the cube's points.
    double fluxThroughSection(int i, const std::function<double(int, int)>& f) const {
        const int N = config.NbPoints;
        double s = 0.0;
        for (int k = N + 1; k < 2 * N; ++k) {
            const double y0 = cube()(jet::kFunctionY, i, k);
            const double y1 = cube()(jet::kFunctionY, i, k + 1);
            s += 0.5 * (f(i, k) * y0 + f(i, k + 1) * y1) * (y1 - y0);
        }
        return ui::kTwoPiTo14Places * s;
    }

    void expectFiniteCube() const {
        const auto& c = cube();
        for (int q = 0; q <= c.upper1(); ++q)
            for (int i = 0; i <= c.upper2(); ++i)
                for (int k = 0; k <= c.upper3(); ++k)
                    ASSERT_TRUE(std::isfinite(c(q, i, k))) << q << " " << i << " " << k;
    }

    testsupport::ScriptedServices services;
};

} // namespace

TEST_F(ValidationPlasma, TheDefaultGunCarriesItsExitFlowsAndCoolsDownToTheSprayDistance) {
    accept(0);
    ASSERT_EQ(config.NbPoints, 200);
    ASSERT_EQ(config.ModeleTurbulence, 5); // k-epsilon

    const auto issue = v.CalculJet();
    EXPECT_EQ(issue.CodeArret, 2);
    EXPECT_EQ(messagesWith("Target not reached") + messagesWith("The computation stops") +
                  messagesWith("density turned negative"),
              0);
    const int last = issue.NumStation;
    ASSERT_EQ(v.results.NbStations(), last);
    EXPECT_NEAR(cube()(jet::kFunctionX, last, 1), 0.1, 1e-12);
    expectFiniteCube();

    // Station 1: the nozzle's mass flow, and the power that heats the gas (57 % of 32000 W) as
    // sensible and kinetic enthalpy above the surrounding air's. The chemical part that the
    // stagnation enthalpy carries with the plasma gas is no heat given to it.
    const auto& c = cube();
    const double massFlow =
        fluxThroughSection(1, [&c](int i, int k) { return c(jet::kFunctionMassFlux, i, k); });
    EXPECT_NEAR(massFlow, 1.24693e-3, 0.01 * 1.24693e-3);
    EXPECT_NEAR(c(jet::kFunctionEnthalpyRate, 1, 1), 18240.0, 0.02 * 18240.0);
    const double Href = config.EnthalpieReaction;
    const double Hair = v.EnthalpieFlux4;
    const double enthalpyFlow = fluxThroughSection(1, [&](int i, int k) {
        return c(jet::kFunctionMassFlux, i, k) *
               (c(jet::kFunctionEnthalpy, i, k) - Href * c(jet::kFunctionFuel, i, k) - Hair);
    });
    EXPECT_NEAR(enthalpyFlow, 18240.0, 0.02 * 18240.0);

    // The sheath stays at the surroundings' 300 K, on both sides of every station.
    const int N = config.NbPoints;
    for (int i = 1; i <= last; ++i) {
        EXPECT_NEAR(c(jet::kFunctionTemperature, i, 1), 300.0, 1e-6) << i;
        EXPECT_NEAR(c(jet::kFunctionTemperature, i, 2 * N), 300.0, 1e-6) << i;
    }

    // On the axis the temperature and the velocity fall from their peak on, station after
    // station, to a fraction of it at the spray distance.
    const int axis = N + 1;
    for (const int q : {jet::kFunctionTemperature, jet::kFunctionAxialVelocity}) {
        int peak = 1;
        for (int i = 2; i <= last; ++i)
            if (c(q, i, axis) > c(q, peak, axis)) peak = i;
        for (int i = peak + 1; i <= last; ++i)
            EXPECT_LE(c(q, i, axis), c(q, i - 1, axis)) << "quantity " << q << " station " << i;
        EXPECT_LT(c(q, last, axis), 0.5 * c(q, peak, axis)) << "quantity " << q;
    }
}

TEST_F(ValidationPlasma, TheDefaultGunDoesNotDependOnTheStep) {
    // Its hot core closes at about 4 cm, where the axis falls fastest: the mixing layer's growth is
    // set by turbulence fronts that the step must resolve.
    accept(0);
    stepconvergence::expectSameJetWithQuarteredSteps(*this, 20000);
}

TEST_F(ValidationPlasma, TheElectricArcJetComputesToItsEnd) {
    accept(1);
    const auto issue = v.CalculJet();
    EXPECT_EQ(issue.CodeArret, 2);
    EXPECT_EQ(messagesWith("Target not reached") + messagesWith("The computation stops") +
                  messagesWith("density turned negative"),
              0);
    const int last = issue.NumStation;
    EXPECT_NEAR(cube()(jet::kFunctionX, last, 1), 0.1, 1e-12);
    expectFiniteCube();

    // The current flows up to the second electrode, and the potential grows along the arc.
    const auto& c = cube();
    const int axis = config.NbPoints + 1;
    int lastBeforeElectrode = 0;
    for (int i = 1; i <= last; ++i) {
        if (c(jet::kFunctionX, i, axis) < 0.049) {
            EXPECT_GT(c(jet::kFunctionCurrentDensity, i, axis), 0.0) << i;
            lastBeforeElectrode = i;
        } else if (c(jet::kFunctionX, i, axis) > 0.051) {
            EXPECT_EQ(c(jet::kFunctionCurrentDensity, i, axis), 0.0) << i;
        }
    }
    ASSERT_GT(lastBeforeElectrode, 2);
    EXPECT_GT(c(jet::kFunctionPotential, lastBeforeElectrode, axis), c(jet::kFunctionPotential, 2, axis));
}
