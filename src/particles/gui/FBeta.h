#pragma once
// The beta dialog "Beta Angle": the second injection angle on a scroll bar. For the single
// particle it is the signed out-of-plane angle (front negative, back positive); for a powder, the
// dispersion cone's half-angle, stored negative and shown without its sign, at most 45 degrees.
// Its mode is fixed when it opens; every move of the bar moves the injector on the results window.

#include "ui/gui/Form.h"

class QLabel;
class QPushButton;
class QScrollBar;

class FBeta : public ui::Form<FBeta> {
    Q_OBJECT
  public:
    FBeta();

    void HScroll1_Change();
    void Command1_Click();

    QScrollBar* HScroll1;  // the angle in whole degrees
    QLabel* Label4;        // "FRONT (-)", left end of the bar
    QLabel* Label2;        // "BACK (+)", right end of the bar
    QLabel* Label3;        // the angle as text
    QPushButton* Command1; // "OK"

  protected:
    void Form_Load() override;

  private:
    bool powder_ = false;
};
