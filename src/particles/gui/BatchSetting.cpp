/*
 * Builds the batch window: two lists of gun configuration files and powder files, a status label,
 * picture buttons and menus, and it launches batch runs over those lists. The lists are the
 * working copy. Each change recounts them into BatchVars.NbPistolets and NbPoudres and marks the
 * status " NOT SAVED ". Reading or writing a batch file sets BatchVars.FichierBatch and
 * BatchEnregistre and shows the file's name. A run requires a saved file; it takes a range of
 * 1-based list positions, hands the lists to particles::DepartArrivee with the program's torch and
 * runs, and leaves only STOP RUN usable meanwhile.
 */
#include "particles/gui/BatchSetting.h"

#include "coating/LastCoating.h"
#include "display/DisplaySettingsFile.h"
#include "shell/Files.h"
#include "shell/gui/Batch.h"
#include "shell/gui/WindowNavigator.h"
#include "ui/Services.h"
#include "ui/gui/Named.h"

#include <QByteArray>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstddef>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

// Also serves as a marker: Command6_Click compares the status text with it to refuse a run.
constexpr const char* kNotSaved = " NOT SAVED ";
constexpr int kFace = 56; // px, side of each picture button's picture

QString qText(const std::string& s) {
    return QString::fromStdString(s);
}

// What a list keeps of an entry: its path's bytes, as the file system has them, whether or not they
// are UTF-8. The entry shows the path as text.
constexpr int kPathRole = Qt::UserRole;

// Reads back the raw bytes stored by addPath, not the displayed text, so a path that is not UTF-8
// comes back unchanged.
std::string pathOf(const QListWidgetItem* item) {
    return item->data(kPathRole).toByteArray().toStdString();
}

// The shown text is the bytes read as UTF-8, and the exact bytes are kept under kPathRole.
void addPath(QListWidget* list, const std::string& path) {
    auto* item = new QListWidgetItem(qText(path));
    item->setData(kPathRole, QByteArray::fromStdString(path));
    list->addItem(item);
}

// What filling a list takes of memory per entry besides its path and its text (the item, its data
// and the list's own share): some 250 bytes are measured, and this leaves room for the allocator's
// own overhead and the view's. And what the lists and the status take whatever their entries.
constexpr std::size_t kBytesPerEntry = 1024;
// The fixed share taken whatever the number of entries.
constexpr std::size_t kBytesPerRead = 64 * 1024;

// Fails with std::bad_alloc, having changed nothing, when the memory that filling the lists with
// `lists` takes is not there. Qt's widgets are built without exceptions: memory running out inside
// them leaves a list half changed and the program to crash. So that memory is asked for first, in
// one block, and given back just before the lists take it.
void makeRoomFor(const particles::BatchLists& lists) {
    // For example, two paths of 40 bytes ask for 65536 + 2 × (1024 + 120) = 67824 bytes.
    std::size_t bytes = kBytesPerRead;
    for (const auto* list : {&lists.Guns, &lists.Powders})
        for (const std::string& path : *list)
            bytes += kBytesPerEntry + 3 * path.size(); // its bytes, and its text in UTF-16
    // Through a volatile pointer, so that the compiler cannot leave out the allocation.
    void* volatile room = ::operator new(bytes);
    ::operator delete(room);
}

// Each picture is a transparent kFace-square pixmap that the given function paints with
// antialiasing.
QPixmap face(const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(kFace, kFace);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return pixmap;
}

// A right-pointing run mark at `x`.
void runMark(QPainter& p, double x, double y, double size, const QColor& colour) {
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + size, y + size / 2);
    path.lineTo(x, y + size);
    path.closeSubpath();
    p.setPen(QPen(colour.darker(140), 1.5));
    p.setBrush(colour);
    p.drawPath(path);
}

// Sheets of a list, with `marks` run marks on them.
QPixmap listRunFace(int sheets) {
    return face([sheets](QPainter& p) {
        p.setPen(QPen(QColor(60, 60, 70), 1.2));
        // Sheets are painted back to front, each 5 px further down and right. The front sheet, k =
        // 0, is painted last and lighter. Three sheets mark Batch Run and one marks Single Run.
        for (int k = sheets - 1; k >= 0; --k) {
            p.setBrush(k == 0 ? QColor(250, 250, 245) : QColor(220, 225, 235));
            p.drawRect(QRectF(6 + 5 * k, 6 + 5 * k, 30, 38));
        }
        runMark(p, 26, 24, 26, QColor(60, 160, 80));
    });
}

