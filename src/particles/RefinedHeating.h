#pragma once
// What the particle step asks of the refined heating (the conduction inside the particle), which
// is built above the particle runs. The default does nothing; the refined heating installs its own.

#include "records/ParticleState.h"

namespace particles {

class RefinedHeating {
  public:
    virtual ~RefinedHeating() = default;
    // Prepares the conduction inside the particle for the flight that starts.
    virtual void InitChaleur(EtatParticuleRecord& p) { (void)p; }
    // Advances the conduction over p.PasTemps from the gas temperature (K), conductivity and
    // integral conductivity (W/(m K)), Prandtl, Reynolds and Nusselt numbers of the step, and the
    // gas's composition in p.EtatGazParticule; sets p.TempParticule (surface temperature),
    // p.RayonParticule, p.DiametreParticule and its own MasseCourante, DmDt and liquid share.
    virtual void PasChaleur(EtatParticuleRecord& p, double& Tgas, double& LambdaG, double& LamdaGint,
                            double& PrandtlGaz, double& ReynoldsParticule, double& Nusselt) {
        (void)p, (void)Tgas, (void)LambdaG, (void)LamdaGint, (void)PrandtlGaz, (void)ReynoldsParticule,
            (void)Nusselt;
    }
    // Closes the refined record of the flight at the gas temperature of the last cell (K).
    virtual void FinChaleur(EtatParticuleRecord& p, double& Tgas) { (void)p, (void)Tgas; }
    // Evaporated-mass rate of the last refined step, kg/s.
    virtual double DmDt() const { return 0.0; }
    // Current particle mass, kg.
    virtual double MasseCourante() const { return 0.0; }
    // The liquid's share of the particle's mass after the last refined step, 0 to 1.
    virtual double liquidShare() const { return 0.0; }
    // The heat the particle holds above its initial temperature after the last refined step (its
    // liquid's latent heat of melting included), J.
    virtual double heatHeld() const { return 0.0; }
};

// The installed one; one that does nothing until one is installed.
RefinedHeating& refinedHeating();
// Installs `h` (not owned) and returns the previous one; nullptr restores the one that does nothing.
RefinedHeating* installRefinedHeating(RefinedHeating* h);

} // namespace particles
