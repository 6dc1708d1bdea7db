#pragma once
// The contour set editor "CONTOUR SETTING UP": name, levels, step or ratio, label format and law
// of the current set (IsoCourante). The law is stored when it is chosen; the other fields when the
// editor closes, by OK or its close box, after a check that the levels are not too many: a refused
// set is marked invalid and the editor stays open. A level or step typed beyond the range of a
// contour level is refused, when its box is left or the editor closes, and the box shows again the
// number it held. It does not close when another window is activated.

#include "ui/gui/Form.h"

#include <map>
#include <string>

class LostFocusHandlers;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Fisov : public ui::Form<Fisov> {
    Q_OBJECT
  public:
    Fisov();

    // Before another set becomes the current one: the editor closes with its check, and the
    // explicit-level window closes. False, with both left open, when the check refuses.
    static bool leaveSet();
    // The current set is being deleted: the editor and the explicit-level window close, and
    // nothing they hold is stored.
    static void dropSet();

    // After the function chooser has created the current set or changed its function: the
    // function's name, the set's name, levels, step and format are shown again.
    void showChosenFunction();

    QLabel* Label2;        // name of the set's function
    QLineEdit* Text1;      // name of the set
    QLineEdit* Text2;      // first level
    QLineEdit* Text3;      // last level
    QLineEdit* Text4;      // step or ratio
    QLineEdit* Text5;      // label format
    QLabel* Label10;       // the function's minimum over the field
    QLabel* Label11;       // its maximum
    QRadioButton* Option1; // "Arithmetic"
    QRadioButton* Option2; // "Geometric"
    QRadioButton* Option3; // "Array of Values"
    QPushButton* Command1; // "OK"
    QPushButton* Command2; // "Select Function"
    QPushButton* Command3; // "Array Access"

    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Text2_LostFocus();
    void Text3_LostFocus();
    void Text4_LostFocus();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

  protected:
    void Form_Load() override;
    void Form_Unload(bool& Cancel) override;

  private:
    void chooseLaw(int law);
    void showNumber(QLineEdit* box, double value, const std::string& shown);
    bool keepNumber(QLineEdit* box);
    void numberLeft(QLineEdit* box);

    LostFocusHandlers* lostFocus_;
    bool dropping_ = false;
    // The number each level and step box last showed, which it keeps when a typed one is refused,
    // and the name of its field in the messages.
    std::map<const QLineEdit*, double> kept_;
    std::map<const QLineEdit*, std::string> fieldNames_;
};
