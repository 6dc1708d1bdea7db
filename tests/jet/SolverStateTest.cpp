/*
 * Tests of the solver's own state. They check that the program's solver object works on the
 * program-wide records, and that the two default routines write solver settings while leaving
 * gun-file texts and torch-window values alone. They check the fixed slot titles and constant
 * tables, and that DimensionneTableaux sizes every array from the current settings and zero-fills
 * it. The last test checks that a size read from outside is refused, with one message, before any
 * array changes.
 */
#include "support/JetRig.h"
#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <algorithm>

// The records are compared by address, not by value: the solver reads and writes the shared
// records themselves, so a change made through either name is seen through the other.
TEST(SolverState, TheProgramSolverWorksOnTheSharedRecords) {
    EXPECT_EQ(&jet::vortrun.ConfigSolveur, &jet::ConfigSolveur);
    EXPECT_EQ(&jet::vortrun.ConditionsEntree, &jet::ConditionsEntree);
    EXPECT_EQ(&jet::vortrun.DistanceTir, &jet::DistanceTir);
    EXPECT_EQ(&jet::vortrun.TablesGaz, &jet::TablesGaz);
}

TEST(SolverState, DefaultsOverwriteEarlierValuesAndLeaveTheRest) {
    // Records of its own, as constructed: the program's shared records are left alone.
    jetrig::JetRig s{jetrig::Defaults::Skip};
    auto& c = s.config;
    // Each value set here differs from its default, so each expectation below shows an overwrite
    // rather than a value that was already there.
    c.NbPoints = 57;
    c.NbVariables = 4;
    c.ModeleTurbulence = 2;
    c.TypeConfiguration = 4;
    c.PuissanceOmega = 2.5;
    c.NbStationsMax = 9;
    c.EnthalpieReaction = 1.0;
    c.TitreVariable[6] = "- J2 -";
    c.TexteReserve2 = "kept";
    s.streams.FracOxydantFlux4 = 1.0;
    s.nozzle.XENDExterne = 0.3;
    s.segments.AbscisseSegmentE[2] = 0.3;
    s.distance = 0.1;
    s.torchSettings.PuissanceElectrique = 40000.0;

    // Both default routines run, in this order, and the expectations below cover what the two
    // write together.
    s.v.DonneesDefautJet();
    s.v.InitDefautsJet();

    EXPECT_EQ(c.NbPoints, 200);
    EXPECT_EQ(c.NbVariables, 6);
    EXPECT_EQ(c.ModeleTurbulence, 5);
    // The expected title still begins with the "- J2 -" set above, so the defaults rewrite only
    // the tail of this title and keep its first characters.
    EXPECT_EQ(c.TitreVariable[6], "- J2 -         OF TURBULENCE");
    EXPECT_EQ(c.TypeConfiguration, 1);
    EXPECT_EQ(c.PuissanceOmega, 2.0);
    EXPECT_EQ(c.OptionLongueur, 4);
    EXPECT_EQ(c.NbStationsMax, 1200);
    EXPECT_EQ(c.EnthalpieReaction, 4e7);
    EXPECT_EQ(s.streams.FracOxydantFlux4, 0.232);
    EXPECT_EQ(s.nozzle.XENDExterne, 1.0);
    EXPECT_EQ(s.segments.AbscisseSegmentE[2], 1.0);
    EXPECT_EQ(s.segments.AbscisseSegmentI[2], 0.5);
    EXPECT_EQ(s.distance, 2.0);
    // Texts of gun files and the torch window's own values are not solver defaults.
    EXPECT_EQ(c.TexteReserve2, "kept");
    EXPECT_EQ(s.torchSettings.PuissanceElectrique, 40000.0);
}

