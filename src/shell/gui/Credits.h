#pragma once
// The credits window: the people credited by the program in two groups (the other contributors,
// then those of the jet solver under a header row); a person's name cell shows their
// bibliographical references.

#include "ui/gui/Form.h"

#include <memory>
#include <string>

class CreditsDatabase;
struct CreditsPerson;
class QLabel;
class QTableWidget;
class QTextEdit;

class Credits : public ui::Form<Credits> {
    Q_OBJECT
  public:
    Credits();
    ~Credits() override;

    QTableWidget* MSFlexGridCredits;
    QTextEdit* RichTextBoxCredits;
    QLabel* lblCreditsTorvane;
    QLabel* lblRefBiblio;

    void MSFlexGridCredits_EnterCell();
    void MSFlexGridCredits_KeyPress(int& KeyAscii);
    void Form_LostFocus();

    // The text of the header row above the jet solver's contributors.
    static const char* const kJetSolverHeader;
    // The database the window reads at its load; empty means Credits.db of the program folder.
    inline static std::string databasePath;

  protected:
    void Form_Load() override;
    void Form_Unload(bool& Cancel) override;
    void Form_Deactivate() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void addRow(const CreditsPerson& person);
    void addRow(const QString& onlyCell, int heightPx);
    void AfficheRefBiblio();

    std::unique_ptr<CreditsDatabase> connection_;
};
