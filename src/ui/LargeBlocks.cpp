#include "ui/LargeBlocks.h"

#include <cstdlib>

#include <sys/mman.h>

namespace ui {

void* allocateLargeBlock(std::size_t bytes) {
    if (bytes < kLargeBlockBytes) {
        if (void* block = std::malloc(bytes == 0 ? 1 : bytes)) return block;
        throw std::bad_alloc();
    }
    if (bytes > static_cast<std::size_t>(-1) - kLargeBlockBytes) throw std::bad_alloc();
    const std::size_t rounded = (bytes + kLargeBlockBytes - 1) / kLargeBlockBytes * kLargeBlockBytes;
    void* block = std::aligned_alloc(kLargeBlockBytes, rounded);
    if (block == nullptr) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // Only a hint: where the system has no huge pages to give, the block is used as it is.
    madvise(block, rounded, MADV_HUGEPAGE);
#endif
    return block;
}

void releaseLargeBlock(void* block) noexcept {
    std::free(block);
}

} // namespace ui
