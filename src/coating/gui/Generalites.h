#pragma once
// The mass balance of the loaded coating: how its powder run ended and how the treated powder
// divides between the particles in and out of the jet, by mass and by number. Eight lines, no
// buttons: the title-bar close ends it. Callers show it modally:
// Generalites::instance()->Show(ui::vbModal); the close unloads it, so each showing reads afresh.

#include "ui/gui/Form.h"

class QLabel;

class Generalites : public ui::Form<Generalites> {
    Q_OBJECT
  public:
    Generalites();

    void Form_Load() override;

    // ---- Controls, top to bottom ----
    QLabel* Label1; // how the run ended
    QLabel* Label2; // the whole powder
    QLabel* Label3; // treated share of the powder
    QLabel* Label4; // out-of-jet share of the treated mass
    QLabel* Label5; // in-jet share
    QLabel* Label6; // particles of the powder
    QLabel* Label8; // particles treated
    QLabel* Label7; // particles in the jet
};
