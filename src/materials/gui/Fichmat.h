#pragma once
// The material window: the current material in boxes, the materials table's names in a list to
// read one from, single values to change, and the acceptance of the material; its menus and
// toolbar also add, modify and kill rows of the table. Every load opens the table again and resets
// the current material to the default one.

#include "materials/CurrentMaterial.h"
#include "materials/MaterialsRecordSet.h"
#include "ui/gui/Form.h"

#include <string>
#include <utility>
#include <vector>

class LostFocusHandlers;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;

class Fichmat : public ui::Form<Fichmat> {
    Q_OBJECT
  public:
    Fichmat();
    ~Fichmat() override;

    // The database the window opens at its load; empty means mur2005.db of the program folder.
    inline static std::string databasePath;

    // ---- Public procedures ----
    void Supprime_Click();
    void VraiAjouteMatDansBase();
    void VraiModifieMatDansBase();
    // Puts `name` into the material list's text.
    void ActualiseDataComboMateriau(const std::string& name);
    // Colours the zero values and enables or disables the acceptance.
    void AccepteOuPas();

    // ---- Procedures and handlers ----
    void Form_Load() override;
    void Raz_Click();
    void Lire_Click();
    void Ajoute_Click();
    void Modifie_Click();
    void Command1_Click();
    void Cancel_Click();
    // `index` from 1: Add, Modify, Kill, Read, reset.
    void Toolbar1_ButtonClick(int index);
    void DataComboMateriau_Click();
    void DataComboMateriau_KeyPress(int KeyAscii);
    void AfficheMateriau();
    void RecupereSaisie();
    void BloqueSaufSaisie();
    void DebloqueTout();
    // A box committed, when it loses the focus after a change or on Enter.
    void Text1_LostFocus();
    void Text2_LostFocus();
    void Text3_LostFocus();
    void Text4_LostFocus();
    void Text5_LostFocus();
    void Text6_LostFocus();
    void Text7_LostFocus();
    void Text8_LostFocus();
    void Text9_LostFocus();
    void Text10_LostFocus();
    void Text11_LostFocus();
    void Text12_LostFocus();
    void TextMolarMass_LostFocus();

    // What the boxes hold (the one place that reads them).
    materials::MaterialBoxes boxTexts() const;
    // The toolbar's button `index`, from 1.
    QAction* Toolbar1Button(int index) const;

    // 0 browse, 1 add, 2 modify, -1 while Cancel runs.
    int ModeEdition = 0;
    materials::MaterialsRecordSet ListeMateriaux;

    // ---- Controls ----
    QComboBox* DataComboMateriau;
    QLineEdit* Text1;   // name
    QLineEdit* Text2;   // diameter, µm
    QLineEdit* Text5;   // initial temperature, K
    QTabWidget* SSTab1; // "Solid", "Liquid", "Gas"
    QLineEdit* Text3;   // density, kg/m3
    QLineEdit* Text4;   // solid specific heat
    QLineEdit* Text6;   // melting point, K
    QLineEdit* Text7;   // latent heat of melting
    QLineEdit* Text9;   // solid conductivity
    QLineEdit* TextMolarMass;
    QLabel* lblFillUpSolidData;
    QLineEdit* Text8;  // liquid specific heat
    QLineEdit* Text10; // liquid conductivity
    QLineEdit* Text11; // boiling point, K
    QLineEdit* Text12; // latent heat of boiling
    QLabel* Text2Label;
    QPushButton* Command1;
    QPushButton* Cancel;
    QToolBar* Toolbar1;
    QAction* Ajoute;
    QAction* Modifie;
    QAction* Supprime;
    QAction* Lire;
    QAction* Raz;

  protected:
    void Form_Unload(bool& Cancel) override;

  private:
    // The one place where an abandoned operation (its message already shown) ends.
    void buildMenuAndToolbar();
    // A value box committed into `member` and rewritten in number form; a text that is not a
    // number or a value no flight can use is said and the member kept: false.
    bool commitNumber(QLineEdit* box, double MateriauCourantRecord::*member);
    // Says why a box's text is not taken, and what stays (a sentence).
    void refuse(const std::string& why, const std::string& stays);
    // Commits each box typed in and not left yet; false when one was refused.
    bool commitTypedBoxes();
    std::string listText() const;
    // The list's text set to `name`, selecting its entry when the list holds it exactly.
    void setListText(const std::string& name);
    // The list's entries read again from the table, its text kept.
    void refillList();
    // Read, Add, Modify and Kill need the table.
    void enableTableCommands(bool enabled);
    // Told to the results window, whose caption names the current material and the particle's
    // diameter, after each change of either.
    void currentMaterialChanged();

    LostFocusHandlers* lostFocus_;
    // Each box with the handler that commits it.
    std::vector<std::pair<QLineEdit*, void (Fichmat::*)()>> boxHandlers_;
    int refusals_ = 0; // texts refused so far
    std::vector<QWidget*> controls_;
    std::vector<QAction*> toolbarButtons_;
};
