#include "powder/ToolState.h"

#include "powder/Generation.h"
#include "powder/PowderFiles.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "shell/Files.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "ui/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using powder::DescriptionPoudreRecord;

// The tool starts from its saved powder when Generator.$05 reads whole, and from the default
// powder (seed 1, the volume law, " DEFAULTS") when it is missing or damaged; a damaged one is told.
// The deviation asked for earlier in the session, which no file keeps, comes back with the saved
// powder. A saved Gaussian powder whose traded-powder block no traded powder could be made of is read all
// the same, the tool keeping its own traded table, and the next Accept writes the block back.
TEST(ToolState, StartsFromTheSavedPowderOrTheDefaultOne) {
    const MateriauCourantRecord savedMaterial = MateriauCourant;
    const auto savedPlacement = particles::PlacementInjecteur;
    enum class File { Missing, Saved, Damaged, UnusedBlockUnusable };
    for (File file : {File::Missing, File::Saved, File::Damaged, File::UnusedBlockUnusable}) {
        SCOPED_TRACE(static_cast<int>(file));
        testsupport::TempDataRoot root;
        DescriptionPoudreRecord saved;
        if (file != File::Missing) {
            powder::SetDefaults(saved);
            saved.NbParticules = 40;
            saved.Graine = 7;
            saved.TamisMin = 20;
            powder::GenereTout(saved);
            ASSERT_TRUE(powder::SauveGenerateur(saved));
        }
        if (file == File::Damaged) {
            std::filesystem::resize_file(FichierTemp("Generator"), 500);
        }
        std::vector<std::uint8_t> unusedBlock;
        if (file == File::UnusedBlockUnusable) {
            // The first percent of the built-in table, an Integer after its 2-byte tag, made -5.
            auto bytes = powder::powderContent(saved);
            const std::size_t block = 286 + 16 * 40;
            bytes[block + 84 + 2] = 0xFB;
            bytes[block + 84 + 3] = 0xFF;
            ASSERT_TRUE(ui::saveFileAtomically(FichierTemp("Generator"), bytes));
            unusedBlock = bytes;
        }

        DescriptionPoudreRecord d;
        d.Graine = 30;
        d.EcartDemande = 17; // the deviation asked for earlier in the session
        testsupport::ScriptedServices services;
        powder::StartTool(d);
        // Only a saved powder that cannot be read is told, since the next Accept replaces it.
        ASSERT_EQ(services.messages.size(), file == File::Damaged ? 1u : 0u);
        if (file == File::Damaged) {
            EXPECT_NE(services.messages[0].prompt.find(FichierTemp("Generator") + ") cannot be read: "),
                      std::string::npos)
                << services.messages[0].prompt;
            EXPECT_NE(services.messages[0].prompt.find("in place of that file"), std::string::npos);
        }
        EXPECT_EQ(MateriauCourant.Rho, 3900);
        EXPECT_EQ(MateriauCourant.Tinitiale, 300);
        EXPECT_EQ(MateriauCourant.OrigineFichmat, 2);
        EXPECT_NEAR(d.VitesseGazInjecteur, 47.157, 1e-3);
        EXPECT_EQ(d.SplineN, 12);
        if (file == File::UnusedBlockUnusable) {
            EXPECT_EQ(d.Graine, 7);
            EXPECT_EQ(d.NbParticules, 40);
            EXPECT_EQ(d.Pourcents, saved.Pourcents) << "the tool's own traded table";
            ASSERT_TRUE(powder::SauveGenerateur(d));
            std::string written;
            ASSERT_TRUE(ui::readWholeFile(FichierTemp("Generator"), written));
            EXPECT_EQ(written, std::string(unusedBlock.begin(), unusedBlock.end()));
        } else if (file == File::Saved) {
            EXPECT_EQ(d.Graine, 7);
            EXPECT_EQ(d.EcartDemande, 17) << "the deviation comes back as left";
            EXPECT_EQ(powder::powderContent(d), powder::powderContent(saved));
            EXPECT_EQ(d.Classes, saved.Classes);
            EXPECT_EQ(d.NbClasses, 140);
        } else {
            DescriptionPoudreRecord expected;
            powder::SetDefaults(expected);
            powder::GenereTout(expected);
            EXPECT_EQ(d.NomPoudreCommerciale, " DEFAULTS" + std::string(21, ' '));
            EXPECT_EQ(d.Graine, 1);
            EXPECT_EQ(d.NbParticules, 500);
            EXPECT_EQ(d.EcartDemande, 12) << "the default powder's own";
            EXPECT_EQ(d.Diametres, expected.Diametres);
            EXPECT_EQ(d.Vitesses, expected.Vitesses);
            EXPECT_EQ(d.VitMin, d.VitesseGazInjecteur);
        }
    }
    MateriauCourant = savedMaterial;
    particles::PlacementInjecteur = savedPlacement;
}

} // namespace
