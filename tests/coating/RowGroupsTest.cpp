/*
 * Tests how a coating's particle rows are split into groups along one column's sorted order, and
 * what count, mean, minimum and maximum each group gets. Regroup turns a requested group count
 * into a rounded group size and fills per-group arrays that are indexed from 1, following the
 * sorted row index IndexTrie. CalculGroupesY recomputes only the Y figures over the groups already
 * formed. Records are either built by hand or written to a coating file and read back with
 * LireFichierDepot, which also supplies column means and spreads. groupsAvailable must answer no
 * until a read has left rows.
 */
#include "coating/RowGroups.h"

#include "shell/Files.h"
#include "support/CoatingRun.h"
#include "support/TempDataRoot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using coating::ReleveDepotRecord;
using coating::RelireDepotRecord;

// A coating of `n` rows whose x (column 7) is the row number, enough to count groups.
ReleveDepotRecord rowsNumbered(int n) {
    ReleveDepotRecord releve;
    releve.startRun(n);
    for (int r = 1; r <= n; ++r) {
        releve.NbDansJet = static_cast<std::int16_t>(r);
        for (int j = 1; j <= coating::kCoatingColumns; ++j)
            releve.DonneesDepot(r, j) = r;
    }
    // Every column's values rise with the row number, so each column's sorted index is simply 1..n
    // and is set directly rather than built by insertion.
    for (int j = 1; j <= coating::kCoatingColumns; ++j)
        for (int m = 1; m <= n; ++m)
            releve.IndexTrie(m, j) = static_cast<std::int16_t>(m);
    return releve;
}

TEST(RowGroups, SizeAndCountFollowTheRoundedShare) {
    struct Case {
        int N;
        long requested;
        int size, groups, lastCount;
    };
    // Sizes round halves to the even neighbour, so 15.5 → 16 but 14.5 → 14. The groups are the
    // full ones plus one for any remainder: 155 = 9 × 16 + 11 gives 10 groups with 11 in the last.
    const Case cases[] = {
        {153, 10, 15, 11, 3},  // 15.3 → 15: ten full groups and the rest
        {155, 10, 16, 10, 11}, // 15.5 → 16
        {145, 10, 14, 11, 5},  // 14.5 → 14
        {15, 15, 1, 15, 1},    // "More" from 10 at N = 15
        {100, 250, 1, 100, 1}, // more than twice N groups: still one particle per group
        {7, 1, 7, 1, 7},
    };
    for (const Case& c : cases) {
        const ReleveDepotRecord releve = rowsNumbered(c.N);
        RelireDepotRecord etat;
        // No file is read here, so the read flag is set by hand, as a read would leave it.
        etat.DepotLu = true;
        etat.NbGroupesDemande = c.requested;
        coating::Regroup(etat, releve);
        EXPECT_EQ(etat.TailleGroupe, c.size) << c.N << " / " << c.requested;
        ASSERT_EQ(etat.NbGroupes, c.groups) << c.N << " / " << c.requested;
        EXPECT_EQ(etat.EffectifGroupe[static_cast<std::size_t>(c.groups)], c.lastCount) << c.N;
        int total = 0;
        for (int k = 1; k <= etat.NbGroupes; ++k)
            total += etat.EffectifGroupe[static_cast<std::size_t>(k)];
        EXPECT_EQ(total, c.N);
        // x equals the row number, so the last group ends at row N and its maximum x is N.
        EXPECT_EQ(etat.MaxiGroupeX[static_cast<std::size_t>(c.groups)], c.N);
    }
}

TEST(RowGroups, MoreDoublesUpToNAndLessHalvesDownToOne) {
    // More doubles the count but caps it at N: with 15 rows, 10 → 20 is capped to 15, while 153
    // rows allow 20.
    EXPECT_EQ(coating::moreGroups(10, 15), 15);
    EXPECT_EQ(coating::moreGroups(10, 153), 20);
    EXPECT_EQ(coating::moreGroups(15, 15), 15);
    struct Case {
        long before, after;
    };
    // Less halves the count, rounding halves to the even neighbour and never going below one: 5 →
    // 2, 3 → 2, 7 → 4, and 1 stays 1.
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{5, 2}, Case{10, 5}, Case{7, 4}})
        EXPECT_EQ(coating::fewerGroups(c.before), c.after) << c.before;
}

// Fifteen particles read back from their file, x the radial position (mm) with three equal values,
// y the temperature = 10 × row. In x order the rows are 4, 10, 2, 6, 14, 8, 1, 11, 5, 9, 3, 12,
// 13, 7, 15: equal x keep their recording order (2, 6, then 14).
class FifteenGroups : public ::testing::Test {
  protected:
    void SetUp() override {
        const double x[] = {5, 3, 9, 1, 7, 3, 12, 4, 8, 2, 6, 10, 11, 3, 14};
        testsupport::CoatingRun run;
        run.header.MassePoudre = 1e-6;
        for (int r = 1; r <= 15; ++r) {
            testsupport::CoatingRow row{};
            row[1] = 2e-5;
            row[6] = 1e-9;
            // x is written divided by 1000, and every check below expects it back in millimetres.
            // Column 17 is treated the same way.
            row[7] = x[r - 1] / 1000;
            row[8] = 10.0 * r;
            row[15] = 10;
            row[17] = 0.001 * r;
            run.rows.push_back(row);
        }
        const std::string path = SousDossier("Coatings") + "/Fifteen.C05";
        testsupport::writeCoatingRun(path, run);
        etat_.FichierDepotLu = path;
        const auto result = coating::LireFichierDepot(etat_, releve_);
        // A fatal failure in SetUp keeps gtest from running the test body, so no test works on a
        // half-read record.
        ASSERT_EQ(result.outcome, coating::ReadOutcome::Read) << result.message;
        etat_.VariableX = 7;
        etat_.VariableY = 8;
    }
    void TearDown() override { saved_.restore(); }

