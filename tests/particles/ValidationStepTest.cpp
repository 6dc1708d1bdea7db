// The particle step against the closed-form solutions of a sphere in a uniform gas of constant
// properties: Stokes and Newton drag, lumped heating, melting on a plateau and the d-squared law
// of boiling; and against the same flights flown with fixed steps far shorter than any it takes.
// Fast runs; the gas is at rest unless stated.

#include "StepRig.h"
#include "ui/Pi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using particles::EtatParticuleRecord;
using steprig::StepRig;
using uniformcube::Gas;
using uniformcube::Settings;

// The non-continuum factor f = 1 + 6.72 Kn / (1.92 Pr) of a particle of diameter d in gas g at Tgas,
// with the step's mean free path 3 mu / c, c = Tgas 16.62902 sqrt(2 / (rho pi 101325)).
double knudsenFactor(const Gas& g, double Tgas, double d) {
    const double c = Tgas * 16.62902 * std::sqrt(2.0 / (g.density * ui::kPiTo14Places * 101325.0));
    const double knudsen = 3.0 * g.viscosity / c / d;
    const double prandtl = g.cp * g.viscosity / g.conductivity;
    return 1.0 + 6.72 * knudsen / (1.92 * prandtl);
}

double sphereMass(double rho, double d) {
    return rho * 4.0 / 3.0 * ui::kPiTo14Places * std::pow(d / 2.0, 3);
}

// Relaxation time of the relative velocity measured between two instants of a flight, from
// v(t) = v0 exp(-t / tau); the Reynolds number stays in the 24/Re row of the drag law meanwhile.
double measuredRelaxationTime(const StepRig& rig, EtatParticuleRecord p, double t1, double t2) {
    double v1 = 0.0, v2 = 0.0, s1 = 0.0, s2 = 0.0;
    double lowestRe = 1e300, highestRe = 0.0;
    rig.fly(p, 200000, [&](const EtatParticuleRecord& q) {
        lowestRe = std::min(lowestRe, q.ReynoldsParticule);
        highestRe = std::max(highestRe, q.ReynoldsParticule);
        if (s1 == 0.0 && q.TempsVol >= t1) s1 = q.TempsVol, v1 = q.VitesseRelX;
        if (q.TempsVol >= t2) {
            s2 = q.TempsVol, v2 = q.VitesseRelX;
            return true;
        }
        return false;
    });
    EXPECT_GT(s2, s1);
    EXPECT_GT(lowestRe, 0.01);
    EXPECT_LT(highestRe, 0.2);
    return (s2 - s1) / std::log(v1 / v2);
}

// Heating frozen: the particle's temperature cannot follow any gas.
void freezeHeating(StepRig& rig) {
    rig.material.CpS = 1e15;
}

TEST(ValidationStep, StokesDragRelaxesTheRelativeVelocityWithTheStokesTime) {
    // A 100 µm sphere in a dense-continuum gas (f <= 1.01) at Re from 0.19 down: Cd = 24/Re makes the
    // drag 3 pi mu d v, so dv/dt = -v / tau with tau = rho_p d^2 / (18 mu).
    Settings settings;
    settings.gas = {1000.0, 0.01, 2e-4, 0.2};
    settings.Tgas = 6000.0;
    StepRig rig(settings);
    freezeHeating(rig);
    rig.material.Rho = 500.0;
    const double d = 1e-4;
    ASSERT_LE(knudsenFactor(settings.gas, settings.Tgas, d), 1.01);
    const EtatParticuleRecord p = rig.particle(d, 0.02, 0.0005, 38.0);

    const double tau = rig.material.Rho * d * d / (18.0 * settings.gas.viscosity);
    const double measured = measuredRelaxationTime(rig, p, 0.2 * tau, 2.0 * tau);
    EXPECT_NEAR(measured / tau, 1.0, 0.02);
}

