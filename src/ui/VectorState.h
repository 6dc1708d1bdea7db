#pragma once
// Drawing leaves the upper halves of the vector registers in use: the windowing library's fill
// routines for 256-bit registers, reached through QImage::fill, QPainter's line and path drawing and
// QWidget::grab, return without clearing them (building the application object does not). Every
// scalar floating-point instruction of ours then waits on a merge with them: a particle's step ran
// six times slower after a window had drawn. The long loops that can follow a paint (a particle's
// step, the march, the drawing of a run's steps) clear them as they start, which costs a cycle and
// changes no value: the lower halves, all that our code uses, stay as they are.

namespace ui {

inline void clearUpperVectorHalves() {
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) __asm__ volatile("vzeroupper");
#endif
}

} // namespace ui
