/*
 * Tests that summarySheet turns the material, powder, injection and injector-placement records
 * into the text of every box on the powder card, each in its own number pattern. It also tests
 * that shortDate gives day/month/year and shortTime gives hours:minutes. Records groups the four
 * records so a test sets only the fields it needs.
 */
#include "coating/SummarySheet.h"

#include <gtest/gtest.h>

namespace {

using coating::SummaryTexts;

struct Records {
    MateriauCourantRecord materiau;
    powder::DescriptionPoudreRecord description;
    particles::GeometrieInjectionRecord injection;
    particles::PlacementInjecteurRecord placement;

    // Rebuilds the sheet from the fields as they are at the moment of the call.
    SummaryTexts texts() const { return coating::summarySheet(materiau, description, injection, placement); }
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
    r.description.Gaussienne = true;
    r.description.DiamMin = 10.04;
    r.description.DiamMax = 89.96;
    r.description.DiamMoyen = 0.5;
    r.description.EcartDiam = 12.25;
    r.description.MassePoudre = 0.00125;
    r.description.NbParticules = 500;
    r.description.VitMin = 0.5;
    r.description.VitMax = 31.456;
    r.description.VitMoyenne = 30;
    r.description.EcartTypeVitesse = 0;
    r.description.DiamInjecteur = 1.5;
    r.description.DebitGaz = 0.25;
    r.placement.AlphaGenerateur = 89.6;
    r.injection.BetaTire = 0;
    r.injection.XInjecteur = 0.0125;
    r.injection.YInjecteur = -0.00804;

    const SummaryTexts t = r.texts();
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
    // Patterns round rather than cut: 10.04 gives "10.0", 89.96 gives "90.0" and 12.25 gives
    // "12.3".
    EXPECT_EQ(t.DiamMin, "10.0");
    EXPECT_EQ(t.DiamMax, "90.0");
    // This pattern drops the leading zero, so 0.5 gives ".5".
    EXPECT_EQ(t.DiamMoyen, ".5");
    EXPECT_EQ(t.EcartDiam, "12.3");
    // Small masses take the exponent form: 0.00125 gives "1.25E-3".
    EXPECT_EQ(t.MassePoudre, "1.25E-3");
    EXPECT_EQ(t.NbParticules, "500");
    EXPECT_EQ(t.VitMin, "0.5");
    EXPECT_EQ(t.VitMax, "31.46");
    EXPECT_EQ(t.VitMoyenne, "30.0");
    EXPECT_EQ(t.EcartTypeVitesse, ".0");
    EXPECT_EQ(t.DiamInjecteur, "1.5");
    EXPECT_EQ(t.DebitGaz, ".25");
    // No decimals here: 89.6 rounds up to "90".
    EXPECT_EQ(t.AlphaGenerateur, "90");
    EXPECT_EQ(t.BetaTire, ""); // "####" shows no digit of a 0
    // The injector offsets show 1000 times the stored value: 0.0125 gives "12.5" and -0.00804
    // gives "-8.".
    EXPECT_EQ(t.XInjecteur, "12.5");
    EXPECT_EQ(t.YInjecteur, "-8.");
}

TEST(SummarySheet, ATradedPowderIsCommerciale) {
    Records r;
    // Any non-Gaussian distribution is named Commerciale, even when every other field keeps its
    // default.
    r.description.Gaussienne = false;
    EXPECT_EQ(r.texts().TypeDistribution, "Commerciale");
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