    testsupport::SavedCoatingRecords saved_;
    testsupport::TempDataRoot root_;
    RelireDepotRecord etat_;
    ReleveDepotRecord releve_;
};

TEST_F(FifteenGroups, MeansSpreadsAndGroupsAgainstHandCounts) {
    EXPECT_NEAR(releve_.SommeColonne[7], 98.0 / 15, 1e-12);
    // Both spreads divide by N, not N − 1.
    EXPECT_NEAR(etat_.EcartTypeColonne[7], std::sqrt(3356.0) / 15, 1e-12); // (15·864 − 98²) / 15²
    EXPECT_NEAR(releve_.SommeColonne[8], 80, 1e-12);
    EXPECT_NEAR(etat_.EcartTypeColonne[8], std::sqrt(5600.0 / 3), 1e-12); // 100 · (1240/15 − 64)

    etat_.NbGroupesDemande = 4; // 3.75 → groups of 4, 4, 4, 3
    coating::Regroup(etat_, releve_);
    ASSERT_EQ(etat_.NbGroupes, 4);
    struct Group {
        int count;
        double meanX, minX, maxX, meanY, minY, maxY;
    };
    // Row 14 ties with rows 2 and 6 at x = 3 but was recorded last. It therefore falls into group
    // 2, while rows 2 and 6 stay in group 1.
    const Group expectedGroups[] = {
        {4, 2.25, 1, 3, 55, 20, 100},              // rows 4, 10, 2, 6
        {4, 4.5, 3, 6, 85, 10, 140},               // rows 14, 8, 1, 11
        {4, 8.5, 7, 10, 72.5, 30, 120},            // rows 5, 9, 3, 12
        {3, 37.0 / 3, 11, 14, 350.0 / 3, 70, 150}, // rows 13, 7, 15
    };
    for (std::size_t k = 1; k <= 4; ++k) {
        const Group& g = expectedGroups[k - 1];
        EXPECT_EQ(etat_.EffectifGroupe[k], g.count) << k;
        EXPECT_NEAR(etat_.MoyenneGroupeX[k], g.meanX, 1e-12) << k;
        EXPECT_NEAR(etat_.MiniGroupeX[k], g.minX, 1e-12) << k;
        EXPECT_NEAR(etat_.MaxiGroupeX[k], g.maxX, 1e-12) << k;
        EXPECT_NEAR(etat_.MoyenneGroupeY[k], g.meanY, 1e-12) << k;
        // Y limits come straight from the stored temperatures, 10 × row, and are compared exactly.
        // X limits take a tolerance because x goes through the division by 1000 and back.
        EXPECT_EQ(etat_.MiniGroupeY[k], g.minY) << k;
        EXPECT_EQ(etat_.MaxiGroupeY[k], g.maxY) << k;
    }
    EXPECT_EQ(etat_.MiniY, 10);
    EXPECT_EQ(etat_.MaxiY, 150);

    // One group: the coating's means.
    etat_.NbGroupesDemande = 1;
    coating::Regroup(etat_, releve_);
    ASSERT_EQ(etat_.NbGroupes, 1);
    // SommeColonne[7] holds the column mean, 98/15, so a single group must reproduce it.
    EXPECT_NEAR(etat_.MoyenneGroupeX[1], releve_.SommeColonne[7], 1e-12);
    EXPECT_NEAR(etat_.MoyenneGroupeY[1], 80, 1e-12);
}

TEST_F(FifteenGroups, ANewYKeepsTheGroupsOfX) {
    etat_.NbGroupesDemande = 4;
    coating::Regroup(etat_, releve_);
    // These are copies, taken because CalculGroupesY writes into the same vectors.
    const std::vector<int> counts = etat_.EffectifGroupe;
    const std::vector<double> meansX = etat_.MoyenneGroupeX;

    etat_.VariableY = 17; // the row number in mm
    // Group 1 still holds rows 4, 10, 2 and 6, so its new Y mean is the average of those row
    // numbers, 22/4 = 5.5. Group 4 ends with row 15.
    coating::CalculGroupesY(etat_, releve_);
    EXPECT_EQ(etat_.EffectifGroupe, counts);
    EXPECT_EQ(etat_.MoyenneGroupeX, meansX);
    EXPECT_NEAR(etat_.MoyenneGroupeY[1], (4 + 10 + 2 + 6) / 4.0, 1e-12);
    EXPECT_NEAR(etat_.MaxiGroupeY[4], 15, 1e-12);
    EXPECT_NEAR(etat_.MiniY, 1, 1e-12);
}

// A file without rows leaves NbDansJet 0 under the groups of the coating before: nothing may
// regroup until a coating with rows is loaded.
TEST_F(FifteenGroups, NoGroupingAfterAFileWithoutRows) {
    EXPECT_TRUE(coating::groupsAvailable(etat_, releve_));
    testsupport::CoatingRun empty;
    empty.header.MassePoudre = 1e-6;
    empty.outOfJetMasses = {1e-9};
    const std::string path = SousDossier("Coatings") + "/Empty.C05";
    testsupport::writeCoatingRun(path, empty);
    etat_.FichierDepotLu = path;
    // The file holds only out-of-jet masses, so the read reports NoRows while etat_ still carries
    // the groups of the previous coating.
    ASSERT_EQ(coating::LireFichierDepot(etat_, releve_).outcome, coating::ReadOutcome::NoRows);
    EXPECT_FALSE(coating::groupsAvailable(etat_, releve_));
    EXPECT_FALSE(coating::groupsAvailable(RelireDepotRecord{}, rowsNumbered(3))); // nothing read yet
}

} // namespace
