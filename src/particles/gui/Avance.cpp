/*
 * Builds the progress window and turns its buttons into changes of the run's shared flags:
 * ControleTir.ChangerModeTir and ArretTraitement, OptionsTir.PasAPasPoudre, and a file-scope pause
 * flag read through PauseTraitement. A pause is held by a nested event loop that runs inside
 * Continue_Click. Step by Step, Fast Run, STOP, the close box, loading and unloading all release
 * it through releasePause, which clears the flag and quits that loop when one is waiting.
 * BouttonsVisibles and AfficheModeAvance re-derive the visible buttons and the title from the
 * flags after each change.
 */
#include "particles/gui/Avance.h"

#include "records/RunControl.h"
#include "ui/Services.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <cmath>

namespace {

// The pause lives outside the window: the window may be unloaded while its pause handler waits,
// and that handler must then return without touching it.
bool paused = false;
// Non-null only while Continue_Click's local loop is running.
QEventLoop* pauseWait = nullptr;

// Safe to call with no pause held: it only clears the flag and has no loop to quit.
void releasePause() {
    paused = false;
    if (pauseWait) pauseWait->quit();
}

// All buttons share one fixed size. Auto-default is turned off so a focused button does not become
// the dialog's default.
QPushButton* button(QWidget* parent, const char* name, const char* text, int x, int y) {
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, 190, 28);
    b->setAutoDefault(false);
    return b;
}

} // namespace

Avance::Avance() {
    setWindowTitle(QStringLiteral("Avancement"));
    setFixedSize(kWidth, kHeight);

    EnCours = new QLabel(QStringLiteral("POWDER TREATMENT RUNNING"), this);
    EnCours->setObjectName(QStringLiteral("EnCours"));
    EnCours->setGeometry(10, 10, 400, 22);
    EnCours->setAlignment(Qt::AlignCenter);
    QFont bold = EnCours->font();
    bold.setBold(true);
    EnCours->setFont(bold);

    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setGeometry(10, 40, 330, 24);
    Progress->setRange(0, 100);
    Progress->setValue(0);
    Progress->setTextVisible(false);

    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(350, 40, 60, 24);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Command1 = button(this, "Command1", "Step by Step", 10, 120);
    Command2 = button(this, "Command2", "Fast Run", 220, 120);
    Continue = button(this, "Continue", "PAUSE / RESUME", 10, 154);
    StopTraite = button(this, "StopTraite", "STOP Treatment", 220, 154);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Continue, &QPushButton::clicked, this, [this] { Continue_Click(); });
    connect(StopTraite, &QPushButton::clicked, this, [this] { StopTraite_Click(); });
}

bool Avance::PauseTraitement() {
    return paused;
}

// Releasing first clears any pause left from an earlier showing of the window.
void Avance::Form_Load() {
    releasePause();
    // In batch mode only the bar and the fixed label stay in view.
    if (particles::BatchVars.ModeBatch) setFixedSize(kWidth, static_cast<int>(std::lround(0.65 * kHeight)));
    BouttonsVisibles();
    AfficheModeAvance();
}

void Avance::Form_Activate() {
    AfficheModeAvance();
}

// Releasing the pause lets a Continue_Click still waiting in its loop return. Clearing flight_
// makes the next load a powder run's.
void Avance::Form_Unload(bool& Cancel) {
    (void)Cancel;
    releasePause();
    flight_ = false;
}

// flight_ must be set before BouttonsVisibles, which reads it to leave only the stop button.
void Avance::showForFlight() {
    flight_ = true;
    EnCours->setText(QStringLiteral("PARTICLE FLIGHT RUNNING"));
    Progress->setVisible(false);
    Label1->setVisible(false);
    BouttonsVisibles();
    Show(ui::vbModeless);
}

// Ignoring the event keeps the window object alive for the run that still reports to it.
void Avance::closeEvent(QCloseEvent* e) {
    releasePause();
    Hide();
    e->ignore();
}

void Avance::BouttonsVisibles() {
    const bool normal = particles::ControleTir.TirNormal;
    // In a single particle's flight only the stop stays visible. Command2 is hidden in batch mode
    // and in a flight, and otherwise switches its caption between the two run modes.
    StopTraite->setVisible(normal || flight_);
    Command1->setVisible(normal && !flight_);
    Continue->setVisible(normal && !flight_);
    Command2->setText(normal ? QStringLiteral("Fast Run") : QStringLiteral("Return to Normal Run"));
    Command2->setVisible(!particles::BatchVars.ModeBatch && !flight_);
}

void Avance::AfficheModeAvance() {
    QString caption;
    // A pause takes precedence over the run mode in the title.
    if (paused)
        caption = QStringLiteral(" PAUSE ");
    else if (particles::ControleTir.TirNormal)
        caption = particles::OptionsTir.PasAPasPoudre ? QStringLiteral(" NORMAL RUN    Step by Step ")
                                                      : QStringLiteral(" NORMAL RUN ");
    else
        caption = QStringLiteral(" FAST RUN ");
    setWindowTitle(caption);
}

void Avance::Command1_Click() {
    releasePause();
    particles::OptionsTir.PasAPasPoudre = true;
    AfficheModeAvance();
}

void Avance::Command2_Click() {
    releasePause();
    // Only requests the switch; the driver reads ChangerModeTir after the current particle.
    particles::ControleTir.ChangerModeTir = true;
    BouttonsVisibles();
    AfficheModeAvance();
}

void Avance::Continue_Click() {
    if (paused) {
        releasePause();
        AfficheModeAvance();
        return;
    }
    // The flag is raised before the title is redrawn so the title shows " PAUSE ".
    paused = true;
    AfficheModeAvance();
    // Waits for the event that releases the pause, without turning round meanwhile.
    QEventLoop wait;
    pauseWait = &wait;
    // The loop is entered only if nothing has released the pause since the flag was set.
    // releasePause ends it through pauseWait.
    if (paused) wait.exec();
    // Cleared before the local loop is destroyed, so a later releasePause cannot reach it.
    pauseWait = nullptr;
}

void Avance::StopTraite_Click() {
    // The stop is only requested on Yes. The pause is released either way, so a held run resumes
    // and can read ArretTraitement.
    if (ui::MsgBox(flight_ ? " Stop the particle's flight ?" : " End of treatment ?",
                   ui::vbYesNo | ui::vbExclamation, "STOP") == ui::vbYes)
        particles::ControleTir.ArretTraitement = 1.0;
    releasePause();
    AfficheModeAvance();
}
