#include "ui/LargeBlocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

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

TEST(LargeBlocks, AGrownBlockKeepsWhatItHeldAndAddsZeros) {
    // Within each kind of block and from one kind to the next: allocated, small pages, huge pages.
    const std::size_t sizes[] = {1000, ui::kMappedBlockBytes + 4000, ui::kLargeBlockBytes + 12345,
                                 3 * ui::kLargeBlockBytes + 777};
    for (std::size_t from = 0; from < std::size(sizes); ++from)
        for (std::size_t to = from + 1; to < std::size(sizes); ++to) {
            const std::size_t before = sizes[from], after = sizes[to];
            SCOPED_TRACE(std::to_string(before) + " -> " + std::to_string(after));
            auto* const block = static_cast<unsigned char*>(ui::allocateLargeBlock(before));
            for (std::size_t i = 0; i < before; ++i)
                block[i] = static_cast<unsigned char>(i * 7 + 1);
            auto* const grown = static_cast<unsigned char*>(ui::growLargeBlock(block, before, after));
            bool kept = true;
            for (std::size_t i = 0; i < before; ++i)
                kept &= grown[i] == static_cast<unsigned char>(i * 7 + 1);
            EXPECT_TRUE(kept);
            for (const std::size_t at : {before, (before + after) / 2, after - 1})
                EXPECT_EQ(grown[at], 0u) << at;
            std::memset(grown, 0xCD, after); // the whole block is there to be written
            ui::releaseLargeBlock(grown, after);
        }
}