TEST(ValidationStep, StokesDragInRoomAirCarriesTheStepsNonContinuumFactor) {
    // A 5 µm alumina sphere in still room air: the step's mean free path makes f about 5.8 and the drag
    // coefficient 24/Re f^-0.45 with Re on mu + 1e-7, so tau' = rho_p d^2 f^0.45 / (18 (mu + 1e-7)).
    Settings settings;
    settings.gas = {1005.0, 1.1763, 1.8e-5, 0.026};
    settings.Tgas = 300.0;
    StepRig rig(settings);
    freezeHeating(rig);
    const double d = 5e-6;
    const double f = knudsenFactor(settings.gas, settings.Tgas, d);
    EXPECT_NEAR(f, 5.8, 0.15);
    const EtatParticuleRecord p = rig.particle(d, 0.02, 0.0005, 0.6);

    const double tau =
        rig.material.Rho * d * d * std::pow(f, 0.45) / (18.0 * (settings.gas.viscosity + 1e-7));
    const double measured = measuredRelaxationTime(rig, p, 0.2 * tau, 2.0 * tau);
    EXPECT_NEAR(measured / tau, 1.0, 0.005);
}

TEST(ValidationStep, NewtonDragSlowsTheRelativeVelocityHyperbolically) {
    // Above Re 500 the drag coefficient is 0.44 f^-0.45, so dv/dt = -v^2 / (v0 t_N) and
    // v = v0 / (1 + t / t_N) with t_N = 4 rho_p d / (3 rho_g Cd v0); the gas moving at 100 m/s.
    Settings settings;
    settings.gas = {1000.0, 1.0, 1e-5, 0.01};
    settings.Ugaz = 100.0;
    StepRig rig(settings);
    freezeHeating(rig);
    rig.material.Rho = 1000.0;
    const double d = 5e-5, v0 = 300.0;
    const double cd = 0.44 * std::pow(knudsenFactor(settings.gas, settings.Tgas, d), -0.45);
    const double tN = 4.0 * rig.material.Rho * d / (3.0 * settings.gas.density * cd * v0);
    EtatParticuleRecord p = rig.particle(d, 0.02, 0.0005, settings.Ugaz + v0);

    double largestError = 0.0;
    bool planar = true;
    rig.fly(p, 100000, [&](const EtatParticuleRecord& q) {
        largestError = std::max(largestError, std::abs(q.VitesseRelX * (1.0 + q.TempsVol / tN) / v0 - 1.0));
        planar = planar && q.VitesseY == 0.0 && q.VitesseZ == 0.0 && q.PosY == 0.0005 && q.PosZ == 0.0;
        return q.TempsVol >= tN;
    });
    EXPECT_GE(p.TempsVol, tN);
    EXPECT_GT(p.ReynoldsParticule, 500.0);
    EXPECT_LT(largestError, 0.01);
    EXPECT_TRUE(planar) << "axial motion gained radial or horizontal velocity";
}

TEST(ValidationStep, AParticleMovingWithTheGasKeepsItsVelocity) {
    Settings settings;
    settings.Ugaz = 250.0;
    StepRig rig(settings);
    rig.options.OptionCd = false; // the Lee-Pfender law, whose 24 / Re has no value at Re 0
    EtatParticuleRecord p = rig.particle(3e-5, 0.02, 0.0005, settings.Ugaz);
    rig.fly(p, 50);
    ASSERT_FALSE(p.ArretParticule);
    EXPECT_EQ(p.VitesseX, settings.Ugaz);
    EXPECT_EQ(p.AccelX, 0.0);
    EXPECT_NEAR(p.PosX, 0.02 + settings.Ugaz * p.TempsVol, 1e-12);
    EXPECT_EQ(p.PasTemps, 1e-7) << "nothing to follow: the step stays at its start";
    EXPECT_NEAR(p.TempsVol, 50 * 1e-7, 1e-18);
}

// A gas at 2000 K in which a 50 µm particle at rest heats at Nusselt 2 (f <= 1.005) and barely
// radiates (below 0.5 % of the convective flux up to 1000 K).
struct LumpedHeating {
    Settings settings;
    double d = 5e-5;
    LumpedHeating() {
        settings.gas = {10000.0, 0.0003, 1e-4, 1.0};
        settings.Tgas = 2000.0;
    }
    StepRig rig() const {
        StepRig r(settings);
        r.material.Rho = 4000.0;
        r.material.CpS = 2500.0;
        r.material.Tinitiale = 300.0;
        r.material.Tfusion = 1000.0;
        r.material.Lfusion = 5e5;
        return r;
    }
};

