/*
 * Tests the powder generation: Gaussian draws on the diameter or on the volume, uniform velocity
 * draws, the statistics, mass and histogram derived from the particles, sieve class indexing,
 * refusals that keep the previous powder, and traded tables inverted through a natural or monotone
 * spline. The helpers build a DescriptionPoudreRecord, and momentsOf checks population moments
 * over its first NbParticules diameters. GenereTout draws diameters and then velocities from the
 * program's generator, reseeding from Graine itself. A later GenereVitesses alone continues the
 * same sequence.
 */
#include "powder/Generation.h"

#include "powder/BuiltInModels.h"
#include "support/ScriptedServices.h"
#include "ui/Pi.h"
#include "ui/Services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace {

using powder::DescriptionPoudreRecord;
using powder::TaggedValue;

// Density in kg/m3 given to every generation; the particles do not depend on it, only MassePoudre
// and MasseParticule do.
constexpr double kRho = 3900.0; // alumina, kg/m3

// Population moments: the deviation divides by the count, not by the count minus one.
struct Moments {
    double mean = 0;
    double deviation = 0;
};

// Reads only the first NbParticules diameters, because Diametres carries one extra element after
// them. Two passes: the mean first, then the squared distances from it.
template <class F> Moments momentsOf(const DescriptionPoudreRecord& d, F value) {
    const auto n = static_cast<std::size_t>(d.NbParticules);
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += value(d.Diametres[i]);
    const double mean = sum / static_cast<double>(n);
    double squares = 0;
    for (std::size_t i = 0; i < n; ++i)
        squares += std::pow(value(d.Diametres[i]) - mean, 2);
    return {mean, std::sqrt(squares / static_cast<double>(n))};
}

// OptionTirage 1.0 draws on the diameter and 2.0 on the volume. The injector's 47 m/s comes back
// later as VitMin, VitMax and VitesseGazGeneree.
DescriptionPoudreRecord gaussian(double option, double mean, double deviation, double particles = 1e5) {
    DescriptionPoudreRecord d;
    d.NbParticules = particles;
    d.OptionTirage = option;
    d.DiamDemande = mean;
    d.EcartDemande = deviation;
    d.VitesseGazInjecteur = 47.0;
    return d;
}

// Gives every value the same integer16 tag, so one call marks a whole column.
std::vector<TaggedValue> tagged(const std::vector<double>& values, bool integer16) {
    std::vector<TaggedValue> out;
    for (double v : values)
        out.push_back({v, integer16});
    return out;
}

// Only the percents may take the integer16 tag; diameters are always tagged Double.
// ComputeCumulative fills Cumul from Pourcents, and the traded sieves are set to the first and
// last class diameters, which expectClassShares assumes.
DescriptionPoudreRecord traded(const std::vector<double>& diameters, const std::vector<double>& percents,
                               bool integer16 = false) {
    DescriptionPoudreRecord d;
    d.NbParticules = 1e5;
    d.Gaussienne = false;
    d.NbClassesCommerciales = static_cast<double>(diameters.size());
    d.DiamCommerciaux = tagged(diameters, false);
    d.Pourcents = tagged(percents, integer16);
    powder::ComputeCumulative(d);
    d.TamisMinCommerce = diameters.front();
    d.TamisMaxCommerce = diameters.back();
    return d;
}

// The twelve-draw sum has variance 1, so the diameters keep the requested mean and spread; the
// sieves 10/90 cut the law at 7.5 deviations and change nothing measurable.
TEST(Generation, GaussianOnTheDiameterKeepsMeanAndDeviation) {
    auto d = gaussian(1.0, 40, 4);
    powder::GenereDiametres(d, kRho);
    EXPECT_NEAR(d.DiamMoyen, 40, 0.4);
    EXPECT_NEAR(d.EcartDiam, 4, 0.04);
    const Moments m = momentsOf(d, [](double x) { return x; });
    EXPECT_DOUBLE_EQ(m.mean, d.DiamMoyen);
    EXPECT_NEAR(m.deviation, d.EcartDiam, 1e-9);
    // One slot per particle plus a trailing 0, so 1e5 particles give 100001 elements.
    EXPECT_EQ(d.Diametres.size(), 100001u);
    EXPECT_EQ(d.Diametres.back(), 0.0);
}

