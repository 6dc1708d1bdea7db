/*
 * Builds the cross-section window: a canvas of at least 260 by 260 fills it with no margins and
 * carries one filled circle overlay, border width 2 and fill 0xFFFFFF, whose id is kept in
 * Particule.
 */
#include "display/gui/Transverse.h"

#include "ui/gui/Canvas.h"

#include <QVBoxLayout>

Transverse::Transverse() {
    setWindowTitle(QStringLiteral(" Cross section"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    surface = new ui::Canvas(this);
    surface->setObjectName(QStringLiteral("surface"));
    surface->setMinimumSize(260, 260);
    layout->addWidget(surface);
    ui::OverlayShape marker;
    marker.kind = ui::OverlayShapeKind::Circle;
    marker.borderColor = 0;
    marker.borderWidth = 2;
    marker.fillColor = 0xFFFFFF;
    marker.filled = true;
    Particule = surface->addOverlayShape(marker);
}
