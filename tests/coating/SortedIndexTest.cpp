#include "coating/SortedIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

using coating::kCoatingColumns;
using coating::ReleveDepotRecord;

// A coating record as a powder run starts it, with room for `rows` particles.
ReleveDepotRecord emptyRecord(int rows) {
    ReleveDepotRecord r;
    r.DonneesDepot.redim(rows);
    r.IndexTrie.redim(rows);
    return r;
}

// One particle recorded as the run records it: the row stored, then indexed.
void record(ReleveDepotRecord& r, const std::vector<double>& row) {
    ++r.NbDansJet;
    for (int j = 1; j <= kCoatingColumns; ++j)
        r.DonneesDepot(r.NbDansJet, j) = row[static_cast<std::size_t>(j - 1)];
    coating::InsereTrie(r);
}

// The same value in every column.
void record(ReleveDepotRecord& r, double value) {
    record(r, std::vector<double>(kCoatingColumns, value));
}

std::vector<int> listOf(const ReleveDepotRecord& r, int column) {
    std::vector<int> rows;
    for (int m = 1; m <= r.IndexTrie(0, column); ++m)
        rows.push_back(r.IndexTrie(m, column));
    return rows;
}

} // namespace

TEST(SortedIndex, RowsAreListedByValueWithEqualValuesInRecordingOrder) {
    struct Case {
        std::vector<double> values; // in recording order
        std::vector<int> rows;      // the expected list
    };
    const Case cases[] = {
        {{4.5}, {1}},                         // the first row
        {{1.0, 2.0, 2.0, 3.0}, {1, 2, 3, 4}}, // each larger than or equal to all before: appended
        {{3.0, 2.0, 1.0}, {3, 2, 1}},         // each smaller than all before: goes first
        {{7.0, 7.0, 7.0}, {1, 2, 3}},
        {{5.0, 3.0, 5.0, 4.0}, {2, 4, 1, 3}},
        {{0.0, -0.0, -1e-300, 1e300, -1e300}, {5, 3, 1, 2, 4}},
        {{2.0, 1.0, 2.0, 1.0, 2.0, 1.0}, {2, 4, 6, 1, 3, 5}},
    };
    for (const Case& c : cases) {
        ReleveDepotRecord r = emptyRecord(static_cast<int>(c.values.size()));
        for (double v : c.values)
            record(r, v);
        for (int j = 1; j <= kCoatingColumns; ++j) {
            EXPECT_EQ(r.IndexTrie(0, j), r.NbDansJet) << j;
            EXPECT_EQ(listOf(r, j), c.rows) << "column " << j << ", first value " << c.values[0];
        }
        EXPECT_EQ(r.ColonneDepot, 26);
    }
}

TEST(SortedIndex, TheBisectionCountsTheIndexedValuesNotAboveTheNewOne) {
    const double indexed[] = {3.0, 1.0, 2.0, 2.0}; // listed as rows 2, 3, 4, 1
    const std::pair<double, int> cases[] = {{0.5, 0}, {1.0, 1}, {1.5, 1}, {2.0, 3},
                                            {2.5, 3}, {3.0, 4}, {9.0, 4}};
    for (const auto& [v, expected] : cases) {
        ReleveDepotRecord r = emptyRecord(5);
        for (double x : indexed)
            record(r, x);
        ++r.NbDansJet;
        r.DonneesDepot(r.NbDansJet, 7) = v;
        r.ColonneDepot = 7;
        EXPECT_EQ(coating::RechercheDicho(r), expected) << v;
    }
}

