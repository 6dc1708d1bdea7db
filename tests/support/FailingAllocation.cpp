#include "support/FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

std::atomic<std::size_t> failAt{0}; // 0: no allocation fails
std::atomic<bool> hasFailed{false};

void* allocate(std::size_t bytes) {
    std::size_t limit = failAt.load();
    if (limit != 0 && bytes >= limit && failAt.compare_exchange_strong(limit, 0)) {
        hasFailed = true;
        throw std::bad_alloc();
    }
    for (;;) {
        if (void* p = std::malloc(bytes == 0 ? 1 : bytes)) return p;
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
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
