/*
 * Builds the replay panel: four picture buttons and a speed slider. The pause, forward and
 * backward buttons call the replay functions in particles and then refresh the caption from the
 * replay flags. Stop, the close box and the slider only write fields of ControleTir, which the
 * running replay reads. The button pictures are painted at run time, so the form needs no image
 * files.
 */
#include "particles/gui/FormRalenti.h"

#include "particles/Replay.h"
#include "records/RunControl.h"
#include "ui/gui/Named.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSlider>

namespace {

using ui::named;

enum class Picture { PauseStep, Forward, Backward, Stop };

// The buttons' pictures: bars and a triangle for a step, triangles for the directions, a square to
// stop.
QIcon picture(Picture which) {
    // Transparent 28-pixel square, the same size as the buttons' icon area.
    QPixmap pixmap(28, 28);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Fills a triangle whose vertical base spans y 5 to 23 and whose tip sits halfway, at y 14.
    // Example: right with left 6 and width 16 puts the base at x 6 and the tip at x 22; with right
    // false they swap.
    const auto triangle = [&](bool right, double left, double width, const QColor& colour) {
        QPainterPath path;
        const double tip = right ? left + width : left;
        const double base = right ? left : left + width;
        path.moveTo(base, 5);
        path.lineTo(tip, 14);
        path.lineTo(base, 23);
        path.closeSubpath();
        p.fillPath(path, colour);
    };
    const QColor green(0, 128, 0), blue(0, 0, 160);
    switch (which) {
    // Two bars at x 4–8 and 11–15, with a narrow triangle from x 17 to 25 beside them.
    case Picture::PauseStep:
        p.setBrush(blue);
        p.drawRect(QRectF(4, 5, 4, 18));
        p.drawRect(QRectF(11, 5, 4, 18));
        triangle(true, 17, 8, blue);
        break;
    case Picture::Forward:
        triangle(true, 6, 16, green);
        break;
    case Picture::Backward:
        triangle(false, 6, 16, green);
        break;
    case Picture::Stop:
        p.setBrush(QColor(192, 0, 0));
        p.drawRect(QRectF(6, 6, 16, 16));
        break;
    }
    return QIcon(pixmap);
}

// Fixed 44×40 buttons that never take the focus. An empty tip, as for the stop button, leaves no
// tooltip.
QPushButton* button(QWidget* parent, const char* name, Picture which, const char* tip) {
    auto* b = named(new QPushButton(parent), name);
    b->setIcon(picture(which));
    b->setIconSize(QSize(28, 28));
    b->setFixedSize(44, 40);
    b->setFocusPolicy(Qt::NoFocus);
    if (*tip) b->setToolTip(QString::fromUtf8(tip));
    return b;
}

} // namespace

FormRalenti::FormRalenti() {
    setWindowTitle(QStringLiteral("SLOW"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    Command4 = button(this, "Command4", Picture::Backward, "Backward / Resume");
    Command1 = button(this, "Command1", Picture::PauseStep, "Pause/Step");
    Command2 = button(this, "Command2", Picture::Forward, "Forward / Resume");
    Command3 = button(this, "Command3", Picture::Stop, "");
    grid->addWidget(Command4, 0, 0);
    grid->addWidget(Command1, 0, 1);
    grid->addWidget(Command2, 0, 2);
    grid->addWidget(Command3, 0, 3);
    Slider1 = named(new QSlider(Qt::Horizontal, this), "Slider1");
    // The slider's value goes unscaled into DelaiRejeu, so 0 to 1000 is the delay's full range;
    // ticks fall every 100 and a page step is 50.
    Slider1->setRange(0, 1000);
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setTickInterval(100);
    Slider1->setPageStep(50);
    grid->addWidget(Slider1, 1, 0, 1, 4);
    setFixedWidth(240);

    connect(Command1, &QPushButton::clicked, this, &FormRalenti::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FormRalenti::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FormRalenti::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &FormRalenti::Command4_Click);
    connect(Slider1, &QSlider::valueChanged, this, &FormRalenti::Slider1_Change);
}

void FormRalenti::Form_Load() {
    QuiSuisJe();
}

void FormRalenti::QuiSuisJe() {
    setWindowTitle(QString::fromStdString(particles::replayCaption()));
}

// Each of the three replay buttons acts on the replay first, so that QuiSuisJe reads the flags as
// that call left them.
void FormRalenti::Command1_Click() {
    particles::replayPauseStep();
    QuiSuisJe();
}

void FormRalenti::Command2_Click() {
    particles::replayForward();
    QuiSuisJe();
}

// Only raises the stop flag; the caption is not refreshed, and the replay ends when it next reads
// the flag.
void FormRalenti::Command3_Click() {
    particles::ControleTir.ArretRejeu = true;
}

void FormRalenti::Command4_Click() {
    particles::replayBackward();
    QuiSuisJe();
}

void FormRalenti::Slider1_Change(int value) {
    particles::ControleTir.DelaiRejeu = value;
}

// The stop flag is raised before the base close runs, so the replay sees it even while the panel
// is going away.
void FormRalenti::closeEvent(QCloseEvent* e) {
    particles::ControleTir.ArretRejeu = true;
    FormBase::closeEvent(e);
}
