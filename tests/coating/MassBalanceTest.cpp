#include "coating/MassBalance.h"

#include <gtest/gtest.h>

namespace {

struct EndOfRun {
    particles::ControleTirRecord controle;
    coating::ReleveDepotRecord releve;
    powder::DescriptionPoudreRecord poudre;
    EnteteMateriauxRecord entete;

    EndOfRun(double arret, double traitees, double particules, int dansJet, double masseHors, double massIn,
             double massePoudre) {
        controle.ArretTraitement = arret;
        controle.NbTraitees = traitees;
        entete.NbParticules = particules;
        releve.NbDansJet = static_cast<std::int16_t>(dansJet);
        releve.MasseHorsJet = masseHors;
        releve.MasseDansJet = massIn;
        poudre.MassePoudre = massePoudre;
    }
    coating::MassBalanceTexts bilan() const { return coating::massBalance(controle, releve, poudre, entete); }
};

TEST(MassBalance, AStoppedRunSharesItsTreatedMass) {
    const coating::MassBalanceTexts b = EndOfRun(1.0, 300, 500, 200, 1e-7, 2e-7, 4e-7).bilan();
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
    const coating::MassBalanceTexts b = EndOfRun(0.0, 12345, 12345, 12345, 0.0, 3e-6, 3e-6).bilan();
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
    for (const double arret : {0.0, 0.999, 2.0})
        EXPECT_EQ(EndOfRun(arret, 1, 1, 1, 0, 1e-9, 1e-9).bilan().Issue, "Treatment Completed") << arret;
}

// With no mass to divide by a share has no figure: the mark stands in its place.
TEST(MassBalance, NothingToShareShowsTheMark) {
    const coating::MassBalanceTexts none = EndOfRun(1.0, 0, 500, 0, 0.0, 0.0, 4e-7).bilan();
    EXPECT_EQ(none.TreatedMass, "Treated Powder Mass: .% / Original Mass");
    EXPECT_EQ(none.MasseHorsJet, "Out of Jet Mass: —% / Treated Mass");
    EXPECT_EQ(none.MasseDansJet, "In Jet Mass: —% / Treated Mass");
    EXPECT_EQ(none.TreatedCount, "Total treated: ");

    const coating::MassBalanceTexts noPowder = EndOfRun(0.0, 2, 2, 1, 1e-9, 1e-9, 0.0).bilan();
    EXPECT_EQ(noPowder.TreatedMass, "Treated Powder Mass: —% / Original Mass");
    EXPECT_EQ(noPowder.MasseHorsJet, "Out of Jet Mass: 50.% / Treated Mass");
}

// A coating without rows says why from its closing balance.
TEST(MassBalance, ACoatingWithoutRowsSaysWhy) {
    struct Case {
        double arret, traitees;
        int horsJet;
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
        EndOfRun fin(k.arret, k.traitees, 500, 0, 1e-9, 0.0, 4e-7);
        fin.releve.NbHorsJet = static_cast<std::int16_t>(k.horsJet);
        EXPECT_EQ(coating::whyNoRow(fin.controle, fin.releve), k.why);
    }
}

} // namespace