// A small bar chart: the coatings of the runs.
QPixmap resultsFace() {
    return face([](QPainter& p) {
        p.setPen(QPen(QColor(60, 60, 70), 2));
        p.drawLine(QPointF(8, 6), QPointF(8, 48));
        p.drawLine(QPointF(8, 48), QPointF(50, 48));
        const double heights[] = {14, 30, 38, 22};
        p.setPen(Qt::NoPen);
        // Four bars standing on y = 46, each a lighter shade of the same blue.
        for (int k = 0; k < 4; ++k) {
            p.setBrush(QColor(90, 110, 190).lighter(100 + 12 * k));
            p.drawRect(QRectF(13 + 9 * k, 46 - heights[k], 7, heights[k]));
        }
    });
}

// A switch-off mark.
QPixmap endFace() {
    return face([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 40, 40));
        p.drawEllipse(QRectF(5, 5, 46, 46));
        p.setPen(QPen(Qt::white, 4.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt measures arcs in sixteenths of a degree: the arc starts at 120° and spans 300°,
        // leaving a gap at the top for the vertical stroke.
        p.drawArc(QRectF(16, 17, 24, 24), 120 * 16, 300 * 16);
        p.drawLine(QPointF(28, 12), QPointF(28, 28));
    });
}

QToolButton* pictureButton(QWidget* parent, const char* name, const QPixmap& picture, const char* caption) {
    auto* button = ui::named(new QToolButton(parent), name);
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    button->setText(QString::fromUtf8(caption));
    // The caption is shown under the picture.
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    return button;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    return ui::named(new QPushButton(QString::fromUtf8(caption), parent), name);
}

QLabel* label(QWidget* parent, const char* name, const char* caption) {
    return ui::named(new QLabel(QString::fromUtf8(caption), parent), name);
}

QListWidget* list(QWidget* parent, const char* name) {
    auto* l = ui::named(new QListWidget(parent), name);
    // With single selection, selectedPosition has at most one item to report.
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setMinimumWidth(380);
    return l;
}

} // namespace

// The torch and runs are the program's own objects, kept by pointer for DepartArrivee.
BatchSetting::BatchSetting() : torch(&particles::programTorch()), runs(&particles::programRuns()) {
    setWindowTitle(QStringLiteral("Batch Settings  &  Viewer"));

    Label1 = label(this, "Label1", "GUNS CONFIGURATIONS");
    List1 = list(this, "List1");
    Command1 = button(this, "Command1", "ADD");
    Command3 = button(this, "Command3", "KILL");
    Label2 = label(this, "Label2", "POWDERS FILES");
    List2 = list(this, "List2");
    Command2 = button(this, "Command2", "ADD");
    Command4 = button(this, "Command4", "KILL");
    Label3 = label(this, "Label3", "");
    Label3->setFrameShape(QFrame::Panel);
    Label3->setFrameShadow(QFrame::Sunken);
    Label3->setMinimumHeight(24);
    Command10 = button(this, "Command10", "MAIN");
    Command6 = pictureButton(this, "Command6", listRunFace(3), "Batch Run");
    Command9 = pictureButton(this, "Command9", listRunFace(1), "Single Run");
    Command5 = pictureButton(this, "Command5", resultsFace(), "Batch Results");
    Command7 = pictureButton(this, "Command7", endFace(), "End");
    Command8 = button(this, "Command8", "STOP RUN");
    Command8->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: #b02020; font-weight: bold; }"));
    // Shown only while a run is in progress, by setRunning.
    Command8->setVisible(false);

    ui::MenuBarBuilder menus(this);
    QMenu* files = menus.submenu("Files", "Batch Files", Files);
    New = ui::MenuBarBuilder::item(files, "New", "New");
    Open = ui::MenuBarBuilder::item(files, "Open", "Open");
    Save = ui::MenuBarBuilder::item(files, "Save", "Save");
    SaveAs = ui::MenuBarBuilder::item(files, "SaveAs", "Save As ...");
    RunMenu = menus.top("RunMenu", "Run");
    Return = menus.top("Return", "Return to main");
    End = menus.top("End", "* END *");

    // The gun list and its buttons fill columns 0–1, the powder list fills columns 2–3, and the
    // status label spans all four on row 3.
    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(List1, 1, 0, 1, 2);
    grid->addWidget(Command1, 2, 0);
    grid->addWidget(Command3, 2, 1);
    grid->addWidget(Label2, 0, 2, 1, 2);
    grid->addWidget(List2, 1, 2, 1, 2);
    grid->addWidget(Command2, 2, 2);
    grid->addWidget(Command4, 2, 3);
    grid->addWidget(Label3, 3, 0, 1, 4);
    auto* commands = new QHBoxLayout;
    for (QToolButton* picture : {Command6, Command9, Command5, Command7})
        commands->addWidget(picture);
    commands->addStretch();
    commands->addWidget(Command8);
    commands->addWidget(Command10);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus.bar());
    layout->addLayout(grid);
    layout->addLayout(commands);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QToolButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QToolButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QToolButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command9, &QToolButton::clicked, this, [this] { Command9_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    // Pressing an entry sets the list's tooltip to that entry's full path.
    connect(List1, &QListWidget::itemPressed, this, [this] { List1_MouseDown(); });
    connect(List2, &QListWidget::itemPressed, this, [this] { List2_MouseDown(); });
    connect(New, &QAction::triggered, this, [this] { New_Click(); });
    connect(Open, &QAction::triggered, this, [this] { Open_Click(); });
    connect(Save, &QAction::triggered, this, [this] { Save_Click(); });
    connect(SaveAs, &QAction::triggered, this, [this] { SaveAs_Click(); });
    connect(RunMenu, &QAction::triggered, this, [this] { RunMenu_Click(); });
    connect(Return, &QAction::triggered, this, [this] { Return_Click(); });
    connect(End, &QAction::triggered, this, [this] { End_Click(); });
}

