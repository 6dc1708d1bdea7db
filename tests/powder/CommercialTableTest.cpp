#include "powder/CommercialTable.h"

#include "powder/BuiltInModels.h"
#include "support/ScriptedServices.h"
#include "ui/Services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using powder::CommercialRow;
using Table = std::vector<CommercialRow>;

struct CleanUpCase {
    const char* name;
    Table rows;
    Table expected;
};

class TableCleanUp : public testing::TestWithParam<CleanUpCase> {};

TEST_P(TableCleanUp, DropsSortsAndMerges) {
    EXPECT_EQ(powder::cleanTable(GetParam().rows), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableCleanUp,
    testing::Values(
        // The zero-diameter row goes, the rows are sorted and the two 30-µm rows merged.
        CleanUpCase{"PurgeSortMerge",
                    {{"30", "10"}, {"20", "5"}, {"30", "15"}, {"0", "40"}, {"25", "20"}},
                    {{"20", "5"}, {"25", "20"}, {"30", "25"}}},
        // Anything not a positive number goes; a number followed by text counts by its number.
        CleanUpCase{"NotPositive",
                    {{"10", "-1"}, {"abc", "5"}, {"12abc", "3"}, {"-4", "2"}, {"8", ""}, {"9", "Inf"}},
                    {{"12abc", "3"}}},
        // Equal diameters keep their order while sorting, so a run sums into its first row;
        // "7.5" and "7.50" are one diameter.
        CleanUpCase{"RunOfEqualDiameters",
                    {{"10", "1"}, {"7.5", "2"}, {"10", "3"}, {"7.50", "4"}, {"10", "5"}},
                    {{"7.5", "6"}, {"10", "9"}}},
        // Sums are written as the cells show numbers: at most 15 significant digits.
        CleanUpCase{"SumInShortestForm", {{"5", ".1"}, {"5", ".2"}}, {{"5", ".3"}}},
        CleanUpCase{"NothingLeft", {{"0", "1"}, {"5", "0"}}, {}}),
    [](const testing::TestParamInfo<CleanUpCase>& info) { return std::string(info.param.name); });

Table rowsOf(const powder::BuiltInModel& model) {
    const std::vector<double> d = powder::numbersInList(model.diameters);
    const std::vector<double> p = powder::numbersInList(model.percents);
    Table rows;
    for (std::size_t i = 0; i < d.size(); ++i)
        rows.push_back({std::to_string(d[i]), std::to_string(p[i])});
    return rows;
}

TEST(TradedTable, BecomesTheTradedPowderAndLeavesTheParticlesAlone) {
    testsupport::ScriptedServices services;
    powder::DescriptionPoudreRecord d;
    d.Diametres = {41.0, 42.0, 43.0, 0.0};
    d.NbParticules = 3;
    const powder::CommercialPeaks tops =
        powder::BuildCommercialTable(rowsOf(powder::ChargeModelesIntegres()[2]), d);

    EXPECT_EQ(d.TamisMinCommerce, 20);
    EXPECT_EQ(d.TamisMaxCommerce, 50);
    EXPECT_EQ(d.NbClassesCommerciales, 7);
    std::vector<double> diameters, cumul;
    for (std::size_t i = 0; i < 7; ++i) {
        diameters.push_back(d.DiamCommerciaux[i].value);
        cumul.push_back(d.Cumul[i].value);
        EXPECT_FALSE(d.Pourcents[i].integer16);
        EXPECT_FALSE(d.Cumul[i].integer16);
    }
    EXPECT_EQ(diameters, (std::vector<double>{20, 25, 30, 35, 40, 45, 50}));
    EXPECT_EQ(cumul, (std::vector<double>{5, 20, 40, 70, 95, 98, 100}));
    EXPECT_EQ(tops.PourcentMax, 30);
    EXPECT_EQ(tops.CumulMax, 100);
    EXPECT_EQ(d.SplineN, 7);
    EXPECT_EQ(d.Diametres, (std::vector<double>{41.0, 42.0, 43.0, 0.0}));
    EXPECT_TRUE(services.messages.empty());
}

TEST(TradedTable, ATableTheFilesOrTheSplineCannotTakeIsRefusedWhole) {
    const struct {
        Table rows;
        std::string message;
    } cases[] = {
        // The histogram of such sieves would need billions of classes.
        {{{"10", "1"}, {"20", "1"}, {"1e9", "1"}},
         "The class diameters of a traded powder cannot exceed 100000 µm."},
        // The running sums no longer increase: the spline cannot be inverted.
        {{{"10", "1e20"}, {"20", "1"}, {"30", "1"}},
         "The percents of the traded powder cannot be negative, and every class after the first needs a "
         "percent "
         "above 0."},
    };
    for (const auto& c : cases) {
        testsupport::ScriptedServices services;
        powder::DescriptionPoudreRecord d;
        const powder::DescriptionPoudreRecord before = d;
        EXPECT_THROW(powder::BuildCommercialTable(c.rows, d), ui::OperationAbandoned);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].prompt, c.message);
        EXPECT_EQ(d.DiamCommerciaux, before.DiamCommerciaux);
        EXPECT_EQ(d.Cumul, before.Cumul);
        EXPECT_EQ(d.TamisMaxCommerce, before.TamisMaxCommerce);
        EXPECT_EQ(d.NbClassesCommerciales, before.NbClassesCommerciales);
    }
}

} // namespace
