/*
 * Edits the map filters kept in RelireDepot. Each filter has a variable, a lower bound FiltreBas,
 * a width FiltreLargeur and an inversion flag, stored from slot 1 up to NbFiltres, and
 * FiltreCourant names the filter on screen; list row r shows filter r + 1. Selecting a row runs
 * BandeFixe, InitFilter and Montre_et_Ajuste_Filtre in that order: scale the picture to the
 * variable's range, set the bars from the bounds, then draw the window and labels and rewrite the
 * row. The bars write the bounds back as they move, and Ok or closing unloads the dialog and gives
 * back the caller.
 */
#include "coating/gui/Filters.h"

#include "coating/RelireDepot.h"
#include "coating/gui/MapWindows.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "ui/gui/Canvas.h"
#include "ui/gui/Named.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <array>
#include <cstdint>

namespace {

using coating::RelireDepot;

// Both bars run from 0 to kPositions over the variable's full range, so one position is the range
// divided by 30000.
constexpr int kPositions = 30000; // scroll-bar positions over the variable's range

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Draws a list row's tab-separated fields in columns.
class TabColumnsDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base item is drawn with its text cleared, which gives the background and selection
    // highlight; then each field is drawn in its own column, elided to fit. Fields past the fifth
    // all start at the last stop, the last column runs to the row's right edge, and the others end
    // 4 pixels before the next stop, so the unit field spans pixels 170 to 231 of the area.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QStringList fields = opt.text.split(QLatin1Char('\t'));
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        if (style) style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        painter->save();
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(opt.font);
        const QRect area = opt.rect.adjusted(4, 0, -2, 0);
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const int left =
                area.left() + (i < static_cast<qsizetype>(kStops.size()) ? kStops[static_cast<std::size_t>(i)]
                                                                         : kStops.back());
            const int right = i + 1 < static_cast<qsizetype>(kStops.size())
                                  ? area.left() + kStops[static_cast<std::size_t>(i + 1)] - 4
                                  : area.right();
            const QRect cell(left, area.top(), std::max(0, right - left), area.height());
            painter->drawText(cell, Qt::AlignVCenter | Qt::AlignLeft,
                              opt.fontMetrics.elidedText(fields[i], Qt::ElideRight, cell.width()));
        }
        painter->restore();
    }

  private:
    // Left edges of the title, unit, lower bound, " # " and upper bound columns, pixels.
    static constexpr std::array<int, 5> kStops{0, 170, 235, 315, 345};
};

} // namespace

