/*
 * Builds the summary card by hand and fills it from coating::summarySheet at each load. FrameRows
 * lays out each frame as caption and value pairs in a grid, several pairs to a row where asked.
 * The value labels are the only targets Form_Load writes figures into; the Date and Time boxes get
 * the current date and time, and the manipulator and reference boxes are left to the user. Print
 * hands the form to the printer service, and Return unloads it.
 */
#include "coating/gui/Fiche.h"

#include "coating/SummarySheet.h"
#include "shell/gui/Printer2.h"
#include "ui/Services.h"
#include "ui/gui/Named.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using ui::named;

QString u8(const std::string& text) {
    return QString::fromStdString(text);
}

// The rows of a frame: a caption on the left, its value box on the right.
class FrameRows {
  public:
    // columnPairs is how many caption and value pairs share one grid row; the grid is made the
    // frame's layout here.
    FrameRows(QGroupBox* frame, int columnPairs = 1)
        : frame_(frame), grid_(new QGridLayout(frame)), pairs_(columnPairs) {
        grid_->setHorizontalSpacing(8);
        grid_->setVerticalSpacing(4);
    }

    // Pairs fill left to right, then down: with columnPairs 3, the 1st, 2nd and 3rd calls land in
    // row 0 at columns 0, 2 and 4, and the 4th starts row 1 at column 0. Each value gets a sunken
    // frame and a white background, which autoFillBackground is needed to paint.
    QLabel* add(const char* caption, const char* name) {
        const int row = count_ / pairs_;
        const int column = 2 * (count_ % pairs_);
        ++count_;
        grid_->addWidget(new QLabel(QString::fromUtf8(caption), frame_), row, column);
        auto* value = named(new QLabel(frame_), name);
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        value->setMinimumWidth(110);
        value->setAutoFillBackground(true);
        QPalette palette = value->palette();
        palette.setColor(QPalette::Window, Qt::white);
        value->setPalette(palette);
        grid_->addWidget(value, row, column + 1);
        // The rows stay together at the top of a frame taller than they need.
        grid_->setRowStretch(row, 0);
        // Each call takes the stretch from its own row and gives it to the row below, so in the
        // end only the empty row after the last pair grows.
        grid_->setRowStretch(row + 1, 1);
        return value;
    }

  private:
    QGroupBox* frame_;
    QGridLayout* grid_;
    int pairs_;
    int count_ = 0;
};

} // namespace

