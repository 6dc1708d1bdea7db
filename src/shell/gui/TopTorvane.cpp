#include "shell/gui/TopTorvane.h"

#include "jet/JetInputs.h"
#include "records/DisplayState.h"
#include "records/MateriauCourant.h"
#include "records/ParticleState.h"
#include "records/RunControl.h"
#include "shell/EnteteMateriaux.h"
#include "shell/Files.h"
#include "shell/SeparateurDecimal.h"
#include "shell/gui/Artwork.h"
#include "shell/gui/ClockWait.h"
#include "shell/gui/ImageOrvel.h"
#include "shell/gui/WindowNavigator.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "ui/TextFile.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

namespace {

constexpr int kMarkerValue = 2; // layout of the saved working state that this program reads
constexpr double kSplashSeconds = 5.0;
constexpr double kStartupSeconds = 45.0;

const char* const kNotice = "WINDOWS :  REGIONAL OPTIONS :  Decimal Separator :  point ";

// The working state files that a change of layout or a reset throws away.
constexpr const char* kStateFiles[] = {"Generator", "Torvane",    "Newtrace",  "FTTCARACT",
                                       "ou-est_il", "TRV_Flamme", "TRV_Plasma"};
// Those whose presence offers the reset.
constexpr const char* kSavedStateFiles[] = {"Generator", "Torvane", "Newtrace", "FTTCARACT", "ou-est_il"};

// The marker's number; nothing when it is empty, not a number or cannot be read, which the
// start-up treats as another layout.
std::optional<int> markerValue(const std::string& path) {
    // One line: a larger file is no marker the program wrote.
    std::optional<ui::TextFileReader> reader = ui::TextFileReader::open(path, ui::kTextLineBytes);
    if (!reader) return std::nullopt;
    try {
        return reader->readInteger();
    } catch (const ui::TextFileError&) {
        return std::nullopt;
    }
}

void writeMarker(const std::string& path) {
    ui::TextFileWriter writer;
    writer.writeLine(double(kMarkerValue));
    if (writer.save(path)) return;
    // The only file the start-up writes: when it cannot, the user hears it once, here, and the
    // program goes on without its saved state.
    ui::MsgBox(
        "Torvane cannot write in its data folder " + LecteurAppli() +
            "Torvane_Files.\nThe program goes on, but what you do will not be kept for the next start.",
        ui::vbOKOnly | ui::vbExclamation);
}

void copyMaterialsFile() {
    const std::string target = DossierDonnees() + "FichierMateriaux2.fmat";
    const std::string source = CheminAppli() + "FichierMateriaux2.fmat";
    if (FichierExiste(target) || !FichierExiste(source)) return;
    // Nothing reads the copy: a failure to make it changes nothing.
    std::error_code ignored;
    std::filesystem::copy_file(source, target, ignored);
}

bool savedStateExists() {
    for (const char* name : kSavedStateFiles)
        if (FichierExiste(FichierTemp(name))) return true;
    return false;
}

// The program-wide defaults, then the torch window, loaded with them and shown. The torch
// window's load may restore a saved configuration over the first ones; the flows, distances,
// arc current and run control set after it always hold when it first shows.
void startTorchWindow() {
    particles::EtatParticule.DiametreParticule = 2.5e-5;
    MateriauCourant.DiametreSaisi = 2.5e-5;
    MateriauCourant.Tinitiale = 300.0;
    InitMateriauDefaut();

    jet::ReglagesTorcheRecord& torch = jet::ReglagesTorche;
    const jet::PresetFlame& flame = jet::kStartUpFlame;
    torch.IndexTuyere = 2;
    torch.IndexBruleur = flame.IndexBruleur;
    torch.IndexCarburant = flame.IndexCarburant;
    torch.IndexGazPlasma = 3;
    torch.IndexGazEnvironnant = 0;
    torch.IndexAtmosphere = 0;
    torch.DiametreTuyere = 7.0;
    torch.DiametreBruleur = ui::Val(std::string(jet::kBurnerDiameterItems[flame.IndexBruleur]));
    torch.DebitGazPlasma = 60.0;
    torch.IndexComburant = 0;

    shell::gui::WindowNavigator& windows = shell::gui::windowNavigator();
    windows.loadTorch();
    // The flows the window shows are the records' too: a later load of the window shows the
    // records, and would show the burner without gas.
    torch.DebitCombustible = flame.DebitCombustible;
    torch.DebitComburant = flame.DebitComburant;
    torch.IntensiteArc = 300.0;

    particles::ControleTir.CodeFonction1 = 4;
    particles::ControleTir.CodeFonction2 = 2;
    particles::OptionsTir.TirPoudre = false;
    particles::ControleTir.FichierDepot.clear();
    particles::ControleTir.SourceParticules = 1;

    windows.showTorchAtStart({ui::CStr(flame.DebitCombustible), ui::CStr(flame.DebitComburant), "10", "50"});
}

} // namespace