Filters::Filters() {
    setWindowTitle(QStringLiteral("Filters"));
    auto* layout = new QVBoxLayout(this);

    const ui::MenuBarBuilder menus(this);
    AddFilter = menus.top("AddFilter", "Add Filter");
    KillFilter = menus.top("KillFilter", "Kill Filter");
    Ok = menus.top("Ok", "Ok");
    layout->setMenuBar(menus.bar());
    connect(AddFilter, &QAction::triggered, this, &Filters::AddFilter_Click);
    connect(KillFilter, &QAction::triggered, this, &Filters::KillFilter_Click);
    connect(Ok, &QAction::triggered, this, &Filters::Ok_Click);

    List1 = ui::named(new QListWidget(this), "List1");
    List1->setItemDelegate(new TabColumnsDelegate(List1));
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setFixedHeight(6 * List1->fontMetrics().height() + 8);
    layout->addWidget(List1);

    // Frame1 lies over the label "NO FILTERS", which shows while no filter is.
    auto* stack = new QGridLayout;
    Label1 = ui::named(new QLabel(QStringLiteral("NO FILTERS"), this), "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.5);
    Label1->setFont(bold);
    stack->addWidget(Label1, 0, 0);

    Frame1 = ui::named(new QGroupBox(QStringLiteral("Filter"), this), "Frame1");
    Frame1->setAutoFillBackground(true);
    auto* frameLayout = new QVBoxLayout(Frame1);
    Picture1 = ui::named(new ui::Canvas(Frame1), "Picture1");
    Picture1->setFixedHeight(40);
    // BandeFixe replaces this scale for each filter shown; it only holds until then.
    Picture1->setScale(0, 0, 1, 1);
    frameLayout->addWidget(Picture1);

    // Shape1 marks the variable's whole range and Shape2 the filter's bounds, thinner and drawn
    // over it (0.4 high against 0.7); later only their left edge and width are moved.
    ui::OverlayShape band;
    band.place = {0, 0.15, 1, 0.7};
    band.borderColor = 128 + 256L * 128 + 65536L * 128;
    band.fillColor = 210 + 256L * 210 + 65536L * 210;
    band.filled = true;
    Shape1 = Picture1->addOverlayShape(band);
    ui::OverlayShape windowShape;
    windowShape.place = {0, 0.3, 1, 0.4};
    windowShape.borderColor = 0;
    windowShape.fillColor = 0 + 256L * 160 + 65536L * 0;
    windowShape.filled = true;
    Shape2 = Picture1->addOverlayShape(windowShape);

    const auto scrollBar = [this, frameLayout](const char* name, int small, int large, int value) {
        auto* bar = ui::named(new QScrollBar(Qt::Horizontal, Frame1), name);
        bar->setRange(0, kPositions);
        bar->setSingleStep(small);
        bar->setPageStep(large);
        bar->setValue(value);
        frameLayout->addWidget(bar);
        return bar;
    };
    // HScroll1 moves the lower bound and HScroll2 the width; the width bar starts at 3000, a tenth
    // of the range.
    HScroll1 = scrollBar("HScroll1", 5, 100, 0);
    HScroll2 = scrollBar("HScroll2", 1, 30, 3000);

    auto* rowLayout = new QHBoxLayout;
    Label2 = ui::named(new QLabel(QStringLiteral("Band Width :"), Frame1), "Label2");
    Label3 = ui::named(new QLabel(Frame1), "Label3");
    Label5 = ui::named(new QLabel(QStringLiteral("#"), Frame1), "Label5");
    Label4 = ui::named(new QLabel(Frame1), "Label4");
    NotFiltre = ui::named(new QCheckBox(QStringLiteral("Not"), Frame1), "NotFiltre");
    for (QLabel* l : {Label3, Label4}) {
        l->setMinimumWidth(70);
        l->setAlignment(Qt::AlignCenter);
    }
    rowLayout->addWidget(Label2);
    rowLayout->addWidget(Label3);
    rowLayout->addWidget(Label5);
    rowLayout->addWidget(Label4);
    rowLayout->addStretch(1);
    rowLayout->addWidget(NotFiltre);
    frameLayout->addLayout(rowLayout);
    stack->addWidget(Frame1, 0, 0);
    Frame1->hide();
    layout->addLayout(stack);
    layout->addStretch(1);

    // The list reports only real row changes; selectRow calls List1_Click itself when the row is
    // already current.
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(HScroll2, &QScrollBar::valueChanged, this, [this] { HScroll2_Change(); });
    connect(NotFiltre, &QCheckBox::toggled, this, [this] { NotFiltre_Click(); });

    resize(460, 330);
}

// ---- The shown filter -------------------------------------------------------------------------

std::string Filters::filterText(int i) {
    // Gives five fields for the delegate's five columns: title, unit, low, " # " and high = low +
    // width, both bounds in the column's format; for example, low 16 and width 6 give 16 and 22.
    const auto& d = RelireDepot;
    const int v = d.FiltreVariable[static_cast<std::size_t>(i)];
    const double low = d.FiltreBas[static_cast<std::size_t>(i)];
    const double high = low + d.FiltreLargeur[static_cast<std::size_t>(i)];
    const std::string& format = d.FormatColonne[static_cast<std::size_t>(v)];
    return d.TitreColonne[static_cast<std::size_t>(v)] + "\t" + d.UniteColonne[static_cast<std::size_t>(v)] +
           "\t" + ui::Format(low, format) + "\t" + " # " + "\t" + ui::Format(high, format);
}

bool Filters::currentFilterValid() const {
    const auto& d = RelireDepot;
    // Filters are numbered from 1; FiltreCourant 0, or beyond NbFiltres after a kill, fails this
    // check and keeps the handlers from writing.
    return d.FiltreCourant >= 1 && d.FiltreCourant <= d.NbFiltres;
}

void Filters::BandeFixe() {
    const auto& d = RelireDepot;
    const int v = d.FiltreVariable[d.FiltreCourant];
    // EtendueFiltre is max − min. The scale that follows starts at 2·min − max and spans 3·range:
    // for min 10 and max 40 the picture spans −20 to 70, with 10..40 in its middle third.
    EtendueFiltre = d.MaxiColonne[static_cast<std::size_t>(v)] - d.MiniColonne[static_cast<std::size_t>(v)];
    Frame1->show();
    // The data range fills the middle third of the picture.
    Picture1->setScale(2 * d.MiniColonne[static_cast<std::size_t>(v)] -
                           d.MaxiColonne[static_cast<std::size_t>(v)],
                       Picture1->ScaleTop(), 3 * EtendueFiltre, Picture1->ScaleHeight());
    ui::UserRect place = Picture1->overlayShape(Shape1).place;
    place.left = d.MiniColonne[static_cast<std::size_t>(v)];
    place.width = EtendueFiltre;
    Picture1->moveOverlayShape(Shape1, place);
}

void Filters::Montre_et_Ajuste_Filtre() {
    const auto& d = RelireDepot;
    const int i = d.FiltreCourant;
    const auto v = static_cast<std::size_t>(d.FiltreVariable[static_cast<std::size_t>(i)]);
    // The flag keeps setChecked below from reaching NotFiltre_Click, which would flip
    // FiltreInverse away from the value just shown.
    MiseAJourEnCours = true;

    const double low = d.FiltreBas[static_cast<std::size_t>(i)];
    const double span = d.FiltreLargeur[static_cast<std::size_t>(i)];
    const double high = low + span;
    ui::UserRect place = Picture1->overlayShape(Shape2).place;
    place.left = low;
    place.width = span;
    Picture1->moveOverlayShape(Shape2, place);

    Label3->setText(qs(ui::Format(low, d.FormatColonne[v])));
    Label4->setText(qs(ui::Format(high, d.FormatColonne[v])));
    Label2->setText(qs("Band Width" + d.UniteColonne[v] + ":"));
    NotFiltre->setChecked(d.FiltreInverse[static_cast<std::size_t>(i)]);

    // Blue while a bound lies within the data range, red beyond it.
    static const QString blue = QStringLiteral("color: rgb(0, 0, 255);");
    static const QString red = QStringLiteral("color: rgb(255, 0, 0);");
    const double lowest = d.MiniColonne[v], highest = d.MaxiColonne[v];
    // The lower bound may equal the minimum and the upper bound the maximum; a lower bound at the
    // maximum or an upper bound at the minimum counts as outside. A width pushed past the range
    // turns Label4 red.
    Label3->setStyleSheet(lowest <= low && low < highest ? blue : red);
    Label4->setStyleSheet(lowest < high && high <= highest ? blue : red);

    // Filter i is list row i − 1; writeRow adds the row when the list is shorter, as on Form_Load.
    writeRow(i - 1, filterText(i));
    MiseAJourEnCours = false;
}

void Filters::InitFilter() {
    const auto& d = RelireDepot;
    const auto i = static_cast<std::size_t>(d.FiltreCourant);
    const double lowest = d.MiniColonne[d.FiltreVariable[i]];
    // Bounds become bar positions: for range 10..40 (span 30), low 16 and width 6 give HScroll1
    // (16 − 10)·30000/30 = 6000 and HScroll2 6/30·30000 = 6000. Setting a value the bar does not
    // already hold emits valueChanged, so the change handlers write the bounds back as read from
    // the bars.
    HScroll1->setValue(ui::CInt((d.FiltreBas[i] - lowest) * kPositions / EtendueFiltre));
    HScroll2->setValue(ui::CInt(d.FiltreLargeur[i] / EtendueFiltre * kPositions));
}

void Filters::Premier_Init_Filters() {
    auto& d = RelireDepot;
    const auto i = static_cast<std::size_t>(d.FiltreCourant);
    const auto v = static_cast<std::size_t>(d.FiltreVariable[i]);
    // A new filter starts open over the whole range: low at the minimum, width the full span, not
    // inverted.
    d.FiltreBas[i] = d.MiniColonne[v];
    d.FiltreLargeur[i] = d.MaxiColonne[v] - d.FiltreBas[i];
    d.FiltreInverse[i] = false;
}

void Filters::writeRow(int row, const std::string& text) {
    if (row < List1->count())
        List1->item(row)->setText(qs(text));
    else
        List1->addItem(qs(text));
}

void Filters::selectRow(int row) {
    if (List1->currentRow() != row)
        List1->setCurrentRow(row);
    else
        List1_Click();
}

// ---- Handlers ---------------------------------------------------------------------------------

void Filters::Form_Load() {
    auto& d = RelireDepot;
    // Each filter becomes current in turn so that its row is written. Selecting row 0 then shows
    // the first one; with no filter the frame stays hidden over NO FILTERS.
    for (int i = 1; i <= d.NbFiltres; ++i) {
        d.FiltreCourant = static_cast<std::uint8_t>(i);
        Montre_et_Ajuste_Filtre();
    }
    if (d.NbFiltres > 0) selectRow(0);
}

void Filters::closeEvent(QCloseEvent* e) {
    // Closing from the frame is turned into Ok, so the caller is given back either way.
    e->ignore();
    Ok_Click();
}

void Filters::AddFilter_Click() {
    auto& d = RelireDepot;
    if (d.NbFiltres >= coating::kMaxFilters) {
        ui::MsgBox("Maximum reached ");
        return;
    }
    // askVariable returns 0 when no variable is chosen, and nothing has been changed at that
    // point.
    const int v = coating::gui::askVariable(1);
    if (v == 0) return;
    // A variable without spread has no range for the bars to divide.
    const auto column = static_cast<std::size_t>(v);
    if (d.MaxiColonne[column] - d.MiniColonne[column] == 0) {
        std::string columnTitle = d.TitreColonne[column];
        columnTitle.erase(columnTitle.find_last_not_of(' ') + 1);
        ui::MsgBox("No filter on " + columnTitle + ": every particle has the same value.", ui::vbExclamation);
        return;
    }
    // Slots are indexed from 1, so the new filter's slot is the incremented count.
    d.NbFiltres = static_cast<std::uint8_t>(d.NbFiltres + 1);
    d.FiltreVariable[d.NbFiltres] = static_cast<std::uint8_t>(v);
    d.FiltreCourant = d.NbFiltres;
    List1->addItem(qs(d.TitreColonne[static_cast<std::size_t>(v)]));
    // The flag makes the List1_Click triggered by selectRow skip its work. The new slot may still
    // hold another filter's bounds, so Premier_Init_Filters must set them before BandeFixe and
    // InitFilter read them.
    AjoutEnCours = true;
    selectRow(d.NbFiltres - 1);
    Premier_Init_Filters();
    BandeFixe();
    InitFilter();
    Montre_et_Ajuste_Filtre();
}

void Filters::KillFilter_Click() {
    auto& d = RelireDepot;
    const int r = List1->currentRow();
    if (r >= 0 && r < d.NbFiltres) {
        // Filters after the removed one move down a slot, and each row takes the text of the row
        // below. For example, with 3 filters and row 0 removed, filter 1 takes filter 2 and filter
        // 2 takes filter 3; the last row is then deleted and row 0 stays current, now showing the
        // former filter 2.
        for (int i = r + 1; i <= d.NbFiltres - 1; ++i) {
            const auto a = static_cast<std::size_t>(i);
            d.FiltreBas[a] = d.FiltreBas[a + 1];
            d.FiltreLargeur[a] = d.FiltreLargeur[a + 1];
            d.FiltreVariable[a] = d.FiltreVariable[a + 1];
            d.FiltreInverse[a] = d.FiltreInverse[a + 1];
            List1->item(i - 1)->setText(List1->item(i)->text());
        }
        d.NbFiltres = static_cast<std::uint8_t>(d.NbFiltres - 1);
        {
            // The row that shows a filter after the removal: the one that took the removed
            // filter's place, or the new last one.
            const QSignalBlocker quiet(List1);
            // Signals are blocked so the row change does not run List1_Click halfway through; it
            // runs once at the end instead, even when no row was removed.
            delete List1->takeItem(List1->count() - 1);
            List1->setCurrentRow(d.NbFiltres > 0 ? std::min(r, d.NbFiltres - 1) : -1);
        }
        if (d.NbFiltres == 0) Frame1->hide();
    }
    List1_Click();
}

void Filters::List1_Click() {
    const int r = List1->currentRow();
    if (r >= 0 && !AjoutEnCours) {
        RelireDepot.FiltreCourant = static_cast<std::uint8_t>(r + 1);
        BandeFixe();
        InitFilter();
        Montre_et_Ajuste_Filtre();
    }
    // The flag is cleared on every call, so it only suppresses the one click that follows an add.
    AjoutEnCours = false;
}

void Filters::HScroll1_Change() {
    if (!currentFilterValid()) return;
    auto& d = RelireDepot;
    const auto i = static_cast<std::size_t>(d.FiltreCourant);
    // A bar position becomes a bound: position 6000 with range 10..40 gives 6000/30000·30 + 10 =
    // 16.
    d.FiltreBas[i] = static_cast<double>(HScroll1->value()) / kPositions * EtendueFiltre +
                     d.MiniColonne[d.FiltreVariable[i]];
    Montre_et_Ajuste_Filtre();
}

void Filters::HScroll2_Change() {
    if (!currentFilterValid()) return;
    auto& d = RelireDepot;
    // The width scales the same way without the offset: position 3000 over a span of 30 gives 3.
    d.FiltreLargeur[d.FiltreCourant] = static_cast<double>(HScroll2->value()) / kPositions * EtendueFiltre;
    Montre_et_Ajuste_Filtre();
}

void Filters::NotFiltre_Click() {
    // This is skipped while Montre_et_Ajuste_Filtre sets the box, so only the user's toggles flip
    // the stored flag.
    if (MiseAJourEnCours || !currentFilterValid()) return;
    auto& d = RelireDepot;
    d.FiltreInverse[d.FiltreCourant] = !d.FiltreInverse[d.FiltreCourant];
}

void Filters::Ok_Click() {
    // The caller is taken before unload, as a guarded pointer that reads null if the caller has
    // been destroyed.
    const QPointer<QWidget> caller = FormeAppelFiltres;
    unload();
    coating::gui::giveBack(caller);
}
