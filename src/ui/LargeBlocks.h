#pragma once
// Memory for the solver's large arrays (the station store, the results cube). Asking the system
// for such a block in whole huge pages spares a first run one page fault per 4 KB, which on some
// machines costs more than the march itself.

#include <cstddef>
#include <new>

namespace ui {

// A block of `bytes` bytes, aligned for any type; blocks of kLargeBlockBytes and more are
// rounded up to whole huge pages and offered to the system as such. Throws std::bad_alloc.
void* allocateLargeBlock(std::size_t bytes);
// Gives back a block of allocateLargeBlock (nullptr does nothing).
void releaseLargeBlock(void* block) noexcept;

inline constexpr std::size_t kLargeBlockBytes = std::size_t{2} << 20; // one huge page

// Standard allocator over these blocks, for std::vector.
template <class T> struct LargeBlockAllocator {
    using value_type = T;
    LargeBlockAllocator() = default;
    template <class U> LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(allocateLargeBlock(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) noexcept { releaseLargeBlock(p); }
    template <class U> bool operator==(const LargeBlockAllocator<U>&) const noexcept { return true; }
};

} // namespace ui