TEST(ValidationStep, LumpedHeatingApproachesTheGasTemperatureExponentially) {
    // Flux Nu lambda (Tg - T) / d on pi d^2 into rho_p cp pi d^3 / 6: dT/dt = (Tg - T) / tau_h,
    // tau_h = rho_p cp d^2 / (6 Nu lambda), so T = Tg - (Tg - T0) exp(-t / tau_h).
    const LumpedHeating h;
    const StepRig rig = h.rig();
    ASSERT_LE(knudsenFactor(h.settings.gas, h.settings.Tgas, h.d), 1.005);
    EtatParticuleRecord p = rig.particle(h.d, 0.02, 0.0005, 0.0);
    const double T0 = p.TempParticule, Tg = h.settings.Tgas;
    const double tauH =
        rig.material.Rho * rig.material.CpS * h.d * h.d / (6.0 * 2.0 * h.settings.gas.conductivity);

    double largestError = 0.0, largestRadiation = 0.0;
    int steps = 0;
    rig.fly(p, 100000, [&](const EtatParticuleRecord& q) {
        if (q.FractionFondue > 0.0) return true;
        largestRadiation = std::max(largestRadiation, -q.PuissanceRayonnee / q.PuissanceConvective);
        const double expected = Tg - (Tg - T0) * std::exp(-q.TempsVol / tauH);
        largestError = std::max(largestError, std::abs((q.TempParticule - T0) / (expected - T0) - 1.0));
        ++steps;
        return false;
    });
    // The start step is far shorter than the heating time: the explicit step follows the curve.
    EXPECT_GT(steps, 1000);
    EXPECT_GT(p.TempParticule, 990.0);
    EXPECT_LT(largestRadiation, 0.005);
    EXPECT_LT(largestError, 0.02);
}

TEST(ValidationStep, TheMeltingPlateauHoldsTheMeltingPointForTheLatentHeat) {
    // While the enthalpy lies between the sensible heat to the melting point and that plus the latent
    // heat, the temperature is the melting point; the convective heat received there is m L_f.
    const LumpedHeating h;
    const StepRig rig = h.rig();
    EtatParticuleRecord p = rig.particle(h.d, 0.02, 0.0005, 0.0);
    const double Tf = rig.material.Tfusion;
    const double mass = sphereMass(rig.material.Rho, h.d);
    const double sensible = mass * rig.material.CpS * (Tf - rig.material.Tinitiale);
    const double latent = mass * rig.material.Lfusion;

    // Enthalpy at the plateau's first and last steps, and at the steps either side of it.
    double before = 0.0, first = 0.0, last = 0.0, after = 0.0;
    int plateau = 0;
    bool onMeltingPoint = true;
    double previous = 0.0;
    rig.fly(p, 200000, [&](const EtatParticuleRecord& q) {
        const bool melting = q.FractionFondue > 0.0 && q.FractionFondue < 100.0;
        if (melting) {
            if (plateau == 0) {
                before = previous;
                first = q.EnthalpieParticule;
            }
            ++plateau;
            last = q.EnthalpieParticule;
            onMeltingPoint = onMeltingPoint && q.TempParticule == Tf;
        }
        previous = q.EnthalpieParticule;
        after = q.EnthalpieParticule;
        return q.FractionFondue >= 100.0;
    });
    EXPECT_GT(plateau, 1000) << "melting is followed in small steps";
    EXPECT_TRUE(onMeltingPoint);
    EXPECT_GT(p.TempParticule, Tf);
    // The plateau spans the latent heat above the sensible heat, within a step's heat at each end.
    EXPECT_LT(before, sensible);
    EXPECT_GE(after, sensible + latent);
    EXPECT_NEAR((first - sensible) / latent, 0.0, 0.001);
    EXPECT_NEAR((sensible + latent - last) / latent, 0.0, 0.001);
}

