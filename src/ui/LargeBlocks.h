#pragma once
// Memory for the solver's large arrays (the station store, the results cube). Such a block is
// taken straight from the system, in whole huge pages where it is large enough: a first run then
// pays one page fault per 2 MB rather than per 4 KB, which on some machines costs more than the
// march itself, and no fill with zeros. Its pages come as they are first written, so that the
// room a growing store keeps ahead of its stations costs nothing until it is used; and a block
// given back returns to the system at once, so a run's memory does not stay with the program.

#include <cstddef>
#include <new>

namespace ui {

// A zero-filled block of `bytes` bytes, aligned for any type. Blocks of kMappedBlockBytes and
// more are mapped from the system, those of kLargeBlockBytes and more in huge pages where the
// system has them. Throws std::bad_alloc when the system refuses the block (the run's memory is
// checked against the machine's before the march, which is what keeps a run within it).
void* allocateLargeBlock(std::size_t bytes);
// Gives back a block of allocateLargeBlock of that size (nullptr does nothing).
void releaseLargeBlock(void* block, std::size_t bytes) noexcept;
// A block of `newBytes` (more than `oldBytes`) whose first `oldBytes` hold those of `block`, which it
// replaces: `block` is given back. Between mapped blocks the pages themselves move to the new block
// rather than being copied, so that growing a block touches no fresh memory but what it adds.
// Throws std::bad_alloc, `block` then left as it was.
void* growLargeBlock(void* block, std::size_t oldBytes, std::size_t newBytes);

// Zeros the `bytes` bytes at `at`, which lie within a block of allocateLargeBlock of `blockBytes`
// bytes. In a mapped block the whole pages among them, of the block's kind (huge pages
// in a block of huge pages), are given back rather than written: zeros that are never written then
// hold no memory.
void zeroLargeBlockRange(std::size_t blockBytes, void* at, std::size_t bytes) noexcept;

inline constexpr std::size_t kMappedBlockBytes = std::size_t{128} << 10;
inline constexpr std::size_t kLargeBlockBytes = std::size_t{2} << 20; // one huge page

// Standard allocator over these blocks, for std::vector. Elements that a container creates
// without a value are not written: they hold what the block holds (zeros in a new block), so a
// vector resized within its capacity keeps the values that lie there.
template <class T> struct LargeBlockAllocator {
    using value_type = T;
    LargeBlockAllocator() = default;
    template <class U> LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(allocateLargeBlock(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { releaseLargeBlock(p, n * sizeof(T)); }
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(static_cast<Args&&>(args)...);
    }
    template <class U> bool operator==(const LargeBlockAllocator<U>&) const noexcept { return true; }
};

} // namespace ui
