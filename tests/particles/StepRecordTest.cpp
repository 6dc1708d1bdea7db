// The step's record, its extremes over the flight, the impact quantities and the trace lines.

#include "StepRig.h"

#include "particles/StepRecord.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using particles::EtatParticuleRecord;

// Splits a line at each tab, dropping the tabs; a tab at the very end adds no empty field, so the
// counts below are the values between tabs.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream s(line);
    for (std::string f; std::getline(s, f, '\t');)
        out.push_back(f);
    return out;
}

TEST(StepRecord, TheNamesOfTheRecordedQuantities) {
    // The name table is read only after this call.
    particles::NomsCaracteristiques();
    EXPECT_EQ(particles::NomsQuantites[1], "Time");
    EXPECT_EQ(particles::NomsQuantites[20], "Diameter (µm)");
    EXPECT_EQ(particles::NomsQuantites[21], "Liq. particle Reynolds'");
}

TEST(StepRecord, TheFirstStepSetsTheExtremesAndLaterStepsWidenThem) {
    const steprig::StepRig rig;
    EtatParticuleRecord p = rig.particle(2.5e-5, 0.02, 0.0005, 50.0);
    rig.step(p);
    // On the first step both extremes are exactly that step's record.
    EXPECT_EQ(p.CaractMini, p.PasTrajectoire);
    EXPECT_EQ(p.CaractMaxi, p.PasTrajectoire);
    // The diameter of 2.5e-5 m is recorded as 25 µm in slot 20.
    EXPECT_DOUBLE_EQ(p.PasTrajectoire[20], 25.0) << "the diameter in µm";
    // Slot 1 is zero because step() adds PasTemps to TempsVol only after PasParticule has recorded
    // the step.
    EXPECT_EQ(p.PasTrajectoire[1], 0.0) << "the time at the step's start";
    const double firstPosition = p.PasTrajectoire[2];
    rig.fly(p, 9);
    // The particle moves forward at 50 m/s, so the minimum position stays the first one and the
    // maximum follows the current one.
    EXPECT_EQ(p.CaractMini[2], firstPosition);
    EXPECT_EQ(p.CaractMaxi[2], p.PasTrajectoire[2]);
    EXPECT_GT(p.CaractMaxi[1], 0.0);
    // A new flight starts its extremes again.
    EtatParticuleRecord next = p;
    // NbPas at zero marks a new flight; the copied extremes are wider, yet after one step the
    // maxima equal that step again.
    next.NbPas = 0;
    next.PosX = 0.02;
    next.IndiceJ = static_cast<std::int16_t>(rig.cube.stationOf(0.02));
    rig.step(next);
    EXPECT_EQ(next.CaractMaxi, next.PasTrajectoire);
}

TEST(StepRecord, ImpactQuantitiesAreThoseOfAMoltenParticleOnly) {
    const MateriauCourantRecord m = steprig::alumina();
    struct Case {
        double FractionFondue; // %
        bool computed;
    };
    // Any molten fraction above zero, even 0.001 %, computes the quantities; zero leaves them at
    // 0.
    for (const Case c : {Case{0.0, false}, Case{0.001, true}, Case{100.0, true}}) {
        EtatParticuleRecord p;
        p.FractionFondue = c.FractionFondue;
        p.TempParticule = 2500.0;
        p.DiametreParticule = 3e-5;
        p.VitesseX = 200.0;
        p.VitesseRelX = -100.0;
        particles::impactQuantities(p, m);
        const particles::StepQuantities q = particles::quantitiesOfStep(p);
        if (!c.computed) {
            EXPECT_EQ(q[11], 0.0);
            EXPECT_EQ(q[17], 0.0);
            EXPECT_EQ(q[21], 0.0);
            continue;
        }
        // At 2500 K the liquid has the material's density and a tension of 0.645 N/m.
        const double viscosity = std::exp(41606.0 / 8.31451 / 2500.0) * 0.0003162;
        // The Reynolds number uses the relative speed of 100 m/s, the magnitude of VitesseRelX.
        const double reynolds = 3900.0 * 3e-5 * 100.0 / viscosity;
        EXPECT_NEAR(q[21], reynolds, 1e-9 * reynolds);
        // 40000 is the square of the 200 m/s VitesseX.
        EXPECT_NEAR(q[11], std::sqrt(3900.0 * 3e-5 * 40000.0 / 0.645 * std::sqrt(reynolds)), 1e-6);
        EXPECT_NEAR(q[17], 1.2941 * std::pow(reynolds + 0.9517, 0.2), 1e-9);
    }
}

TEST(StepRecord, TheTraceHeaderNamesTheTwentyFourColumns) {
    const std::vector<std::string> names = fields(particles::traceHeaderLine());
    ASSERT_EQ(names.size(), 24u);
    EXPECT_EQ(names.front(), "Time");
    // This column name keeps its leading space.
    EXPECT_EQ(names[12], " Reynolds");
    EXPECT_EQ(names.back(), "KSommerfeld");
}

TEST(StepRecord, TheTraceLineShowsEachValueInItsPattern) {
    EtatParticuleRecord p;
    p.PasTrajectoire[1] = 1.5e-7;
    p.TempParticule = 354.6;
    p.FluxSurface = 123.4;
    p.RayonParticule = 1.25e-5;
    p.EtatGazParticule.Tgas = 25.0;
    p.EtatGazParticule.Ugaz = -12.34;
    const std::vector<std::string> values = fields(particles::traceLine(p));
    ASSERT_EQ(values.size(), 24u);
    EXPECT_EQ(values[0], "1.5000000e-7");
    // 354.6 is rounded to a whole number.
    EXPECT_EQ(values[3], "355");
    // Column 10 shows twice RayonParticule, 2 × 1.25e-5.
    EXPECT_EQ(values[10], "2.500e-5");
    EXPECT_EQ(values[11], "25");
    EXPECT_EQ(values[15], "1.234e+2");
    // -12.34 is written with its sign, a zero pad to three digits and one decimal.
    EXPECT_EQ(values[22], "-012.3");
    p.TempParticule = 25.0;
    // A whole number below 100 is zero-padded to three digits.
    EXPECT_EQ(fields(particles::traceLine(p))[3], "025");
}

} // namespace
