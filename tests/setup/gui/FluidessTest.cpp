/*
 * Tests the fluids dialog against the global jet::ConfigSolveur record, pairing box TextN with the
 * Nth field of kFields. SetUp gives each field its own value, so a box that shows or stores the
 * wrong field fails with its number. The tests open the dialog through instance(), then either
 * call its handlers directly or click it, and check both the record and the box texts. Calling
 * unload() between cases makes the next instance() read the record again.
 */
#include "setup/gui/Fluidess.h"

#include "ui/Text.h"

#include "DialogRig.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

using C = jet::ConfigSolveurRecord;

// Each box and its field, Text1 first.
constexpr double C::*kFields[] = {
    &C::CpCombustible,           &C::CpOxydant,           &C::CpMelange,           &C::CpBrule,
    &C::MasseMolaireCombustible, &C::MasseMolaireOxydant, &C::MasseMolaireMelange, &C::MasseMolaireBrule,
    &C::ViscositeCombustible,    &C::ViscositeOxydant,    &C::ViscositeMelange,    &C::ViscositeBrule,
    &C::RapportStoechiometrique, &C::EnthalpieReaction,
};

class FluidsDialog : public DialogRig<Fluidess> {
  protected:
    // Runs before each test opens the dialog, so every opening reads these values. ChimieInerte
    // set to kTrue is the inert case.
    void SetUp() override {
        // A distinct value in every field: 1.5, 2.5, ...
        for (std::size_t i = 0; i < std::size(kFields); ++i)
            jet::ConfigSolveur.*kFields[i] = static_cast<double>(i) + 1.5;
        jet::ConfigSolveur.ChimieInerte = jet::kTrue;
    }

    // Looks the box up by its object name, Text(i + 1) for index i, so box(i) follows the same
    // order as kFields.
    static QLineEdit* box(std::size_t i) {
        return Fluidess::instance()->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i + 1));
    }
};

} // namespace

TEST_F(FluidsDialog, OpensOnTheRecord) {
    EXPECT_EQ(Fluidess::instance()->windowTitle(), "Fluides");
    for (std::size_t i = 0; i < std::size(kFields); ++i)
        EXPECT_EQ(box(i)->text().toStdString(), ui::CStr(static_cast<double>(i) + 1.5)) << i + 1;
    jet::ConfigSolveur.ViscositeBrule = 2.07e-5;
    jet::ConfigSolveur.EnthalpieReaction = 4e7;
    // OK closes the dialog, and instance() then reopens it, which must read the two fields changed
    // after opening. 2.07e-5 shows as "2.07E-05", while 4e7 shows as a plain "40000000".
    Fluidess::instance()->Command1_Click();
    EXPECT_EQ(Fluidess::instance()->Text12->text(), "2.07E-05");
    EXPECT_EQ(Fluidess::instance()->Text14->text(), "40000000");
}

TEST_F(FluidsDialog, OpeningSelectsTheChemistryAndStoresIt) {
    struct Case {
        jet::Flag stored;
        bool inert;
        jet::Flag after;
    };
    // The last case stores 1 and expects the second option, with 0 written back. Opening therefore
    // stores the flag of whichever option it selects.
    const Case cases[] = {{jet::kTrue, true, jet::kTrue}, {jet::kFalse, false, jet::kFalse}, {1, false, 0}};
    for (const Case& c : cases) {
        jet::ConfigSolveur.ChimieInerte = c.stored;
        Fluidess* dialog = Fluidess::instance();
        EXPECT_EQ(dialog->Option1->isChecked(), c.inert) << c.stored;
        EXPECT_EQ(dialog->Option2->isChecked(), !c.inert) << c.stored;
        EXPECT_EQ(jet::ConfigSolveur.ChimieInerte, c.after) << c.stored;
        // Unloading makes the next instance() build the dialog again from the new flag.
        Fluidess::unload();
    }
}

TEST_F(FluidsDialog, OptionsStoreTheChemistryAtTheirClick) {
    Fluidess* dialog = shown();
    // These are real clicks on the shown dialog, so each option stores through its click rather
    // than through a direct handler call.
    QTest::mouseClick(dialog->Option2, Qt::LeftButton);
    EXPECT_EQ(jet::ConfigSolveur.ChimieInerte, jet::kFalse);
    QTest::mouseClick(dialog->Option1, Qt::LeftButton);
    EXPECT_EQ(jet::ConfigSolveur.ChimieInerte, jet::kTrue);
}

TEST_F(FluidsDialog, LeavingABoxStoresItsFieldOnlyAndKeepsTheText) {
    // The handlers are listed in kFields order, so handlers[i] belongs to box(i).
    void (Fluidess::*handlers[])() = {
        &Fluidess::Text1_LostFocus,  &Fluidess::Text2_LostFocus,  &Fluidess::Text3_LostFocus,
        &Fluidess::Text4_LostFocus,  &Fluidess::Text5_LostFocus,  &Fluidess::Text6_LostFocus,
        &Fluidess::Text7_LostFocus,  &Fluidess::Text8_LostFocus,  &Fluidess::Text9_LostFocus,
        &Fluidess::Text10_LostFocus, &Fluidess::Text11_LostFocus, &Fluidess::Text12_LostFocus,
        &Fluidess::Text13_LostFocus, &Fluidess::Text14_LostFocus,
    };
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        const jet::ConfigSolveurRecord before = jet::ConfigSolveur;
        // The number has a leading space and a trailing unit around it. Only the leading -2.5e-3
        // is expected to reach the field.
        box(i)->setText(" -2.5e-3 kg");
        (Fluidess::instance()->*handlers[i])();
        for (std::size_t j = 0; j < std::size(kFields); ++j)
            EXPECT_EQ(jet::ConfigSolveur.*kFields[j], j == i ? -2.5e-3 : before.*kFields[j])
                << i + 1 << " " << j + 1;
        EXPECT_EQ(box(i)->text(), " -2.5e-3 kg");
        // Restoring the record keeps the next pass's before equal to the SetUp values.
        jet::ConfigSolveur = before;
    }
}

TEST_F(FluidsDialog, LettersStoreZeroAndTheNextOpeningShowsIt) {
    Fluidess* dialog = Fluidess::instance();
    // Text that starts with no number stores 0, and the box keeps the letters until the dialog is
    // reopened.
    dialog->Text14->setText("REACTION");
    dialog->Text14_LostFocus();
    EXPECT_EQ(jet::ConfigSolveur.EnthalpieReaction, 0.0);
    EXPECT_EQ(dialog->Text14->text(), "REACTION");
    dialog->Command1_Click();
    EXPECT_EQ(Fluidess::instance()->Text14->text(), "0");
}

TEST_F(FluidsDialog, TheBoxBeingTypedInIsStoredWhenTheFocusMovesOnOrTheDialogCloses) {
    Fluidess* dialog = shown();
    type(dialog->Text5, "44");
    dialog->Text6->setFocus();
    // Moving the focus to Text6 is what stores the 44 typed into Text5. The second value is stored
    // by activating the torch window instead.
    EXPECT_EQ(jet::ConfigSolveur.MasseMolaireCombustible, 44.0);

    type(dialog->Text13, "3.42");
    activateTorchWindow();
    EXPECT_EQ(jet::ConfigSolveur.RapportStoechiometrique, 3.42);
}