// Each load starts from an empty, unsaved batch that is not in batch mode.
void BatchSetting::Form_Load() {
    auto& b = particles::BatchVars;
    b.NbPistolets = 0;
    b.NbPoudres = 0;
    b.FichierBatch.clear();
    b.ModeBatch = false;
    b.BatchEnregistre = false;
    // The runs draw with the results window's palette and settings, which may not be loaded.
    shell::gui::windowNavigator().acceptChoixCouleurs();
    display::LireNewtrace();
}

void BatchSetting::Form_Unload(bool& Cancel) {
    // The window refuses to unload while a run is in progress.
    Cancel = running_;
}

// ---- The lists ----------------------------------------------------------------------------------

particles::BatchLists BatchSetting::lists() const {
    // The paths are read in list order from the stored bytes; position k + 1 in each list is entry
    // k.
    particles::BatchLists l;
    for (int k = 0; k < List1->count(); ++k)
        l.Guns.push_back(pathOf(List1->item(k)));
    for (int k = 0; k < List2->count(); ++k)
        l.Powders.push_back(pathOf(List2->item(k)));
    return l;
}

void BatchSetting::recount() {
    // The counts are narrowed to 16 bits.
    particles::BatchVars.NbPistolets = static_cast<std::int16_t>(List1->count());
    particles::BatchVars.NbPoudres = static_cast<std::int16_t>(List2->count());
}

void BatchSetting::notSaved() {
    Label3->setText(QString::fromLatin1(kNotSaved));
}

std::optional<int> BatchSetting::selectedPosition(const QListWidget* list) {
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    if (chosen.isEmpty()) return std::nullopt;
    // Returns the 1-based position that the run ranges and the coating lookup use.
    return list->row(chosen.front()) + 1;
}

void BatchSetting::addFile(QListWidget* list, const char* folder, const char* description, const char* letter,
                           const char* title) {
    // The file is added only after the dialog returns a path, the file exists and batchPathRefusal
    // returns an empty refusal. Any failure leaves the list, the counts and the status untouched.
    ui::FileDialogRequest request;
    request.title = title;
    request.startFolder = SousDossier(folder);
    request.filter = FiltreFichiers(description, letter);
    const auto path = ui::services().fileDialog(request);
    if (!path) return;
    if (!FichierExiste(*path)) {
        ui::MsgBox(" Acces denied", ui::vbCritical, " Open File for reading");
        return;
    }
    if (const std::string refusal = particles::batchPathRefusal(*path); !refusal.empty()) {
        ui::MsgBox(refusal, ui::vbExclamation, " Batch File");
        return;
    }
    addPath(list, *path);
    recount();
    notSaved();
}

void BatchSetting::removeSelected(QListWidget* list) {
    const auto position = selectedPosition(list);
    if (!position) return;
    // takeItem hands the item over to the caller, so it is deleted here.
    delete list->takeItem(*position - 1);
    recount();
    notSaved();
}

void BatchSetting::Command1_Click() {
    addFile(List1, "GunConfig", "Gun Files", "G", "Open Gun Configuration ");
}

void BatchSetting::Command2_Click() {
    addFile(List2, "Powders", "Powder Files", "P", "Open Powder File");
}

void BatchSetting::Command3_Click() {
    removeSelected(List1);
}

void BatchSetting::Command4_Click() {
    removeSelected(List2);
}

