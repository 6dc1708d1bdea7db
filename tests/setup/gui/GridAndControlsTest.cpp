/*
 * Tests two dialogs against jet::ConfigSolveur: the Controls dialog (Tiny, Big, NbStationsMax) and
 * the Grid and Geometry dialog (configuration list, omega power, cosine, points per section, two
 * up-downs). The box tests share one table type, BoxCase, run by expectBoxCases: set the text,
 * call the lost-focus handler, then read the field through an accessor and check the box's new
 * text. Integer boxes round a typed decimal. They refuse values outside the 16-bit range and
 * record one message in services.messages. The configuration list stores only when the user moves
 * on within the dialog or presses OK, and drops the choice when another window is activated.
 */
#include "setup/gui/CalculGrille.h"
#include "setup/gui/Controles.h"

#include "ui/gui/SpinButton.h"

#include "DialogRig.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

class ControlsDialog : public DialogRig<Controles> {
  protected:
    // The dialog opens on these as "1E-30", "1E+30" and "1200".
    void SetUp() override {
        jet::ConfigSolveur.Tiny = 1e-30;
        jet::ConfigSolveur.Big = 1e30;
        jet::ConfigSolveur.NbStationsMax = 1200;
    }
};

class GridDialog : public DialogRig<CalculGrille> {
  protected:
    void SetUp() override {
        // Configuration 1 selects "TORVANE" in the seven-item list. The code stored is the list
        // index plus one.
        jet::ConfigSolveur.TypeConfiguration = 1;
        jet::ConfigSolveur.LoiOmega = 1;
        jet::ConfigSolveur.TypeSymetrie = 2;
        jet::ConfigSolveur.PuissanceOmega = 2.0;
        jet::ConfigSolveur.CosAlpha = 1.0;
        // Power 2 and 200 points are values both up-downs can take, so the up-downs start on them.
        jet::ConfigSolveur.NbPoints = 200;
    }

    static void click(ui::SpinButton* upDown, const char* arrow) {
        QTest::mouseClick(upDown->findChild<QToolButton*>(arrow), Qt::LeftButton);
    }
};

// A box of dialog D, what is typed into it and what leaving it stores and shows.
template <class D> struct BoxCase {
    // box and lostFocus are members of D, so one table holds each dialog's own boxes.
    QLineEdit* D::*box;
    void (D::*lostFocus)();
    const char* typed;
    // An accessor that returns the field as a double, so integer and real fields fit in one table.
    double (*field)();
    double stored;
    const char* shown;
};

double tiny() {
    return jet::ConfigSolveur.Tiny;
}
double big() {
    return jet::ConfigSolveur.Big;
}
double nbStationsMax() {
    return jet::ConfigSolveur.NbStationsMax;
}
double puissanceOmega() {
    return jet::ConfigSolveur.PuissanceOmega;
}
double cosAlpha() {
    return jet::ConfigSolveur.CosAlpha;
}
double nbPoints() {
    return jet::ConfigSolveur.NbPoints;
}

// The cases run in order on the same open dialog. A refused value therefore leaves the field at
// whatever the case before stored.
template <class D> void expectBoxCases(const std::vector<BoxCase<D>>& cases) {
    for (const BoxCase<D>& c : cases) {
        D* dialog = D::instance();
        QLineEdit* box = dialog->*c.box;
        box->setText(QString::fromUtf8(c.typed));
        (dialog->*c.lostFocus)();
        // The failure message names the box's object name and the typed text.
        EXPECT_EQ(c.field(), c.stored) << box->objectName().toStdString() << " " << c.typed;
        EXPECT_EQ(box->text(), c.shown) << c.typed;
    }
}

} // namespace

TEST_F(ControlsDialog, OpensOnTheRecord) {
    Controles* dialog = Controles::instance();
    EXPECT_EQ(dialog->windowTitle(), "Controls");
    EXPECT_EQ(dialog->Text1->text(), "1E-30");
    EXPECT_EQ(dialog->Text2->text(), "1E+30");
    EXPECT_EQ(dialog->Text3->text(), "1200");
    // After OK, instance() reopens the dialog, and it must read the station limit changed
    // afterwards.
    dialog->Command1_Click();
    jet::ConfigSolveur.NbStationsMax = 321;
    EXPECT_EQ(Controles::instance()->Text3->text(), "321");
}