TEST(SolverState, SlotTitlesAndFixedTables) {
    jetrig::JetRig s{jetrig::Defaults::Skip};
    s.v.DonneesDefautJet();
    const auto& titles = s.config.TitreVariable;
    EXPECT_EQ(titles[0], "");
    EXPECT_EQ(titles[jet::Vortrun::SlotVitesseAxiale], "AXIAL VELOCITY");
    EXPECT_EQ(titles[jet::Vortrun::SlotPhi], "PHI=OXID.CONC -F(I,JF)*STOICH");
    EXPECT_EQ(titles[jet::Vortrun::SlotPenteY], "dY/dX ");
    EXPECT_EQ(titles[jet::Vortrun::SlotYInt], "YINT  ");
    EXPECT_EQ(titles[jet::Vortrun::SlotRapportVitessesAmont], "VITESSE RADIALE/VITESSE AXIALE UPSTREAM");
    // Concatenating the two titles checks in one expectation that slots 22 and 23 both have an
    // empty title.
    EXPECT_EQ(titles[22] + titles[23], "");
    EXPECT_EQ(titles.size(), 24u); // the specific-heat slot 24 has no title here
    EXPECT_EQ(jet::Vortrun::SlotChaleurSpecifique, jet::Vortrun::NbSlots);

    const auto& v = s.v;
    EXPECT_EQ(v.ConstanteGaz, 8314.0);
    EXPECT_EQ(v.PressionReference, 111457.5);
    EXPECT_DOUBLE_EQ(v.IntensiteRadian2, 95.4929658551373);
    EXPECT_EQ(v.OptionSourceQdm, -1);
    EXPECT_EQ(v.LambdaConfiguration[6], 0.3514);
    EXPECT_EQ(v.LambdaConfiguration[8], 0.251);
    EXPECT_EQ(v.LambdaFrontiere[3], 0.14);
    EXPECT_EQ(v.LambdaFrontiere[5], 0.0);
    EXPECT_EQ(v.AbscissesImposees[1], 0.05);
    EXPECT_EQ(v.AbscissesImposees[11], 0.4);
    EXPECT_EQ(v.AbscissesImposees[12], 1.0);
    // The imposed abscissas end at 1.0 in element 12, and the elements after it stay zero up to at
    // least 69.
    EXPECT_EQ(v.AbscissesImposees[13], 0.0);
    EXPECT_EQ(v.AbscissesImposees[69], 0.0);
}

TEST(SolverState, SizingFollowsTheSettingsOfEachRunAndStartsFromZero) {
    jetrig::JetRig s{jetrig::Defaults::Skip};
    s.v.DonneesDefautJet();
    s.v.InitDefautsJet();
    s.v.DimensionneTableaux();
    auto& v = s.v;
    // Slot bounds run 0 to 24 and node bounds 0 to NbPoints, here 200 after the defaults.
    EXPECT_EQ(v.F.upper1(), 24);
    EXPECT_EQ(v.F.upper2(), 200);
    // The store starts with the stations that 2 m are expected to keep, within the station limit.
    const int foreseen = v.plannedStoreStations();
    EXPECT_LT(foreseen, 1200);
    EXPECT_EQ(v.ChampStations.upper2(), foreseen);
    EXPECT_EQ(v.ChampStations.upper3(), 200);
    EXPECT_EQ(v.MasseVolStations.upper1(), foreseen);
    EXPECT_EQ(v.TypeConditionI.size(), 7u);

    // These values sit at the far corners of the current sizes, so the zero checks after resizing
    // show that old contents are dropped, not carried over.
    v.F(jet::Vortrun::SlotTemperature, 200) = 3000.0;
    v.ChampStations(2, foreseen, 200) = 1.0;
    v.ViscositeNoeuds[200] = 1.0;

    s.config.NbPoints = 31;
    s.config.NbStationsMax = 40;
    s.config.NbVariables = 4;
    s.config.ModeleTurbulence = 2;
    v.DimensionneTableaux();
    EXPECT_EQ(v.F.upper2(), 31);
    // Node arrays run 0 to NbPoints (32 elements for 31 points) and XStations runs 0 to
    // NbStationsMax (41 elements for 40 stations). The slot count stays 24 whatever NbVariables
    // is, while FluxFrontiereE has 5 elements with NbVariables at 4.
    EXPECT_EQ(v.ViscositeNoeuds.size(), 32u);
    EXPECT_EQ(v.XStations.size(), 41u);
    EXPECT_EQ(v.YStations.upper1(), 40);
    EXPECT_EQ(v.YStations.upper2(), 31);
    EXPECT_EQ(v.ChampStations.upper1(), 24);
    EXPECT_EQ(v.FluxFrontiereE.size(), 5u);
    // Indices 0 through the upper bounds are all zero, including slot 24 and node 31, even though
    // F(SlotTemperature, 200) held 3000 before the resize.
    for (int slot = 0; slot <= 24; ++slot)
        for (int j = 0; j <= 31; ++j)
            EXPECT_EQ(v.F(slot, j), 0.0);
    EXPECT_EQ(v.ChampStations(2, 40, 31), 0.0);
}

TEST(SolverState, SizesFromOutsideAreRefusedBeforeAnythingIsSized) {
    testsupport::ScriptedServices services;
    jetrig::JetRig s{jetrig::Defaults::Skip};
    s.v.DonneesDefautJet();
    s.v.InitDefautsJet();
    s.config.NbPoints = 20;
    // This valid sizing gives the refused one something to leave unchanged: F keeps its upper
    // bound of 20.
    s.v.DimensionneTableaux();

    s.config.NbPoints = 30000; // a damaged gun file
    EXPECT_THROW(s.v.DimensionneTableaux(), ui::OperationAbandoned);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].prompt.find("Points Number per section"), std::string::npos);
    // The refusal abandons the operation only, and the program is never asked to end.
    EXPECT_EQ(services.endProgramCalls, 0);
    EXPECT_EQ(s.v.F.upper2(), 20);
}
