/*
 * Builds the nozzle profile dialog as a grid of fourteen rows. Each row is a caption, a disabled
 * line edit showing one field of jet::GeometrieTuyere, and a spin button. A spin button's up or
 * down event calls spin(), which asks setup::stepNozzle for the change, shows again every field
 * the step reports and, when the step asks for a redraw, calls the replaceable nozzleChanged hook.
 * Form_Load fills all boxes from the records; for the plasma gun it renames two captions and hides
 * spin buttons. The public TextN and SpinButtonN pointers are aliases of the boxes_ and spins_
 * entries, set once all rows exist.
 */
#include "setup/gui/Geotuyere.h"

#include "jet/JetInputs.h"
#include "setup/gui/Vortiq80.h"
#include "ui/Text.h"
#include "ui/gui/SpinButton.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using setup::NozzleField;

// Defaults to the torch window singleton's handler. Being a plain static std::function, it can be
// replaced, so spin() never needs the torch window itself.
std::function<void()> Geotuyere::nozzleChanged = [] { Vortiq80::instance()->nozzleChanged(); };

namespace {

// One row of the dialog. control gives the number in the objects' names Text<control> and
// SpinButton<control>; field picks the record value and the slot in boxes_ and spins_.
struct Row {
    const char* label;
    int control; // number of the box and of its spin button
    NozzleField field;
    void (Geotuyere::*SpinUp)();
    void (Geotuyere::*SpinDown)();
};

// Rows of the inner profile, laid out top to bottom after the red header; the order here is the
// order on screen, not the order of NozzleField.
constexpr Row kInnerRows[] = {
    {"STARTING RADIUS   (HIN0) :", 1, NozzleField::HIN0, &Geotuyere::SpinButton1_SpinUp,
     &Geotuyere::SpinButton1_SpinDown},
    {" ZERO X OFFSET:", 2, NozzleField::DecalageXInterne, &Geotuyere::SpinButton2_SpinUp,
     &Geotuyere::SpinButton2_SpinDown},
    {"END PROFILE ABSCISSA (XEND) :", 3, NozzleField::XENDInterne, &Geotuyere::SpinButton3_SpinUp,
     &Geotuyere::SpinButton3_SpinDown},
    {"COEFFICIENT A :", 4, NozzleField::AInterne, &Geotuyere::SpinButton4_SpinUp,
     &Geotuyere::SpinButton4_SpinDown},
    {"COEFFICIENT B :", 5, NozzleField::BInterne, &Geotuyere::SpinButton5_SpinUp,
     &Geotuyere::SpinButton5_SpinDown},
    {"COEFFICIENT C :", 6, NozzleField::CInterne, &Geotuyere::SpinButton6_SpinUp,
     &Geotuyere::SpinButton6_SpinDown},
    {"INJECTOR RADIUS   (B)  :", 13, NozzleField::RayonInjecteur, &Geotuyere::SpinButton13_SpinUp,
     &Geotuyere::SpinButton13_SpinDown},
};

// Rows of the outer profile, placed after the header kept in Label9. Together with kInnerRows they
// must name each NozzleField exactly once, or a slot of boxes_ and spins_ is left unset.
constexpr Row kOuterRows[] = {
    {"STARTING RADIUS   (HEX0)  :", 7, NozzleField::HEX0, &Geotuyere::SpinButton7_SpinUp,
     &Geotuyere::SpinButton7_SpinDown},
    {" ZERO X OFFSET :", 8, NozzleField::DecalageXExterne, &Geotuyere::SpinButton8_SpinUp,
     &Geotuyere::SpinButton8_SpinDown},
    {"END PROFILE ABSCISSA (XEND) :", 9, NozzleField::XENDExterne, &Geotuyere::SpinButton9_SpinUp,
     &Geotuyere::SpinButton9_SpinDown},
    {"COEFFICIENT A :", 10, NozzleField::AExterne, &Geotuyere::SpinButton10_SpinUp,
     &Geotuyere::SpinButton10_SpinDown},
    {"COEFFICIENT B :", 11, NozzleField::BExterne, &Geotuyere::SpinButton11_SpinUp,
     &Geotuyere::SpinButton11_SpinDown},
    {"COEFFICIENT C :", 12, NozzleField::CExterne, &Geotuyere::SpinButton12_SpinUp,
     &Geotuyere::SpinButton12_SpinDown},
    {"END CONVERGENT ABSCISSA (XLAST):", 15, NozzleField::XLAST, &Geotuyere::SpinButton15_SpinUp,
     &Geotuyere::SpinButton15_SpinDown},
};

// The spin buttons the plasma gun hides: its profile is the nozzle's, only the outer end moves.
constexpr NozzleField kFlameOnly[] = {
    NozzleField::HIN0,
    NozzleField::DecalageXInterne,
    NozzleField::XENDInterne,
    NozzleField::AInterne,
    NozzleField::BInterne,
    NozzleField::CInterne,
    NozzleField::DecalageXExterne,
    NozzleField::AExterne,
    NozzleField::BExterne,
    NozzleField::CExterne,
    NozzleField::XLAST,
};

// Index into boxes_ and spins_. Every field's underlying value must lie below 14, the size of both
// arrays, and Form_Load relies on the fields being numbered 0 to 13 without gaps.
std::size_t at(NozzleField field) {
    return static_cast<std::size_t>(field);
}

// Recolours only the label's text: the palette is copied, its WindowText role changed and set
// back, so the other roles stay as the label had them.
void setTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QLabel* colouredLabel(QWidget* parent, const char* text, const QColor& colour) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    setTextColour(label, colour);
    return label;
}

} // namespace

