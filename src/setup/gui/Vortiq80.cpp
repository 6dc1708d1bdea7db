/*
 * Builds and runs the torch set-up window: a flame tab and a plasma-gun tab of lists and value
 * labels with spin buttons, a drawing of the nozzle, an Update box with the last acceptance's exit
 * conditions, and a menu bar that opens the settings dialogs. Spin buttons and list clicks write
 * straight into jet::ReglagesTorche, jet::DistanceTir and jet::GeometrieTuyere. Selections the
 * program makes go through select() with signals blocked, replaying only the record updates and
 * redraws they need. Acceptance gathers what is shown into setup::TorchWindowValues for
 * setup::AcceptationConfig. StartComputing_Click saves, accepts, locks the torch kind and runs
 * jet::vortrun.CalculJet behind the BuilDing notice.
 */
#include "setup/gui/Vortiq80.h"

#include "jet/JetInputs.h"
#include "jet/SolverState.h"
#include "records/DisplayState.h"
#include "records/Injector.h"
#include "records/RunControl.h"
#include "setup/GunFile.h"
#include "setup/Nozzle.h"
#include "setup/gui/CalculGrille.h"
#include "setup/gui/Controles.h"
#include "setup/gui/Fluidess.h"
#include "setup/gui/Geotuyere.h"
#include "setup/gui/Turb.h"
#include "shell/Files.h"
#include "shell/SeparateurDecimal.h"
#include "shell/gui/Batch.h"
#include "shell/gui/BuilDing.h"
#include "shell/gui/Credits.h"
#include "shell/gui/NoComputing.h"
#include "shell/gui/TorchArtwork.h"
#include "shell/gui/WindowNavigator.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "ui/gui/Canvas.h"
#include "ui/gui/Named.h"
#include "ui/gui/SpinButton.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace {

using ui::named;

// Key codes and shift states of the key handlers.
constexpr int kKeyTab = 9;
// eventFilter passes these to Form_KeyDown and Form_KeyPress, which test for the same constants;
// only the agreement between the two sides matters.
constexpr int kShiftCtrl = 2;
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

// A number as the window shows it without a pattern: "10", "7.5".
QString numberText(double value) {
    return qText(ui::CStr(value));
}

// The thermal power as the power and efficiency labels show it when they change, W.
QString thermalPowerText() {
    const auto& r = jet::ReglagesTorche;
    // Electric power times efficiency, e.g. 32000 W at 0.57 gives 18240 W. It is read from the
    // records, so they must already hold the new values when this runs.
    return qText(ui::Format(r.PuissanceElectrique * r.Rendement, "###000"));
}

double number(const QLabel* label) {
    // Every value label is read back this way, both for acceptance and to set the spin buttons.
    return ui::Val(label->text().toStdString());
}

// While the jet is computed, with the torch window hidden behind the "In Progress" notice, a box the
// computation shows brings the window back first, so that the box stands over it, not alone.
class BoxesOverTheWindow : public ui::Services {
  public:
    // Member order matters: forward_ takes the current services before installServices puts this
    // object in place, so forwarded calls reach the old services and never this object.
    explicit BoxesOverTheWindow(std::function<void()> bringBack)
        : bringBack_(std::move(bringBack)), forward_(&ui::services()), previous_(ui::installServices(this)) {}
    // Puts back what was installed before, so the replacement lasts exactly as long as the
    // object's scope.
    ~BoxesOverTheWindow() override { ui::installServices(previous_); }
    // Not copyable: a copy's destructor would restore the services a second time.
    BoxesOverTheWindow(const BoxesOverTheWindow&) = delete;
    BoxesOverTheWindow& operator=(const BoxesOverTheWindow&) = delete;

    int messageBox(const std::string& prompt, int style, const std::string& title) override {
        // std::exchange empties bringBack_ before the call, so the window comes back for the first
        // box only; later boxes go straight through.
        if (bringBack_) std::exchange(bringBack_, nullptr)();
        return forward_->messageBox(prompt, style, title);
    }
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override {
        // This and every other service pass unchanged to the services in place before.
        return forward_->inputBox(prompt, title, defaultText);
    }
    std::optional<std::string> chooseFile(const ui::FileDialogRequest& request) override {
        return forward_->chooseFile(request);
    }
    std::optional<long> colourDialog(long initial) override { return forward_->colourDialog(initial); }
    void showHelp(const std::string& topic) override { forward_->showHelp(topic); }
    void endProgram() override { forward_->endProgram(); }
    double clockSeconds() override { return forward_->clockSeconds(); }
    ui::CalendarDate today() override { return forward_->today(); }
    double elapsedSeconds() override { return forward_->elapsedSeconds(); }
    void doEvents() override { forward_->doEvents(); }

  private:
    std::function<void()> bringBack_;
    ui::Services* forward_;  // the services in place before, to which every act goes
    ui::Services* previous_; // what was installed before, put back at the end
};

// A sunken, right-aligned panel at least 70 pixels wide that shows one number.
QLabel* valueLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = named(new QLabel(text, parent), name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(70);
    return label;
}

// Rows of caption, value (a list, or a label with its spin button) in a grid.
class Rows {
  public:
    explicit Rows(QWidget* parent) : parent_(parent), grid_(new QGridLayout(parent)) {
        // Column 1, the values, takes the spare width.
        grid_->setColumnStretch(1, 1);
        grid_->setHorizontalSpacing(6);
    }
    void add(const QString& caption, QWidget* value, QWidget* spin = nullptr) {
        grid_->addWidget(new QLabel(caption, parent_), row_, 0);
        grid_->addWidget(value, row_, 1);
        if (spin) grid_->addWidget(spin, row_, 2);
        next();
    }
    void addWide(QWidget* widget) {
        grid_->addWidget(widget, row_, 0, 1, 3);
        next();
    }

  private:
    // The rows keep their height; an empty last row takes the room left.
    void next() {
        // After three add() calls, rows 0 to 2 have stretch 0 and row 3, still empty, has stretch
        // 1.
        grid_->setRowStretch(row_, 0);
        grid_->setRowStretch(++row_, 1);
    }

    QWidget* parent_;
    QGridLayout* grid_;
    int row_ = 0;
};

} // namespace

