#pragma once
// The start-up's pictures, drawn by the program itself: the splash, the start-up window's
// background, its start button and the program's pointer.

#include <QCursor>
#include <QPixmap>

namespace artwork {

inline constexpr int kSplashWidth = 520;
inline constexpr int kSplashHeight = 320;
inline constexpr int kStartupWidth = 640;
inline constexpr int kStartupHeight = 400;
inline constexpr int kGoButtonSize = 84;

// A plasma torch firing its jet across a powder stream, with the program's name.
QPixmap splashPicture();
// A torch, its jet and the coating it builds on a substrate; the window's controls go over it.
QPixmap startupPicture();
// A round button face with an arrow: go on to the torch window.
QPixmap goButtonPicture();
// An arrow pointer with a hot tip.
QCursor torvanePointer();

} // namespace artwork