Geotuyere::Geotuyere() {
    setWindowTitle(QStringLiteral("Functions such as :  Y =Y+X*(A+X*(B+X*C))"));
    auto* layout = new QGridLayout(this);
    layout->setVerticalSpacing(2);

    // Grid row of the next widget. The two headers and every row take one row each, so the OK
    // button lands below the last outer row.
    int line = 0;
    const auto addRows = [&](const auto& rows) {
        for (const Row& row : rows) {
            auto* label = new QLabel(QString::fromLatin1(row.label), this);
            auto* box = new QLineEdit(this);
            // Object names follow the row's control number, e.g. control 13 gives Text13 and
            // SpinButton13, so the widgets can be found by name.
            box->setObjectName(QStringLiteral("Text%1").arg(row.control));
            // Display only, in dark blue.
            box->setEnabled(false);
            QPalette palette = box->palette();
            // A disabled line edit greys its text; setting the Disabled role keeps the value
            // readable in dark blue.
            palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0, 0, 128));
            box->setPalette(palette);
            auto* spinButton = new ui::SpinEvents(this);
            spinButton->setObjectName(QStringLiteral("SpinButton%1").arg(row.control));
            spinButton->setFixedSize(16, 22);
            spinButton->setValueBox(box);
            boxes_[at(row.field)] = box;
            spins_[at(row.field)] = spinButton;
            // Copied, so each lambda keeps its own field rather than a reference to the loop's
            // row.
            const NozzleField field = row.field;
            connect(spinButton, &ui::SpinEvents::SpinUp, this,
                    [this, field] { spin(field, setup::Spin::Up); });
            connect(spinButton, &ui::SpinEvents::SpinDown, this,
                    [this, field] { spin(field, setup::Spin::Down); });
            // The injector row's caption is kept as Label16 so that Form_Load can rename it for
            // the plasma gun.
            if (row.field == NozzleField::RayonInjecteur) {
                Label16 = label;
                Label16->setObjectName(QStringLiteral("Label16"));
                setTextColour(Label16, QColor(0, 128, 0));
            }
            layout->addWidget(label, line, 0);
            layout->addWidget(box, line, 1);
            layout->addWidget(spinButton, line, 2);
            ++line;
        }
    };
    layout->addWidget(colouredLabel(this, "INTERNAL PROFILE :", Qt::red), line++, 0);
    addRows(kInnerRows);
    Label9 = colouredLabel(this, "EXTERNAL PROFILE :", Qt::blue);
    Label9->setObjectName(QStringLiteral("Label9"));
    layout->addWidget(Label9, line++, 0);
    addRows(kOuterRows);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Not auto-default, so the button does not become the default one when it takes the focus.
    Command1->setAutoDefault(false);
    layout->addWidget(Command1, line, 0, 1, 3, Qt::AlignHCenter);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    // The lookups go by field, so each public name below gets the widget built for that field,
    // whatever the row order.
    const auto box = [this](NozzleField f) { return boxes_[at(f)]; };
    const auto spinButton = [this](NozzleField f) { return spins_[at(f)]; };
    Text1 = box(NozzleField::HIN0);
    Text2 = box(NozzleField::DecalageXInterne);
    Text3 = box(NozzleField::XENDInterne);
    Text4 = box(NozzleField::AInterne);
    Text5 = box(NozzleField::BInterne);
    Text6 = box(NozzleField::CInterne);
    Text13 = box(NozzleField::RayonInjecteur);
    Text7 = box(NozzleField::HEX0);
    Text8 = box(NozzleField::DecalageXExterne);
    Text9 = box(NozzleField::XENDExterne);
    Text10 = box(NozzleField::AExterne);
    Text11 = box(NozzleField::BExterne);
    Text12 = box(NozzleField::CExterne);
    Text15 = box(NozzleField::XLAST);
    SpinButton1 = spinButton(NozzleField::HIN0);
    SpinButton2 = spinButton(NozzleField::DecalageXInterne);
    SpinButton3 = spinButton(NozzleField::XENDInterne);
    SpinButton4 = spinButton(NozzleField::AInterne);
    SpinButton5 = spinButton(NozzleField::BInterne);
    SpinButton6 = spinButton(NozzleField::CInterne);
    SpinButton13 = spinButton(NozzleField::RayonInjecteur);
    SpinButton7 = spinButton(NozzleField::HEX0);
    SpinButton8 = spinButton(NozzleField::DecalageXExterne);
    SpinButton9 = spinButton(NozzleField::XENDExterne);
    SpinButton10 = spinButton(NozzleField::AExterne);
    SpinButton11 = spinButton(NozzleField::BExterne);
    SpinButton12 = spinButton(NozzleField::CExterne);
    SpinButton15 = spinButton(NozzleField::XLAST);

    // The exit and injector radii move only with the inner starting radius.
    for (ui::SpinEvents* chained : {SpinButton7, SpinButton13}) {
        // With the plasma gun, Form_Load hides kFlameOnly's buttons on top of these two, so
        // SpinButton9 is then the only spin button visible.
        chained->setEnabled(false);
        chained->setVisible(false);
    }
}

