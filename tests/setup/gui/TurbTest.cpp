/*
 * Tests the turbulence dialog's three lists against jet::ConfigSolveur. Modele sets
 * ModeleTurbulence, and with it NbVariables and the title in slot 6 of TitreVariable. Lenght
 * stores OptionLongueur and mod4C4 stores OptionC1, each through its own code table. The length
 * list is shown only for the mixing-length model, and the C1 list only for model 4. For models 1
 * to 3, choosing a model in the list writes different counts and titles than opening the dialog on
 * it, so both paths are tested.
 */
#include "setup/gui/Turb.h"

#include "DialogRig.h"

#include <QComboBox>

namespace {

class TurbulenceDialog : public DialogRig<Turb> {
  protected:
    void SetUp() override {
        jet::ConfigSolveur.ModeleTurbulence = 5;
        jet::ConfigSolveur.OptionLongueur = 4;
        jet::ConfigSolveur.OptionC1 = 1;
        jet::ConfigSolveur.NbVariables = 6;
        // Model 5, with six variables and the default titles, which opening leaves as they are.
        jet::ConfigSolveur.TitreVariable = jet::kDefaultSlotTitles;
    }

    // Slot 6 holds the title that follows the chosen model.
    static const std::string& title() { return jet::ConfigSolveur.TitreVariable[6]; }
};

} // namespace

TEST_F(TurbulenceDialog, OpensOnTheDefaults) {
    Turb* dialog = Turb::instance();
    EXPECT_EQ(dialog->windowTitle(), "  SET TURBULENCE MODEL");
    EXPECT_EQ(dialog->Modele->currentText(), "K-Epsilon MODEL / MARLOW (ENERGY-DISSIPATION)");
    EXPECT_TRUE(dialog->Lenght->isHidden());
    EXPECT_TRUE(dialog->mod4C4->isHidden());
    EXPECT_EQ(dialog->Lenght->currentText(), "MODIFIED TORVANE");
    EXPECT_EQ(dialog->mod4C4->currentText(), "C1 FROM MIXING LAYER RULE");
    EXPECT_EQ(jet::ConfigSolveur.ModeleTurbulence, 5);
    EXPECT_EQ(jet::ConfigSolveur.OptionLongueur, 4);
    EXPECT_EQ(jet::ConfigSolveur.OptionC1, 1);
    EXPECT_EQ(jet::ConfigSolveur.NbVariables, 6);
    EXPECT_EQ(title(), "DISSIPATION RATE/DENSITY");
}

TEST_F(TurbulenceDialog, ChoosingAModelStoresItsValuesAndShowsItsOptions) {
    struct Case {
        int position;
        std::int16_t model;
        std::int16_t nbVariables;
        const char* title;
        bool lengthShown;
        bool c1Shown;
    };
    // The model stored is the position plus one. Choosing models 1 to 3 gives 7, 7 and 5
    // variables, with "- J2 -" as the title.
    const Case cases[] = {
        {0, 1, 7, "- J2 -", false, false},
        {1, 2, 7, "- J2 -", true, false},
        {2, 3, 5, "- J2 -", false, false},
        {3, 4, 6, "DISSIPATION RATE/(DENSITY*ENERGY)", false, true},
        {4, 5, 6, "DISSIPATION RATE/DENSITY", false, false},
    };
    for (const Case& c : cases) {
        // Opening on a model other than the case's makes setCurrentIndex a real change, so the
        // selection handler runs.
        jet::ConfigSolveur.ModeleTurbulence = c.position == 0 ? 2 : 1; // another model is open
        Turb* dialog = Turb::instance();
        dialog->Modele->setCurrentIndex(c.position);
        EXPECT_EQ(jet::ConfigSolveur.ModeleTurbulence, c.model);
        EXPECT_EQ(jet::ConfigSolveur.NbVariables, c.nbVariables) << c.model;
        EXPECT_EQ(title(), c.title) << c.model;
        EXPECT_EQ(!dialog->Lenght->isHidden(), c.lengthShown) << c.model;
        EXPECT_EQ(!dialog->mod4C4->isHidden(), c.c1Shown) << c.model;
        Turb::unload();
    }
}

