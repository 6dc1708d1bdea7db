#pragma once
// A particle step on a uniform cube with records of its own, and the flight loop around it as the
// step's caller runs it.

#include "particles/ParticleStep.h"
#include "particles/RefinedHeating.h"
#include "particles/RunHost.h"
#include "support/FlightRuns.h"
#include "support/UniformCube.h"

#include <functional>
#include <vector>

namespace steprig {

// A material like alumina, SI units.
inline MateriauCourantRecord alumina() {
    MateriauCourantRecord m;
    m.Rho = 3900.0;
    m.CpS = 1300.0;
    m.Tinitiale = 300.0;
    m.Tfusion = 2327.0;
    m.Lfusion = 1.07e6;
    m.LambdaS = 5.0;
    m.Tebulition = 3800.0;
    m.Lebulition = 4.7e6;
    return m;
}

struct StepRig {
    uniformcube::UniformCube cube;
    MateriauCourantRecord material = alumina();
    particles::OptionsTirRecord options;
    particles::ControleTirRecord control;  // fast run
    double distance = 1.0e3;               // m, beyond the cube
    double xend = 0.0;                     // m
    std::function<void(particles::EtatParticuleRecord&)> fullSearch;

    explicit StepRig(const uniformcube::Settings& settings = {}) : cube(settings) {
        options.OptionCd = true;
        options.OptionNusselt = true;
    }

    particles::StepInputs inputs() const {
        return particles::StepInputs{.context = testsupport::flightContext(cube, material, distance, xend),
                                     .Options = options,
                                     .Controle = control,
                                     .LocalisePartDansGrille = fullSearch};
    }

    // A particle at the start of its flight at (x, y), moving with velocity (u, v, w), in its cell.
    particles::EtatParticuleRecord particle(double diameter, double x, double y, double u, double v = 0.0,
                                            double w = 0.0) const {
        particles::EtatParticuleRecord p;
        p.DiametreParticule = diameter;
        p.RayonParticule = diameter / 2.0;
        p.PosX = x;
        p.PosY = y;
        p.VitesseX = u;
        p.VitesseY = v;
        p.VitesseZ = w;
        p.TempParticule = material.Tinitiale;
        p.IndiceJ = static_cast<std::int16_t>(cube.stationOf(x));
        p.IndiceK = static_cast<std::int16_t>(cube.pointOf(std::abs(y)));
        return p;
    }

    // One step and its booking by the caller; the particle's record is read before the booking.
    void step(particles::EtatParticuleRecord& p) const {
        particles::PasParticule(p, inputs());
        ++p.NbPas;
        p.TempsVol += p.PasTemps;
    }

    // Steps until the flight ends, `until` answers true after a step, or maxSteps.
    void fly(particles::EtatParticuleRecord& p, int maxSteps,
             const std::function<bool(const particles::EtatParticuleRecord&)>& until = {}) const {
        for (int s = 0; s < maxSteps && !p.ArretParticule; ++s) {
            step(p);
            if (until && until(p)) return;
        }
    }
};

// Installs a seam for the life of the guard.
template <class Seam, Seam* (*install)(Seam*)> struct Installed {
    Seam* previous;
    explicit Installed(Seam* s) : previous(install(s)) {}
    ~Installed() { install(previous); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
};
using RefinedHeatingInstalled = Installed<particles::RefinedHeating, particles::installRefinedHeating>;
using RunHostInstalled = Installed<particles::RunHost, particles::installRunHost>;

// A refined heating that keeps the particle's mass and counts its calls.
struct FakeRefinedHeating : particles::RefinedHeating {
    double mass = 0.0;  // kg
    double dmdt = 0.0;  // kg/s, set by every PasChaleur
    int steps = 0;
    int ends = 0;
    void PasChaleur(particles::EtatParticuleRecord&, double&, double&, double&, double&, double&,
                    double&) override {
        ++steps;
    }
    void FinChaleur(particles::EtatParticuleRecord&, double&) override { ++ends; }
    double DmDt() const override { return dmdt; }
    double MasseCourante() const override { return mass; }
};

// The segments a normal run draws.
struct RecordingHost : particles::RunHost {
    struct Segment {
        std::int32_t couleur;
        float x, y;
    };
    std::vector<Segment> segments;
    void traceSegment(std::int32_t couleur, float x, float y) override {
        segments.push_back({couleur, x, y});
    }
};

} // namespace steprig
