// Each phase change of the refined heating against the heat of the step in which it happens: the heat
// the particle holds just after the event, less the heat it held just before, is the heat its surface
// took in over those steps (less what its vapour carried off), within a small share of the latent
// heat of the layer that changed phase. The whole flight's book would hide an event's fault: each
// moves it by a fraction of a percent.

#include "SphereRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using sphererig::SphereRig;

namespace {

enum class Event { FirstLayer, CoreMelted, ShellForms, ShellMeltsBack, LiquidFreezes };

const char* eventName(Event e) {
    const char* names[] = {"a first layer forms", "the core melts in one go", "a shell forms",
                           "a shell melts back", "the liquid freezes"};
    return names[static_cast<int>(e)];
}

struct Seen {
    Event event;
    int step;
    double heldChange; // J
    double received;   // J, less what the vapour carried off
    double latent;     // J, of the layer that changed phase
    int window;        // steps the event took
    double errorBefore = 0.0, errorAfter = 0.0; // J, book errors of the steps just before and after
};

// The rig's particle, watched step by step: every phase change with its heat.
struct EventWatch {
    SphereRig& rig;
    std::vector<Seen> seen = {};
    double lastError = 0.0; // J, of the last step without an event
    double coldest = 1e300;       // K, the coldest node after any step
    double coldestLiquid = 1e300; // K, the coldest node of the particle all liquid
    bool afterPending = false;
    int steps = 0;
    // s, the step that places a layer or a shell found at the end of the step before; 0: the
    // flight's own step. A short one leaves the new front as it was placed, before conduction.
    double settle = 0.0;

    double liquidMass() const {
        return rig.sphere.liquidShare() * rig.sphere.MasseCourante();
    }

    // One step, or the steps that an event takes until its state settles (a melting or a shell
    // found at the end of a step is placed at the next).
    void step(double Tgas, double h) {
        const heating::SphereChaleur& s = rig.sphere;
        const int stateBefore = s.EtatPhase;
        const bool coreBefore = s.CoeurFondu();
        const double heldBefore = s.heatHeld(), liquidBefore = liquidMass();
        const double receivedBefore = rig.received - rig.carriedOff;
        const int first = steps;
        rig.bookedStep(Tgas, h);
        ++steps;
        const double flightStep = rig.p.PasTemps;
        while (s.EtatPhase == 1 || s.EtatPhase == 3) {
            if (settle > 0.0) rig.p.PasTemps = settle;
            rig.bookedStep(Tgas, h);
            ++steps;
        }
        rig.p.PasTemps = flightStep;
        const int state = s.EtatPhase;
        double cold = 1e300;
        for (int i = 0; i <= s.NoeudSurface(); ++i)
            cold = std::min(cold, rig.materiau.Tfusion * s.ThetaNouveau()[i]);
        coldest = std::min(coldest, cold);
        if (s.liquidShare() == 1.0) coldestLiquid = std::min(coldestLiquid, cold);
        const double change = s.heatHeld() - heldBefore;
        const double received = rig.received - rig.carriedOff - receivedBefore;
        const double latent = std::abs(liquidMass() - liquidBefore) * rig.materiau.Lfusion;
        const auto note = [&](Event e) {
            seen.push_back({e, steps, change, received, latent, steps - first, lastError});
        };
        const std::size_t events = seen.size();
        if (stateBefore == 0 && state == 2) note(Event::FirstLayer);
        if (!coreBefore && s.CoeurFondu()) note(Event::CoreMelted);
        if (stateBefore == 2 && state == 4) note(Event::ShellForms);
        if (stateBefore == 4 && state == 2) note(Event::ShellMeltsBack);
        if ((stateBefore == 2 || stateBefore == 4) && state == 0) note(Event::LiquidFreezes);
        if (seen.size() == events) {
            lastError = change - received;
            if (afterPending)
                for (Seen& e : seen)
                    if (e.errorAfter == 0.0) e.errorAfter = lastError;
            afterPending = false;
        } else
            afterPending = true;
    }
};

} // namespace

