#pragma once
// Code outside ours (the windowing library, and the C library's string routines on processors with
// 512-bit vectors) can leave the upper halves of the vector registers in use. Every scalar
// floating-point instruction of ours then waits on a merge with them: a particle's step ran six
// times slower after the application object was built. The long loops clear them as they start,
// which costs a cycle and changes no value: the lower halves, all that our code uses, stay as
// they are.

namespace ui {

inline void clearUpperVectorHalves() {
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) __asm__ volatile("vzeroupper");
#endif
}

} // namespace ui
