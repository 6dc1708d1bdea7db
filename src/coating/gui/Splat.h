#pragma once
// "Prior Way to coat": three small pictures of the ways a particle meets the substrate, of which
// the coating view's read-out shows one beside it: deposit (Picture1), splashing (Picture2) and
// rebound (Picture3). The window never takes the focus from the coating view.

#include "coating/CoatCurves.h"
#include "ui/gui/Form.h"

#include <QWidget>

// One of the pictures, painted by the program itself.
class SplatPicture : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 155, kHeight = 102; // pixels

    SplatPicture(coating::RegimeImpact regime, QWidget* parent);
    coating::RegimeImpact regime() const { return regime_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    coating::RegimeImpact regime_;
};

class Splat : public ui::Form<Splat> {
    Q_OBJECT
  public:
    Splat();

    // Shows the window with the picture of `regime` alone, leaving the active window active.
    void showRegime(coating::RegimeImpact regime);

    SplatPicture* Picture1; // DEPOT
    SplatPicture* Picture2; // SPLASHING
    SplatPicture* Picture3; // REBOND
};
