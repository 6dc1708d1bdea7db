/*
 * Builds the chooser window from three picture buttons and sends each click either to the window
 * navigator or to the end of the program. The faces are painted here, except the torch, which
 * comes from torchartwork at two faces wide. Going to the torch window or the batch settings only
 * hides the chooser, so it can be shown again later. Command1 also clears BatchVars.ModeBatch
 * before the torch window is shown.
 */
#include "shell/gui/Batch.h"

#include "records/RunControl.h"
#include "shell/gui/TorchArtwork.h"
#include "shell/gui/WindowNavigator.h"
#include "ui/Services.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

constexpr int kFace = 96; // px, side of each button's picture

// Transparent, so only the drawn shapes show on the button.
QPixmap blankFace() {
    QPixmap pixmap(kFace, kFace);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A stack of configuration sheets beside a powder flask: runs over lists of guns and powders.
QPixmap batchFace() {
    QPixmap pixmap = blankFace();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 70), 1.5));
    // The sheets are drawn back to front (k = 2 first), so the white front sheet at k = 0 overlaps
    // the two offset ones.
    for (int k = 2; k >= 0; --k) {
        const QRectF sheet(10 + 6 * k, 10 + 6 * k, 44, 56);
        p.setBrush(k == 0 ? QColor(250, 250, 245) : QColor(225, 228, 235));
        p.drawRect(sheet);
    }
    p.setPen(QPen(QColor(90, 110, 160), 2));
    // Five text lines on the front sheet, 9 px apart.
    for (int line = 0; line < 5; ++line)
        p.drawLine(QPointF(17, 22 + 9 * line), QPointF(47, 22 + 9 * line));
    // The flask is a neck from x 66 to 78 (y 44 to 58) that widens to a base from x 56 to 88 at y
    // 86.
    QPainterPath flask;
    flask.moveTo(66, 44);
    flask.lineTo(78, 44);
    flask.lineTo(78, 58);
    flask.lineTo(88, 86);
    flask.lineTo(56, 86);
    flask.lineTo(66, 58);
    flask.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 70), 1.5));
    p.setBrush(QColor(200, 170, 120));
    p.drawPath(flask);
    return pixmap;
}

// A switch-off mark.
QPixmap endFace() {
    QPixmap pixmap = blankFace();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(QRectF(8, 8, 80, 80));
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree. The arc starts at 120° and sweeps 300°, which
    // leaves a 60° gap at the top. The stroke at x 48, the arc's centre, runs down through that
    // gap.
    p.drawArc(QRectF(26, 28, 44, 44), 120 * 16, 300 * 16);
    p.drawLine(QPointF(48, 20), QPointF(48, 48));
    return pixmap;
}

// The icon size is set to the face's own size, so the picture is shown unscaled.
QToolButton* pictureButton(QWidget* parent, const char* name, const QPixmap& face, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QIcon(face));
    button->setIconSize(face.size());
    button->setToolTip(hint);
    return button;
}

} // namespace

Batch::Batch() {
    setWindowTitle(QStringLiteral("Torvane"));
    // The torch face is 192 × 96, twice the width of the other two, so the first button is wider.
    const QPixmap torch = torchartwork::torchPicture(torchartwork::PlasmaGun, QSize(2 * kFace, kFace));
    Command1 = pictureButton(this, "Command1", torch, QStringLiteral("Jet set-up"));
    Command2 = pictureButton(this, "Command2", batchFace(), QStringLiteral("Batch runs"));
    Command3 = pictureButton(this, "Command3", endFace(), QStringLiteral("End"));
    auto* layout = new QHBoxLayout(this);
    // The window takes the size of its buttons and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(12);
    for (QToolButton* button : {Command1, Command2, Command3})
        layout->addWidget(button);

    // Each connection has this window as its context, so it is dropped when the window is
    // destroyed.
    connect(Command1, &QToolButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QToolButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QToolButton::clicked, this, [this] { Command3_Click(); });
}

void Batch::Command1_Click() {
    setVisible(false);
    // ModeBatch is cleared before showTorch, so anything that reads it while the torch window
    // opens sees false.
    particles::BatchVars.ModeBatch = false;
    shell::gui::windowNavigator().showTorch();
}

void Batch::Command2_Click() {
    setVisible(false);
    shell::gui::windowNavigator().showBatchSetting();
}

void Batch::Command3_Click() {
    ui::EndProgram();
}

void Batch::closeEvent(QCloseEvent* e) {
    // The close is refused and handled as the end button instead.
    e->ignore();
    Command3_Click();
}
