#include "coating/SummarySheet.h"

#include <gtest/gtest.h>

namespace {

using coating::SummaryTexts;

struct Records {
    MateriauCourantRecord materiau;
    powder::DescriptionPoudreRecord poudre;
    particles::GeometrieInjectionRecord geometrie;
    particles::PlacementInjecteurRecord placement;

    SummaryTexts textes() const { return coating::summarySheet(materiau, poudre, geometrie, placement); }
};

// A zirconia powder card: every box, with its pattern or the general number form.
TEST(SummarySheet, EveryBoxShowsItsFieldInItsForm) {
    Records r;
    r.materiau.NomMateriau = "ZrO2 Y2O3 8%                  ";
    r.materiau.Rho = 5890;
    r.materiau.CpS = 580.5;
    r.materiau.LambdaS = 2.1;
    r.materiau.Tfusion = 2950;
    r.materiau.Lfusion = 7.07e5;
    r.materiau.Tebulition = 4573;
    r.materiau.Lebulition = 6e6;
    r.materiau.Tinitiale = 300;
    r.materiau.CpL = 999; // not on the card
    r.poudre.Gaussienne = true;
    r.poudre.DiamMin = 10.04;
    r.poudre.DiamMax = 89.96;
    r.poudre.DiamMoyen = 0.5;
    r.poudre.EcartDiam = 12.25;
    r.poudre.MassePoudre = 0.00125;
    r.poudre.NbParticules = 500;
    r.poudre.VitMin = 0.5;
    r.poudre.VitMax = 31.456;
    r.poudre.VitMoyenne = 30;
    r.poudre.EcartTypeVitesse = 0;
    r.poudre.DiamInjecteur = 1.5;
    r.poudre.DebitGaz = 0.25;
    r.placement.AlphaGenerateur = 89.6;
    r.geometrie.BetaTire = 0;
    r.geometrie.XInjecteur = 0.0125;
    r.geometrie.YInjecteur = -0.00804;

    const SummaryTexts t = r.textes();
    EXPECT_EQ(t.NomMateriau, "ZrO2 Y2O3 8%                  ");
    EXPECT_EQ(t.Rho, "5890");
    EXPECT_EQ(t.CpS, "580.5");
    EXPECT_EQ(t.LambdaS, "2.1");
    EXPECT_EQ(t.Tfusion, "2950");
    EXPECT_EQ(t.Lfusion, "707000");
    EXPECT_EQ(t.Tebulition, "4573");
    EXPECT_EQ(t.Lebulition, "6000000");
    EXPECT_EQ(t.Tinitiale, "300");
    EXPECT_EQ(t.TypeDistribution, "Gaussienne");
    EXPECT_EQ(t.DiamMin, "10.0");
    EXPECT_EQ(t.DiamMax, "90.0");
    EXPECT_EQ(t.DiamMoyen, ".5");
    EXPECT_EQ(t.EcartDiam, "12.3");
    EXPECT_EQ(t.MassePoudre, "1.25E-3");
    EXPECT_EQ(t.NbParticules, "500");
    EXPECT_EQ(t.VitMin, "0.5");
    EXPECT_EQ(t.VitMax, "31.46");
    EXPECT_EQ(t.VitMoyenne, "30.0");
    EXPECT_EQ(t.EcartTypeVitesse, ".0");
    EXPECT_EQ(t.DiamInjecteur, "1.5");
    EXPECT_EQ(t.DebitGaz, ".25");
    EXPECT_EQ(t.AlphaGenerateur, "90");
    EXPECT_EQ(t.BetaTire, ""); // "####" shows no digit of a 0
    EXPECT_EQ(t.XInjecteur, "12.5");
    EXPECT_EQ(t.YInjecteur, "-8.");
}

TEST(SummarySheet, ATradedPowderIsCommerciale) {
    Records r;
    r.poudre.Gaussienne = false;
    EXPECT_EQ(r.textes().TypeDistribution, "Commerciale");
}

TEST(SummarySheet, DateAndTimeInTheirShortForms) {
    EXPECT_EQ(coating::shortDate({2026, 3, 14}), "14/03/2026");
    EXPECT_EQ(coating::shortDate({1999, 12, 31}), "31/12/1999");
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0.0, "00:00"}, {9 * 3600 + 5 * 60 + 59.9, "09:05"}, {13 * 3600 + 60, "13:01"}, {86399.999, "23:59"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(coating::shortTime(c.seconds), c.text);
    }
}

} // namespace
