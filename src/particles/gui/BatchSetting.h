#pragma once
// The batch window: a list of gun configuration files and a list of powder files, kept in a batch
// file, and the batch runs that make one powder run for every pair (or for the selected pair),
// each into its own coating file. Modeless; shown by the start-up chooser, which its Return
// shows again.

#include "particles/Batch.h"
#include "ui/gui/Form.h"

#include <optional>

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

class BatchSetting : public ui::Form<BatchSetting> {
    Q_OBJECT
  public:
    BatchSetting();

    // ---- Public procedures ----
    // Writes the lists into FichierBatch; a failed write is shown and changes nothing.
    void RecordBatchVrai();
    // Reads FichierBatch whole into the lists; a file that cannot be read, or that holds fewer
    // paths than it announces, is shown and changes nothing. True when the lists were read.
    // Throws std::bad_alloc, the lists unchanged, when the memory to show them is not there.
    bool ReadBatchVrai();
    // The batch over the range below, every control but STOP RUN disabled while it runs.
    void DepartArrivee();

    // The lists' paths, byte for byte as they were added or read.
    particles::BatchLists lists() const;

    // The range of the next batch run, positions from 1.
    int PistoletDebut = 1, PistoletFin = 0, PoudreDebut = 1, PoudreFin = 0;
    // The ports the batch runs through: the program's own unless a test sets others.
    particles::BatchTorch* torch;
    particles::BatchRuns* runs;

    // ---- Handlers ----
    void Form_Load() override;
    void Command1_Click();  // ADD a gun configuration
    void Command2_Click();  // ADD a powder
    void Command3_Click();  // KILL the selected gun configuration
    void Command4_Click();  // KILL the selected powder
    void Command5_Click();  // Batch Results
    void Command6_Click();  // Batch Run
    void Command7_Click();  // End
    void Command8_Click();  // STOP RUN
    void Command9_Click();  // Single Run
    void Command10_Click(); // MAIN
    void List1_MouseDown();
    void List2_MouseDown();
    void New_Click();
    void Open_Click();
    void Save_Click();
    void SaveAs_Click();
    void RunMenu_Click();
    void Return_Click();
    void End_Click();

    // ---- Controls ----
    QLabel* Label1; // "GUNS CONFIGURATIONS"
    QListWidget* List1;
    QLabel* Label2; // "POWDERS FILES"
    QListWidget* List2;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QLabel* Label3; // the batch file's path, or " NOT SAVED " after a change
    QPushButton* Command10;
    QToolButton* Command6;
    QToolButton* Command9;
    QToolButton* Command5;
    QToolButton* Command7;
    QPushButton* Command8;

    QAction* Files;
    QAction* New;
    QAction* Open;
    QAction* Save;
    QAction* SaveAs;
    QAction* RunMenu;
    QAction* Return;
    QAction* End;

  protected:
    // Closing the window while a batch runs would pull the loop's window from under it.
    void Form_Unload(bool& Cancel) override;

  private:
    // Adds the file chosen in an open dialog to `list`; the count follows.
    void addFile(QListWidget* list, const char* folder, const char* description, const char* letter,
                 const char* title);
    void removeSelected(QListWidget* list);
    // The counts of BatchVars follow the lists.
    void recount();
    void notSaved();
    // The selected entry's position (from 1), if any.
    static std::optional<int> selectedPosition(const QListWidget* list);
    // The chosen batch file of a save dialog titled `title`; nothing on Cancel.
    static std::optional<std::string> chooseBatchFile(bool save, const char* title);
    // False with "Save the File Batch before ..." when the lists were never saved or read.
    bool saved(const char* doing) const;
    void setRunning(bool running);

    bool running_ = false;
};
