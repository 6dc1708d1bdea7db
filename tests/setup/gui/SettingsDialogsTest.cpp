#include "setup/gui/CalculGrille.h"
#include "setup/gui/Controles.h"
#include "setup/gui/Fluidess.h"
#include "setup/gui/Geotuyere.h"
#include "setup/gui/Turb.h"

#include "DialogRig.h"

#include <QPushButton>

// What every settings dialog of the torch window shares: shown modeless, closed by "OK" and by the
// activation of another window.
template <class Dialog> class SettingsDialog : public DialogRig<Dialog> {};

using Dialogs = testing::Types<Geotuyere, Controles, CalculGrille, Fluidess, Turb>;
TYPED_TEST_SUITE(SettingsDialog, Dialogs);

TYPED_TEST(SettingsDialog, IsShownModeless) {
    TypeParam* dialog = this->shown();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
}

TYPED_TEST(SettingsDialog, OkUnloadsIt) {
    this->shown()->Command1->click();
    EXPECT_FALSE(TypeParam::loaded());
}

TYPED_TEST(SettingsDialog, ActivatingTheTorchWindowUnloadsIt) {
    this->shown();
    this->activateTorchWindow();
    EXPECT_FALSE(TypeParam::loaded());
    EXPECT_TRUE(Vortiq80::instance()->isVisible());
}