// Many rows with many ties, each column drawn differently: after every few insertions each
// column's list is the stable sort of the rows by that column's value.
TEST(SortedIndex, MatchesAStableSortOfRandomRows) {
    constexpr int kRows = 600;
    std::mt19937 draw(20261213);
    ReleveDepotRecord r = emptyRecord(kRows);
    std::vector<std::vector<double>> rows;
    for (int i = 1; i <= kRows; ++i) {
        std::vector<double> row;
        for (int j = 1; j <= kCoatingColumns; ++j) {
            // Column j takes values among j + 1 levels (column 1: two), the last columns almost
            // all distinct.
            const unsigned levels = j < 20 ? static_cast<unsigned>(j + 1) : 100000u;
            row.push_back(static_cast<double>(draw() % levels) * (j % 2 ? 1.0 : -0.5));
        }
        rows.push_back(row);
        record(r, row);
        if (i > 40 && i % 37 != 0 && i != kRows) continue;
        for (int j = 1; j <= kCoatingColumns; ++j) {
            std::vector<int> expected(static_cast<std::size_t>(i));
            std::iota(expected.begin(), expected.end(), 1);
            const auto value = [&](int row) {
                return rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(j - 1)];
            };
            std::stable_sort(expected.begin(), expected.end(),
                             [&](int a, int b) { return value(a) < value(b); });
            ASSERT_EQ(listOf(r, j), expected) << "after row " << i << ", column " << j;
        }
    }
}

// Row numbers and counts are 16-bit: the largest run fills them to the last position. Each row
// ties with or exceeds every row before it, so no insertion shifts the lists.
TEST(SortedIndex, TheLargestRunIsIndexedToItsLastRow) {
    constexpr int kLargest = 32767;
    ReleveDepotRecord r = emptyRecord(kLargest);
    for (int i = 1; i <= kLargest; ++i)
        record(r, static_cast<double>(i / 2));
    std::vector<int> all(kLargest);
    std::iota(all.begin(), all.end(), 1);
    for (int j : {1, 25}) {
        EXPECT_EQ(r.IndexTrie(0, j), kLargest);
        EXPECT_EQ(listOf(r, j), all) << j;
    }
}

TEST(SortedIndex, ARowTheIndexHasNoRoomForIsRefusedAndTheIndexKept) {
    ReleveDepotRecord r = emptyRecord(2);
    r.DonneesDepot.redim(3);
    record(r, 2.0);
    record(r, 1.0);
    EXPECT_THROW(record(r, 0.5), std::out_of_range);
    for (int j = 1; j <= kCoatingColumns; ++j)
        EXPECT_EQ(listOf(r, j), (std::vector<int>{2, 1}));
}

// A run lists its rows when it closes its coating file, all at once or after some were listed: the
// lists are those of rows entered one after the other, equal values (0 and -0 among them) in
// recording order.
TEST(SortedIndex, RowsListedTogetherAreListedAsOneAfterTheOther) {
    std::mt19937 draws(5);
    std::uniform_int_distribution<int> few(-3, 3);
    std::uniform_real_distribution<double> many(-1.0, 1.0);
    const int rows = 300;
    for (const int listedFirst : {0, 1, 150, 299}) {
        SCOPED_TRACE(testing::Message() << listedFirst << " rows listed first");
        ReleveDepotRecord one = emptyRecord(rows), together = emptyRecord(rows);
        for (int m = 1; m <= rows; ++m) {
            std::vector<double> row(kCoatingColumns);
            for (int j = 0; j < kCoatingColumns; ++j)
                row[static_cast<std::size_t>(j)] =
                    j % 2 == 0 ? few(draws) * (m % 3 == 0 ? -0.0 : 1.0) : many(draws);
            record(one, row);
            ++together.NbDansJet;
            for (int j = 1; j <= kCoatingColumns; ++j)
                together.DonneesDepot(m, j) = row[static_cast<std::size_t>(j - 1)];
            if (m == listedFirst) coating::indexPendingRows(together);
        }
        coating::indexPendingRows(together);
        for (int j = 1; j <= kCoatingColumns; ++j) {
            EXPECT_EQ(together.IndexTrie(0, j), rows) << j;
            EXPECT_EQ(listOf(together, j), listOf(one, j)) << "column " << j;
        }
    }
}
