#pragma once
// Torvane's own pictures for the torch window: the torch images and the Start computing button.

#include <QPixmap>
#include <QSize>

namespace torchartwork {

enum TorchPicture : int {
    FlameBurner = 0, // a burner with its flame
    PlasmaGun = 1,   // a plasma gun with its jet
    ElectricArc = 2, // the gun with an arc struck to an electrode downstream
};

QPixmap torchPicture(TorchPicture which, QSize size);

// The face of the Start computing button.
QPixmap startComputingPicture(QSize size);

} // namespace torchartwork
