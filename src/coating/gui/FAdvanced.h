#pragma once
// The "Advanced" map dialog: the user chooses the map's two axis variables, the mapped variable and
// mass weighting, sets the map filters, and builds the filtered map into the map window, which
// fills its frame.

#include "ui/gui/Form.h"

#include <QPointer>

#include <cstdint>

class QCheckBox;
class QLabel;
class QPushButton;

class FAdvanced : public ui::Form<FAdvanced> {
    Q_OBJECT
  public:
    FAdvanced();

    // Shows the dialog modeless for the coating view, which its Return shows and enables again.
    static void showFor(QWidget* coatingView);

    // ---- Handlers ----
    void Form_Load() override;
    void Form_Activate() override;
    void Check1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void BFilters_Click();
    void Command4_Click();
    void Command5_Click();

    // ---- Controls ----
    QLabel *Label4, *Label5, *Label6;            // "X=", "Y=", "MAP="
    QLabel *Label1, *Label2, *Label3;            // titles of VariableCarteX, VariableCarteY, VariableCarte
    QPushButton *Command1, *Command2, *Command3; // "=>" of the three rows
    QCheckBox* Check1;                           // mass weighting
    QLabel* Label7;
    QPushButton* BFilters;            // "MAP Filters"
    QLabel* Label8;                   // the number of filters
    QPushButton *Command4, *Command5; // "Return", "OK"

    QPointer<QWidget> CoatingView; // the coating view that opened the dialog

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    // A row's "=>": the chooser on `variable`, kept when the user chose.
    void choose(std::int16_t& variable);
};
