#pragma once
// The injection panel "Injection & Looking" beside the results window: the injector's velocity,
// alpha and exit point to edit and its beta to see; the tracked particle's state at the step
// under the last click ("Looking :") with the temperature inside it; the mouse read-out and the
// picture where the results window draws its profiles. It lives and dies with the results window.

#include "display/InjectionPanelHost.h"
#include "particles/InjectorPlacement.h"
#include "ui/gui/Form.h"

#include <array>

class QLabel;
class QLineEdit;

namespace ui {
class Canvas;
class Chart;
} // namespace ui

class Injection : public ui::Form<Injection> {
    Q_OBJECT
  public:
    Injection();

    // ---- Public procedures ----
    // The particle state in the tracking labels and the chart, then the results window's read-out
    // and profile at the particle's position.
    void WithInjection();
    // The tracking labels emptied and the chart cleared.
    void Suivi_a_zero();
    // The box or label the results window writes or hides.
    QWidget* control(display::PanelControl c) const;

    // ---- Handlers ----
    void Form_Activate() override;
    void ProfilTrans_Click();
    void Text1_Change();
    void Text2_Change();
    void Text3_Change();
    void Text4_Change();
    void Text1_KeyPress(int KeyAscii);
    void Text2_KeyPress(int KeyAscii);
    void Text3_KeyPress(int KeyAscii);
    void Text4_KeyPress(int KeyAscii);
    void Text1_LostFocus();
    void Text2_LostFocus();
    void Text3_LostFocus();
    void Text4_LostFocus();

    // ---- Controls ----
    QLabel* Label1;   // "Velocity m/s", hidden with Text1 for a powder
    QLineEdit* Text1; // velocity
    QLineEdit* Text2; // alpha
    QLineEdit* Text3; // exit X
    QLineEdit* Text4; // exit Y
    QLabel* Label34;  // caption of the beta box
    QLineEdit* Text5; // beta, shown only
    QLabel* Label6;   // the results window's mouse read-out
    QLabel *Label12, *Label13, *Label14, *Label36, *Label15, *Label16, *Label37, *Label17, *Label18, *Label38,
        *Label19, *Label20, *Label21, *Label28, *Label30, *Label39;
    ui::Chart* TFR;          // temperature inside the tracked particle against the distance from its centre
    QLabel* Label46;         // "Profile"
    QLabel* Profil;          // name of the function profiled
    ui::Canvas* ProfilTrans; // the profile the results window draws

  protected:
    void Form_Load() override;
    void Form_Unload(bool& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void boxChanged(particles::InjectorBox box);
    void boxEntered(particles::InjectorBox box);
    QLineEdit* box(particles::InjectorBox box) const;
    std::array<QLabel*, 16> trackingLabels() const;

    bool unloading_ = false;
};

namespace particles::gui {

// The panel as the results window reaches it: shown and unloaded with it; touching one of its
// controls loads it, hidden.
class InjectionPanel : public display::InjectionPanelHost {
  public:
    void show() override;
    void unload() override;
    void hideAndDisable() override;
    void setEnabled(bool enabled) override;
    void setText(display::PanelControl control, const std::string& text) override;
    void setVisible(display::PanelControl control, bool visible) override;
    ui::Canvas* ProfilTrans() override;
};

} // namespace particles::gui