Vortiq80::Vortiq80() {
    setWindowTitle(QStringLiteral("Torvane"));
    auto* layout = new QVBoxLayout(this);
    // SetFixedSize holds the window at the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Value labels first: every spin button shows its value in one.
    FuDebit = valueLabel(this, "FuDebit", QString());
    OxDebit = valueLabel(this, "OxDebit", QString());
    Distance = valueLabel(this, "Distance", QString());
    Fdistance = valueLabel(this, "Fdistance", QString());
    // The labels given text here match their spin buttons' initial values below (60, 100, 12000,
    // 200, 100); the others stay empty until Form_Load shows the records.
    Debit = valueLabel(this, "Debit", QStringLiteral("60"));
    UpPressure = valueLabel(this, "UpPressure", QStringLiteral("100"));
    TMAX = valueLabel(this, "TMAX", QStringLiteral("12000"));
    Power = valueLabel(this, "Power", QString());
    Efficiency = valueLabel(this, "Efficiency", QString());
    ThermalPower = valueLabel(this, "ThermalPower", QString());
    ArcCurrentIntensity = valueLabel(this, "ArcCurrentIntensity", QString());
    ElectrodeDistance = valueLabel(this, "ElectrodeDistance", QString());
    Intensite = valueLabel(this, "Intensite", QStringLiteral("200"));
    FUpPressure = valueLabel(this, "FUpPressure", QStringLiteral("100"));

    const auto spin = [this](const char* name, QLabel* label, int min, int max, int step, int initial,
                             void (Vortiq80::*change)()) {
        ui::SpinButton* s = named(new ui::SpinButton(this), name);
        // A click on the box gives the spin button the focus: the keys pressed next go to this
        // value, never to the list that had the focus before.
        s->setValueBox(label);
        // showValue finds the spin button through this map to keep its value in step with the
        // box's text.
        spinOfBox_[label] = s;
        s->setMin(min);
        s->setMax(max);
        s->setSmallChange(step);
        s->setValue(initial);
        s->setFixedSize(18, 26);
        connect(s, &ui::SpinButton::Change, this, change);
        return s;
    };
    // The arguments are name, box, minimum, maximum, step and initial value: the plasma gas flow
    // runs from 1 to 90 in steps of 1, starting at 60.
    SpinButton1 = spin("SpinButton1", Debit, 1, 90, 1, 60, &Vortiq80::SpinButton1_Change);
    SpinButton3 = spin("SpinButton3", Distance, 5, 90, 1, 5, &Vortiq80::SpinButton3_Change);
    SpinButton6 = spin("SpinButton6", UpPressure, 100, 200, 10, 100, &Vortiq80::SpinButton6_Change);
    ExitAxialTemperature =
        spin("ExitAxialTemperature", TMAX, 300, 29500, 100, 12000, &Vortiq80::ExitAxialTemperature_Change);
    SpinButton4 = spin("SpinButton4", Power, 0, 150000, 100, 32000, &Vortiq80::SpinButton4_Change);
    SpinButton5 = spin("SpinButton5", Efficiency, 20, 100, 1, 56, &Vortiq80::SpinButton5_Change);
    SpinButton10 =
        spin("SpinButton10", ArcCurrentIntensity, 50, 1000, 10, 200, &Vortiq80::SpinButton10_Change);
    SpinButton16 = spin("SpinButton16", ElectrodeDistance, 1, 90, 1, 10, &Vortiq80::SpinButton16_Change);
    SpinButton2 = spin("SpinButton2", Intensite, 200, 1000, 10, 200, &Vortiq80::SpinButton2_Change);
    SpinButton7 = spin("SpinButton7", FuDebit, 10, 250, 1, 30, &Vortiq80::SpinButton7_Change);
    SpinButton11 = spin("SpinButton11", OxDebit, 10, 650, 1, 30, &Vortiq80::SpinButton11_Change);
    SpinButton8 = spin("SpinButton8", Fdistance, 5, 90, 1, 15, &Vortiq80::SpinButton8_Change);
    SpinButton9 = spin("SpinButton9", FUpPressure, 100, 200, 10, 100, &Vortiq80::SpinButton9_Change);
    // The one box without a spin button takes the focus of a click too, and does nothing with keys.
    ThermalPower->setFocusPolicy(Qt::ClickFocus);

    const auto list = [this](const char* name) {
        auto* combo = named(new QComboBox(this), name);
        combo->setMinimumWidth(170);
        return combo;
    };
    GazPlasma = list("GazPlasma");
    GazSurrounding = list("GazSurrounding");
    PhiTuy = list("PhiTuy");
    Carburant = list("Carburant");
    Comburant = list("Comburant");
    Atmosphere = list("Atmosphere");
    Bruleur = list("Bruleur");
    Oxycentral = named(new QCheckBox(QStringLiteral("Central oxygen"), this), "Oxycentral");

    const auto torchImage = [this](int index, const char* name) {
        auto* image = named(new QLabel(this), name);
        image->setPixmap(
            torchartwork::torchPicture(static_cast<torchartwork::TorchPicture>(index), QSize(200, 100)));
        image->setAlignment(Qt::AlignCenter);
        return image;
    };
    // The picture index is a torchartwork::TorchPicture value: 0 beside the flame values, 1 beside
    // the plasma values, 2 on the electric-arc tab.
    TypeTorche[0] = torchImage(0, "TypeTorche(0)");
    TypeTorche[1] = torchImage(1, "TypeTorche(1)");
    TypeTorche[2] = torchImage(2, "TypeTorche(2)");

    // The flame tab.
    auto* flame = new QWidget(this);
    {
        auto* box = new QHBoxLayout(flame);
        auto* values = new QWidget(flame);
        Rows rows(values);
        rows.add(QStringLiteral("Fuel"), Carburant);
        rows.add(QStringLiteral("Oxidant"), Comburant);
        rows.add(QStringLiteral("Atmosphere"), Atmosphere);
        rows.add(QStringLiteral("Burner diameter (mm)"), Bruleur);
        rows.addWide(Oxycentral);
        rows.add(QStringLiteral("Fuel flow (NL/mn)"), FuDebit, SpinButton7);
        rows.add(QStringLiteral("Oxidant flow (NL/mn)"), OxDebit, SpinButton11);
        rows.add(QStringLiteral("Spray Distance  (cm)"), Fdistance, SpinButton8);
        rows.add(QStringLiteral("Upflow pressure (kPa)"), FUpPressure, SpinButton9);
        box->addWidget(values);
        box->addWidget(TypeTorche[0], 0, Qt::AlignTop);
    }

    // The plasma tab, with its jet kinds.
    auto* plasma = new QWidget(this);
    // SSTabType's tabs are added in the order 0 standard jet, 1 electric arc, 2 PTF4;
    // lockTorchKind and VoirForm use these indexes.
    SSTabType = named(new QTabWidget(plasma), "SSTabType");
    {
        auto* standard = new QWidget(SSTabType);
        Rows rows(standard);
        rows.add(QStringLiteral("Electric P. (W)"), Power, SpinButton4);
        rows.add(QStringLiteral("Efficiency (%)"), Efficiency, SpinButton5);
        rows.add(QStringLiteral("Thermal P. (W)"), ThermalPower);
        SSTabType->addTab(standard, QStringLiteral("Standard jet"));

        auto* arc = new QWidget(SSTabType);
        auto* arcBox = new QHBoxLayout(arc);
        Workingconditions =
            named(new QGroupBox(QStringLiteral("Working conditions"), arc), "Workingconditions");
        Rows arcRows(Workingconditions);
        arcRows.add(QStringLiteral("Arc current (A)"), ArcCurrentIntensity, SpinButton10);
        arcRows.add(QStringLiteral("Electrode distance (cm)"), ElectrodeDistance, SpinButton16);
        arcRows.addWide(new QLabel(QStringLiteral("Under construction  ..."), Workingconditions));
        arcBox->addWidget(Workingconditions);
        arcBox->addWidget(TypeTorche[2]);
        SSTabType->addTab(arc, QStringLiteral("Electric arc (virtual electrodes)"));

        auto* ptf4 = new QWidget(SSTabType);
        auto* ptf4Box = new QVBoxLayout(ptf4);
        Frame2 = named(new QGroupBox(QStringLiteral("Working conditions"), ptf4), "Frame2");
        Rows ptf4Rows(Frame2);
        ptf4Rows.add(QStringLiteral("Arc current (A)"), Intensite, SpinButton2);
        ptf4Box->addWidget(Frame2);
        SSTabType->addTab(ptf4, QStringLiteral("PTF4"));
    }
    {
        auto* box = new QVBoxLayout(plasma);
        auto* top = new QHBoxLayout;
        auto* values = new QWidget(plasma);
        Rows rows(values);
        rows.add(QStringLiteral("Plasma gas"), GazPlasma);
        rows.add(QStringLiteral("Surrounding gas"), GazSurrounding);
        rows.add(QStringLiteral("Nozzle diameter (mm)"), PhiTuy);
        rows.add(QStringLiteral(" Gas flow (NL/mn) :"), Debit, SpinButton1);
        rows.add(QStringLiteral("Spray Distance  (cm)"), Distance, SpinButton3);
        rows.add(QStringLiteral("Upstream pressure (kPa)"), UpPressure, SpinButton6);
        rows.add(QStringLiteral("Min. axis temperature (K)"), TMAX, ExitAxialTemperature);
        top->addWidget(values);
        top->addWidget(TypeTorche[1], 0, Qt::AlignTop);
        box->addLayout(top);
        box->addWidget(SSTabType);
    }

    // Tab 0 is the flame and tab 1 the plasma gun. TorchePlasma, the menus, the spray distance
    // read and the saved files all follow this numbering.
    SSTabFP = named(new QTabWidget(this), "SSTabFP");
    SSTabFP->addTab(flame, QStringLiteral("Combustion flame (diffusion)"));
    SSTabFP->addTab(plasma, QStringLiteral("Standard plasma gun"));

    // The nozzle view and the start button.
    auto* nozzle = new QVBoxLayout;
    Label1 = named(new QLabel(QStringLiteral("NOZZLE (Geometry)"), this), "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Picture1 = named(new ui::Canvas(this), "Picture1");
    Picture1->setFixedSize(300, 240);
    Xlabel = named(new QLabel(QStringLiteral("X= "), this), "Xlabel");
    Ylabel = named(new QLabel(QStringLiteral("Y= "), this), "Ylabel");
    auto* coordinates = new QHBoxLayout;
    coordinates->addWidget(Xlabel);
    coordinates->addWidget(Ylabel);
    StartComputing = named(new QToolButton(this), "StartComputing");
    StartComputing->setIcon(QIcon(torchartwork::startComputingPicture(QSize(220, 56))));
    StartComputing->setIconSize(QSize(220, 56));
    StartComputing->setToolTip(QStringLiteral("Start computing"));
    nozzle->addWidget(Label1);
    nozzle->addWidget(Picture1);
    nozzle->addLayout(coordinates);
    nozzle->addStretch(1);
    nozzle->addWidget(StartComputing, 0, Qt::AlignHCenter);

    auto* body = new QHBoxLayout;
    body->addWidget(SSTabFP, 1);
    body->addLayout(nozzle);
    layout->addLayout(body);

    // The exit conditions of the last acceptance.
    auto* update = named(new QGroupBox(QStringLiteral("Update"), this), "FrameUpdate");
    auto* updateBox = new QVBoxLayout(update);
    const auto result = [this, update](const char* name) {
        auto* label = named(new QLabel(update), name);
        label->setWordWrap(true);
        return label;
    };
    Label20 = result("Label20");
    Label22 = result("Label22");
    Label23 = result("Label23");
    Label24 = result("Label24");
    Label25 = result("Label25");
    for (QLabel* label : {Label20, Label22, Label23, Label24, Label25})
        updateBox->addWidget(label);
    // The button and the Label2 caption both accept. The label's press is caught in eventFilter,
    // since a QLabel has no click signal.
    UpDate = named(new QPushButton(QStringLiteral("Click here to update"), update), "UpDate");
    UpDate->setAutoDefault(false);
    Label2 = named(new QLabel(QStringLiteral("Update (Enter)"), update), "Label2");
    Label2->setCursor(Qt::PointingHandCursor);
    auto* commands = new QHBoxLayout;
    commands->addWidget(UpDate);
    commands->addWidget(Label2);
    commands->addStretch(1);
    updateBox->addLayout(commands);
    update->setMinimumHeight(150);
    layout->addWidget(update);

    // Must come after the window's layout exists, since buildMenu installs the bar as that
    // layout's menu bar.
    buildMenu();

    // Fires on unblocked setCurrentIndex calls too, as in Form_Load and Defauts, so those run
    // SSTabFP_Click whenever the tab really changes.
    connect(SSTabFP, &QTabWidget::currentChanged, this, [this] { SSTabFP_Click(); });
    // currentIndexChanged fires on every unblocked change. select() blocks it and replays
    // takeNozzleDiameter or takeBurnerDiameter with a redraw instead, so a program selection never
    // runs nozzleChanged, and the injector keeps its place.
    connect(PhiTuy, &QComboBox::currentIndexChanged, this, [this] { PhiTuy_Click(); });
    connect(Bruleur, &QComboBox::currentIndexChanged, this, [this] { Bruleur_Click(); });
    connect(GazPlasma, &QComboBox::currentIndexChanged, this, [this] { GazPlasma_Click(); });
    // Only the user's choice: the program's own selections leave these records as they are.
    connect(Carburant, &QComboBox::activated, this, [this] { Carburant_Click(); });
    connect(Comburant, &QComboBox::activated, this, [this] { Comburant_Click(); });
    connect(Atmosphere, &QComboBox::activated, this, [this] { Atmosphere_Click(); });
    connect(UpDate, &QPushButton::clicked, this, [this] { UpDate_Click(); });
    connect(StartComputing, &QToolButton::clicked, this, [this] { StartComputing_Click(); });
    // Picture1 reports positions in the units that Visutuyere sets with setScale.
    connect(Picture1, &ui::Canvas::MouseMove, this, &Vortiq80::Picture1_MouseMove);

    // Last in the constructor: only the children that exist at this call get the filter.
    installKeyPreview();
}

void Vortiq80::buildMenu() {
    auto* bar = named(new QMenuBar(this), "MenuBar");
    QMenu* files = bar->addMenu(QStringLiteral("Files"));
    // Fichier is the Files menu's own action; menuForTab enables it along with the other items.
    Fichier = named(files->menuAction(), "Fichier");
    Enregistrer = named(files->addAction(QStringLiteral("Save As...")), "Enregistrer");
    LLire = named(files->addAction(QStringLiteral("Open...")), "LLire");
    const auto item = [bar](const char* name, const char* caption) {
        return named(bar->addAction(QString::fromLatin1(caption)), name);
    };
    Preliminaires = item("Preliminaires", "Controls");
    Grille = item("Grille", "Grid+Geometry ");
    Tuyere = item("Tuyere", "Nozzle Geometry");
    Turbulence = item("Turbulence", "Turbulence Models");
    Fluides = item("Fluides", "Fluids");
    Conditions = item("Conditions", "Conditions");
    Acceptation = item("Acceptation", "Compute");
    Credit = item("Credit", "Credits");
    Return = item("Return", "Return to main");
    Fin = item("Fin", "* END *");
    Aide = item("Aide", "?");
    layout()->setMenuBar(bar);

    const auto on = [this](QAction* action, void (Vortiq80::*handler)()) {
        // Each action calls its handler through a member pointer captured by value.
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    on(Enregistrer, &Vortiq80::Enregistrer_Click);
    on(LLire, &Vortiq80::LLire_Click);
    on(Preliminaires, &Vortiq80::Preliminaires_Click);
    on(Grille, &Vortiq80::Grille_Click);
    on(Tuyere, &Vortiq80::Tuyere_Click);
    on(Turbulence, &Vortiq80::Turbulence_Click);
    on(Fluides, &Vortiq80::Fluides_Click);
    // The "Compute" item computes as the Start computing button does.
    on(Acceptation, &Vortiq80::StartComputing_Click);
    on(Credit, &Vortiq80::Credit_Click);
    on(Return, &Vortiq80::Return_Click);
    on(Fin, &Vortiq80::Fin_Click);
    on(Aide, &Vortiq80::Aide_Click);
}

// The window sees the keys before its controls do, so that Enter, Escape and Ctrl+Tab keep their
// meaning wherever the focus is; the menus keep their own keys.
void Vortiq80::installKeyPreview() {
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        if (!qobject_cast<QMenuBar*>(child) && !qobject_cast<QMenu*>(child)) child->installEventFilter(this);
}

bool Vortiq80::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        // Only Ctrl on its own: Ctrl+Shift+Tab is not taken and passes on.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            Form_KeyDown(kKeyTab, kShiftCtrl);
            return true;
        }
        // Both the main Return key and the keypad Enter accept. Returning true keeps the key from
        // the focused control, so no button or list acts on it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Form_KeyPress(kKeyEnter);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            Form_KeyPress(kKeyEscape);
            return true;
        }
    }
    // A press on the Update (Enter) caption accepts, like the button beside it.
    if (watched == Label2 && e->type() == QEvent::MouseButtonPress) {
        Label2_Click();
        return true;
    }
    return ui::Form<Vortiq80>::eventFilter(watched, e);
}