TEST_F(ControlsDialog, LeavingABoxStoresItsLeadingNumberAndShowsIt) {
    // Each box keeps only its leading number, and letters give 0. The box is then rewritten in the
    // dialog's pattern. The station limit accepts negatives and rounds halves to the even
    // neighbour: 150.5 becomes 150 and 151.5 becomes 152.
    expectBoxCases<Controles>({
        {&Controles::Text1, &Controles::Text1_LostFocus, "1e-20", tiny, 1e-20, "1E-20"},
        {&Controles::Text1, &Controles::Text1_LostFocus, "abc", tiny, 0.0, "0"},
        {&Controles::Text2, &Controles::Text2_LostFocus, " 5e29 big", big, 5e29, "5E+29"},
        {&Controles::Text3, &Controles::Text3_LostFocus, "150.5", nbStationsMax, 150, "150"},
        {&Controles::Text3, &Controles::Text3_LostFocus, "151.5", nbStationsMax, 152, "152"},
        {&Controles::Text3, &Controles::Text3_LostFocus, "-7", nbStationsMax, -7, "-7"},
    });
    // None of these values raises a message.
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ControlsDialog, StationLimitBeyondSixteenBitsIsRefused) {
    Controles* dialog = Controles::instance();
    // 40000 is above 32767, so the field keeps 1200 and the box shows 1200 again. One message
    // quotes the typed value.
    dialog->Text3->setText("40000");
    dialog->Text3_LostFocus();
    EXPECT_EQ(jet::ConfigSolveur.NbStationsMax, 1200);
    EXPECT_EQ(dialog->Text3->text(), "1200");
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt,
              "Max Iterations must be between -32768 and 32767 (40000 was typed).");
}

TEST_F(ControlsDialog, TheBoxBeingTypedInIsStoredWhenTheFocusMovesOnOrTheDialogCloses) {
    Controles* dialog = shown();
    type(dialog->Text3, "12");
    // Each way of leaving stores the typed value: the focus moving to another box, OK, and
    // activating the torch window. Activating the torch window also unloads the dialog.
    dialog->Text1->setFocus();
    EXPECT_EQ(jet::ConfigSolveur.NbStationsMax, 12);

    type(dialog->Text2, "7");
    dialog->Command1_Click();
    EXPECT_EQ(jet::ConfigSolveur.Big, 7.0);

    dialog = shown();
    type(dialog->Text1, "3e-25");
    activateTorchWindow();
    EXPECT_EQ(jet::ConfigSolveur.Tiny, 3e-25);
    EXPECT_FALSE(Controles::loaded());
}

TEST_F(GridDialog, OpensOnTheRecord) {
    CalculGrille* dialog = CalculGrille::instance();
    EXPECT_EQ(dialog->windowTitle(), "Grid and Geometry");
    EXPECT_EQ(dialog->Konfiguration->currentText(), "TORVANE");
    EXPECT_EQ(dialog->Konfiguration->count(), 7);
    // PuissanceOmega 2.0 shows as "2" and CosAlpha 1.0 as "1".
    EXPECT_EQ(dialog->Text1->text(), "2");
    EXPECT_EQ(dialog->Text2->text(), "1");
    EXPECT_EQ(dialog->Text3->text(), "200");
    EXPECT_EQ(dialog->Omegatype->currentText(), "POWER-LAW DISTRIBUTION");
    EXPECT_EQ(dialog->Symmetrie->currentText(), "  AXIAL SYMMETRY ");
    // The omega-law and symmetry lists show the record, but they are hidden and disabled.
    for (QComboBox* fixed : {dialog->Omegatype, dialog->Symmetrie}) {
        EXPECT_TRUE(fixed->isHidden());
        EXPECT_FALSE(fixed->isEnabled());
    }
    EXPECT_EQ(dialog->UpDown1->Value(), 2);
    EXPECT_EQ(dialog->UpDown3->Value(), 200);
}

TEST_F(GridDialog, OpeningWritesNothing) {
    // Values the up-downs cannot take stay as they are: placing the up-downs is no click.
    jet::ConfigSolveur.PuissanceOmega = 2.5;
    jet::ConfigSolveur.NbPoints = 500;
    CalculGrille* dialog = CalculGrille::instance();
    EXPECT_EQ(jet::ConfigSolveur.PuissanceOmega, 2.5);
    EXPECT_EQ(jet::ConfigSolveur.NbPoints, 500);
    // The boxes show the record, while UpDown3 keeps its own 200.
    EXPECT_EQ(dialog->Text1->text(), "2.5");
    EXPECT_EQ(dialog->Text3->text(), "500");
    EXPECT_EQ(dialog->UpDown3->Value(), 200);
}

TEST_F(GridDialog, LeavingABoxStoresItsLeadingNumberAndShowsIt) {
    // 0.5 shows as ".5", with no leading zero. 1e6 is outside the 16-bit range, so NbPoints keeps
    // the 152 from the case before, and one message quotes 1000000.
    expectBoxCases<CalculGrille>({
        {&CalculGrille::Text1, &CalculGrille::Text1_LostFocus, "2.5 mm", puissanceOmega, 2.5, "2.5"},
        {&CalculGrille::Text2, &CalculGrille::Text2_LostFocus, "abc", cosAlpha, 0.0, "0"},
        {&CalculGrille::Text2, &CalculGrille::Text2_LostFocus, "0.5", cosAlpha, 0.5, ".5"},
        {&CalculGrille::Text3, &CalculGrille::Text3_LostFocus, "150.5", nbPoints, 150, "150"},
        {&CalculGrille::Text3, &CalculGrille::Text3_LostFocus, "151.5", nbPoints, 152, "152"},
        {&CalculGrille::Text3, &CalculGrille::Text3_LostFocus, "1e6", nbPoints, 152, "152"},
    });
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt,
              "Points Number per section must be between -32768 and 32767 (1000000 was typed).");
}