void BatchSetting::List1_MouseDown() {
    if (const auto position = selectedPosition(List1)) List1->setToolTip(List1->item(*position - 1)->text());
}

void BatchSetting::List2_MouseDown() {
    if (const auto position = selectedPosition(List2)) List2->setToolTip(List2->item(*position - 1)->text());
}

// ---- The batch file -----------------------------------------------------------------------------

std::optional<std::string> BatchSetting::chooseBatchFile(bool save, const char* title) {
    ui::FileDialogRequest request;
    request.save = save;
    request.title = title;
    request.startFolder = SousDossier("Batch");
    request.filter = FiltreFichiers("Batch Files", "B");
    return ui::services().fileDialog(request);
}

// Writes the lists to FichierBatch. On an error BatchEnregistre is left as it was, which New_Click
// and SaveAs_Click rely on, having cleared it beforehand, to tell whether the write succeeded.
void BatchSetting::RecordBatchVrai() {
    auto& b = particles::BatchVars;
    if (const std::string error = particles::writeBatchFile(b.FichierBatch, lists()); !error.empty()) {
        ui::MsgBox(error, ui::vbCritical, " Batch File");
        return;
    }
    b.BatchEnregistre = true;
    Label3->setText(qText(b.FichierBatch));
}

bool BatchSetting::ReadBatchVrai() {
    auto& b = particles::BatchVars;
    const particles::BatchFileRead result = particles::readBatchFile(b.FichierBatch);
    // A failed read leaves both lists as they were.
    if (!result.lists) {
        ui::MsgBox(result.error, ui::vbExclamation, " Batch File");
        return false;
    }
    // If memory is short this throws before either list is cleared.
    makeRoomFor(*result.lists);
    List1->clear();
    List2->clear();
    for (const std::string& path : result.lists->Guns)
        addPath(List1, path);
    for (const std::string& path : result.lists->Powders)
        addPath(List2, path);
    recount();
    b.BatchEnregistre = true;
    Label3->setText(qText(b.FichierBatch));
    return true;
}

void BatchSetting::New_Click() {
    auto& b = particles::BatchVars;
    // The lists are emptied even if the dialog that follows is cancelled; they then stay unsaved
    // with the old file name.
    List1->clear();
    List2->clear();
    recount();
    // The emptied lists belong to no file until they are written: Save asks for one.
    b.BatchEnregistre = false;
    notSaved();
    const auto path = chooseBatchFile(true, "New Batch File");
    if (!path || !ui::confirmOverwrite(*path, "Overwrite ?")) return;
    const std::string previous = b.FichierBatch;
    b.FichierBatch = *path;
    RecordBatchVrai();
    // A failed write restores the previous name, so FichierBatch never names a file that was not
    // written.
    if (!b.BatchEnregistre) b.FichierBatch = previous;
}

void BatchSetting::Open_Click() {
    auto& b = particles::BatchVars;
    const auto path = chooseBatchFile(false, "Read Batch File");
    if (!path) return;
    if (!FichierExiste(*path)) {
        ui::MsgBox("Unknown file", ui::vbInformation);
        return;
    }
    // FichierBatch names the file while it is read, and the previous one again unless the read
    // succeeds, whatever ends it (memory running out included).
    const std::string previous = b.FichierBatch;
    b.FichierBatch = *path;
    bool read = false;
    try {
        // On an exception the previous name is put back before the exception goes on to the
        // caller.
        read = ReadBatchVrai();
    } catch (...) {
        b.FichierBatch = previous;
        throw;
    }
    if (!read) b.FichierBatch = previous;
}

void BatchSetting::Save_Click() {
    // An unsaved batch has no confirmed file yet, so Save falls back to choosing one.
    if (particles::BatchVars.BatchEnregistre)
        RecordBatchVrai();
    else
        SaveAs_Click();
}

void BatchSetting::SaveAs_Click() {
    auto& b = particles::BatchVars;
    const auto path = chooseBatchFile(true, "Write Batch File");
    // A declined file is not kept: a later Save never writes where overwriting was refused.
    if (!path || !ui::confirmOverwrite(*path, " Overwrite ", " Batch File")) return;
    const std::string previous = b.FichierBatch;
    const bool wasSaved = b.BatchEnregistre;
    b.FichierBatch = *path;
    b.BatchEnregistre = false;
    RecordBatchVrai();
    // On a failed write both the name and the saved state go back to what they were before.
    if (!b.BatchEnregistre) {
        b.FichierBatch = previous;
        b.BatchEnregistre = wasSaved;
    }
}

// ---- Runs -----------------------------------------------------------------------------------------