void Vortiq80::closeEvent(QCloseEvent* e) {
    // The close is refused first. Fin_Click asks for confirmation and ends the program only on
    // Yes, so a No keeps the window open.
    e->ignore();
    Fin_Click();
}

// ---- Load, defaults and refresh --------------------------------------------------------------

void Vortiq80::fillLists() {
    const auto fill = [](QComboBox* list, const auto& items) {
        // Blocked, so emptying and refilling the list runs no click handler while its index moves.
        const QSignalBlocker quiet(list);
        list->clear();
        for (std::string_view item : items)
            list->addItem(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
    };
    fill(GazPlasma, jet::kPlasmaGasItems);
    fill(PhiTuy, jet::kNozzleDiameterItems);
    fill(GazSurrounding, jet::kSurroundingGasItems);
    fill(Bruleur, jet::kBurnerDiameterItems);
    fill(Carburant, jet::kFuelItems);
    fill(Comburant, jet::kOxidantItems);
    fill(Atmosphere, jet::kAtmosphereItems);
}

void Vortiq80::select(QComboBox* list, int index) {
    // An index outside the list, e.g. -1 from an unset record, leaves the list and the records as
    // they are.
    if (index < 0 || index >= list->count()) return;
    {
        // Blocked, so the handlers connected in the constructor do not run; the effects needed are
        // replayed below.
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(index);
    }
    // A nozzle choice stores its diameter and redraws but does not call nozzleChanged, so the
    // injector stays where the records put it.
    if (list == PhiTuy) {
        takeNozzleDiameter();
        Visutuyere();
    } else if (list == Bruleur) {
        takeBurnerDiameter();
        Visutuyere();
    } else if (list == GazPlasma) {
        // The fuel, oxidant, atmosphere and surrounding-gas lists replay nothing: their records
        // are not written here.
        GazPlasma_Click();
    }
}

void Vortiq80::showValue(QLabel* box, const QString& text) {
    box->setText(text);
    // Boxes without a spin button, such as ThermalPower, only take the text.
    const auto spin = spinOfBox_.find(box);
    if (spin == spinOfBox_.end()) return;
    // Blocked, so the spin button's Change handler does not rewrite the box or the records; e.g.
    // Debit set to 60 moves SpinButton1 to 60 without side effects.
    const QSignalBlocker quiet(spin->second);
    spin->second->setValue(ui::CLng(number(box)));
}

void Vortiq80::setCaption(QLabel* label, const QString& text) {
    // An unchanged caption does nothing, so the thermal power is worked out again only when the
    // power or efficiency text really changes.
    if (label->text() == text) return;
    showValue(label, text);
    if (label == Power)
        Power_Change();
    else if (label == Efficiency)
        Efficiency_Change();
}

void Vortiq80::Form_Load() {
    auto& r = jet::ReglagesTorche;
    Return->setEnabled(true);
    // Not blocked: coming from the flame tab, the change runs SSTabFP_Click, which sets the plasma
    // nozzle and redraws.
    SSTabFP->setCurrentIndex(1);
    SSTabType->setCurrentIndex(0);
    Oxycentral->setChecked(false);
    // A load on the loaded window (the batch run's) starts the lists afresh instead of doubling them.
    fillLists();
    // Tab 1 is current here, so TorchePlasma is set true before the defaults.
    r.TorchePlasma = SSTabFP->currentIndex() != 0 ? jet::kTrue : jet::kFalse;
    jet::vortrun.DonneesDefautJet();
    jet::vortrun.InitDefautsJet();
    // The defaults come first; the kept set-up and any file read afterwards overwrite what they
    // hold.
    Defauts();
    showSetUpKeptAtReturn();
    // A gun file read again (the last a batch read) is shown as Open shows it; the set-up kept at
    // Return has shown its own tabs already.
    const bool gunFile = setup::tabKeptAtReturn() == setup::kEitherTorchKind;
    std::int16_t tabRead = setup::kEitherTorchKind;
    // tabRead starts as kEitherTorchKind. showGunFile is used only when the read replaced it with
    // a tab and no set-up was kept at Return.
    setup::LireConfCourante(&tabRead);
    if (gunFile && tabRead != setup::kEitherTorchKind)
        showGunFile(tabRead);
    else
        VoirForm();

    // The records, whatever set them, are shown last. select() writes the nozzle, burner and
    // plasma gas records back from what it selects; the other lists leave their records alone.
    select(Carburant, r.IndexCarburant);
    select(Bruleur, r.IndexBruleur);
    showValue(FuDebit, numberText(r.DebitCombustible));
    select(Comburant, r.IndexComburant);
    select(Atmosphere, r.IndexAtmosphere);
    showValue(OxDebit, numberText(r.DebitComburant));
    select(GazPlasma, r.IndexGazPlasma);
    showValue(Debit, numberText(r.DebitGazPlasma));
    select(PhiTuy, r.IndexTuyere);
    select(GazSurrounding, r.IndexGazEnvironnant);

    // The power and efficiency labels and spin buttons come from the records.
    showPower();

    // The arc tab's values are not taken from the records: each load starts them at 300 and 5.
    showValue(ArcCurrentIntensity, QStringLiteral("300"));
    showValue(ElectrodeDistance, QStringLiteral("5"));
    // At load, the electrode distance is capped by the spray distance shown: with Distance at 3,
    // it becomes 3.
    if (number(Distance) < number(ElectrodeDistance)) showValue(ElectrodeDistance, Distance->text());
}

void Vortiq80::showSetUpKeptAtReturn() {
    const std::int16_t returnedOn = setup::tabKeptAtReturn();
    // Only a kept flame (0) or plasma (1) tab is restored; any other value leaves the window as
    // loaded.
    if (returnedOn != 0 && returnedOn != 1) return;
    // The other tab first, from its own file; the tab shown at Return last, so that its nozzle,
    // injector and spray distance are the records'. Its nozzle is the file's: the change of tab
    // does not set the kind's default one.
    if (setup::readKeptConfiguration(returnedOn == 0 ? 1 : 0)) {
        if (returnedOn == 0)
            showPlasma();
        else
            showFlame();
    }
    // Blocked, so the switch runs neither SSTabFP_Click nor menuForTab; the VoirForm call in
    // Form_Load then sets the menus.
    const QSignalBlocker quiet(SSTabFP);
    SSTabFP->setCurrentIndex(returnedOn);
}

void Vortiq80::Defauts() {
    auto& r = jet::ReglagesTorche;
    // Not blocked, as in Form_Load; a real change runs SSTabFP_Click.
    SSTabFP->setCurrentIndex(1);
    r.TorchePlasma = jet::kTrue;
    // The default flame lives in the controls, its burner too: the records keep the start-up's
    // flame or a file's, which the load then shows.
    const jet::PresetFlame& flame = jet::kDefaultFlame;
    select(Carburant, flame.IndexCarburant);
    select(Comburant, 0);
    {
        // Set directly rather than through select(), so takeBurnerDiameter does not overwrite the
        // records' burner index and diameter.
        const QSignalBlocker quiet(Bruleur);
        Bruleur->setCurrentIndex(flame.IndexBruleur);
    }
    select(Atmosphere, 0);
    // Goes through select(), so GazPlasma_Click stores plasma gas 3 in the records.
    select(GazPlasma, 3);
    select(GazSurrounding, 0);
    // Runs takeNozzleDiameter; with the plasma tab current and TorchePlasma set above, HEX0 and
    // RayonInjecteur both take the chosen diameter halved, in metres.
    select(PhiTuy, 1);
    showValue(FuDebit, numberText(flame.DebitCombustible));
    showValue(OxDebit, numberText(flame.DebitComburant));
    showValue(Fdistance, QStringLiteral("50"));
    showValue(Debit, QStringLiteral("60"));
    setCaption(Power, QStringLiteral("32000"));
    r.DebitGazPlasma = 60.0;
    // 0.1 m, i.e. 10 cm; the plasma distance label is not changed here.
    jet::DistanceTir = 0.1;
    // The plasma nozzle is set before the injector is placed, because the placement reads its end
    // abscissas.
    TuyerePlasma();

    const auto& g = jet::GeometrieTuyere;
    auto& inj = particles::GeometrieInjection;
    inj.PlacedByUser = false;
    // The place is worked out from the nozzle just set: with inner and outer ends at 0.02 and
    // 0.03, the injector goes past 0.03.
    particles::placeInjectorPastNozzle(inj, std::max(g.XENDInterne, g.XENDExterne));
    inj.AlphaParticule = 90.0;
    inj.BetaParticule = 0.0;
    inj.AlphaPoudre = 90.0;
    inj.BetaPoudre = -20.0;
    inj.AlphaInjection = 90.0;
    inj.BetaInjection = 0.0;
    inj.VitesseInjection = 40.0;

    // Set last; with these values the thermal power is 32000 × 0.57 = 18240 W.
    r.PuissanceElectrique = 32000.0;
    r.Rendement = 0.57;
}

void Vortiq80::VoirForm() {
    Preliminaires->setEnabled(false);
    Visutuyere();
    // PTF4 (index 2) is hidden, leaving the standard and arc jet kinds.
    SSTabType->setTabVisible(2, false);
    switch (SSTabFP->currentIndex()) {
    case 0:
        showFlame();
        break;
    case 1:
        showPlasma();
        break;
    default:
        break;
    }
    menuForTab();
}

void Vortiq80::showFlame() {
    // The burner the records hold, as a gun file gives it back, so that it is computed and saved
    // again as it was.
    const auto& r = jet::ReglagesTorche;
    select(Carburant, r.IndexCarburant);
    select(Comburant, r.IndexComburant);
    select(Bruleur, r.IndexBruleur);
    select(Atmosphere, r.IndexAtmosphere);
    showValue(FuDebit, numberText(r.DebitCombustible));
    showValue(OxDebit, numberText(r.DebitComburant));
    // DistanceTir is in metres and the label in centimetres: 0.15 shows as 15.
    Fdistance->setText(numberText(jet::DistanceTir * 100.0));
    // The spin button follows the label's text, so both hold the same number.
    SpinButton8->setValue(ui::CLng(number(Fdistance)));
}

void Vortiq80::showPlasma() {
    const auto& r = jet::ReglagesTorche;
    select(GazPlasma, r.IndexGazPlasma);
    select(PhiTuy, r.IndexTuyere);
    // The surrounding gas goes back to the first entry, whatever was chosen before.
    select(GazSurrounding, 0);
    const int debit = ui::CLng(r.DebitGazPlasma);
    Debit->setText(QString::number(debit));
    SpinButton1->setValue(debit);
    Distance->setText(numberText(jet::DistanceTir * 100.0));
    SpinButton3->setValue(ui::CLng(number(Distance)));
    // The thermal power is written first, from the records; then showPower refreshes the power and
    // efficiency labels.
    Pthermique();
    showPower();
}

void Vortiq80::showPower() {
    const auto& r = jet::ReglagesTorche;
    // 0.57 becomes 57, shown as 57 %.
    const int efficiency = ui::CLng(r.Rendement * 100.0);
    SpinButton5->setValue(efficiency);
    setCaption(Efficiency, QString::number(efficiency) + QStringLiteral(" %"));
    SpinButton4->setValue(ui::CLng(r.PuissanceElectrique));
    // The caption takes the spin button's value, i.e. the stored power as the spin button holds
    // it.
    setCaption(Power, QString::number(SpinButton4->Value()));
}

void Vortiq80::menuForTab() {
    const int tab = SSTabFP->currentIndex();
    // Any tab index other than 0 or 1 leaves the menus as they are.
    if (tab != 0 && tab != 1) return;
    for (QAction* action : {Fichier, Tuyere, Turbulence})
        action->setEnabled(true);
    // Grid+Geometry stays disabled on both tabs.
    Grille->setEnabled(false);
    // The fluids and the conditions are the flame's.
    for (QAction* action : {Fluides, Conditions})
        action->setEnabled(tab == 0);
}

void Vortiq80::Pthermique() {
    const auto& r = jet::ReglagesTorche;
    ThermalPower->setText(qText(ui::Str(r.Rendement * r.PuissanceElectrique)));
}

// ---- Nozzle ---------------------------------------------------------------------------------

void Vortiq80::TuyerePlasma() {
    setup::TuyerePlasma();
}

void Vortiq80::TuyereFlamme() {
    // The flame's nozzle is built from the burner list's caption as shown.
    setup::TuyereFlamme(Bruleur->currentText().toStdString());
}

void Vortiq80::nozzleChanged() {
    // The injector's default place follows the nozzle the user chooses, so that particles enter
    // the jet in front of it rather than through its wall. A file read keeps the injector the file
    // holds: it comes through select(), not here.
    const auto& geometry = jet::GeometrieTuyere;
    // Called by the nozzle dialog through Geotuyere::nozzleChanged and by SSTabFP_Click,
    // PhiTuy_Click and Bruleur_Click. The injector follows the farther end: XENDInterne 0.02 and
    // XENDExterne 0.03 give 0.03.
    particles::followNozzle(particles::GeometrieInjection,
                            std::max(geometry.XENDInterne, geometry.XENDExterne));
    Visutuyere();
}

void Vortiq80::Visutuyere() {
    // The canvas is cleared first, so a view that cannot be scaled leaves it blank.
    Picture1->Cls();
    Picture1->setDrawWidth(1);
    Picture1->setDrawStyle(ui::vbSolid);
    const setup::NozzleView view =
        setup::nozzleView(jet::GeometrieTuyere, jet::ReglagesTorche.TorchePlasma != jet::kFalse);
    // setScale maps the view's rectangle onto the canvas; if it fails, nothing is drawn.
    if (!view.scaled || !Picture1->setScale(view.left, view.top, view.width, view.height)) return;
    for (const setup::NozzleStroke& stroke : view.strokes) {
        Picture1->setDrawStyle(stroke.dashDotDot ? ui::vbDashDotDot : ui::vbSolid);
        // Each stroke needs at least one point. Its first point is plotted in pointColour, then
        // lines join the rest in lineColour.
        const setup::NozzlePoint& first = stroke.points.front();
        Picture1->PSet(first.x, first.y, stroke.pointColour);
        for (std::size_t k = 1; k < stroke.points.size(); ++k)
            Picture1->LineTo(stroke.points[k].x, stroke.points[k].y, stroke.lineColour);
    }
}

// ---- Acceptance and computation ---------------------------------------------------------------

setup::TorchWindowValues Vortiq80::torchWindowValues() const {
    // Both the flame and plasma parts are filled, whichever tab is current.
    setup::TorchWindowValues w;
    w.SSTabFP = static_cast<std::int16_t>(SSTabFP->currentIndex());
    w.Distance = number(Distance);
    auto& p = w.Plasma;
    p.GazPlasma = GazPlasma->currentText().toStdString();
    p.GazSurrounding = GazSurrounding->currentText().toStdString();
    p.TMAX = number(TMAX);
    p.Debit = number(Debit);
    p.SSTabType = static_cast<std::int16_t>(SSTabType->currentIndex());
    p.Power = number(Power);
    p.Efficiency = number(Efficiency);
    p.ArcCurrentIntensity = number(ArcCurrentIntensity);
    p.ElectrodeDistance = number(ElectrodeDistance);
    auto& f = w.Flame;
    // The burner diameter is parsed from the list's caption, not taken from the records.
    f.Bruleur = ui::Val(Bruleur->currentText().toStdString());
    f.Fdistance = number(Fdistance);
    f.Oxycentral = Oxycentral->isChecked() ? jet::kTrue : jet::kFalse;
    f.Carburant = Carburant->currentText().toStdString();
    f.Comburant = Comburant->currentText().toStdString();
    f.FuDebit = number(FuDebit);
    f.OxDebit = number(OxDebit);
    w.Atmosphere = Atmosphere->currentText().toStdString();
    return w;
}

bool Vortiq80::AcceptationConfig() {
    const setup::TorchWindowValues values = torchWindowValues();
    setup::AcceptanceResult result;
    // A refusal changes nothing: the jet, its display and its trajectory stay as they were.
    if (!abandonable([&] { result = setup::AcceptationConfig(values); })) return false;
    // Every acceptance that is not given up asks for a redraw, invalidates the trajectory and
    // clears the stop flag, even one that ends in the NoComputing notice.
    display::EtatTrace.RedessinAttendu = true;
    particles::ControleTir.TrajectoireValide = 0;
    jet::vortrun.ArretCalculJet = false;
    if (result.status == setup::AcceptanceStatus::NoComputing) {
        // Modal: the user dismisses the notice before the window works again, and the update
        // captions keep their old text.
        NoComputing::instance()->Show(ui::vbModal);
        return false;
    }
    Label20->setText(qText(result.captions.Label20));
    Label22->setText(qText(result.captions.Label22));
    Label23->setText(qText(result.captions.Label23));
    Label24->setText(qText(result.captions.Label24));
    Label25->setText(qText(result.captions.Label25));
    return true;
}

void Vortiq80::lockTorchKind() {
    // On tab 1, the flame tab is disabled, and so is whichever of the standard and arc jet kinds
    // is not in use; with PTF4 (index 2) current, no jet kind is disabled. On tab 0, the plasma
    // tab is disabled.
    switch (SSTabFP->currentIndex()) {
    case 1:
        SSTabFP->setTabEnabled(0, false);
        if (SSTabType->currentIndex() == 0)
            SSTabType->setTabEnabled(1, false);
        else if (SSTabType->currentIndex() == 1)
            SSTabType->setTabEnabled(0, false);
        break;
    case 0:
        SSTabFP->setTabEnabled(1, false);
        break;
    default:
        break;
    }
}

void Vortiq80::StartComputing_Click() {
    // Saved before acceptance, so the configuration file holds what is on screen even when
    // acceptance refuses it.
    EnregistreConfCourante();
    // A refused configuration leaves the window as it is, ready for a correction.
    if (!AcceptationConfig()) return;
    lockTorchKind();
    Hide();
    BuilDing* notice = BuilDing::instance();
    notice->Show(ui::vbModeless);
    // Lets the notice appear before the computation starts.
    ui::DoEvents();
    jet::vortrun.torchTab = static_cast<std::int16_t>(SSTabFP->currentIndex());
    // The tabs in use are given to the solver before it runs.
    jet::vortrun.jetKindTab = static_cast<std::int16_t>(SSTabType->currentIndex());
    // An abandoned march keeps the last completed jet and brings the torch window back; a run that
    // gave results shows them, unless batch runs are going on.
    jet::Vortrun::JetRunOutcome issue;
    bool done = false;
    {
        // The replacement services exist only during CalculJet; their scope ends, restoring the
        // previous services, before the notice is hidden below.
        const BoxesOverTheWindow boxes([this, notice] {
            notice->Hide();
            Show(ui::vbModeless);
        });
        done = abandonable([&issue] { issue = jet::vortrun.CalculJet(); });
    }
    // Hidden in any case; if a box already brought the window back, the notice is hidden already.
    notice->Hide();
    // An abandoned run (done false) or a zero CodeArret falls through to showing this window
    // again.
    if (done && issue.CodeArret != 0) {
        Hide();
        if (!particles::BatchVars.ModeBatch) shell::gui::windowNavigator().showResults();
        return;
    }
    Show(ui::vbModeless);
}

void Vortiq80::Form_Activate() {
    // Activating the torch window unloads the results window.
    shell::gui::windowNavigator().unloadResults();
}

// ---- Commands ---------------------------------------------------------------------------------

void Vortiq80::Return_Click() {
    // The next load shows, on each tab, what the user leaves there now.
    setup::WindowAtReturn left;
    left.tab = static_cast<std::int16_t>(SSTabFP->currentIndex());
    // Both spray distances are kept in metres: 15 cm becomes 0.15.
    left.flameDistance = number(Fdistance) / 100.0;
    left.plasmaDistance = number(Distance) / 100.0;
    left.burner = Bruleur->currentText().toStdString();
    setup::keepSetUpAtReturn(left);
    // The window unloads before the batch window appears.
    unload();
    Batch::instance()->Show(ui::vbModeless);
}

void Vortiq80::Fin_Click() {
    // Any answer but Yes keeps the program running.
    if (ui::MsgBox("Are you sure ? ", ui::vbYesNo + ui::vbExclamation, " Stop Computing ") != ui::vbYes)
        return;
    // The current configuration is saved before the separators are restored and the program ends.
    EnregistreConfCourante();
    RestaureSeparateurs();
    unload();
    ui::EndProgram();
}

void Vortiq80::Aide_Click() {
    showOwnHelp();
}

void Vortiq80::Credit_Click() {
    Credits::instance()->Show(ui::vbModeless);
}

// ---- Gun configuration files ---------------------------------------------------------------------

namespace {

std::int16_t tabOf(const QTabWidget* tabs) {
    return static_cast<std::int16_t>(tabs->currentIndex());
}

// The kind's current-configuration file, read silently: a missing one leaves the records as they are.
void readCurrentFile(const char* name) {
    // Sets setup::CheminConfigLecture, which LireConfCourante then reads; the path stays set after
    // the call.
    setup::CheminConfigLecture = FichierTemp(name);
    setup::LireConfCourante();
}

void writeCurrentFile(const char* name, std::int16_t tab, double sprayDistance) {
    setup::CheminConfigEcriture = FichierTemp(name);
    const std::string message = setup::Enregistrer_Vrai(tab, sprayDistance);
    // An empty message means success; any other text is shown in a critical box.
    if (!message.empty()) ui::MsgBox(message, ui::vbCritical);
}

} // namespace

double Vortiq80::shownSprayDistance() const {
    // The flame tab reads Fdistance and any other tab reads Distance, both converted from
    // centimetres to metres: 50 gives 0.5.
    return number(SSTabFP->currentIndex() == 0 ? Fdistance : Distance) / 100.0;
}

void Vortiq80::EnregistreConfCourante() {
    setup::EnregistreConfCourante(tabOf(SSTabFP), shownSprayDistance());
}

void Vortiq80::LireConfCourante() {
    setup::LireConfCourante();
}

void Vortiq80::EnregistreFlamme() {
    writeCurrentFile("TRV_Flamme", tabOf(SSTabFP), shownSprayDistance());
}

void Vortiq80::LireFlamme() {
    readCurrentFile("TRV_Flamme");
}

void Vortiq80::EnregistrePlasma() {
    writeCurrentFile("TRV_Plasma", tabOf(SSTabFP), shownSprayDistance());
}

void Vortiq80::LirePlasma() {
    readCurrentFile("TRV_Plasma");
}

void Vortiq80::Enregistrer_Vrai() {
    const std::string message = setup::Enregistrer_Vrai(tabOf(SSTabFP), shownSprayDistance());
    if (!message.empty()) ui::MsgBox(message, ui::vbCritical);
}

void Vortiq80::Lire_Vrai() {
    const std::string message = setup::Lire_Vrai();
    if (!message.empty()) ui::MsgBox(message, ui::vbCritical);
}

void Vortiq80::Bascule() {
    EnregistreConfCourante();
    // Not blocked: SSTabFP_Click sets the new kind's default nozzle before that kind's file is
    // read.
    SSTabFP->setCurrentIndex(SSTabFP->currentIndex() == 0 ? 1 : 0);
    if (SSTabFP->currentIndex() == 0)
        LireFlamme();
    else
        LirePlasma();
}

void Vortiq80::Enregistrer_Click() {
    setup::saveGunFileAs(tabOf(SSTabFP), shownSprayDistance());
}

void Vortiq80::LLire_Click() {
    const std::int16_t shown = tabOf(SSTabFP);
    // A computation keeps the window to its kind of torch (its other tab disabled): a file of the
    // other kind is refused.
    const bool kept = !SSTabFP->isTabEnabled(shown == 0 ? 1 : 0);
    std::int16_t tab = shown;
    // tab comes back as the file's torch kind; a false return leaves the window untouched.
    if (!setup::openGunFile(&tab, kept ? shown : setup::kEitherTorchKind)) return;
    showGunFile(tab);
}

void Vortiq80::showGunFile(std::int16_t tab) {
    // The file's torch kind is shown, with its spray distance; its nozzle is the file's, so the
    // change of tab does not set the kind's default one.
    if ((tab == 0 || tab == 1) && tab != tabOf(SSTabFP)) {
        // Blocked, so neither SSTabFP_Click nor menuForTab runs; VoirForm below refreshes the
        // menus.
        const QSignalBlocker quiet(SSTabFP);
        SSTabFP->setCurrentIndex(tab);
    }
    // A gun file holds a burner and a plasma gun: the other tab shows the file's values too, so
    // that a click on it computes what the file holds.
    if (SSTabFP->currentIndex() == 0)
        showPlasma();
    else
        showFlame();
    // The current tab and its nozzle are shown last, after the other tab's values.
    VoirForm();
    // The exit conditions shown were those of the set-up before the file; the file's are known only
    // once it is accepted.
    for (QLabel* label : {Label20, Label22, Label23, Label24, Label25})
        label->clear();
}

// ---- Settings dialogs ---------------------------------------------------------------------------

void Vortiq80::Preliminaires_Click() {
    Controles::instance()->Show(ui::vbModeless);
}

void Vortiq80::Grille_Click() {
    CalculGrille::instance()->Show(ui::vbModeless);
}

void Vortiq80::Turbulence_Click() {
    Turb::instance()->Show(ui::vbModeless);
}

void Vortiq80::Fluides_Click() {
    Fluidess::instance()->Show(ui::vbModeless);
}

void Vortiq80::Tuyere_Click() {
    Geotuyere::instance()->Show(ui::vbModeless);
    // Redrawn at once, from the records the dialog edits.
    Visutuyere();
}

void Vortiq80::UpDate_Click() {
    // The result is not needed: a refusal leaves the window as it is.
    AcceptationConfig();
}

void Vortiq80::Label2_Click() {
    AcceptationConfig();
}

// ---- Torch kind, lists and keys -----------------------------------------------------------------

void Vortiq80::SSTabFP_Click() {
    // Any tab other than 0 sets the plasma nozzle.
    if (SSTabFP->currentIndex() != 0)
        TuyerePlasma();
    else
        TuyereFlamme();
    // The injector follows the new nozzle and the view is redrawn before the menus change for the
    // tab.
    nozzleChanged();
    menuForTab();
}

void Vortiq80::PhiTuy_Click() {
    takeNozzleDiameter();
    nozzleChanged();
}

void Vortiq80::takeNozzleDiameter() {
    auto& r = jet::ReglagesTorche;
    r.IndexTuyere = static_cast<std::int16_t>(PhiTuy->currentIndex());
    // Parsed from the list's caption, in millimetres.
    r.DiametreTuyere = ui::Val(PhiTuy->currentText().toStdString());
    // While the burner is shown, the program's own selections on the plasma tab (a file's values,
    // the load's) leave the burner's nozzle as it is.
    if (r.TorchePlasma != jet::kFalse && SSTabFP->currentIndex() != 0) {
        auto& g = jet::GeometrieTuyere;
        // The diameter in millimetres becomes a radius in metres: 8 mm gives 0.004. The injector
        // radius takes the same value.
        g.HEX0 = r.DiametreTuyere / 2.0 / 1000.0;
        g.RayonInjecteur = g.HEX0;
    }
}

void Vortiq80::Bruleur_Click() {
    takeBurnerDiameter();
    // The burner shown is the one chosen: its duct is drawn and computed.
    if (SSTabFP->currentIndex() == 0) TuyereFlamme();
    // Runs on either tab, so the injector follows and the view redraws even while the plasma gun
    // is shown.
    nozzleChanged();
}

void Vortiq80::takeBurnerDiameter() {
    auto& r = jet::ReglagesTorche;
    r.IndexBruleur = static_cast<std::int16_t>(Bruleur->currentIndex());
    r.DiametreBruleur = ui::Val(Bruleur->currentText().toStdString());
}

void Vortiq80::GazPlasma_Click() {
    // Stores only the index; no nozzle change or redraw follows.
    jet::ReglagesTorche.IndexGazPlasma = static_cast<std::int16_t>(GazPlasma->currentIndex());
}

// The burner's fuel, oxidant and atmosphere land in the records, so that a gun file keeps them.
void Vortiq80::Carburant_Click() {
    jet::ReglagesTorche.IndexCarburant = static_cast<std::int16_t>(Carburant->currentIndex());
}

void Vortiq80::Comburant_Click() {
    jet::ReglagesTorche.IndexComburant = static_cast<std::int16_t>(Comburant->currentIndex());
}

void Vortiq80::Atmosphere_Click() {
    jet::ReglagesTorche.IndexAtmosphere = static_cast<std::int16_t>(Atmosphere->currentIndex());
}

void Vortiq80::Form_KeyDown(int KeyCode, int Shift) {
    if (KeyCode != kKeyTab || Shift != kShiftCtrl) return;
    // A torch kind locked by a computation cannot be reached this way either.
    const int next = (SSTabFP->currentIndex() + 1) % SSTabFP->count();
    // A disabled next tab is not skipped over, so the key then does nothing.
    if (SSTabFP->isTabEnabled(next)) SSTabFP->setCurrentIndex(next);
}

void Vortiq80::Form_KeyPress(int KeyAscii) {
    // Enter accepts and Escape asks to end the program; other codes do nothing.
    if (KeyAscii == kKeyEnter)
        AcceptationConfig();
    else if (KeyAscii == kKeyEscape)
        Fin_Click();
}

void Vortiq80::Picture1_MouseMove(int, int, double X, double Y) {
    // X and Y are in the units set by Visutuyere's setScale; the pixel arguments are not used.
    Xlabel->setText(QStringLiteral("X= ") + qText(ui::Format(X, "0.#####")));
    Ylabel->setText(QStringLiteral("Y= ") + qText(ui::Format(Y, "0.#####")));
}

// ---- Labels and spin buttons --------------------------------------------------------------------

void Vortiq80::Power_Change() {
    // Called from setCaption when the power caption changes; thermalPowerText reads the records,
    // not the label.
    ThermalPower->setText(thermalPowerText());
}

void Vortiq80::Efficiency_Change() {
    ThermalPower->setText(thermalPowerText());
}

void Vortiq80::SpinButton1_Change() {
    Debit->setText(QString::number(SpinButton1->Value()));
    // The record takes the spin button's value directly.
    jet::ReglagesTorche.DebitGazPlasma = SpinButton1->Value();
}

void Vortiq80::SpinButton3_Change() {
    Distance->setText(qText(ui::Format(SpinButton3->Value(), "###")));
    // Centimetres to metres, e.g. 15 gives 0.15, stored as both the plasma distance and the
    // current spray distance; RecadrerVue asks for the view to be reframed.
    jet::ReglagesTorche.DistanceTirPlasma = number(Distance) / 100.0;
    jet::DistanceTir = jet::ReglagesTorche.DistanceTirPlasma;
    display::EtatTrace.RecadrerVue = true;
}

void Vortiq80::SpinButton6_Change() {
    UpPressure->setText(qText(ui::Format(SpinButton6->Value(), "######")));
}

void Vortiq80::ExitAxialTemperature_Change() {
    TMAX->setText(qText(ui::Format(ExitAxialTemperature->Value(), "#####")));
    // Sets the spin button back from the formatted label, keeping both on the same number.
    ExitAxialTemperature->setValue(ui::CLng(number(TMAX)));
}

void Vortiq80::SpinButton4_Change() {
    // setCaption runs Power_Change before the record changes; Pthermique then rewrites the thermal
    // power from the new record.
    setCaption(Power, QString::number(SpinButton4->Value()));
    jet::ReglagesTorche.PuissanceElectrique = SpinButton4->Value();
    Pthermique();
}

void Vortiq80::SpinButton5_Change() {
    setCaption(Efficiency, qText(ui::Str(SpinButton5->Value())) + QStringLiteral(" %"));
    // Percent to fraction: 57 gives 0.57.
    jet::ReglagesTorche.Rendement = SpinButton5->Value() / 100.0;
    Pthermique();
}

void Vortiq80::SpinButton10_Change() {
    // Only the label changes; torchWindowValues reads it at acceptance.
    ArcCurrentIntensity->setText(QString::number(SpinButton10->Value()));
}

void Vortiq80::SpinButton16_Change() {
    // Only the label changes; torchWindowValues reads it at acceptance.
    ElectrodeDistance->setText(qText(ui::Format(SpinButton16->Value(), "###")));
}

void Vortiq80::SpinButton2_Change() {
    Intensite->setText(QString::number(SpinButton2->Value()));
    // Stored as the arc current of the PTF4 tab's working conditions.
    jet::ReglagesTorche.IntensiteArc = SpinButton2->Value();
}

void Vortiq80::SpinButton7_Change() {
    FuDebit->setText(QString::number(SpinButton7->Value()));
    jet::ReglagesTorche.DebitCombustible = SpinButton7->Value();
}

void Vortiq80::SpinButton11_Change() {
    OxDebit->setText(QString::number(SpinButton11->Value()));
    jet::ReglagesTorche.DebitComburant = SpinButton11->Value();
}

void Vortiq80::SpinButton8_Change() {
    Fdistance->setText(qText(ui::Format(SpinButton8->Value(), "###")));
    // Only DistanceTir changes; the plasma distance record keeps its value.
    jet::DistanceTir = number(Fdistance) / 100.0;
    display::EtatTrace.RecadrerVue = true;
}

void Vortiq80::SpinButton9_Change() {
    FUpPressure->setText(qText(ui::Format(SpinButton9->Value(), "######")));
}