TEST(ValidationStep, BoilingKeepsTheMassAndFollowsTheDSquaredLaw) {
    // At the boiling point all the heat the droplet takes vaporises: m(R) + E_vap / L_b stays the
    // initial mass, and rho_p (pi/2) d^2 dd/dt = -Nu lambda (Tg - Tb) pi d / L_b gives d^2 = d0^2 -
    // 4 Nu lambda (Tg - Tb) t / (rho_p L_b), with Nu = 2 f on the diameter at injection. At 1500 K it
    // radiates under 1 % of that heat.
    LumpedHeating h;
    h.settings.Tgas = 2500.0;
    StepRig rig = h.rig();
    auto& m = rig.material;
    m.Tfusion = 1000.0;
    m.Lfusion = 1e5;
    m.Tebulition = 1500.0;
    m.Lebulition = 1e6;
    EtatParticuleRecord p = rig.particle(h.d, 0.02, 0.0005, 0.0);
    const double m0 = sphereMass(m.Rho, h.d);
    p.TempParticule = m.Tebulition;
    p.EnthalpieParticule = m0 * (m.CpS * (m.Tebulition - m.Tinitiale) + m.Lfusion); // liquid
    const double nu = 2.0 * knudsenFactor(h.settings.gas, h.settings.Tgas, h.d);
    const double rate =
        4.0 * nu * h.settings.gas.conductivity * (h.settings.Tgas - m.Tebulition) / (m.Rho * m.Lebulition);

    double worstMass = 0.0, worstD2 = 0.0;
    int steps = 0;
    rig.fly(p, 100000, [&](const EtatParticuleRecord& q) {
        const double d = 2.0 * q.RayonParticule;
        worstMass = std::max(
            worstMass, std::abs((sphereMass(m.Rho, d) + q.EnergieVaporisation / m.Lebulition) / m0 - 1.0));
        const double expected = h.d * h.d - rate * q.TempsVol;
        worstD2 = std::max(worstD2, std::abs(d * d / expected - 1.0));
        ++steps;
        return d * d < 0.3 * h.d * h.d;
    });
    EXPECT_GT(steps, 1000);
    EXPECT_EQ(p.TempParticule, m.Tebulition);
    EXPECT_LT(worstMass, 0.01);
    EXPECT_LT(worstD2, 0.02);
}

// What a flight is after each step: time, velocity, temperature, diameter, molten share, heat of
// vaporisation (s, m/s, K, m, %, J).
struct Reading {
    double t, u, T, d, molten, vaporised;
};

// The flight of p to `duration` with the step's own rule, or with every step `fixed` seconds long
// (no halving shortens 1e-9 s in these gases).
std::vector<Reading> flightOf(const StepRig& rig, EtatParticuleRecord p, double duration,
                              double fixed = 0.0) {
    std::vector<Reading> readings{{0.0, p.VitesseX, p.TempParticule, p.DiametreParticule, 0.0, 0.0}};
    while (!p.ArretParticule && p.TempsVol < duration) {
        if (fixed > 0.0) {
            p.PasTemps = fixed;
            p.StepMayGrow = false;
        }
        rig.step(p);
        readings.push_back({p.TempsVol, p.VitesseX, p.TempParticule, 2.0 * p.RayonParticule, p.FractionFondue,
                            p.EnergieVaporisation});
    }
    return readings;
}

// A quantity at time t, linear between the two steps around it.
double at(const std::vector<Reading>& f, double t, double Reading::*q) {
    for (std::size_t k = 1; k < f.size(); ++k)
        if (f[k].t >= t)
            return f[k - 1].*q + (f[k].*q - f[k - 1].*q) * (t - f[k - 1].t) / (f[k].t - f[k - 1].t);
    return NAN;
}

// The time of the first step after which `reached` holds.
double onset(const std::vector<Reading>& f, const std::function<bool(const Reading&)>& reached) {
    for (const Reading& r : f)
        if (reached(r)) return r.t;
    return NAN;
}

