#pragma once
// The powder tool's default powder (500 Gaussian alumina particles) as a powder run flies it
// through the torch window's default plasma jet, in a temporary data folder.

#include "DefaultPlasmaJet.h"
#include "Digest.h"
#include "FlightRuns.h"
#include "PowderRunFile.h"
#include "PrivateFolder.h"
#include "QuietServices.h"
#include "coating/CoatingExport.h"
#include "coating/ReleveDepot.h"
#include "coating/RelireDepot.h"
#include "heating/SphereChaleur.h"
#include "particles/Batch.h"
#include "particles/RunDriver.h"
#include "particles/RunHost.h"
#include "powder/Generation.h"
#include "records/DisplayState.h"
#include "records/MateriauCourant.h"
#include "records/RunControl.h"
#include "shell/EnteteMateriaux.h"
#include "ui/AtomicFile.h"
#include "ui/Services.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

// The coating file the results window's dialog chooses.
struct ChosenCoating : QuietServices {
    std::string path;
    std::optional<std::string> chooseFile(const ui::FileDialogRequest&) override { return path; }
};

// Counts the steps of a run's flights: the run shows its progress once each particle has flown.
struct StepCountingHost : particles::RunHost {
    const particles::EtatParticuleRecord* particle = nullptr;
    std::int64_t steps = 0;
    void progressValue(int) override { steps += particle->NbPas; }
};

struct PowderRun {
    particles::RunOutcome outcome;
    std::int64_t steps = 0; // of the last run's flights
    coating::ReleveDepotRecord releve;
    int messages = 0;
    std::vector<std::pair<std::string, std::uint64_t>> files; // what the run left in its folder
    bool exportCoating = false; // asked: the coating view's export of every column of the run's file
    std::string coatingExport;  // that export, or why the file could not be read
};

// Runs the default powder `times` times (the last run's outcome is kept). With `refined`, the
// installed refined heating whose inputs those are follows the particles, with the alumina's molar
// mass as the material window sets it. A fast run flies on `threads` threads (0: one per core).
// Through the default plasma jet unless `through` is given.
// `shape`, when given, changes the powder asked before it is generated (count, sizes).
template <class Repeat>
void runDefaultPowder(bool normal, heating::HeatingInputs* refined, PowderRun& run, Repeat&& times,
                      int threads = 0, const jetrig::JetRig* through = nullptr,
                      void (*shape)(powder::DescriptionPoudreRecord&) = nullptr) {
    const jetrig::JetRig& jet = through ? *through : plasmaJet();
    const std::filesystem::path folder = privateFolder("powder-run");
    setenv("TORVANE_DATA_ROOT", folder.string().c_str(), 1);
    InitMateriauDefaut();
    testsupport::RunRecords records;
    MateriauCourantRecord& materiau = records.material;
    materiau = MateriauCourant;
    materiau.Tinitiale = 300.0;
    powder::DescriptionPoudreRecord& poudre = records.powderDescription;
    if (shape) shape(poudre);
    powder::GenereTout(poudre, materiau.Rho);

    const std::string powderPath = (folder / "default.P05").string();
    ui::saveFileAtomically(powderPath, testsupport::powderRunFile(
                                           materiau, poudre, static_cast<int>(poudre.NbParticules),
                                           std::max(jet.nozzle.XENDInterne, jet.nozzle.XENDExterne) + 0.004));

    records.options.TirPoudre = true;
    records.options.FichierPoudre = powderPath;
    if (refined) {
        records.options.ChauffageRaffine = true;
        materiau.masseMolaire = 101.0;
        refined->Materiau = &materiau;
        refined->Options = &records.options;
    }
    records.batch.ModeBatch = !normal;
    ChosenCoating services;
    services.path = (folder / "run.C05").string();
    records.control.FichierDepot = services.path;
    ui::Services* const previous = ui::installServices(&services);
    const particles::RunInputs inputs =
        records.inputs(testsupport::flightContext(jet, materiau), folder.string(), threads);
    StepCountingHost counting;
    counting.particle = &records.particle;
    particles::RunHost* const previousHost = particles::installRunHost(&counting);
    times([&] {
        counting.steps = 0;
        run.outcome = particles::TIRE(inputs);
    });
    particles::installRunHost(previousHost);
    run.steps = counting.steps;
    run.releve = records.tally;
    ui::installServices(previous);
    if (refined) *refined = heating::HeatingInputs{}; // back from this run's locals to the program's records
    run.files = digest::ofFolder(folder);
    if (run.exportCoating) {
        coating::RelireDepotRecord etat;
        coating::ReleveDepotRecord reread;
        etat.FichierDepotLu = services.path;
        const auto read = coating::LireFichierDepot(etat, reread);
        run.coatingExport = read.outcome == coating::ReadOutcome::Read
                                ? coating::exportText(false, etat, reread)
                                : "not read: " + read.message;
    }
    std::filesystem::remove_all(folder);
    run.messages = services.messages;
}
