#pragma once
// What the two map dialogs share: their rows of controls, and the road of their OK from the map
// build to the map window.

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace coating::gui {

// The controls of a map dialog. The "=>" buttons of the X and Y rows exist only where the dialog
// lets the user choose its axes (null otherwise).
struct MapDialogControls {
    QLabel *Label4, *Label5, *Label6; // row captions "X=", "Y=", and "MAP=" or "H="
    QLabel *Label1, *Label2, *Label3; // the titles of the rows' variables
    QPushButton *Command1, *Command2, *Command3;
    QCheckBox* Check1;
    QLabel* Label7; // "^ Mass Weighted"
    QPushButton* BFilters;
    QLabel* Label8;        // the number of filters
    QPushButton* Command4; // "Return"
    QPushButton* Command5; // "OK"
};

// Builds the controls into `dialog`: three rows (caption, title, "=>" at the right end; the check
// box in the third row), "MAP Filters" with the filter count at the bottom left, "Return" above
// "OK" at the bottom right.
MapDialogControls buildMapDialog(QWidget* dialog, const char* thirdCaption, bool axisButtons);

// OK once the map's switches are set: the "In Progress ..." notice, the dialog disabled, the
// filtered map built; then the map window opened over the disabled dialog, or "Not enought
// particles" and the dialog usable again.
void buildAndShowVariableMap(QWidget* dialog);

// "MAP Filters": the dialog hidden, the filter window shown; its Ok shows the dialog again.
void openFilters(QWidget* dialog);

} // namespace coating::gui