// On the volume the volumes are Gaussian: mean VolumeDemande, spread (pi/2) sigma D^2.
TEST(Generation, GaussianOnTheVolumeKeepsTheVolumesMeanAndDeviation) {
    auto d = gaussian(2.0, 40, 2);
    powder::GenereDiametres(d, kRho);
    const double pi = ui::kPiTo6Places;
    // With pi to 6 places, 3.141592 / 6 * 64000 is about 33510.3 µm3.
    EXPECT_DOUBLE_EQ(d.VolumeDemande, pi / 6 * 40 * 40 * 40);
    const Moments m = momentsOf(d, [pi](double x) { return pi / 6 * x * x * x; });
    EXPECT_NEAR(m.mean, d.VolumeDemande, 0.01 * d.VolumeDemande);
    // The expected volume spread: 1.570796 * 2 * 1600, about 5026.5.
    const double spread = pi / 2 * 2 * 40 * 40;
    EXPECT_NEAR(m.deviation, spread, 0.01 * spread);
}

TEST(Generation, StatisticsMassAndHistogramFollowTheDiameters) {
    // A spread of 12 around 40 fills many of the 160 classes that the default sieves give.
    auto d = gaussian(2.0, 40, 12, 2000);
    powder::GenereDiametres(d, kRho);
    const auto begin = d.Diametres.begin();
    const auto end = begin + 2000;
    EXPECT_EQ(d.DiamMin, *std::min_element(begin, end));
    EXPECT_EQ(d.DiamMax, *std::max_element(begin, end));
    double mass = 0;
    for (auto it = begin; it != end; ++it)
        mass += kRho * ui::kPiTo6Places * std::pow(*it * 1e-6, 3) / 6;
    EXPECT_NEAR(d.MassePoudre, mass, 1e-12 * mass);
    // (90 - 10) / 0.5 = 160 half-micrometre classes.
    EXPECT_EQ(d.NbClasses, 160);
    double counted = 0;
    for (const auto& row : d.Classes)
        counted += row[2];
    EXPECT_EQ(counted, 2000);
    double largest = 0;
    for (const auto& row : d.Classes)
        largest = std::max(largest, row[2]);
    EXPECT_EQ(d.CompteMax, largest);
}

// The particles do not depend on the density: a powder whose material changes takes the mass that a
// generation in the new density gives, to the last bit. Particles the description no longer holds
// (freed by Accept) weigh nothing.
TEST(Generation, AnotherDensityGivesTheMassOfItsGeneration) {
    auto alumina = gaussian(2.0, 40, 12, 2000);
    // The copy is taken before generation, so both records draw from the same seed.
    auto hydroxyapatite = alumina;
    powder::GenereDiametres(alumina, kRho);
    powder::GenereDiametres(hydroxyapatite, 3156.0);
    ASSERT_EQ(alumina.Diametres, hydroxyapatite.Diametres);
    powder::computeMass(alumina, 3156.0);
    EXPECT_EQ(alumina.MassePoudre, hydroxyapatite.MassePoudre);
    EXPECT_EQ(alumina.MasseParticule, hydroxyapatite.MasseParticule);

    // Only the trailing 0 remains, so no particle is left to weigh.
    alumina.Diametres.assign(1, 0.0);
    powder::computeMass(alumina, kRho);
    EXPECT_EQ(alumina.MassePoudre, 0.0);
}

TEST(Generation, OneParticleIsItsOwnStatistics) {
    // With one particle, its squared distance from its own mean is 0, so the deviation is exactly
    // 0.
    auto d = gaussian(1.0, 40, 4, 1);
    powder::GenereTout(d, kRho);
    EXPECT_EQ(d.DiamMoyen, d.Diametres[0]);
    EXPECT_EQ(d.DiamMin, d.Diametres[0]);
    EXPECT_EQ(d.DiamMax, d.Diametres[0]);
    EXPECT_EQ(d.EcartDiam, 0.0);
}