TEST_F(GridDialog, UpDownsStartFromTheRecordAndKeepToTheirRanges) {
    struct Case {
        double puissance;
        std::int16_t points;
        bool onPower;
        const char* arrow;
        double stored;
        const char* shown;
    };
    // The power up-down stays within 0 to 4. The points up-down stays within 3 to 200, and each
    // step starts from the record, as 50 going up to 51 shows.
    const Case cases[] = {
        {3.0, 200, true, "up", 4.0, "4"},      {4.0, 200, true, "up", 4.0, "4"},
        {0.0, 200, true, "down", 0.0, "0"},    {2.0, 200, false, "up", 200, "200"},
        {2.0, 200, false, "down", 199, "199"}, {2.0, 3, false, "down", 3, "3"},
        {2.0, 50, false, "up", 51, "51"},
    };
    for (const Case& c : cases) {
        jet::ConfigSolveur.PuissanceOmega = c.puissance;
        jet::ConfigSolveur.NbPoints = c.points;
        // Each case opens a fresh dialog, so the up-down is placed from that case's record.
        CalculGrille* dialog = shown();
        click(c.onPower ? dialog->UpDown1 : dialog->UpDown3, c.arrow);
        const double stored = c.onPower ? jet::ConfigSolveur.PuissanceOmega : jet::ConfigSolveur.NbPoints;
        EXPECT_EQ(stored, c.stored) << c.puissance << " " << c.points << " " << c.arrow;
        EXPECT_EQ((c.onPower ? dialog->Text1 : dialog->Text3)->text(), c.shown);
        // Unloading makes the next case reopen the dialog on its own values.
        CalculGrille::unload();
    }
}

TEST_F(GridDialog, UpDownGoesOnFromATypedValue) {
    CalculGrille* dialog = shown();
    dialog->Text3->setText("150");
    // A value typed and stored by leaving the box is where the next arrow click starts, so 150
    // goes up to 151.
    dialog->Text3_LostFocus();
    click(dialog->UpDown3, "up");
    EXPECT_EQ(jet::ConfigSolveur.NbPoints, 151);
    EXPECT_EQ(dialog->Text3->text(), "151");
}

TEST_F(GridDialog, AConfigurationIsStoredWhenTheUserMovesOnWithinTheDialog) {
    CalculGrille* dialog = shown();
    dialog->Konfiguration->setFocus();
    // Changing the selection alone stores nothing. The index plus one is written when the focus
    // moves to Text2, or on OK.
    dialog->Konfiguration->setCurrentIndex(1);
    EXPECT_EQ(jet::ConfigSolveur.TypeConfiguration, 1);
    dialog->Text2->setFocus();
    EXPECT_EQ(jet::ConfigSolveur.TypeConfiguration, 2);

    dialog->Konfiguration->setFocus();
    dialog->Konfiguration->setCurrentIndex(6);
    dialog->Command1_Click();
    EXPECT_EQ(jet::ConfigSolveur.TypeConfiguration, 7);
}

TEST_F(GridDialog, AConfigurationLeftForAnotherWindowIsDropped) {
    CalculGrille* dialog = shown();
    dialog->Konfiguration->setFocus();
    dialog->Konfiguration->setCurrentIndex(3);
    // Activating the torch window unloads the dialog without writing the pending index 3.
    activateTorchWindow();
    EXPECT_FALSE(CalculGrille::loaded());
    EXPECT_EQ(jet::ConfigSolveur.TypeConfiguration, 1);
}

TEST_F(GridDialog, AConfigurationTheListLacksStaysUntilOneIsChosen) {
    // Code 8 has no item, so the list shows no selection, and passing the focus through the list
    // keeps 8.
    jet::ConfigSolveur.TypeConfiguration = 8;
    CalculGrille* dialog = shown();
    EXPECT_EQ(dialog->Konfiguration->currentIndex(), -1);
    dialog->Konfiguration->setFocus();
    dialog->Text1->setFocus();
    EXPECT_EQ(jet::ConfigSolveur.TypeConfiguration, 8);
}

TEST_F(GridDialog, TheBoxBeingTypedInIsStoredWhenTheDialogCloses) {
    CalculGrille* dialog = shown();
    // No focus move happens before the torch window is activated, so closing is what stores 120.
    type(dialog->Text3, "120");
    activateTorchWindow();
    EXPECT_EQ(jet::ConfigSolveur.NbPoints, 120);
}