MateriauCourantRecord titanium() {
    MateriauCourantRecord m;
    m.Rho = 4500.0;
    m.CpS = 524.0;
    m.LambdaS = 21.86;
    m.Tfusion = 1941.0;
    m.Lfusion = 295600.0;
    m.CpL = 978.0;
    m.LambdaL = 31.0;
    m.Tebulition = 3560.0;
    m.Lebulition = 8536000.0;
    m.masseMolaire = 47.867;
    m.Tinitiale = 300.0;
    return m;
}

MateriauCourantRecord silicon() {
    MateriauCourantRecord m;
    m.Rho = 2330.0;
    m.CpS = 709.0;
    m.LambdaS = 147.0;
    m.Tfusion = 1687.0;
    m.Lfusion = 1788000.0;
    m.CpL = 968.0;
    m.LambdaL = 56.0;
    m.Tebulition = 3538.0;
    m.Lebulition = 11630000.0;
    m.masseMolaire = 28.0855;
    m.Tinitiale = 300.0;
    return m;
}

// Alumina conducting a hundred times better, solid and liquid.
MateriauCourantRecord wellConductingAlumina() {
    MateriauCourantRecord m = sphererig::alumina();
    m.LambdaS = m.LambdaL = 100.0;
    return m;
}

struct EventCase {
    const char* name;
    double diameter; // m
    double timeStep; // s
    MateriauCourantRecord (*material)();
    void (*drive)(EventWatch&);
    std::vector<Event> expected; // each seen at least once
    // Of the heat received over the event, for the event's own steps: the first sub-step of a new
    // layer or shell books the heat its front takes one sub-step late (first order in the sub-step).
    double frontShare;
};

void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

bool moltenThrough(const SphereRig& rig) {
    return rig.sphere.CoeurFondu();
}

// A liquid layer over a core whose radius is below `front` (of the particle's).
auto coreUnder(double front) {
    return [front](const SphereRig& rig) {
        return rig.sphere.EtatPhase == 2 && rig.sphere.PosFront()[2] < front;
    };
}

// Heated in a gas at Tgas until `done`, and `more` steps more.
template <class Done>
void heatUntil(EventWatch& w, double Tgas, Done done, int more = 5) {
    while (w.steps < 300000 && !done(w.rig))
        w.step(Tgas, 4e4);
    ASSERT_TRUE(done(w.rig)) << w.steps;
    for (int k = 0; k < more; ++k)
        w.step(Tgas, 4e4);
}

// Cooled in a gas at Tgas until the shell has grown over a tenth of the particle.
void shellOverATenth(EventWatch& w, double Tgas) {
    for (int k = 0; k < 30000 && w.rig.sphere.liquidShare() > 0.9; ++k)
        w.step(Tgas, 4e4);
    ASSERT_EQ(w.rig.sphere.EtatPhase, 4);
}

class PhaseEvents : public testing::TestWithParam<EventCase> {};

