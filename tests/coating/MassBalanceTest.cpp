/*
 * These tests check how coating::massBalance turns the end-of-run records (run control, deposit
 * reading, powder description and material header) into display texts, and how coating::whyNoRow
 * explains a coating that has no rows. Each test builds an EndOfRun from plain numbers and reads
 * back either the texts or the reason.
 */
#include "coating/MassBalance.h"

#include <gtest/gtest.h>

namespace {

struct EndOfRun {
    particles::ControleTirRecord controle;
    coating::ReleveDepotRecord releve;
    powder::DescriptionPoudreRecord poudre;
    EnteteMateriauxRecord entete;

    // The arguments go to different records: stop and treated to the run control, particleCount to
    // the header rather than the powder, inJet and both masses to the reading, and powderMass to
    // the powder.
    EndOfRun(double stop, double treated, double particleCount, int inJet, double massOut, double massIn,
             double powderMass) {
        controle.ArretTraitement = stop;
        controle.NbTraitees = treated;
        entete.NbParticules = particleCount;
        // The in-jet count is narrowed to 16 bits, so the counts used here stay well below 32767.
        releve.NbDansJet = static_cast<std::int16_t>(inJet);
        releve.MasseHorsJet = massOut;
        releve.MasseDansJet = massIn;
        poudre.MassePoudre = powderMass;
    }
    coating::MassBalanceTexts balance() const {
        return coating::massBalance(controle, releve, poudre, entete);
    }
};

TEST(MassBalance, AStoppedRunSharesItsTreatedMass) {
    // Treated mass is out plus in, 1e-7 + 2e-7 = 3e-7, which is 75% of the 4e-7 powder. The out
    // share is 1e-7 / 3e-7 = 33.33% and the in share 66.67%. Whole percentages keep a trailing
    // point.
    const coating::MassBalanceTexts b = EndOfRun(1.0, 300, 500, 200, 1e-7, 2e-7, 4e-7).balance();
    EXPECT_EQ(b.Issue, "Treatment Stopped by user");
    EXPECT_EQ(b.PowderMass, "Original Powder Mass: 100%");
    EXPECT_EQ(b.TreatedMass, "Treated Powder Mass: 75.% / Original Mass");
    EXPECT_EQ(b.MasseHorsJet, "Out of Jet Mass: 33.33% / Treated Mass");
    EXPECT_EQ(b.MasseDansJet, "In Jet Mass: 66.67% / Treated Mass");
    EXPECT_EQ(b.TotalCount, "Total  number: 500");
    EXPECT_EQ(b.TreatedCount, "Total treated: 300");
    EXPECT_EQ(b.InJetCount, "In Jet number: 200");
}

// Every particle in the jet: nothing out of it shows the decimal point alone; counts carry no
// thousands separator.
TEST(MassBalance, ACompletedRunWithEveryParticleInTheJet) {
    const coating::MassBalanceTexts b = EndOfRun(0.0, 12345, 12345, 12345, 0.0, 3e-6, 3e-6).balance();
    EXPECT_EQ(b.Issue, "Treatment Completed");
    EXPECT_EQ(b.TreatedMass, "Treated Powder Mass: 100.% / Original Mass");
    EXPECT_EQ(b.MasseHorsJet, "Out of Jet Mass: .% / Treated Mass");
    EXPECT_EQ(b.MasseDansJet, "In Jet Mass: 100.% / Treated Mass");
    EXPECT_EQ(b.TotalCount, "Total  number: 12345");
    EXPECT_EQ(b.TreatedCount, "Total treated: 12345");
    EXPECT_EQ(b.InJetCount, "In Jet number: 12345");
}

// Only a stop flag of exactly 1 tells a stopped run.
TEST(MassBalance, OnlyAStopFlagOfOneIsAStop) {
    // Values near 1, or above it, still read as completed.
    for (const double stop : {0.0, 0.999, 2.0})
        EXPECT_EQ(EndOfRun(stop, 1, 1, 1, 0, 1e-9, 1e-9).balance().Issue, "Treatment Completed") << stop;
}

// With no mass to divide by a share has no figure: the mark stands in its place.
TEST(MassBalance, NothingToShareShowsTheMark) {
    // A treated mass of zero over a positive powder mass shows zero as ".%", while the in-jet and
    // out-of-jet shares, which divide by that zero, show the mark.
    const coating::MassBalanceTexts none = EndOfRun(1.0, 0, 500, 0, 0.0, 0.0, 4e-7).balance();
    EXPECT_EQ(none.TreatedMass, "Treated Powder Mass: .% / Original Mass");
    EXPECT_EQ(none.MasseHorsJet, "Out of Jet Mass: —% / Treated Mass");
    EXPECT_EQ(none.MasseDansJet, "In Jet Mass: —% / Treated Mass");
    EXPECT_EQ(none.TreatedCount, "Total treated: ");

    const coating::MassBalanceTexts noPowder = EndOfRun(0.0, 2, 2, 1, 1e-9, 1e-9, 0.0).balance();
    // Here the powder mass is the zero divisor, but the shares still work: 1e-9 / 2e-9 = 50%.
    EXPECT_EQ(noPowder.TreatedMass, "Treated Powder Mass: —% / Original Mass");
    EXPECT_EQ(noPowder.MasseHorsJet, "Out of Jet Mass: 50.% / Treated Mass");
}

// A coating without rows says why from its closing balance.
TEST(MassBalance, ACoatingWithoutRowsSaysWhy) {
    struct Case {
        double stop, treated;
        int outOfJet;
        const char* why;
    };
    const Case cases[] = {
        {1.0, 0, 0, "The run that wrote it was stopped before it treated a particle."},
        {0.0, 0, 0, "The run that wrote it treated no particle."},
        {0.0, 300, 300,
         "None of the 300 particles the run treated reached the substrate: 300 ended out of the jet, short "
         "of the substrate or never in the jet."},
        {1.0, 12, 12,
         "None of the 12 particles the run treated reached the substrate: 12 ended out of the jet, short of "
         "the substrate or never in the jet; the user stopped the run."},
    };
    for (const Case& k : cases) {
        EndOfRun run(k.stop, k.treated, 500, 0, 1e-9, 0.0, 4e-7);
        // The constructor takes no out-of-jet count, so it is set directly on the reading.
        run.releve.NbHorsJet = static_cast<std::int16_t>(k.outOfJet);
        EXPECT_EQ(coating::whyNoRow(run.controle, run.releve), k.why);
    }
}

} // namespace