bool BatchSetting::saved(const char* doing) const {
    // The message completes the sentence with `doing`, for example "Save the File Batch before
    // Run".
    if (particles::BatchVars.BatchEnregistre) return true;
    ui::MsgBox(std::string("Save the File Batch before ") + doing, ui::vbInformation);
    return false;
}

void BatchSetting::Command6_Click() {
    const auto& b = particles::BatchVars;
    if (!saved("Run")) return;
    // A batch marked saved is still refused if it has no file name or its status shows " NOT SAVED
    // ".
    if (b.FichierBatch.empty() || Label3->text() == QString::fromLatin1(kNotSaved)) {
        ui::MsgBox("Save Before RUN ", ui::vbInformation);
        return;
    }
    // The full range covers every gun with every powder, positions 1 to the counts.
    PistoletDebut = 1;
    PistoletFin = b.NbPistolets;
    PoudreDebut = 1;
    PoudreFin = b.NbPoudres;
    DepartArrivee();
}

void BatchSetting::RunMenu_Click() {
    Command6_Click();
}

void BatchSetting::Command9_Click() {
    if (!saved("Run")) return;
    const auto gun = selectedPosition(List1);
    const auto powder = selectedPosition(List2);
    if (!gun || !powder) {
        ui::MsgBox("Before: Select a file in each list", ui::vbInformation);
        return;
    }
    // A single run is a one-position range in each list.
    PistoletDebut = PistoletFin = *gun;
    PoudreDebut = PoudreFin = *powder;
    DepartArrivee();
}

void BatchSetting::Command8_Click() {
    if (ui::MsgBox("Stop Batch Treatment ?", ui::vbYesNo + ui::vbExclamation) == ui::vbYes)
        particles::ControleTir.ArretTraitement = 1.0;
}

void BatchSetting::Command5_Click() {
    if (!saved("Looking")) return;
    const auto gun = selectedPosition(List1);
    const auto powder = selectedPosition(List2);
    if (!gun || !powder) {
        ui::MsgBox("Before: Select a file in each list", ui::vbInformation);
        return;
    }
    // FichierDepot is set even when the file is then found missing.
    auto& coating = particles::ControleTir.FichierDepot;
    coating = particles::existingBatchCoating(particles::BatchVars.FichierBatch, *gun, *powder);
    if (!FichierExiste(coating)) {
        ui::MsgBox("The corresponding file does not exist !", ui::vbInformation);
        return;
    }
    // The coating view opens the last coating: this one, even where it cannot be noted for a later
    // start of the program.
    if (const std::string failure = coating::noteLastCoating(coating); !failure.empty())
        ui::MsgBox(failure, ui::vbOKOnly | ui::vbExclamation);
    shell::gui::windowNavigator().showCoat();
}

void BatchSetting::setRunning(bool running) {
    running_ = running;
    // The layouts made every control a direct child of the window, so all of them except STOP RUN
    // are switched.
    for (QWidget* control : findChildren<QWidget*>())
        if (control != Command8 && control->parentWidget() == this) control->setEnabled(!running);
    // The menu actions are not widgets and are switched separately.
    for (QAction* action : {Files, New, Open, Save, SaveAs, RunMenu, Return, End})
        action->setEnabled(!running);
    Command8->setEnabled(running);
    Command8->setVisible(running);
}

void BatchSetting::DepartArrivee() {
    // The lists are captured before the controls are disabled and passed by value to the run.
    const particles::BatchLists l = lists();
    setRunning(true);
    particles::DepartArrivee({.lists = l,
                              .range = {PistoletDebut, PistoletFin, PoudreDebut, PoudreFin},
                              .FichierBatch = particles::BatchVars.FichierBatch,
                              .select =
                                  [this](int list, int position) {
                                      // Highlights the entry of the pair being run: list 1 is the
                                      // gun list and any other value the powder list, with 1-based
                                      // positions.
                                      QListWidget* shown = list == 1 ? List1 : List2;
                                      shown->setCurrentRow(position - 1);
                                  }},
                             *torch, *runs);
    // The controls come back only once DepartArrivee has returned.
    setRunning(false);
}

// ---- Leaving ----------------------------------------------------------------------------------------

void BatchSetting::Command7_Click() {
    ui::EndProgram();
}

void BatchSetting::End_Click() {
    ui::EndProgram();
}

void BatchSetting::Return_Click() {
    // unload is refused while a run is in progress, and then the Batch window is not shown.
    if (!unload()) return;
    Batch::instance()->Show(ui::vbModeless);
}

void BatchSetting::Command10_Click() {
    // The MAIN button does the same as the menu's return.
    Return_Click();
}
