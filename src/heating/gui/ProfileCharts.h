#pragma once
// The refined-heating window's profile views on its chart: the "Field" menu's items, the button
// and the animation timer, drawing what ProfileViews decides and keeping the button, read-out and
// timer in its state.

#include "heating/ProfileViews.h"

#include <QObject>

class QLabel;
class QPushButton;
class QTimer;

namespace ui {
class Chart;
}

namespace heating {

// Draws `draw` on `chart`: one profile (radius in metres against temperature) or every profile
// against r/R0. The temperature axis runs from `floorTemperature` (the material's initial
// temperature) to `ceilingTemperature` (TempMaxiAxe); a range that is empty goes automatic.
void drawProfileView(ui::Chart* chart, const ProfileSet& set, const ProfileDraw& draw,
                     double floorTemperature, double ceilingTemperature);

// The window's controls, not owned; the timer's ticks run tick().
class ProfileViewControls : public QObject {
    Q_OBJECT
  public:
    ProfileViewControls(ui::Chart* chart, QPushButton* button, QLabel* readOut, QTimer* timer,
                        QObject* parent = nullptr);

    // The flight to show and the temperature axis; the window sets them at each showing.
    void setSource(ProfileSet set, double floorTemperature, double ceilingTemperature);
    const ProfileSet& source() const { return set_; }
    const ProfileViews& views() const { return views_; }

    void automatic();    // "Automatic"
    void stepByStep();   // "Step by step"
    void button();       // the button, by its caption
    void tick();         // the timer
    void distribution(); // "Transient distribution"

  private:
    void show(const ProfileDraw& draw);

    ui::Chart* chart_;
    QPushButton* button_;
    QLabel* readOut_;
    QTimer* timer_;
    ProfileViews views_;
    ProfileSet set_;
    double floor_ = 0.0;
    double ceiling_ = 0.0;
};

} // namespace heating