TEST(Generation, VelocitiesAreUniformBetween28And32) {
    auto d = gaussian(1.0, 40, 4);
    powder::GenereTout(d, kRho);
    const auto begin = d.Vitesses.begin();
    const auto end = begin + 100000;
    EXPECT_GE(*std::min_element(begin, end), 28.0);
    EXPECT_LT(*std::max_element(begin, end), 32.0);
    const double mean = std::accumulate(begin, end, 0.0) / 1e5;
    double squares = 0;
    for (auto it = begin; it != end; ++it)
        squares += (*it - mean) * (*it - mean);
    EXPECT_NEAR(mean, 30, 0.3);
    EXPECT_NEAR(d.VitMoyenne, mean, 1e-9);
    // A uniform law of width 4 has deviation 4 / sqrt(12), about 1.1547.
    const double deviation = 4 / std::sqrt(12.0);
    EXPECT_NEAR(std::sqrt(squares / 1e5), deviation, 0.01 * deviation);
    // The velocity extremes report the carrier gas velocity, not the range of the drawn
    // velocities.
    EXPECT_EQ(d.VitMin, 47.0);
    EXPECT_EQ(d.VitMax, 47.0);
    EXPECT_EQ(d.VitesseGazGeneree, 47.0);
}

TEST(Generation, SameSeedSamePowderAndVelocitiesContinueTheSequence) {
    auto a = gaussian(2.0, 40, 12, 300);
    auto b = a;
    powder::GenereTout(a, kRho);
    // Seeding the generator to another value changes nothing, so GenereTout reseeds from Graine
    // before drawing.
    ui::programRandom.seed(123.0);
    powder::GenereTout(b, kRho);
    EXPECT_EQ(a.Diametres, b.Diametres);
    EXPECT_EQ(a.Vitesses, b.Vitesses);

    // Alone, the velocity generation draws on from where the generator stands.
    powder::GenereVitesses(b);
    // Velocities drawn now come later in the sequence than those of a.
    EXPECT_NE(a.Vitesses, b.Vitesses);

    b.Graine = 2;
    powder::GenereTout(b, kRho);
    EXPECT_NE(a.Diametres, b.Diametres);
    // The record's default seed draws the same diameters as Graine 1.
    b.Graine = 1;
    powder::GenereTout(b, kRho);
    EXPECT_EQ(a.Diametres, b.Diametres);
}

struct SieveCase {
    double bas;
    double haut;
    double diameter;
    // -1 means DiameterClass drops the diameter.
    int expectedClass; // -1: dropped
    int classes;
};

TEST(Generation, SievesTakeHalfMicrometreSteps) {
    // The class count is the whole number of 0.5 steps between the sieves: (20 - 10.2) / 0.5 =
    // 19.6 gives 19 classes. Their top is 10.2 + 19 * 0.5 = 19.7, so 19.8 is dropped. A diameter
    // at the upper sieve is also dropped, and 0.4 µm of room gives no class.
    const SieveCase cases[] = {
        {10, 90, 10.0, 0, 160},   {10, 90, 89.999, 159, 160}, {10, 90, 90.0, -1, 160},
        {10, 90, 9.999, -1, 160}, {10.2, 20, 10.2, 0, 19},    {10.2, 20, 19.69, 18, 19},
        {10.2, 20, 19.8, -1, 19}, {10, 10.4, 10.1, -1, 0},    {10, 10.5, 10.1, 0, 1},
        {0, 0, 0.0, -1, 0},
    };
    for (const auto& c : cases) {
        DescriptionPoudreRecord d;
        d.TamisBas = c.bas;
        d.TamisHaut = c.haut;
        SCOPED_TRACE(std::to_string(c.bas) + " " + std::to_string(c.haut) + " " + std::to_string(c.diameter));
        EXPECT_EQ(powder::NombreClasses(d), c.classes);
        EXPECT_EQ(powder::DiameterClass(d, c.diameter), c.expectedClass);
    }
}

TEST(Generation, HistogramClassesStartAtTheLowerSieve) {
    auto d = gaussian(1.0, 15, 3, 1000);
    // Generation sieves with TamisMin and TamisMax; classes start at 10.2 rather than at a
    // multiple of 0.5.
    d.TamisMin = 10.2;
    d.TamisMax = 20;
    powder::GenereDiametres(d, kRho);
    ASSERT_EQ(d.NbClasses, 19);
    EXPECT_DOUBLE_EQ(d.Classes[0][0], 10.2);
    EXPECT_DOUBLE_EQ(d.Classes[1][0], 10.7);
    EXPECT_DOUBLE_EQ(d.Classes[18][0], 19.2);
    EXPECT_DOUBLE_EQ(d.Classes[18][1], 19.7);
    for (std::size_t i = 0; i < 1000; ++i) {
        EXPECT_GE(d.Diametres[i], 10.2);
        EXPECT_LT(d.Diametres[i], 19.7);
    }
}

