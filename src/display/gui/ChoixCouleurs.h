#pragma once
// The colour-scale dialog "Selection of Color Map": builds the shared colour table from a scheme,
// a mix of three to five key colours, an inversion, colours picked freely and a level count, with
// a preview strip. Every change rebuilds the table's entries at once; only OK sets the count in
// use.
//
// The results window and the batch window call Command1_Click once when they load: that loads the
// dialog hidden, builds the start-up table and sets its count. The Colors menus show the dialog:
// the results window modeless (Show()), the deposited-height view modal (Show(ui::vbModal)),
// which returns when OK hides it. OK leaves the dialog loaded with its settings.

#include "display/PaletteBuilding.h"
#include "ui/gui/Form.h"

#include <QPushButton>

#include <array>

class LostFocusHandlers;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMouseEvent;

namespace ui {
class Canvas;
}

// A button that shows a colour instead of a caption.
class ColourButton : public QPushButton {
  public:
    explicit ColourButton(QWidget* parent);
    std::int32_t BackColor() const { return colour_; }
    void setBackColor(std::int32_t colour);

  private:
    std::int32_t colour_ = 0;
};

class ChoixCouleurs : public ui::Form<ChoixCouleurs> {
    Q_OBJECT
  public:
    ChoixCouleurs();

    QComboBox* CmbColorSchemes;
    QComboBox* CmbMix;
    QLineEdit* TxtLevels;
    QPushButton* CmdReverse;
    std::array<ColourButton*, display::kKeyColours> pic1; // by display::KeyColour
    ui::Canvas* Piccolor;                                 // the preview strip, level 1 at the bottom
    QLabel* Label7;                                       // hint and level read-out
    QPushButton* Command1;
    QGroupBox* Frame2;

    // OK: builds the table from the settings, makes its level count the count in use and hides
    // the dialog.
    void Command1_Click();
    // Fills the two lists and selects the start-up settings: "Fiery", inverted.
    void Charge_FeuilleCouleurs();
    // Rebuilds the table's entries from the settings and paints the strip.
    void ColorScale();

    void CmbColorSchemes_Click();
    void CmbMix_Click();
    void CmdReverse_Click();
    void pic1_Click(int Index);
    void TxtLevels_KeyPress(int KeyAscii);
    void TxtLevels_LostFocus();
    void Form_MouseMove();
    void Piccolor_MouseMove(int Button, int Shift, double X, double Y);

  protected:
    void Form_Load() override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    // The settings as the controls hold them, and back.
    display::ColourScaleSettings settings() const;
    void showSettings(const display::ColourScaleSettings& s);
    void showKeyColoursOf(int mix);
    void paintStrip(int levels);

    LostFocusHandlers* lostFocus_;
};
