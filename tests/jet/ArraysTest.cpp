// The solver's arrays: new bounds in the block held, and new station bounds that keep every element.

#include "jet/Arrays.h"
#include "ui/LargeBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <sys/mman.h>

namespace {

double tag(int i, int j, int k = 0) {
    return 10000.0 * i + 100.0 * j + k;
}

// Pages of [from, to) that the process holds, among the whole pages of `unit` bytes within.
int residentPages(const double* from, const double* to, std::uintptr_t unit) {
    constexpr std::uintptr_t page = 4096;
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(from) + unit - 1) / unit * unit;
    const std::uintptr_t stop = reinterpret_cast<std::uintptr_t>(to) / unit * unit;
    if (start >= stop) return 0;
    std::vector<unsigned char> pages((stop - start) / page);
    if (mincore(reinterpret_cast<void*>(start), stop - start, pages.data()) != 0) return -1;
    return static_cast<int>(std::count_if(pages.begin(), pages.end(), [](unsigned char p) { return p & 1; }));
}

} // namespace

TEST(Arrays, ANewArrayHoldsZeros) {
    // Small, mid-sized and huge-page blocks are taken in different ways.
    for (const int stations : {3, 400, 3000}) {
        SCOPED_TRACE(stations);
        jet::Array3D a;
        a.redimReusingBlock(4, stations, 80);
        for (const int s : {0, 4})
            for (const int i : {0, stations})
                for (const int n : {0, 80})
                    EXPECT_EQ(a(s, i, n), 0.0);
    }
}

TEST(Arrays, NewBoundsInTheBlockHeldLeaveItsValuesUntouched) {
    jet::Array2D a(9, 9);
    const double* const block = a.address(0, 0);
    a(9, 9) = 5.0;
    a.redimReusingBlock(4, 19); // as many elements, laid out otherwise
    EXPECT_EQ(a.address(0, 0), block);
    EXPECT_EQ(a(4, 19), 5.0);
    a.redimReusingBlock(1, 9); // a fifth of the block: not worth keeping
    EXPECT_NE(a.address(0, 0), block);
    EXPECT_EQ(a(1, 9), 0.0);
}

TEST(Arrays, ANewUpperBoundKeepsEveryElementAtItsIndices) {
    struct Case {
        const char* name;
        int reserved; // stations the block was first made for
        int before, after;
    };
    const Case cases[] = {
        {"within the block held", 40, 10, 35},
        {"into a new block", 10, 10, 35},
        {"by one station within the block, planes overlapping as they move", 11, 10, 11},
        {"cut down", 40, 35, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        jet::Array3D a;
        a.redimReusingBlock(3, c.reserved, 6);
        a.redimReusingBlock(3, c.before, 6);
        jet::Array2D b;
        b.redimReusingBlock(c.reserved, 6);
        b.redimReusingBlock(c.before, 6);
        for (int i = 0; i <= c.before; ++i)
            for (int n = 0; n <= 6; ++n) {
                b(i, n) = tag(i, n);
                for (int s = 0; s <= 3; ++s)
                    a(s, i, n) = tag(s, i, n);
            }
        a.redimUpper2(c.after);
        b.redimUpper1(c.after);
        ASSERT_EQ(a.upper2(), c.after);
        ASSERT_EQ(b.upper1(), c.after);
        for (int i = 0; i <= std::min(c.before, c.after); ++i)
            for (int n = 0; n <= 6; ++n) {
                ASSERT_EQ(b(i, n), tag(i, n)) << i << " " << n;
                for (int s = 0; s <= 3; ++s)
                    ASSERT_EQ(a(s, i, n), tag(s, i, n)) << s << " " << i << " " << n;
            }
        a(3, c.after, 6) = 1.0; // the stations added are there to be written
        b(c.after, 6) = 1.0;
    }
}

TEST(Arrays, AnArrayNeverSizedOffersNoRoom) {
    const jet::Array3D a;
    EXPECT_EQ(a.upper2InBlock(), -1);
}

// The results cube's quantities that are zeros throughout hold no memory: planes zeroed read as
// zeros, leave their neighbours as they are, and hold none of the whole pages among them (of the
// block's kind: a huge page that also holds values stays whole), in a new block whose neighbours
// are written afterwards as in a block that held values.
TEST(Arrays, PlanesZeroedReadAsZerosAndHoldNoMemory) {
    struct Case {
        const char* block;
        int stations, nodes;
        std::uintptr_t page; // 0: an allocated block
    };
    // Planes 3..5 of the block of huge pages hold a whole huge page.
    const Case cases[] = {{"allocated", 3, 10, 0},
                          {"small pages", 40, 100, 4096},
                          {"huge pages", 1000, 200, ui::kLargeBlockBytes}};
    const struct { int from, to; } ranges[] = {{0, 0}, {3, 5}, {9, 9}};
    for (const auto& c : cases)
        for (const auto& z : ranges)
            for (const bool heldValues : {false, true}) {
                SCOPED_TRACE(std::string(c.block) + ", planes " + std::to_string(z.from) + ".." +
                             std::to_string(z.to) + (heldValues ? ", over values" : ", new block"));
                jet::Array3D a;
                a.redimReusingBlock(9, c.stations, c.nodes);
                const auto zeroed = [&z](int s) { return s >= z.from && s <= z.to; };
                const auto write = [&](bool all) {
                    for (int s = 0; s <= 9; ++s)
                        if (all || !zeroed(s))
                            for (int i = 0; i <= c.stations; ++i)
                                for (int n = 0; n <= c.nodes; ++n)
                                    a(s, i, n) = tag(s, i, n) + 1.0;
                };
                if (heldValues) write(true);
                a.zeroPlanes(z.from, z.to);
                if (!heldValues) write(false);
                if (c.page != 0) {
                    const double* const start = a.address(z.from, 0, 0);
                    const double* const stop = &a(z.to, c.stations, c.nodes) + 1;
                    EXPECT_EQ(residentPages(start, stop, c.page), 0);
                }
                bool allRight = true;
                for (int s = 0; s <= 9; ++s)
                    for (int i = 0; i <= c.stations; ++i)
                        for (int n = 0; n <= c.nodes; ++n)
                            allRight &= a(s, i, n) == (zeroed(s) ? 0.0 : tag(s, i, n) + 1.0);
                EXPECT_TRUE(allRight);
            }
}