TopTorvane::TopTorvane() : picture_(artwork::startupPicture()) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Torvane"));
    setFixedSize(artwork::kStartupWidth, artwork::kStartupHeight);
    setCursor(artwork::torvanePointer());

    const char* const kWhite = "#f4f6fa";
    const auto named = [](QObject* object, const char* name) {
        object->setObjectName(QString::fromLatin1(name));
    };
    const auto label = [this](const QString& text, int pixelSize, bool bold, const char* colour) {
        auto* made = new QLabel(text, this);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixelSize);
        font.setBold(bold);
        made->setFont(font);
        made->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
        return made;
    };

    Command1 = new QToolButton(this);
    named(Command1, "Command1");
    Command1->setIcon(QIcon(artwork::goButtonPicture()));
    Command1->setIconSize(QSize(artwork::kGoButtonSize, artwork::kGoButtonSize));
    Command1->setAutoRaise(true);
    Command1->setGeometry(width() - artwork::kGoButtonSize - 36, 22, artwork::kGoButtonSize + 8,
                          artwork::kGoButtonSize + 8);

    Reset = new QPushButton(QStringLiteral("First use / Reset"), this);
    named(Reset, "Reset");
    Reset->setGeometry(width() - 172, height() - 40, 150, 30);

    Timer1 = new QTimer(this);
    named(Timer1, "Timer1");
    Timer1->setInterval(500);

    Label5 = label(QStringLiteral("Made by the Torvane team"), 13, false, kWhite);
    named(Label5, "Label5");
    Label5->setGeometry(24, height() - 34, 360, 20);

    Label4 = label(QStringLiteral("2"), 44, true, kWhite);
    named(Label4, "Label4");
    Label4->setGeometry(256, 18, 70, 56);

    Label2 = label(QStringLiteral("Label2"), 16, false, kWhite);
    named(Label2, "Label2");
    Label2->setGeometry(24, 76, 230, 22);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Label1 = label(QStringLiteral("      WINDOWS :  REGIONAL OPTIONS :  Decimal Separator :  point "), 13,
                   true, "#ffd75e");
    named(Label1, "Label1");
    Label1->setGeometry(24, height() - 68, width() - 48, 22);
    Label1->installEventFilter(this);

    connect(Command1, &QToolButton::clicked, this, [this] { Command1_Click(); });
    connect(Reset, &QPushButton::clicked, this, [this] { Reset_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void TopTorvane::Form_Load() {
    Timer1->start();
    ImposeSeparateurs();

    display::EtatTrace.RecadrerVue = true;
    display::EtatTrace.ProfilSens = true;
    display::EtatTrace.LegendeVisible = true;

    ImageOrvel::instance()->Show();

    Label2->setText(QStringLiteral("Version") + QString::fromStdString(ui::Str(kLayoutVersion)));
    Label4->setText(QString::fromStdString(ui::Str(2)));

    copyMaterialsFile();

    const std::string marker = FichierTemp("S_Version");
    if (!FichierExiste(marker)) {
        writeMarker(marker);
        Killer();
    } else if (markerValue(marker) != kMarkerValue) {
        Killer();
        writeMarker(marker);
    }

    Reset->setVisible(savedStateExists());

    TempsDepart = ui::elapsedSeconds();
    waitSinceStart(kSplashSeconds);

    ImageOrvel::instance()->Hide();
    Show();
    ui::DoEvents();

    TempsDepart = ui::elapsedSeconds();
    // A click on the notice unloads the window and ends the program; where ending returns (as
    // it does in tests), the start-up stops here.
    waitSinceStart(kStartupSeconds, [] { return loaded(); });
    if (!loaded()) return;

    // From here the window is gone: nothing below may touch it.
    unload();
    startTorchWindow();
}

void TopTorvane::Killer() {
    for (const char* name : kStateFiles) {
        std::error_code ignored;
        std::filesystem::remove(FichierTemp(name), ignored);
    }
}

void TopTorvane::Command1_Click() {
    // Long before any wait began: the wait in progress is over.
    TempsDepart = -std::numeric_limits<double>::infinity();
}

void TopTorvane::Reset_Click() {
    if (ui::MsgBox("Kill your current configuration Setting", ui::vbOKCancel | ui::vbInformation,
                   "Reset if problems ... ") != ui::vbOK)
        return;
    Killer();
    Command1_Click();
}

void TopTorvane::Form_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, double, double) {
    TempsDepart = ui::elapsedSeconds() - 6.0;
}

void TopTorvane::Label1_Click() {
    unload();
    ui::EndProgram();
}

void TopTorvane::Timer1_Timer() {
    ++blinkCount_;
    if (blinkCount_ <= 2) {
        Label1->setText(QString::fromLatin1(kNotice));
    } else {
        Label1->clear();
        blinkCount_ = 0;
    }
}

void TopTorvane::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, picture_);
}

void TopTorvane::mousePressEvent(QMouseEvent* e) {
    // Presses on the labels reach the window too; only the background counts.
    const QPointF at = e->position();
    if (childAt(at.toPoint())) return;
    Form_MouseDown(e->button(), e->modifiers(), at.x(), at.y());
}

bool TopTorvane::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Label1 && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        Label1_Click();
        return true;
    }
    return ui::Form<TopTorvane>::eventFilter(watched, e);
}

void TopTorvane::closeEvent(QCloseEvent* e) {
    e->ignore();
}
