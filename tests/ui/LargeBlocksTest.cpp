#include "ui/LargeBlocks.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(LargeBlocks, EveryBlockComesZeroFilledEvenWhereAnotherWasJustReleased) {
    // Below the mapped size, mapped in small pages, in huge pages, and not a whole number of pages.
    for (const std::size_t bytes : {std::size_t{1000}, ui::kMappedBlockBytes, ui::kLargeBlockBytes + 12345}) {
        SCOPED_TRACE(bytes);
        for (int round = 0; round < 2; ++round) {
            auto* const block = static_cast<unsigned char*>(ui::allocateLargeBlock(bytes));
            ASSERT_NE(block, nullptr);
            for (const std::size_t at : {std::size_t{0}, bytes / 2, bytes - 1})
                EXPECT_EQ(block[at], 0u) << at;
            std::memset(block, 0xAB, bytes);
            ui::releaseLargeBlock(block, bytes);
        }
    }
}

TEST(LargeBlocks, ABlockBeyondWhatTheSystemCanGiveIsABadAlloc) {
    EXPECT_THROW(ui::allocateLargeBlock(static_cast<std::size_t>(-1) / 2), std::bad_alloc);
}
