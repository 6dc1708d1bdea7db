#include "powder/GaussianEntry.h"

#include "powder/Generation.h"
#include "powder/PowderFiles.h"
#include "support/ScriptedServices.h"
#include "ui/Services.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using powder::DescriptionPoudreRecord;
using powder::GaussianEntry;

constexpr double kRho = 3900.0; // alumina, kg/m3

TEST(GaussianEntry, TheParticleCountIsAWholeNumberFrom1To32000) {
    struct Case {
        const char* text;
        std::optional<double> count;
    };
    const Case cases[] = {
        {"500", 500}, {" 1", 1},       {"32000", 32000}, {"250  ", 250}, {"5E2", 500},
        {"0", {}},    {"-5", {}},      {"32001", {}},    {"12.5", {}},   {"abc", {}},
        {"", {}},     {"500 abc", {}}, {"1E", {}},       {"1e999", {}},  {"100000", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(powder::typedParticleCount(c.text), c.count) << '"' << c.text << '"';
}

// A default powder of 200 particles drawn from seed 3, with its velocities.
DescriptionPoudreRecord drawnPowder() {
    DescriptionPoudreRecord d;
    d.NbParticules = 200;
    d.Graine = 3;
    d.VitesseGazInjecteur = 47.0;
    powder::GenereTout(d, kRho);
    return d;
}

GaussianEntry entryOf(const char* count, const char* mean, const char* lower, const char* upper,
                      bool moved = false) {
    return {count, mean, lower, upper, 8.0, moved};
}

// Everything a refused Accept must leave: the powder file's bytes (header, particles, traded block)
// and what the file does not hold.
struct Snapshot {
    std::vector<std::uint8_t> file;
    double EcartDemande;
    std::vector<std::array<double, 4>> Classes;
    explicit Snapshot(const DescriptionPoudreRecord& d)
        : file(powder::powderContent(d)), EcartDemande(d.EcartDemande), Classes(d.Classes) {}
    bool operator==(const Snapshot&) const = default;
};

TEST(GaussianEntry, ARefusedEntryShowsWhyAndChangesNothing) {
    struct Case {
        GaussianEntry entry;
        const char* messageStart;
    };
    const Case cases[] = {
        {entryOf("0", "40", "10", "90"), "ERREUR : Nombre de particules incorrect !"},
        {entryOf("40000", "40", "10", "90", true), "ERREUR : Nombre de particules incorrect !"},
        {entryOf("12.5", "40", "10", "90"), "ERREUR : Nombre de particules incorrect !"},
        {entryOf("abc", "40", "10", "90"), "ERREUR : Nombre de particules incorrect !"},
        // Such sieves would ask for billions of histogram classes, and no powder file reads them back.
        {entryOf("300", "40", "10", "1e9"), "The mean diameter and the sieves"},
        {entryOf("300", "40", "-10", "90"), "The mean diameter and the sieves"},
        {entryOf("300", "1e999", "10", "90"), "The mean diameter and the sieves"},
        // The generation's own refusals: sieves closer than a class, a law outside the sieves.
        {entryOf("300", "40", "10", "10.2"), "The sieves admit no particle"},
        {entryOf("30", "5", "140", "150"), "Almost no particle of this law passes the sieves"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.Text5 + " " + c.entry.Text1 + " " + c.entry.Text3 + " " + c.entry.Text4);
        testsupport::ScriptedServices services;
        DescriptionPoudreRecord d = drawnPowder();
        d.Gaussienne = false; // a traded powder on show stays one
        const Snapshot before(d);
        EXPECT_THROW(powder::acceptGaussianEntry(c.entry, d, kRho), ui::OperationAbandoned);
        EXPECT_TRUE(Snapshot(d) == before);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].prompt.rfind(c.messageStart, 0), 0u) << services.messages[0].prompt;
        EXPECT_EQ(services.messages[0].style, ui::vbOKOnly);
    }
}

// Accept draws the diameters from the entry; the velocities too when the count's scroll bar was
// moved or when their number no longer fits the count, else the earlier ones stay.
TEST(GaussianEntry, AcceptGeneratesTheVelocitiesOnlyWhenTheyNoLongerFit) {
    struct Case {
        const char* count;
        bool moved;
        bool newVelocities;
    };
    const Case cases[] = {{"200", false, false}, {"200", true, true}, {"150", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.count) + (c.moved ? " moved" : ""));
        DescriptionPoudreRecord d = drawnPowder();
        d.Gaussienne = false;
        const std::vector<double> oldVelocities = d.Vitesses;
        ui::Random random;
        powder::acceptGaussianEntry({c.count, "30", "15", "45", 6.0, c.moved}, d, kRho, random);

        DescriptionPoudreRecord expected = drawnPowder();
        expected.NbParticules = std::stod(c.count);
        expected.DiamDemande = 30;
        expected.TamisMin = 15;
        expected.TamisMax = 45;
        expected.EcartDemande = 6;
        ui::Random reference;
        if (c.newVelocities)
            powder::GenereTout(expected, kRho, reference);
        else
            powder::GenereDiametres(expected, kRho, reference);
        EXPECT_TRUE(d.Gaussienne);
        EXPECT_EQ(d.NbParticules, expected.NbParticules);
        EXPECT_EQ(d.EcartDemande, 6);
        EXPECT_EQ(d.Diametres, expected.Diametres);
        EXPECT_EQ(d.Classes, expected.Classes);
        EXPECT_EQ(d.Vitesses, c.newVelocities ? expected.Vitesses : oldVelocities);
        EXPECT_EQ(d.Vitesses.size(), d.Diametres.size());
    }
}

} // namespace
