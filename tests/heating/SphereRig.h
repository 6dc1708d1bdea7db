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

    // The diffusion time of the particle, s.
    double t0() const {
        const double R = p.DiametreParticule / 2.0;
        return R * R * materiau.Rho * materiau.CpS / materiau.LambdaS;
    }
};

} // namespace sphererig
