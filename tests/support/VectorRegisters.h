#pragma once
// Looking at the processor's vector-register state from a test: whether the upper halves of the
// 256-bit registers are in use, and putting them in use as drawing by the windowing library can.

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#define TORVANE_VECTOR_STATE 1

namespace testsupport {

// Whether the processor says which parts of its register state are in use (XGETBV with ECX = 1).
inline bool vectorStateReadable() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __builtin_cpu_supports("avx") && __get_cpuid_count(0xD, 1, &a, &b, &c, &d) != 0 && (a & 4u) != 0;
}

// Bit 2 of that state: the upper halves of the 256-bit registers hold something.
inline bool upperHalvesInUse() {
    unsigned lo = 0, hi = 0;
    __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    return (lo & 4u) != 0;
}

// A register that the code under test never writes keeps its upper half until something clears
// them all.
inline void fillUpperHalves() {
    static const float one = 1.0f;
    __asm__ volatile("vbroadcastss %0, %%ymm15" : : "m"(one) : "xmm15");
}

} // namespace testsupport
#endif