// Used by showField for every box.
QString Geotuyere::StrFormat(double value) {
    return QString::fromStdString(ui::Format(value, "0.00E+0#"));
}

void Geotuyere::Form_Load() {
    // Casting each index back to a field visits every slot of boxes_ once, so all fourteen values
    // are read afresh from jet::GeometrieTuyere.
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        showField(static_cast<NozzleField>(i));
    if (jet::ReglagesTorche.TorchePlasma != jet::kFalse) {
        Label16->setText(QStringLiteral(" PLASMA RADIUS  (B) :"));
        Label9->setText(QStringLiteral("SHIELDING GAS"));
        for (NozzleField field : kFlameOnly)
            spins_[at(field)]->setVisible(false);
        // SpinButton9 steps XENDExterne, the outer end, the one field the plasma gun keeps
        // adjustable.
        SpinButton9->setVisible(true);
    }
}

void Geotuyere::showField(NozzleField field) {
    // nozzleValue picks the field out of the geometry record, so the box shows the stored value,
    // not a copy kept by the dialog.
    boxes_[at(field)]->setText(StrFormat(setup::nozzleValue(field, jet::GeometrieTuyere)));
}

void Geotuyere::spin(NozzleField field, setup::Spin direction) {
    // stepNozzle stores the new values itself. The step lists every field it changed, which may be
    // more than the one clicked, so each of them is shown again.
    const setup::NozzleStep step = setup::stepNozzle(field, direction);
    for (NozzleField changed : step.changed)
        showField(changed);
    // The boxes are refreshed first, so they are current when nozzleChanged redraws the view and
    // moves the injector.
    if (step.redraw) nozzleChanged();
}

void Geotuyere::Command1_Click() {
    unload();
}

// Leaving the dialog for another window closes it, as OK does; each spin has already stored its
// value.
void Geotuyere::Form_Deactivate() {
    unload();
}
