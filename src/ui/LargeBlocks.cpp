#include "ui/LargeBlocks.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

namespace ui {

namespace {

// The length of the mapping that holds a block of `bytes` bytes: whole pages of its kind.
std::size_t mappedLength(std::size_t bytes) {
    const std::size_t unit = bytes >= kLargeBlockBytes ? kLargeBlockBytes : 4096;
    return (bytes + unit - 1) / unit * unit;
}

} // namespace

void* allocateLargeBlock(std::size_t bytes) {
    if (bytes < kMappedBlockBytes) {
        if (void* block = std::calloc(bytes == 0 ? 1 : bytes, 1)) return block;
        throw std::bad_alloc();
    }
    if (bytes > static_cast<std::size_t>(-1) / 2 - kLargeBlockBytes) throw std::bad_alloc();
    const std::size_t length = mappedLength(bytes);
    // Huge pages need a block that starts on one: map a huge page more and trim both ends.
    const std::size_t slack = length >= kLargeBlockBytes ? kLargeBlockBytes : 0;
    void* const mapped =
        mmap(nullptr, length + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto* const start = static_cast<char*>(mapped);
    char* block = start;
    if (slack != 0) {
        const auto address = reinterpret_cast<std::uintptr_t>(start);
        block = start + (kLargeBlockBytes - address % kLargeBlockBytes) % kLargeBlockBytes;
        if (block != start) munmap(start, static_cast<std::size_t>(block - start));
        if (char* const tail = block + length; tail != start + length + slack)
            munmap(tail, static_cast<std::size_t>(start + length + slack - tail));
#ifdef MADV_HUGEPAGE
        // Only a hint: where the system has no huge pages to give, the block is used as it is.
        madvise(block, length, MADV_HUGEPAGE);
#endif
    }
    return block;
}

void* growLargeBlock(void* block, std::size_t oldBytes, std::size_t newBytes) {
    void* const grown = allocateLargeBlock(newBytes);
    if (block == nullptr) return grown;
    const std::size_t kept = oldBytes < newBytes ? oldBytes : newBytes;
    // The old pages replace the start of the new mapping, which nothing has touched yet; where the
    // system refuses, they are copied.
    if (oldBytes >= kMappedBlockBytes && newBytes >= kMappedBlockBytes && kept == oldBytes) {
        const std::size_t length = mappedLength(oldBytes);
        if (mremap(block, length, length, MREMAP_MAYMOVE | MREMAP_FIXED, grown) != MAP_FAILED) return grown;
    }
    std::memcpy(grown, block, kept);
    releaseLargeBlock(block, oldBytes);
    return grown;
}

void zeroLargeBlockRange(std::size_t blockBytes, void* at, std::size_t bytes) noexcept {
    // The pages given back are those of the block's own kind (a block of huge pages starts on
    // one): splitting a huge page that also holds values would make every later fault in it a small
    // page's, and on some machines a small page's fault costs as much as a huge one's.
    const std::uintptr_t page = blockBytes >= kLargeBlockBytes ? kLargeBlockBytes : 4096;
    const auto begin = reinterpret_cast<std::uintptr_t>(at);
    const std::uintptr_t end = begin + bytes;
    const std::uintptr_t pagesBegin = (begin + page - 1) / page * page;
    const std::uintptr_t pagesEnd = end / page * page;
    if (blockBytes < kMappedBlockBytes || pagesBegin >= pagesEnd) {
        std::memset(at, 0, bytes);
        return;
    }
    std::memset(at, 0, pagesBegin - begin);
    std::memset(reinterpret_cast<void*>(pagesEnd), 0, end - pagesEnd);
    if (madvise(reinterpret_cast<void*>(pagesBegin), pagesEnd - pagesBegin, MADV_DONTNEED) != 0)
        std::memset(reinterpret_cast<void*>(pagesBegin), 0, pagesEnd - pagesBegin);
}

void releaseLargeBlock(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (bytes < kMappedBlockBytes)
        std::free(block);
    else
        munmap(block, mappedLength(bytes));
}

} // namespace ui