Fiche::Fiche() {
    setWindowTitle(QString::fromUtf8("Fiche récapitulative"));
    auto* layout = new QVBoxLayout(this);

    Label1 = named(new QLabel(QStringLiteral("DATA FILE"), this), "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    QFont title = Label1->font();
    title.setPointSize(title.pointSize() + 6);
    title.setBold(true);
    Label1->setFont(title);
    layout->addWidget(Label1);

    Frame5 = named(new QGroupBox(QStringLiteral("Caption"), this), "Frame5");
    auto* caption = new QGridLayout(Frame5);
    // Makes one caption and its edit box in the Caption grid, returning the box and handing the
    // label back through the reference.
    const auto entry = [this, caption](const char* text, const char* labelName, const char* boxName, int row,
                                       int column, QLabel*& label) {
        label = named(new QLabel(QString::fromUtf8(text), Frame5), labelName);
        auto* box = named(new QLineEdit(Frame5), boxName);
        caption->addWidget(label, row, column);
        caption->addWidget(box, row, column + 1);
        return box;
    };
    Text1 = entry("Manipulator ", "Label2", "Text1", 0, 0, Label2);
    Text2 = entry("Reference    ", "Label3", "Text2", 1, 0, Label3);
    Text3 = entry("Date", "Label4", "Text3", 0, 2, Label4);
    Text4 = entry("Time", "Label5", "Text4", 1, 2, Label5);
    // The boxes sit in columns 1 and 3; the manipulator and reference boxes in column 1 get twice
    // the extra width of the date and time boxes.
    caption->setColumnStretch(1, 2);
    caption->setColumnStretch(3, 1);
    layout->addWidget(Frame5);

    // Size goes at top left with velocity below it, material spans both rows on the right, and the
    // injector runs across the full width underneath.
    auto* frames = new QGridLayout;
    layout->addLayout(frames);

    Frame3 = named(new QGroupBox(QStringLiteral(" Size distribution "), this), "Frame3");
    FrameRows size(Frame3);
    Label43 = size.add("Distribution type", "Label43");
    Label44 = size.add("Min diam.  (microns)", "Label44");
    Label45 = size.add("Max. diam.  (microns)", "Label45");
    Label46 = size.add("Mean diam. (microns)", "Label46");
    Label47 = size.add("MSqR (microns)", "Label47");
    Label48 = size.add("Total mass (kg)", "Label48");
    Label49 = size.add("Particle number", "Label49");
    frames->addWidget(Frame3, 0, 0);

    Frame4 = named(new QGroupBox(QStringLiteral("Velocity distribution"), this), "Frame4");
    FrameRows velocity(Frame4);
    Label56 = velocity.add("Vit. min. (m/s)", "Label56");
    Label57 = velocity.add("Vit. max. (m/s)", "Label57");
    Label58 = velocity.add("Vit. moy. (m/s)", "Label58");
    Label59 = velocity.add("Ecart-type (m/s)", "Label59");
    frames->addWidget(Frame4, 1, 0);

    Frame2 = named(new QGroupBox(QStringLiteral("Material"), this), "Frame2");
    FrameRows material(Frame2);
    Label28 = material.add("Name", "Label28");
    // Wider than the 110 pixels the helper gives every value.
    Label28->setMinimumWidth(220);
    Label29 = material.add("Density (kg/m^3)", "Label29");
    Label30 = material.add("Specific heat (J/kg/K)", "Label30");
    Label34 = material.add("Thermal conduct.  (W/m/K)", "Label34");
    Label31 = material.add("Melting temperature (K)", "Label31");
    Label32 = material.add("Melting enthalpy (J/kg)", "Label32");
    Label7 = material.add("Boiling tempera. (K)", "Label7");
    Label33 = material.add("Boiling enthalpy (J/kg)", "Label33");
    Label35 = material.add("Initial temperature (K)", "Label35");
    frames->addWidget(Frame2, 0, 1, 2, 1);

    Frame1 = named(new QGroupBox(QStringLiteral("Injector"), this), "Frame1");
    // Three pairs to a row: diameter, alpha and X on the first, gas flow, cone and Y on the
    // second, in the order of the calls.
    FrameRows injector(Frame1, 3);
    Label11 = injector.add("Inj. diameter ( mm)", "Label11");
    Label22 = injector.add(" Alpha (°)", "Label22");
    Label27 = injector.add("X (mm) :", "Label27");
    Label10 = injector.add("Gas flow rate (NL/mn)", "Label10");
    Label23 = injector.add("Cone (°)", "Label23");
    Label26 = injector.add("Y (mm) :", "Label26");
    frames->addWidget(Frame1, 2, 0, 1, 2);

    const ui::MenuBarBuilder menus(this);
    pform = menus.top("pform", "Print");
    Return = menus.top("Return", "Return");
    layout->setMenuBar(menus.bar());
    connect(pform, &QAction::triggered, this, [this] { pform_Click(); });
    connect(Return, &QAction::triggered, this, [this] { Return_Click(); });
}

void Fiche::Form_Load() {
    // Every figure arrives as ready-made text, so this form only places it; the manipulator and
    // reference boxes are not touched here.
    const coating::SummaryTexts t = coating::summarySheet();
    Label22->setText(u8(t.AlphaGenerateur));
    Label23->setText(u8(t.BetaTire));
    Label26->setText(u8(t.YInjecteur));
    Label27->setText(u8(t.XInjecteur));
    Label11->setText(u8(t.DiamInjecteur));
    Label10->setText(u8(t.DebitGaz));
    Label28->setText(u8(t.NomMateriau));
    Label29->setText(u8(t.Rho));
    Label30->setText(u8(t.CpS));
    Label31->setText(u8(t.Tfusion));
    Label32->setText(u8(t.Lfusion));
    Label33->setText(u8(t.Lebulition));
    Label34->setText(u8(t.LambdaS));
    Label35->setText(u8(t.Tinitiale));
    Label7->setText(u8(t.Tebulition));
    Label43->setText(u8(t.TypeDistribution));
    Label44->setText(u8(t.DiamMin));
    Label45->setText(u8(t.DiamMax));
    Label46->setText(u8(t.DiamMoyen));
    Label47->setText(u8(t.EcartDiam));
    Label48->setText(u8(t.MassePoudre));
    Label49->setText(u8(t.NbParticules));
    Label56->setText(u8(t.VitMin));
    Label57->setText(u8(t.VitMax));
    Label58->setText(u8(t.VitMoyenne));
    Label59->setText(u8(t.EcartTypeVitesse));
    Text3->setText(u8(coating::shortDate(ui::Date())));
    Text4->setText(u8(coating::shortTime(ui::Timer())));
}

void Fiche::pform_Click() {
    // Imprime takes no argument, so this assignment is the only thing here that names the sheet,
    // and it has to come first.
    FormeCourante = this;
    Printer2::instance()->Imprime();
}

void Fiche::Return_Click() {
    unload();
}
