// The solver's arrays: new bounds in the block held, and new station bounds that keep every element.

#include "jet/Arrays.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

double tag(int i, int j, int k = 0) {
    return 10000.0 * i + 100.0 * j + k;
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
