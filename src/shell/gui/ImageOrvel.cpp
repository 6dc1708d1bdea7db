/*
 * Paints the splash pixmap in a frameless, fixed-size window and turns a left click or any key
 * into the end of the start-up wait. The picture is drawn once in the constructor and copied onto
 * the window at every paint.
 */
#include "shell/gui/ImageOrvel.h"

#include "shell/gui/Artwork.h"
#include "shell/gui/ClockWait.h"
#include "ui/Services.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ImageOrvel::ImageOrvel() : picture_(artwork::splashPicture()) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Torvane"));
    setFixedSize(artwork::kSplashWidth, artwork::kSplashHeight);
}

void ImageOrvel::Form_Load() {
    ui::DoEvents();
    setCursor(artwork::torvanePointer());
}

void ImageOrvel::Form_Click() {
    // Moving TempsDepart ten seconds back makes a running waitSinceStart of up to ten seconds see
    // its time as passed at its next check.
    TempsDepart = ui::elapsedSeconds() - 10.0;
}

void ImageOrvel::Form_KeyPress(int) {
    Form_Click();
}

void ImageOrvel::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, picture_);
}

void ImageOrvel::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Form_Click();
}

void ImageOrvel::keyPressEvent(QKeyEvent* e) {
    const QString text = e->text();
    Form_KeyPress(text.isEmpty() ? 0 : text.at(0).unicode());
}

void ImageOrvel::closeEvent(QCloseEvent* e) {
    e->ignore();
}
