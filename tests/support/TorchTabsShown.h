#pragma once
// What each tab of the torch window shows (the tab shown first), as gun files keep it.

#include "setup/gui/Vortiq80.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> tabsShown(Vortiq80* w) {
    std::vector<std::string> shown{std::to_string(w->SSTabFP->currentIndex())};
    for (QComboBox* list : {w->Carburant, w->Comburant, w->Bruleur, w->Atmosphere, w->GazPlasma, w->PhiTuy})
        shown.push_back(list->currentText().toStdString());
    for (QLabel* label :
         {w->FuDebit, w->OxDebit, w->Fdistance, w->Debit, w->Distance, w->Power, w->Efficiency})
        shown.push_back(label->text().trimmed().toStdString());
    return shown;
}

} // namespace testsupport
