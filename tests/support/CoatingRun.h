#pragma once
// A coating file written by the run's own writer from rows of chosen values, for the coating
// analysis' tests and benchmark. A row gives columns 1 to 21 in the file's units (m, s, kg, K);
// the writer derives columns 22 to 24 from the Sommerfeld number (column 15) and the mass (column
// 6), and column 25 from the velocities (columns 9, 10 and 18).

#include "coating/CoatingFile.h"
#include "powder/DescriptionPoudre.h"
#include "records/MateriauCourant.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

using CoatingRow = std::array<double, coating::kCoatingColumns + 1>; // element 0 unused

// The particle whose row holds `row`'s columns 1 to 21.
inline coating::FlownParticle flownParticleOf(const CoatingRow& row, double axialPosition) {
    coating::FlownParticle p;
    p.DiametreParticule = row[1];
    p.VitesseInjection = row[2];
    p.AlphaInjection = row[3];
    p.BetaInjection = row[4];
    p.MasseParticule = row[6];
    for (std::size_t k = 1; k <= 17; ++k)
        p.PasTrajectoire[k] = row[k + 4];
    p.PasTrajectoire[2] = axialPosition;
    p.VitesseX = row[9];
    p.VitesseY = row[10];
    p.VitesseZ = row[18];
    return p;
}

// The header of a powder of 500 particles as the powder tool writes it, of the default alumina (the
// coating analysis refuses a header no powder file could hold).
inline EnteteMateriauxRecord powderHeader() {
    EnteteMateriauxRecord e;
    e.Rho = 3900.0;
    e.CpS = 1363.0;
    e.Tinitiale = 300.0;
    e.Tfusion = 2327.0;
    e.Lfusion = 1070000.0;
    e.Lebulition = 24700000.0;
    e.LambdaS = 5.0;
    e.NbParticules = 500;
    e.MassePoudre = 1e-6;
    e.DiamInjecteur = 1.5;
    e.DebitGaz = 5;
    e.TamisMin = 10;
    e.TamisMax = 90;
    return e;
}

struct CoatingRun {
    EnteteMateriauxRecord header = powderHeader(); // NbImpacts and the injector fields are set at the close
    particles::GeometrieInjectionRecord injection; // BetaPoudre, AlphaPoudre, XInjecteur, YInjecteur
    particles::ControleTirRecord control;          // ArretTraitement, NbTraitees (0: every booked particle)
    std::vector<CoatingRow> rows;                  // recorded, in this order
    std::vector<double> outOfJetMasses;            // particles that end short of the substrate, kg
};

// Writes `run` to `path` (the data root must be a temporary one: the writer notes the file as the
// last coating) and returns the record the run filled.
inline coating::ReleveDepotRecord writeCoatingRun(const std::string& path, CoatingRun& run) {
    constexpr double kDistanceTir = 0.1;
    coating::ReleveDepotRecord releve;
    releve.startRun(static_cast<int>(run.rows.size() + run.outOfJetMasses.size()));
    std::optional<coating::CoatingFile> file = coating::OuvrirFichierResultatDepot(path, run.header, releve);
    if (!file) throw std::runtime_error("the coating file could not be created");
    for (const CoatingRow& row : run.rows)
        if (file->bookParticle(flownParticleOf(row, kDistanceTir), kDistanceTir) !=
            coating::Booking::Recorded)
            throw std::runtime_error("a row was not recorded");
    for (double mass : run.outOfJetMasses) {
        CoatingRow row{};
        row[6] = mass;
        if (file->bookParticle(flownParticleOf(row, kDistanceTir / 2), kDistanceTir) !=
            coating::Booking::OutOfJet)
            throw std::runtime_error("a particle out of the jet was recorded");
    }
    if (run.control.NbTraitees == 0)
        run.control.NbTraitees = static_cast<double>(run.rows.size() + run.outOfJetMasses.size());
    if (!file->close(run.header, run.control, run.injection))
        throw std::runtime_error("the coating file could not be closed");
    return releve;
}

// The program's records that a coating re-read writes, as a test found them; `restore` gives them
// back (tests restore at their end, so that the next one starts from the program's defaults).
struct SavedCoatingRecords {
    EnteteMateriauxRecord header = Entete;
    MateriauCourantRecord material = MateriauCourant;
    powder::DescriptionPoudreRecord description = powder::DescriptionPoudre;
    particles::PlacementInjecteurRecord placement = particles::PlacementInjecteur;
    particles::GeometrieInjectionRecord injection = particles::GeometrieInjection;
    particles::ControleTirRecord control = particles::ControleTir;
    void restore() const {
        Entete = header;
        MateriauCourant = material;
        powder::DescriptionPoudre = description;
        particles::PlacementInjecteur = placement;
        particles::GeometrieInjection = injection;
        particles::ControleTir = control;
    }
};

} // namespace testsupport