// A generation that cannot succeed says why and leaves the powder as it was.
TEST(Generation, RefusalsKeepThePreviousPowder) {
    struct Case {
        const char* name;
        void (*spoil)(DescriptionPoudreRecord&);
        const char* messageStart;
        // Only the density case changes the density handed to GenereDiametres.
        double rho = kRho;
    };
    const Case cases[] = {
        {"sieves closer than half a micrometre",
         [](DescriptionPoudreRecord& d) { d.TamisMax = d.TamisMin + 0.4; }, "The sieves admit no particle"},
        {"traded sieves left at 0", [](DescriptionPoudreRecord& d) { d.Gaussienne = false; },
         "The sieves admit no particle"},
        {"law outside the sieves",
         [](DescriptionPoudreRecord& d) {
             d.OptionTirage = 1.0;
             d.DiamDemande = 200;
             d.EcartDemande = 5;
         },
         "Almost no particle"},
        {"particle count 0", [](DescriptionPoudreRecord& d) { d.NbParticules = 0; },
         "The number of particles"},
        {"particle count not whole", [](DescriptionPoudreRecord& d) { d.NbParticules = 10.5; },
         "The number of particles"},
        {"equal cumulative percents",
         [](DescriptionPoudreRecord& d) {
             // A 0 percent repeats the previous cumulative value, which cannot be inverted.
             d = traded({10, 20, 30, 40}, {10, 0, 50, 40});
             d.NbParticules = 50;
         },
         "The percents of the traded powder"},
        {"one class",
         [](DescriptionPoudreRecord& d) {
             d = traded({10, 20}, {10, 90});
             // The count says one class while the table holds two.
             d.NbClassesCommerciales = 1;
         },
         "The traded powder needs"},
        // Its mass would not be a number, and its file one that no reader takes.
        {"a density beyond reach", [](DescriptionPoudreRecord&) {}, "The material's density, 1E+308 kg/m3,",
         1e308},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedServices services;
        auto d = gaussian(2.0, 40, 12, 50);
        // A valid generation first, so that a refusal has a previous powder to keep.
        powder::GenereTout(d, kRho);
        auto spoilt = d;
        c.spoil(spoilt);
        const auto before = spoilt;
        EXPECT_THROW(powder::GenereDiametres(spoilt, c.rho), ui::OperationAbandoned);
        ASSERT_EQ(services.messages.size(), 1u);
        // rfind at position 0 tests that the message starts with the expected text.
        EXPECT_EQ(services.messages[0].prompt.rfind(c.messageStart, 0), 0u) << services.messages[0].prompt;
        EXPECT_EQ(spoilt.Diametres, before.Diametres);
        EXPECT_EQ(spoilt.Classes, before.Classes);
        EXPECT_EQ(spoilt.DiamMoyen, before.DiamMoyen);
    }
}

// Drawn uniformly over the cumulative percents and sieved to [first, last class diameter], the
// particles below class diameter D(i) make the share (C(i) - C(0)) / (C(n-1) - C(0)).
void expectClassShares(const DescriptionPoudreRecord& d) {
    // Sorts the first NbParticules diameters and reads each class diameter's quantile. With a
    // share of 0.5 and 1e5 particles, index 50000 must lie within one class width of D(i). The
    // last class has share 1, and min keeps its index at n - 1.
    const auto n = static_cast<std::size_t>(d.NbParticules);
    std::vector<double> sorted(d.Diametres.begin(), d.Diametres.begin() + static_cast<std::ptrdiff_t>(n));
    std::sort(sorted.begin(), sorted.end());
    const auto& c = d.Cumul;
    const std::size_t last = c.size() - 1;
    for (std::size_t i = 1; i < c.size(); ++i) {
        const double share = (c[i].value - c[0].value) / (c[last].value - c[0].value);
        const auto index = std::min(n - 1, static_cast<std::size_t>(share * static_cast<double>(n)));
        const double width = d.DiamCommerciaux[i].value - d.DiamCommerciaux[i - 1].value;
        EXPECT_NEAR(sorted[index], d.DiamCommerciaux[i].value, width) << "class " << i;
    }
}

