/*
 * Shows the mass balance of the loaded coating as eight sunken, framed text lines stacked in one
 * vertical layout. Each load fills them from a single coating::massBalance call, whose texts
 * arrive already formatted.
 */
#include "coating/gui/Generalites.h"

#include "coating/MassBalance.h"
#include "ui/gui/Named.h"

#include <QLabel>
#include <QVBoxLayout>

Generalites::Generalites() {
    setWindowTitle(QStringLiteral("General"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    const auto line = [this, layout](const char* name) {
        auto* label = ui::named(new QLabel(this), name);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumWidth(320);
        label->setMargin(3);
        layout->addWidget(label);
        return label;
    };
    Label1 = line("Label1");
    Label2 = line("Label2");
    Label3 = line("Label3");
    Label4 = line("Label4");
    Label5 = line("Label5");
    Label6 = line("Label6");
    // Lines stack in creation order, so Label8 sits above Label7, between the powder count and the
    // in-jet count.
    Label8 = line("Label8");
    Label7 = line("Label7");
}

void Generalites::Form_Load() {
    const coating::MassBalanceTexts b = coating::massBalance();
    Label1->setText(QString::fromStdString(b.Issue));
    Label2->setText(QString::fromStdString(b.PowderMass));
    Label3->setText(QString::fromStdString(b.TreatedMass));
    Label4->setText(QString::fromStdString(b.MasseHorsJet));
    Label5->setText(QString::fromStdString(b.MasseDansJet));
    Label6->setText(QString::fromStdString(b.TotalCount));
    Label8->setText(QString::fromStdString(b.TreatedCount));
    Label7->setText(QString::fromStdString(b.InJetCount));
}