TEST_F(TurbulenceDialog, OpeningSetsTheModelsOwnValues) {
    struct Case {
        std::int16_t model;
        std::int16_t nbVariables;
        const char* title;
        bool lengthShown;
        bool c1Shown;
    };
    // Opening on models 1 to 3 writes 4, 4 and 6 variables with a title of one space, unlike
    // choosing those models in the list.
    const Case cases[] = {
        {1, 4, " ", false, false},
        {2, 4, " ", true, false},
        {3, 6, " ", false, false},
        {4, 6, "DISSIPATION RATE/(DENSITY*ENERGY)", false, true},
    };
    for (const Case& c : cases) {
        jet::ConfigSolveur.ModeleTurbulence = c.model;
        Turb* dialog = Turb::instance();
        EXPECT_EQ(dialog->Modele->currentIndex(), c.model - 1);
        EXPECT_EQ(jet::ConfigSolveur.NbVariables, c.nbVariables) << c.model;
        EXPECT_EQ(title(), c.title) << c.model;
        EXPECT_EQ(!dialog->Lenght->isHidden(), c.lengthShown) << c.model;
        EXPECT_EQ(!dialog->mod4C4->isHidden(), c.c1Shown) << c.model;
        Turb::unload();
    }
}

TEST_F(TurbulenceDialog, MixingLengthChosenThenReopened) {
    // Choosing mixing length gives 7 variables. Reopening on it after OK rewrites them to 4, and
    // the title to one space.
    Turb::instance()->Modele->setCurrentIndex(1);
    EXPECT_EQ(jet::ConfigSolveur.NbVariables, 7);
    EXPECT_EQ(title(), "- J2 -");
    Turb::instance()->Command1_Click();
    Turb* dialog = Turb::instance();
    EXPECT_EQ(dialog->Modele->currentText(), "MIXING LENGTH");
    EXPECT_EQ(jet::ConfigSolveur.NbVariables, 4);
    EXPECT_EQ(title(), " ");
}

TEST_F(TurbulenceDialog, OptionListsStoreTheirCodes) {
    // Each pair maps a list position to its stored code. The codes do not follow list order.
    const std::pair<int, std::int16_t> lengths[] = {{0, 1}, {1, 4}, {2, 5}, {3, 3}, {4, 2}};
    Turb* dialog = Turb::instance();
    for (const auto& [position, code] : lengths) {
        dialog->Lenght->setCurrentIndex(position);
        EXPECT_EQ(jet::ConfigSolveur.OptionLongueur, code) << dialog->Lenght->currentText().toStdString();
    }
    // The C1 list stores its position plus one.
    for (std::int16_t rule : {3, 2, 1}) {
        dialog->mod4C4->setCurrentIndex(rule - 1);
        EXPECT_EQ(jet::ConfigSolveur.OptionC1, rule);
    }
    EXPECT_EQ(dialog->Lenght->itemText(4), "NIKURADSE LENGTH SCALE FOR DUCT OR PIPE FLOW");
    EXPECT_EQ(dialog->mod4C4->itemText(2), "C1 AND C2 ARE SAIY'S VALUES");
}

TEST_F(TurbulenceDialog, OpeningOnEachLengthCodeSelectsItsItem) {
    // Codes 0 and 6 have no item, so the list shows no selection and the stored code is left as it
    // is.
    const std::pair<std::int16_t, int> codes[] = {{1, 0}, {2, 4}, {3, 3}, {4, 1}, {5, 2}, {0, -1}, {6, -1}};
    for (const auto& [code, position] : codes) {
        jet::ConfigSolveur.OptionLongueur = code;
        EXPECT_EQ(Turb::instance()->Lenght->currentIndex(), position) << code;
        EXPECT_EQ(jet::ConfigSolveur.OptionLongueur, code);
        Turb::unload();
    }
}

TEST_F(TurbulenceDialog, ARuleTheListLacksIsKept) {
    // Rule 5 lies past the three items, so nothing is selected and the record keeps 5.
    jet::ConfigSolveur.OptionC1 = 5;
    EXPECT_EQ(Turb::instance()->mod4C4->currentIndex(), -1);
    EXPECT_EQ(jet::ConfigSolveur.OptionC1, 5);
}