TEST(Generation, BuiltInTradedPowderKeepsTheNaturalSpline) {
    DescriptionPoudreRecord d;
    d.NbParticules = 1e5;
    d.Gaussienne = false;
    d.TamisMinCommerce = 7.5;
    d.TamisMaxCommerce = 62.5;
    // A default record already holds the built-in table and its cumulative values; recomputing
    // them must not change them.
    const auto builtIn = d.Cumul;
    powder::ComputeCumulative(d);
    EXPECT_EQ(d.Cumul, builtIn);
    EXPECT_TRUE(d.Cumul.back().integer16);
    EXPECT_EQ(d.Cumul.back().value, 100);
    powder::GenereDiametres(d, kRho);
    EXPECT_FALSE(d.SplineMonotone);
    expectClassShares(d);
}

// Steep cumulative steps make the natural spline bend back; the monotone cubic through the same
// points keeps every share in its class.
TEST(Generation, BendingTradedTableIsInvertedMonotonically) {
    // The jump from 2 to 45 percent makes the natural spline bend back, so generation switches to
    // the monotone cubic.
    auto d = traded({20, 25, 30, 35, 40, 45, 50}, {1, 2, 45, 40, 8, 3, 1});
    // Sieves wider than the table test the inversion over the whole cumulative range; they are
    // narrowed later for the share check.
    d.TamisMinCommerce = 0;
    d.TamisMaxCommerce = 60;
    powder::GenereDiametres(d, kRho);
    ASSERT_TRUE(d.SplineMonotone);
    double previous = -1e9;
    for (double y = 0; y <= d.Cumul.back().value; y += 0.25) {
        const double diameter = powder::DiameterOfCumulative(d, y);
        EXPECT_GE(diameter, previous) << "at " << y;
        previous = diameter;
    }
    // The spline knots are indexed from 1 to SplineN, and each knot's cumulative value inverts to
    // its own diameter exactly.
    for (int i = 1; i <= d.SplineN; ++i)
        EXPECT_DOUBLE_EQ(powder::DiameterOfCumulative(d, d.SplineCumul[i]), d.SplineDiam[i]);
    d.TamisMinCommerce = 20;
    d.TamisMaxCommerce = 50;
    powder::GenereDiametres(d, kRho);
    expectClassShares(d);
}

} // namespace

namespace {

// Every built-in traded powder, sieved at its first and last class: each class diameter splits
// the particles in the share of its cumulative percent. Four tables bend the natural spline back
// and are drawn from the monotone cubic; the others keep the natural spline's diameters.
TEST(Generation, EveryBuiltInTradedPowderKeepsItsClassShares) {
    // Each model label is a fixed 30-character field; its list strings give the diameters and
    // percents.
    const auto& models = powder::ChargeModelesIntegres();
    for (const auto& model : models) {
        SCOPED_TRACE(model.label);
        ASSERT_EQ(model.label.size(), 30u);
        const auto diameters = powder::numbersInList(model.diameters);
        const auto percents = powder::numbersInList(model.percents);
        ASSERT_EQ(diameters.size(), percents.size());
        auto d = traded(diameters, percents);
        powder::GenereDiametres(d, kRho);
        // Only these four tables bend the natural spline; every other model must keep
        // SplineMonotone false.
        const bool bends = model.label.starts_with("ZrO2 20-50") ||
                           model.label.starts_with("Poudre 2.5-70") ||
                           model.label.starts_with("Al2O3 8-56") || model.label.starts_with("Acier 316L");
        EXPECT_EQ(d.SplineMonotone, bends);
        expectClassShares(d);
    }
    DescriptionPoudreRecord defaults;
    // The default record's traded table is the fifth built-in model, value for value.
    EXPECT_EQ(powder::numbersInList(models[4].percents).size(), defaults.Pourcents.size());
    for (std::size_t i = 0; i < defaults.Pourcents.size(); ++i) {
        EXPECT_EQ(powder::numbersInList(models[4].percents)[i], defaults.Pourcents[i].value);
        EXPECT_EQ(powder::numbersInList(models[4].diameters)[i], defaults.DiamCommerciaux[i].value);
    }
}

} // namespace
