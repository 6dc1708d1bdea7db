#pragma once
// What the next particle run uses and how a run is steered, shared by the windows that start,
// steer, stop, replay and analyse particle runs. One instance of each record for the program.

#include <cstdint>
#include <string>

namespace particles {

// How a run is steered.
struct ControleTirRecord {
    // 1 single particle, 2 a powder file chosen by the user, 3 the generator's current powder,
    // 4 the last powder file.
    std::int16_t SourceParticules = 1;
    std::string FichierDepot;        // coating file of the current or last powder run
    double ArretTraitement = 0.0;    // exactly 1.0 stops the powder run after the current particle
    double NbTraitees = 0.0;         // particles treated in the current or last powder run
    bool TirNormal = false;          // normal run (drawn and recorded) rather than fast
    bool ChangerModeTir = false;     // toggle TirNormal after the current particle
    bool ArretSurCas = false;        // stop on the particle being inspected and fly it alone
    bool RejeuEnCours = false;       // a trajectory replay is running
    bool RejeuPasAPas = false;       // the replay advances one step per click
    double DelaiRejeu = 0.0;         // replay speed: 60 × DelaiRejeu s of wait per s of flight
    bool PauseRejeu = false;         // the replay is held
    bool RejeuArriere = false;       // the replay runs towards step 1
    bool ArretRejeu = false;         // the replay is asked to end
    bool PasRejeuFait = false;       // step by step: the step asked for has been shown
    std::int16_t CodeFonction1 = 4; // recorded-step quantity (1..21) of time plot 1: temperature
    std::int16_t CodeFonction2 = 2; // of time plot 2: axial position
    std::int16_t TrajectoireValide = 0; // 1 while the stored trajectory matches the jet and injector
    bool MarqueGenerateur = false;      // the powder generator waits for the injector to be placed
};

// What the next run will use.
struct OptionsTirRecord {
    bool PasAPasPoudre = false;         // the time-plot window is shown after each particle
    std::int16_t NumFichierDepot = 0;   // file number of the open coating file
    bool TirPoudre = false;             // the next run flies a powder file, not the single particle
    std::string FichierPoudre;          // powder file of the next powder run
    bool OptionCd = false;              // classical drag coefficient
    bool OptionNusselt = false;         // integrated-conductivity Nusselt law
    bool OptionBassets = false;         // vaporisation before boiling
    bool OptionThermophoresis = false;  // thermophoresis force
    bool OptionNoncontinuity = false;   // rarefaction correction; no computation reads it
    bool TableAnglesParticule = false;  // the dispersion file's per-particle angles are used
    bool ChauffageRaffine = false;      // conduction inside the particle is computed too
};

extern ControleTirRecord ControleTir;
extern OptionsTirRecord OptionsTir;

// The batch window's state that other windows read.
struct BatchVarsRecord {
    bool ModeBatch = false; // batch runs: no results window, no coating dialog, no message
    std::int16_t NbPistolets = 0; // gun configuration files in the batch window's list
    std::int16_t NbPoudres = 0;   // powder files in the batch window's list
    std::string FichierBatch{};   // path of the current batch file
    bool BatchEnregistre = false; // the lists were written to or read from a batch file since the load
};

extern BatchVarsRecord BatchVars;

} // namespace particles