// Each phase change keeps the particle's heat at its own steps, and leaves no node below 0 K nor
// any node of a particle all liquid below its melting point by more than a kelvin.
TEST_P(PhaseEvents, EachKeepsTheHeatOfItsSteps) {
    const EventCase& c = GetParam();
    SphereRig rig(c.diameter, c.timeStep);
    if (c.material) rig.materiau = c.material();
    rig.init();
    EventWatch w{rig};
    c.drive(w);
    for (Event e : c.expected)
        EXPECT_TRUE(std::any_of(w.seen.begin(), w.seen.end(), [e](const Seen& s) { return s.event == e; }))
            << eventName(e);
    for (const Seen& e : w.seen) {
        const bool newFront = e.event == Event::FirstLayer || e.event == Event::ShellForms;
        const double tolerance =
            0.25 * e.latent + (newFront ? c.frontShare : 0.02) * std::abs(e.received);
        EXPECT_NEAR(e.heldChange, e.received, tolerance)
            << eventName(e.event) << " at step " << e.step << " of " << w.steps << ", the layer's latent heat " << e.latent << " J";
    }
    EXPECT_GE(w.coldest, 0.0);
    if (w.coldestLiquid < 1e300) {
        EXPECT_GE(w.coldestLiquid, rig.materiau.Tfusion - 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    RefinedHeating, PhaseEvents,
    testing::Values(
        // 25 µm of alumina: a first layer, the core melted in one go, a shell, and the liquid closed.
        EventCase{"MoltenThroughThenCooled", 2.5e-5, 1e-7, nullptr,
                  [](EventWatch& w) {
                      heatUntil(w, 10000.0, moltenThrough);
                      for (int k = 0; k < 30000; ++k)
                          w.step(1000.0, 4e4);
                  },
                  {Event::FirstLayer, Event::CoreMelted, Event::ShellForms, Event::LiquidFreezes},
                  0.08},
        // A thin layer over a cold core freezes in one go from the core side, giving up its latent
        // heat: a hundred times the heat of its step.
        EventCase{"ALayerFrozenFromTheCoreSide", 4e-5, 1e-7, nullptr,
                  [](EventWatch& w) {
                      heatUntil(w, 10000.0, coreUnder(0.999));
                      for (int k = 0; k < 100; ++k)
                          w.step(2600.0, 1e4);
                  },
                  {Event::FirstLayer, Event::LiquidFreezes},
                  0.08},
        // A shell a tenth of the particle melts back in one go, its latent heat taken from the heat
        // above the melting point. In steps of a nanosecond, whose conduction does not make up for
        // latent heat taken from the shell's own nodes, the liquid surface stays above the melting
        // point and does not freeze again at once. Once above the boiling point it evaporates again.
        EventCase{"AShellMeltedBackEvaporatesAgain", 2.5e-5, 1e-7, nullptr,
                  [](EventWatch& w) {
                      heatUntil(w, 10000.0, moltenThrough);
                      shellOverATenth(w, 1000.0);
                      const auto shell = [&w] {
                          return w.rig.sphere.PosFront()[4] - w.rig.sphere.PosFront()[3];
                      };
                      w.rig.p.PasTemps = 1e-9;
                      for (int k = 0; k < 20000 && w.rig.sphere.EtatPhase == 4 && shell() > 2e-5; ++k)
                          w.step(10000.0, 4e4);
                      w.rig.p.PasTemps = 1e-10;
                      for (int k = 0; k < 100000 && w.rig.sphere.EtatPhase == 4; ++k)
                          w.step(10000.0, 4e4);
                      ASSERT_EQ(w.rig.sphere.EtatPhase, 2);
                      w.rig.p.PasTemps = 1e-7;
                      const double Tb = w.rig.materiau.Tebulition;
                      for (int k = 0; k < 3000 && !(w.rig.p.TempParticule > Tb + 1.0); ++k)
                          w.step(10000.0, 4e4);
                      ASSERT_GT(w.rig.p.TempParticule, Tb + 1.0);
                      EXPECT_LT(w.rig.sphere.DmDt(), 0.0);
                  },
                  {Event::ShellMeltsBack},
                  0.08},
        // The same shell reheated in a gas just above the melting point melts back in one go while
        // the liquid under it holds next to no heat above the melting point: the liquid pays the
        // rest of the shell's latent heat by settling a hundredth of a kelvin below the melting
        // point, and the gas warms it again.
        EventCase{"AShellMeltedBackOverLiquidAtTheMeltingPoint", 2.5e-5, 1e-7, nullptr,
                  [](EventWatch& w) {
                      heatUntil(w, 10000.0, moltenThrough);
                      shellOverATenth(w, 1000.0);
                      const double Tgas = w.rig.materiau.Tfusion + 100.0;
                      for (int k = 0; k < 10000 && w.rig.sphere.EtatPhase == 4; ++k)
                          w.step(Tgas, 4e4);
                      for (int k = 0; k < 20; ++k)
                          w.step(Tgas, 4e4);
                  },
                  {Event::ShellMeltsBack},
                  0.08},
        // Liquid quenched far below its melting point: the shell is as thick as the heat below the
        // melting point can freeze, and starts at the melting point. The step that places it is
        // too short for conduction to change it.
        EventCase{"AQuenchedLiquidGrowsTheShellItsColdFreezes", 2.5e-5, 1e-7, nullptr,
                  [](EventWatch& w) {
                      heatUntil(w, 10000.0, moltenThrough);
                      w.settle = 1e-13;
                      for (int k = 0; k < 100 && w.rig.sphere.EtatPhase == 2; ++k)
                          w.step(300.0, 1e6);
                      ASSERT_EQ(w.rig.sphere.EtatPhase, 4);
                      const double Tm = w.rig.materiau.Tfusion;
                      for (int i = heating::kLiquidNode; i <= heating::kShellNode; ++i)
                          EXPECT_NEAR(Tm * w.rig.sphere.ThetaNouveau()[i], Tm, 1.0) << "node " << i;
                      w.settle = 0.0;
                      w.rig.p.PasTemps = 1e-6;
                      for (int k = 0; k < 3; ++k)
                          w.step(300.0, 1e6);
                  },
                  {Event::ShellForms},
                  0.08},
        // 27 µm of silicon, which conducts well, melts its core in one go: its latent heat, more
        // than its liquid's heat from 0 K to the melting point, comes from the liquid around it.
        // Its last core is heated in steps of 0.1 ns, whose conduction does not smooth over latent
        // heat taken from the core's own nodes. Its first layer's front lags by a larger share of
        // a step.
        EventCase{"ASiliconCoreMeltsInOneGo", 2.68e-5, 1e-8, silicon,
                  [](EventWatch& w) {
                      heatUntil(w, 10000.0, coreUnder(0.05), 0);
                      w.rig.p.PasTemps = 1e-10;
                      heatUntil(w, 10000.0, moltenThrough);
                      w.rig.p.PasTemps = 1e-8;
                      for (int k = 0; k < 200; ++k)
                          w.step(10000.0, 4e4);
                  },
                  {Event::FirstLayer, Event::CoreMelted},
                  0.3},
        // 5 µm of titanium, solid again once its liquid has closed, reheated melts again from a
        // node pair, as at first.
        EventCase{"ATitaniumParticleSolidAgainMeltsAgain", 5e-6, 1e-7, titanium,
                  [](EventWatch& w) {
                      heatUntil(w, 6000.0, moltenThrough);
                      for (int k = 0; k < 30000 && w.rig.sphere.EtatPhase != 0; ++k)
                          w.step(1000.0, 4e4);
                      ASSERT_EQ(w.rig.sphere.liquidShare(), 0.0);
                      for (int k = 0; k < 3000 && w.rig.sphere.liquidShare() < 0.5; ++k)
                          w.step(6000.0, 4e4);
                      EXPECT_GE(w.rig.sphere.liquidShare(), 0.5);
                      EXPECT_TRUE(w.rig.sphere.everMolten && w.rig.sphere.everSolidified);
                  },
                  {Event::FirstLayer, Event::CoreMelted, Event::ShellForms, Event::LiquidFreezes},
                  0.6},
        // 5 µm of alumina conducting a hundred times better, solid again once its liquid has
        // closed, is nearly uniform: reheated, all of it passes the melting point within one
        // sub-step, with no node pair to place the front. The layer its heat above the melting
        // point can melt forms at once, and the flight keeps its sub-step.
        EventCase{"ANearlyUniformParticleSolidAgainMeltsWithNoNodePair", 5e-6, 1e-7,
                  wellConductingAlumina,
                  [](EventWatch& w) {
                      heatUntil(w, 10000.0, moltenThrough);
                      for (int k = 0; k < 30000 && w.rig.sphere.EtatPhase != 0; ++k)
                          w.step(2000.0, 4e4);
                      ASSERT_EQ(w.rig.sphere.liquidShare(), 0.0);
                      for (int k = 0; k < 3000 && w.rig.sphere.liquidShare() < 0.5; ++k)
                          w.step(6000.0, 4e4);
                      EXPECT_GE(w.rig.sphere.liquidShare(), 0.5);
                      EXPECT_EQ(w.rig.sphere.PasTempsInterne(), 1e-7);
                  },
                  {Event::FirstLayer, Event::CoreMelted, Event::LiquidFreezes},
                  0.6}),
    [](const testing::TestParamInfo<EventCase>& i) { return std::string(i.param.name); });
