#include "support/FailingAllocation.h"

#include <atomic>
#include <cstddef>
#include <malloc.h>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// The allocator the program's malloc, calloc, realloc and free stand in front of: the address
// sanitizer's when the tests are built with it, the C library's otherwise.
extern "C" {
#if defined(__SANITIZE_ADDRESS__)
void* __interceptor_malloc(std::size_t bytes);
void* __interceptor_calloc(std::size_t count, std::size_t bytes);
void* __interceptor_realloc(void* p, std::size_t bytes);
void __interceptor_free(void* p);
#define TORVANE_REAL(name) __interceptor_##name
#else
void* __libc_malloc(std::size_t bytes);
void* __libc_calloc(std::size_t count, std::size_t bytes);
void* __libc_realloc(void* p, std::size_t bytes);
void __libc_free(void* p);
#define TORVANE_REAL(name) __libc_##name
#endif
}

// The stand-ins run before the address sanitizer has mapped its shadow memory: they are not checked.
#define TORVANE_UNCHECKED __attribute__((no_sanitize("address")))

namespace {

std::atomic<std::size_t> failAt{0}; // 0: no allocation fails
std::atomic<bool> hasFailed{false};

// The MemoryLimit's: whether one lives, its limit, and the bytes taken since it began less those
// freed since (so possibly below 0). Plain values read with the compiler's atomic built-ins: the
// stand-ins below cannot call the standard library's atomics, which are checked.
bool limited = false;
long long limitBytes = 0;
long long takenBytes = 0;

TORVANE_UNCHECKED bool isLimited() {
    return __atomic_load_n(&limited, __ATOMIC_SEQ_CST);
}

TORVANE_UNCHECKED long long sizeOf(void* p) {
    return static_cast<long long>(::malloc_usable_size(p));
}

// Takes `bytes` (below 0: gives them back); false, taking nothing, when the limit leaves no room.
TORVANE_UNCHECKED bool take(long long bytes) {
    if (__atomic_add_fetch(&takenBytes, bytes, __ATOMIC_SEQ_CST) <= limitBytes || bytes <= 0) return true;
    __atomic_sub_fetch(&takenBytes, bytes, __ATOMIC_SEQ_CST);
    return false;
}

// `p`, just allocated, when the limit leaves room for it; otherwise nullptr, `p` freed.
TORVANE_UNCHECKED void* withinLimit(void* p) {
    if (!p || !isLimited() || take(sizeOf(p))) return p;
    TORVANE_REAL(free)(p);
    return nullptr;
}

void* allocate(std::size_t bytes) {
    std::size_t limit = failAt.load();
    if (limit != 0 && bytes >= limit && failAt.compare_exchange_strong(limit, 0)) {
        hasFailed = true;
        throw std::bad_alloc();
    }
    for (;;) {
        if (void* p = ::malloc(bytes == 0 ? 1 : bytes)) return p;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* allocateOrNull(std::size_t bytes) noexcept {
    try {
        return allocate(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

namespace testsupport {

FailingAllocation::FailingAllocation(std::size_t bytes) {
    hasFailed = false;
    failAt = bytes == 0 ? 1 : bytes;
}

FailingAllocation::~FailingAllocation() {
    failAt = 0;
}

bool FailingAllocation::failed() const {
    return hasFailed;
}

MemoryLimit::MemoryLimit(std::size_t bytes) {
    __atomic_store_n(&takenBytes, 0, __ATOMIC_SEQ_CST);
    __atomic_store_n(&limitBytes, static_cast<long long>(bytes), __ATOMIC_SEQ_CST);
    __atomic_store_n(&limited, true, __ATOMIC_SEQ_CST);
}

MemoryLimit::~MemoryLimit() {
    __atomic_store_n(&limited, false, __ATOMIC_SEQ_CST);
}

LeaksIgnored::LeaksIgnored() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
}

LeaksIgnored::~LeaksIgnored() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}

} // namespace testsupport

extern "C" {

TORVANE_UNCHECKED void* malloc(std::size_t bytes) {
    return withinLimit(TORVANE_REAL(malloc)(bytes));
}

TORVANE_UNCHECKED void* calloc(std::size_t count, std::size_t bytes) {
    return withinLimit(TORVANE_REAL(calloc)(count, bytes));
}

TORVANE_UNCHECKED void* realloc(void* p, std::size_t bytes) {
    if (!p) return malloc(bytes);
    if (!isLimited()) return TORVANE_REAL(realloc)(p, bytes);
    // Refused before the block is touched: a failed realloc leaves it as it was.
    const long long before = sizeOf(p);
    if (!take(static_cast<long long>(bytes) - before)) return nullptr;
    void* moved = TORVANE_REAL(realloc)(p, bytes);
    __atomic_add_fetch(&takenBytes, (moved ? sizeOf(moved) : before) - static_cast<long long>(bytes),
                       __ATOMIC_SEQ_CST);
    return moved;
}

TORVANE_UNCHECKED void free(void* p) {
    if (p && isLimited()) take(-sizeOf(p));
    TORVANE_REAL(free)(p);
}

} // extern "C"
void* operator new(std::size_t bytes) {
    return allocate(bytes);
}
void* operator new[](std::size_t bytes) {
    return allocate(bytes);
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
    return allocateOrNull(bytes);
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
    return allocateOrNull(bytes);
}
void operator delete(void* p) noexcept {
    ::free(p);
}
void operator delete[](void* p) noexcept {
    ::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    ::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    ::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    ::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    ::free(p);
}
