#pragma once
// One particle's refined heating driven step by step in a gas of given temperature and heat-
// transfer coefficient, with a material of its own.

#include "heating/SphereChaleur.h"

#include <cmath>

namespace sphererig {

// The default alumina with its molar mass, at 300 K.
inline MateriauCourantRecord alumina() {
    MateriauCourantRecord m;
    m.CpS = 1363.0;
    m.Rho = 3900.0;
    m.LambdaS = 5.0;
    m.Tfusion = 2327.0;
    m.Lfusion = 1070000.0;
    m.CpL = 1312.77;
    m.LambdaL = 2.2589;
    m.Tebulition = 3253.15;
    m.Lebulition = 24700000.0;
    m.Tinitiale = 300.0;
    m.masseMolaire = 101.0;
    return m;
}

// Heat held by the refined particle above its initial temperature, J: sensible heat of every interval
// at its mean temperature, with the latent heat of melting in the liquid ones.
inline double heatHeldBy(const heating::SphereChaleur& s, const MateriauCourantRecord& m) {
    const double R0 = s.RayonInitial;
    double H = 0.0;
    for (int i = 0; i < s.NoeudSurface(); ++i) {
        const double a = s.RayonNoeud()[i], b = s.RayonNoeud()[i + 1];
        const double T = m.Tfusion * (s.ThetaNouveau()[i] + s.ThetaNouveau()[i + 1]) / 2.0;
        const double volume = 4.0 / 3.0 * M_PI * R0 * R0 * R0 * (b * b * b - a * a * a);
        const double e = s.liquid(i) ? m.CpS * (m.Tfusion - m.Tinitiale) + m.Lfusion + m.CpL * (T - m.Tfusion)
                                     : m.CpS * (T - m.Tinitiale);
        H += m.Rho * volume * e;
    }
    return H;
}

struct SphereRig {
    MateriauCourantRecord materiau = alumina();
    particles::OptionsTirRecord options; // a single particle
    double distance = 0.1;               // m
    heating::SphereChaleur sphere;
    particles::EtatParticuleRecord p;

    explicit SphereRig(double diameter = 2.5e-5, double timeStep = 1e-7) {
        sphere.Inputs.Materiau = &materiau;
        sphere.Inputs.Options = &options;
        sphere.Inputs.DistanceTir = &distance;
        p.DiametreParticule = diameter;
        p.PasTemps = timeStep;
    }

    // Starts the flight: the particle as the flight sets it, then InitChaleur.
    void init() {
        p.RayonParticule = p.DiametreParticule / 2.0;
        p.TempParticule = materiau.Tinitiale;
        sphere.InitChaleur(p);
    }

    // One trajectory step in a gas at Tgas (K) that gives the heat-transfer coefficient h
    // (W/(m2 K)) on the current radius.
    void step(double Tgas, double h) {
        double tg = Tgas, lambda = 1.0, lambdaInt = 1.0, prandtl = 0.7, reynolds = 1.0;
        // A gas of conductivity 1 W/(m K) at every temperature, the surface's too: the film's
        // conductivity is 1, and the Nusselt number gives the heat-transfer coefficient.
        p.EtatGazParticule.lamdaGvoisin = lambda;
        p.EtatGazParticule.Lamdagintvoisin = lambdaInt;
        double nusselt = h * 2.0 * p.RayonParticule / lambdaInt;
        sphere.PasChaleur(p, tg, lambda, lambdaInt, prandtl, reynolds, nusselt);
    }

    // One step as `step`, booking the heat the surface took in at the step's new surface temperature
    // and radius (convection, radiation with the surroundings at the initial temperature), and the
    // heat the vapour carried off: it leaves as liquid at the surface temperature, then boils.
    void bookedStep(double Tgas, double h) {
        const double R = p.RayonParticule, dt = p.PasTemps;
        step(Tgas, h);
        const MateriauCourantRecord& m = materiau;
        const double Ts = p.TempParticule;
        received += (h * (Tgas - Ts) -
                     sphere.Inputs.SigmaRayonnement * (std::pow(Ts, 4) - std::pow(m.Tinitiale, 4))) *
                    4.0 * M_PI * R * R * dt;
        carriedOff +=
            -sphere.DmDt() * dt *
            (m.CpS * (m.Tfusion - m.Tinitiale) + m.Lfusion + m.CpL * (Ts - m.Tfusion) + m.Lebulition);
    }
    double received = 0.0, carriedOff = 0.0; // J, by bookedStep

    // Heat held by the particle above its initial temperature, J.
    double heatHeld() const { return heatHeldBy(sphere, materiau); }

    // The diffusion time of the particle, s.
    double t0() const {
        const double R = p.DiametreParticule / 2.0;
        return R * R * materiau.Rho * materiau.CpS / materiau.LambdaS;
    }
};

} // namespace sphererig
