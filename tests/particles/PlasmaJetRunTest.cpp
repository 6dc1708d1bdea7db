// The powder tool's default powder (Gaussian alumina) run fast through the default plasma gun's jet
// from the default injector, as a batch runs it: a coating file of finite values with no particle
// above boiling, every particle of the 500 accounted for, and the same file again from the same seed.

#include "StepRig.h"

#include "particles/RunDriver.h"
#include "powder/Generation.h"
#include "powder/PowderFiles.h"
#include "shell/Files.h"
#include "support/FlightRuns.h"
#include "support/JetRig.h"
#include "support/PowderRunFile.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "ui/AtomicFile.h"
#include "ui/BinaryFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kParticles = 500;

std::string contentOf(const std::string& path) {
    std::string s;
    return ui::readWholeFile(path, s) ? s : std::string("(missing)");
}

// The default plasma gun's jet, computed once for the file's tests.
class PlasmaJetRun : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        testsupport::ScriptedServices services;
        jet_ = new jetrig::JetRig;
        jet_->torchSettings.TorchePlasma = jet::kTrue;
        jetrig::applyPlasmaNozzle(*jet_, 7.0);
        jetrig::acceptWindow(*jet_, jetrig::defaultPlasmaWindow());
        jet_->v.CalculJet();
    }
    static void TearDownTestSuite() {
        delete jet_;
        jet_ = nullptr;
    }
    static jetrig::JetRig* jet_;
};

jetrig::JetRig* PlasmaJetRun::jet_ = nullptr;

// The records a fast powder run reads and writes, as a batch holds them, fresh for each run of the
// powder file `powderPath` through `jet`, its files in `folder`.
struct FastRun : testsupport::RunRecords {
    explicit FastRun(const MateriauCourantRecord& m) {
        material = m;
        batch.ModeBatch = true;
    }

    particles::RunOutcome run(const jetrig::JetRig& jet, const powder::DescriptionPoudreRecord& description,
                              const std::string& powderPath, const std::string& folder,
                              const std::string& coating, int threads = 0) {
        options.TirPoudre = true;
        options.FichierPoudre = powderPath;
        control.FichierDepot = coating;
        powderDescription = description;
        return particles::TIRE(inputs(testsupport::flightContext(jet, material), folder, threads));
    }
};

TEST_F(PlasmaJetRun, TheDefaultPowderGivesAWholeCoatingFileAndTheSameOneFromTheSameSeed) {
    testsupport::ScriptedServices services;
    testsupport::TempDataRoot root;
    jetrig::JetRig& jet = *jet_;

    const MateriauCourantRecord alumina = steprig::alumina();
    powder::DescriptionPoudreRecord powderDescription;
    powder::GenereTout(powderDescription, alumina.Rho);
    ASSERT_EQ(powderDescription.NbParticules, 500.0);

    // The powder file: the header with the material and the default injector (4 mm past the
    // nozzle, 8 mm below the axis, across the jet, a cone of 20 degrees), the particles, the block.
    MateriauCourantRecord named = alumina;
    named.NomMateriau = fixedMaterialName("Alumina");
    const std::string powderPath = root.path() + "/alumina.P05";
    ASSERT_TRUE(
        ui::saveFileAtomically(powderPath, testsupport::powderRunFile(named, powderDescription, kParticles,
                                                                      jet.nozzle.XENDExterne + 0.004)));

    // The user picked the powder's material, which the materials table does not hold.
    FastRun records(named);
    const particles::ControleTirRecord& control = records.control;
    const coating::ReleveDepotRecord& tally = records.tally;
    const auto run = [&](const std::string& coating) {
        return records.run(jet, powderDescription, powderPath, root.path(), coating);
    };

    const particles::RunOutcome r = run(root.path() + "/first.C05");
    EXPECT_TRUE(r.readingError.empty() && r.error.empty()) << r.readingError << r.error;
    EXPECT_EQ(control.NbTraitees, kParticles);
    EXPECT_EQ(tally.NbDansJet + tally.NbHorsJet + r.failed + r.unlocated, kParticles);
    EXPECT_GT(tally.NbDansJet, 0);
    EXPECT_EQ(r.stepCapped, 0) << "every particle ends before the safety bound of its steps";
    for (int row = 1; row <= tally.NbDansJet; ++row) {
        for (int column = 1; column <= coating::kCoatingColumns; ++column)
            ASSERT_TRUE(std::isfinite(tally.DonneesDepot(row, column)))
                << "row " << row << " column " << column;
        EXPECT_LE(tally.DonneesDepot(row, 8), alumina.Tebulition) << "temperature of row " << row;
    }
    const std::string first = contentOf(root.path() + "/first.C05");
    EXPECT_EQ(first.size(), 1272u + 250u * static_cast<std::size_t>(tally.NbDansJet));
    RecordProperty("recorded", tally.NbDansJet);
    RecordProperty("outOfJet", tally.NbHorsJet);
    RecordProperty("failed", r.failed);
    RecordProperty("unlocated", r.unlocated);
    RecordProperty("stepCapped", r.stepCapped);

    run(root.path() + "/second.C05");
    EXPECT_EQ(contentOf(root.path() + "/second.C05"), first);
}

// A fast run flies its particles on every core; the coating file, the last coating's name and
// every count are those of a run on one thread, particle for particle. The powder's first 200
// particles, whose sizes and angles already spread the flights' lengths widely.
TEST_F(PlasmaJetRun, TheDefaultPowderGivesTheSameFilesAndCountsOnOneTwoAndEightThreads) {
    constexpr int kFirstParticles = 200;
    testsupport::ScriptedServices services;
    testsupport::TempDataRoot root;
    jetrig::JetRig& jet = *jet_;
    const MateriauCourantRecord alumina = steprig::alumina();
    powder::DescriptionPoudreRecord powderDescription;
    powder::GenereTout(powderDescription, alumina.Rho);
    MateriauCourantRecord named = alumina;
    named.NomMateriau = fixedMaterialName("Alumina");
    const std::string powderPath = root.path() + "/alumina.P05";
    ASSERT_TRUE(ui::saveFileAtomically(powderPath,
                                       testsupport::powderRunFile(named, powderDescription, kFirstParticles,
                                                                  jet.nozzle.XENDExterne + 0.004)));

    struct Left {
        std::string coating, lastCoating;
        double treated;
        int inJet, outOfJet, failed, unlocated, stepCapped;
        bool operator==(const Left&) const = default;
    };
    std::vector<Left> left;
    for (const int threads : {1, 2, 8}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        // The user picked the powder's material, which the materials table does not hold.
    FastRun records(named);
    const particles::RunOutcome r =
        records.run(jet, powderDescription, powderPath, root.path(), root.path() + "/run.C05", threads);
    const particles::ControleTirRecord& control = records.control;
    const coating::ReleveDepotRecord& tally = records.tally;
    EXPECT_TRUE(r.readingError.empty() && r.error.empty()) << r.readingError << r.error;
    left.push_back({contentOf(control.FichierDepot), contentOf(FichierTemp("ou-est_il")), control.NbTraitees,
                    tally.NbDansJet, tally.NbHorsJet, r.failed, r.unlocated, r.stepCapped});
    }
    EXPECT_EQ(left[0].treated, kFirstParticles);
    EXPECT_GT(left[0].inJet, 0);
    EXPECT_EQ(left[0].coating.size(), 1272u + 250u * static_cast<std::size_t>(left[0].inJet));
    EXPECT_TRUE(left[1] == left[0]) << "2 threads";
    EXPECT_TRUE(left[2] == left[0]) << "8 threads";
}

} // namespace