TEST(ValidationStep, FlightsFollowTheSameFlightsFlownWithFixedStepsFiftyTimesShorter) {
    // Fine alumina slowed across the drag law's rows; heated while its Reynolds number falls through
    // 2, where the Nusselt laws meet with a jump; melted on its plateau; boiled. Each against the same
    // equations flown with fixed steps of 2e-9 s, fifty times shorter than the start step: speed,
    // temperature and diameter within 0.15 %, the molten share within 0.5 points, the onsets of
    // melting and boiling within 1 %.
    struct Case {
        std::string name;
        Gas gas;
        double Tgas, Ugaz; // K, m/s
        double d, u;       // m, m/s
        double duration;   // s
    };
    const Case cases[] = {
        {"drag across the drag law's rows", {1000.0, 1.0, 8e-5, 0.03}, 300.0, 0.0, 8e-6, 60.0, 2e-4},
        {"heating through Re = 2", {600.0, 0.3, 1e-4, 0.1}, 3000.0, 100.0, 8e-6, 20.0, 2e-4},
        {"melting", {800.0, 0.1, 1.5e-4, 0.3}, 4000.0, 100.0, 8e-6, 20.0, 2e-4},
        {"boiling", {1200.0, 0.04, 2.2e-4, 0.4}, 6000.0, 200.0, 8e-6, 20.0, 1e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        settings.gas = c.gas;
        settings.Tgas = c.Tgas;
        settings.Ugaz = c.Ugaz;
        const StepRig rig(settings);
        const EtatParticuleRecord p = rig.particle(c.d, 0.02, 0.0005, c.u);
        const std::vector<Reading> flight = flightOf(rig, p, c.duration);
        const std::vector<Reading> converged = flightOf(rig, p, c.duration, 2e-9);
        for (const double t : {0.25 * c.duration, 0.5 * c.duration, c.duration}) {
            SCOPED_TRACE(t);
            for (const auto q : {&Reading::u, &Reading::T, &Reading::d}) {
                const double reference = at(converged, t, q);
                if (reference != 0.0) {
                    EXPECT_NEAR(at(flight, t, q) / reference, 1.0, 0.0015);
                }
            }
            EXPECT_NEAR(at(flight, t, &Reading::molten), at(converged, t, &Reading::molten), 0.5);
        }
        const auto melts = [](const Reading& r) { return r.molten > 0.0; };
        const auto boils = [](const Reading& r) { return r.vaporised > 0.0; };
        const auto plateauHalf = [](const Reading& r) { return r.molten >= 50.0; };
        if (onset(converged, melts) < c.duration) {
            EXPECT_NEAR(onset(flight, melts) / onset(converged, melts), 1.0, 0.01);
            const double half = onset(converged, plateauHalf);
            if (half < c.duration) {
                EXPECT_NEAR(at(flight, half, &Reading::molten), at(converged, half, &Reading::molten), 0.5);
            }
        }
        if (onset(converged, boils) < c.duration) {
            EXPECT_NEAR(onset(flight, boils) / onset(converged, boils), 1.0, 0.01);
        }
    }
}

// What the particle's heat book says its temperature is: below the melting point, the sensible
// heat over the capacity; on the plateau, the melting point; above it, what is left over after the
// latent heat.
double temperatureOfBook(const MateriauCourantRecord& m, double enthalpy, double mass) {
    const double capacity = m.CpS * mass;
    const double sensible = capacity * (m.Tfusion - m.Tinitiale);
    const double latent = m.Lfusion * mass;
    if (enthalpy <= sensible) return m.Tinitiale + enthalpy / capacity;
    if (enthalpy < sensible + latent) return m.Tfusion;
    return m.Tfusion + (enthalpy - sensible - latent) / capacity;
}

TEST(ValidationStep, TheMoltenShareAndTheTemperatureFollowTheParticlesHeatBook) {
    // Alumina moving with the gas, through a hot zone into a cold one where it has one. At every step
    // the heat book closes (heat held + heat radiated + heat of vaporisation + the vapour's own heat
    // at the boiling point = convective heat received), the temperature and the molten share are the
    // ones the heat held gives, and no particle is molten below its melting point. The flights that
    // neither boil nor balance their heat by radiating are flown again with a solid that takes little
    // heat to warm, down to the least specific heat the program accepts, whose few kelvins of heat the
    // enthalpy cannot tell apart beside its latent heat: the heat held that its temperature and molten
    // share give is the heat held, within what the enthalpy can tell apart.
    struct Case {
        std::string name;
        double d;             // m
        double hot, cold;     // K, the gas before and after the zone's end
        double zoneEnd;       // m
        double duration;      // s
        bool boils;           // some of its mass
        bool endsSolid;       // below the melting point, nothing molten
        bool entersFromAbove; // as a liquid, reaching the plateau by its own step's change
        int plateau;          // steps at the melting point at least
        bool anyCapacity;     // flown again with little heat capacity
    };
    const Case cases[] = {
        {"boils, then cools", 6e-6, 8000.0, 300.0, 0.03, 1.5e-4, true, true, true, 10, false},
        {"sub-micron, radiating", 0.3e-6, 2600.0, 2600.0, 1.0, 1e-3, false, true, false, 0, false},
        {"liquid, then cools", 10e-6, 3500.0, 300.0, 0.05, 3e-4, false, true, true, 100, true},
        {"melts, never boils", 10e-6, 3000.0, 3000.0, 1.0, 3e-4, false, false, false, 100, true},
    };
    const double alumina = steprig::alumina().CpS;
    for (const Case& c : cases) {
        for (const double cps : {alumina, 1e-12, 1e-20, 1e-30}) {
            if (cps != alumina && !c.anyCapacity) continue;
            SCOPED_TRACE(testing::Message() << c.name << ", CpS " << cps << " J/(kg K)");
            Settings settings;
            // A thin, hot gas; the sub-micron particle's conducts so little that it balances its heat
            // by radiating below its melting point in gas above it.
            settings.gas = c.d < 1e-6 ? Gas{1000.0, 0.04, 1e-5, 4e-4} : Gas{1200.0, 0.04, 2.2e-4, 0.4};
            settings.Ugaz = 200.0;
            StepRig rig(settings);
            rig.options.OptionCd = false; // the Lee-Pfender law, whose 24 / Re has no value at Re 0
            rig.material.CpS = cps;
            rig.cube.fill(jet::kFunctionTemperature,
                          [&c](double x, double) { return x < c.zoneEnd ? c.hot : c.cold; });
            const MateriauCourantRecord& m = rig.material;
            EtatParticuleRecord p = rig.particle(c.d, 0.02, 0.0005, settings.Ugaz);
            const double m0 = sphereMass(m.Rho, c.d);
            const double vapourHeat = m.CpS * (m.Tebulition - m.Tinitiale) + m.Lfusion; // J/kg

            double received = 0.0, radiated = 0.0, worstBook = 0.0, worstTemperature = 0.0, worstState = 0.0;
            int moltenBelow = 0, plateau = 0, enteredAbove = 0;
            double previousT = p.TempParticule, previousMolten = 0.0;
            rig.fly(p, 1'000'000, [&](const EtatParticuleRecord& q) {
                received += q.PuissanceConvective * q.PasTemps * q.HeatReceivedShare;
                radiated -= q.PuissanceRayonnee * q.PasTemps * q.HeatReceivedShare;
                const double mass = sphereMass(m.Rho, 2.0 * q.RayonParticule);
                const double carried = radiated + q.EnergieVaporisation + (m0 - mass) * vapourHeat;
                worstBook = std::max(worstBook,
                                     std::abs(q.EnthalpieParticule + carried - received) / (m0 * vapourHeat));
                worstTemperature =
                    std::max(worstTemperature,
                             std::abs(q.TempParticule - temperatureOfBook(m, q.EnthalpieParticule, mass)));
                const double ofState = m.CpS * mass * (q.TempParticule - m.Tinitiale) +
                                       q.FractionFondue / 100.0 * m.Lfusion * mass;
                worstState =
                    std::max(worstState, std::abs(q.EnthalpieParticule - ofState) / (m0 * vapourHeat));
                moltenBelow += q.FractionFondue > 0.0 && q.TempParticule < m.Tfusion;
                const bool melting = q.FractionFondue > 0.0 && q.FractionFondue < 100.0;
                plateau += melting && q.TempParticule == m.Tfusion;
                enteredAbove += previousMolten == 100.0 && melting && previousT > m.Tfusion &&
                                previousT + q.DeltaT <= m.Tfusion;
                previousT = q.TempParticule;
                previousMolten = q.FractionFondue;
                return q.TempsVol >= c.duration;
            });
            EXPECT_LT(worstBook, 1e-9);
            EXPECT_LT(worstState, 1e-9);
            if (cps == alumina) {
                EXPECT_LT(worstTemperature, 1e-6);
            }
            EXPECT_EQ(moltenBelow, 0);
            EXPECT_EQ(p.EnergieVaporisation > 0.0, c.boils);
            EXPECT_EQ(p.TempParticule < m.Tfusion && p.FractionFondue == 0.0, c.endsSolid);
            EXPECT_EQ(enteredAbove > 0, c.entersFromAbove);
            EXPECT_GE(plateau, c.plateau);
            if (c.endsSolid && c.cold > m.Tfusion) {
                EXPECT_NEAR(p.PuissanceRayonnee / p.PuissanceConvective, -1.0, 1e-3) << "in balance";
            }
            // Booking radiation moves the molten share by radiation's share of the heat, no more (the
            // rounding of the sums apart).
            if (!c.boils) {
                const double latent = m0 * m.Lfusion;
                const double convectiveOnly = (received - m0 * m.CpS * (m.Tfusion - m.Tinitiale)) / latent;
                EXPECT_NEAR(p.FractionFondue, 100.0 * std::clamp(convectiveOnly, 0.0, 1.0),
                            100.0 * radiated / latent + 1e-9);
            }
        }
    }
}

} // namespace
