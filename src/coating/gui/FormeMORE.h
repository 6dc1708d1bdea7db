#pragma once
// The "More..." map dialog: the filtered map of a chosen variable over the impact plane
// (horizontal and radial impact positions), mass-weighted on request, drawn with the aspect ratio
// of its two ranges.

#include "ui/gui/Form.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QPushButton;

class FormeMORE : public ui::Form<FormeMORE> {
    Q_OBJECT
  public:
    FormeMORE();

    // Shows the dialog modeless for the coating view, which its Return shows and enables again.
    static void showFor(QWidget* coatingView);

    // ---- Handlers ----
    void Form_Load() override;
    void Form_Activate() override;
    void Check1_Click();
    void Command3_Click();
    void BFilters_Click();
    void Command4_Click();
    void Command5_Click();

    // ---- Controls ----
    QLabel *Label4, *Label5, *Label6; // "X=", "Y=", "H="
    QLabel *Label1, *Label2, *Label3; // titles of VariableCarteX, VariableCarteY, VariableCarte
    QPushButton* Command3;            // "=>" of the "H=" row
    QCheckBox* Check1;                // mass weighting
    QLabel* Label7;
    QPushButton* BFilters;            // "MAP Filters"
    QLabel* Label8;                   // the number of filters
    QPushButton *Command4, *Command5; // "Return", "OK"

    QPointer<QWidget> CoatingView; // the coating view that opened the dialog

  protected:
    void closeEvent(QCloseEvent* e) override;
};
