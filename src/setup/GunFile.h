#pragma once
// Gun configuration files: everything needed to compute a jet and to repeat a particle run on it
// (jet inputs, injector, particle source and files, current material, time-plot quantities) in a
// text file of 65 lines. The same layout serves the user's *.G05 files in GunConfig, the current
// configurations TRV_Flamme.$05 and TRV_Plasma.$05 and the results window's Torvane.$05.

#include <cstdint>
#include <optional>
#include <string>

namespace setup {

// The file Enregistrer_Vrai writes; each caller sets it before the call.
extern std::string CheminConfigEcriture;
// The file Lire_Vrai reads, and the one the torch window reads again at each load; empty at start.
extern std::string CheminConfigLecture;

// Writes the 65 lines into CheminConfigEcriture (a temporary file renamed over the old one).
// `torchTab` is the tab of SSTabFP (0 flame, 1 plasma), written on line 23 for the record; line 31
// says whether the user placed the injector. A current material that the reader would refuse is
// not written. Returns "" on success, otherwise the message that says why; nothing is shown and the
// old file stays as it was. `sprayDistance` (m), when given, is written on line 17 instead of
// DistanceTir, which stays as it is: the torch window's files hold the distance its tab shows,
// while DistanceTir is that of the jet accepted last.
std::string Enregistrer_Vrai(std::int16_t torchTab, std::optional<double> sprayDistance = std::nullopt);

// The torch kind a read may find when the torch window does not keep to one.
inline constexpr std::int16_t kEitherTorchKind = -1;

// Reads CheminConfigLecture whole into a working copy of the records and, when every line reads,
// commits them all at once. Returns "" on success; otherwise the message that says why: the file
// cannot be opened (and why: missing, not allowed, a loop of links), is no file or too large, or
// the line that is missing, damaged or out of range, or the file holds the other kind of torch
// than `keptTab` (0 flame, 1 plasma), the kind a computation keeps the torch window to, or a
// material value that no flight can use. A material value not known (0) is read as such: the
// particle says what it lacks when a flight is asked. The file's material becomes the current one
// whole: the values the file does not keep (liquid specific heat, liquid conductivity, molar mass)
// stay the current material's when it is the file's, else come from the materials table's row of
// its name, else are not known (0). The file's injector counts as placed by the user. On failure
// no record changes. Reading never changes the torch kind: the tab of line 23 is only stored into
// `tabRead`, when given, after a successful read.
std::string Lire_Vrai(std::int16_t* tabRead = nullptr, std::int16_t keptTab = kEitherTorchKind);

// Saves the current configuration of the tab's kind: FichierTemp("TRV_Flamme") for tab 0,
// FichierTemp("TRV_Plasma") otherwise, `sprayDistance` as for Enregistrer_Vrai. A failure is shown
// in a message box.
void EnregistreConfCourante(std::int16_t torchTab, std::optional<double> sprayDistance = std::nullopt);

// Reads again, silently, CheminConfigLecture: the set-up kept at Return to main, or the gun file
// last opened (by Open or a batch); nothing when there is none, or when the read fails. The
// injector of the kept set-up counts as placed when the user had placed it (an older kept file,
// which does not say, as not placed); a gun file's always does. The torch kind of the file read (the
// tab of line 23) goes into `tabRead`, when given, after a successful read.
void LireConfCourante(std::int16_t* tabRead = nullptr);

// What the torch window shows at Return to main beyond the records: the tab shown, each tab's
// spray distance (the records hold one, the last set) and the burner list's text.
struct WindowAtReturn {
    std::int16_t tab = 1;        // 0 flame, 1 plasma
    double flameDistance = 0.0;  // m
    double plasmaDistance = 0.0; // m
    std::string burner;          // mm
};

// Return to main keeps the set-up of both tabs for the torch window's next load: the current
// configuration of each kind is saved with its own spray distance, and the shown kind's becomes
// CheminConfigLecture, whatever gun file was opened before. The shown kind's file holds the
// records as they are; the other kind's holds them as a click on its tab would give them: its
// default nozzle and the injector's default place past it (unless the user placed the injector).
// The records stay as they are; a failed save is shown.
void keepSetUpAtReturn(const WindowAtReturn& window);

// The tab (0 flame, 1 plasma) shown at Return to main, when CheminConfigLecture is the set-up
// kept then; kEitherTorchKind when it is a gun file, or nothing.
std::int16_t tabKeptAtReturn();

// Reads, silently, the current configuration of the tab's kind, as kept at Return to main, its
// injector placed as LireConfCourante takes it; false when it cannot be read, and then no record
// has changed. CheminConfigLecture stays as it is.
bool readKeptConfiguration(std::int16_t torchTab);

// The Files menu of the torch window. Save As: file dialog, the overwrite question, then the
// save (`sprayDistance` as for Enregistrer_Vrai); Cancel and No leave quietly, a failed save is
// reported.
void saveGunFileAs(std::int16_t torchTab, std::optional<double> sprayDistance = std::nullopt);
// Open: file dialog, then the read; the read's message (title " Open File for reading") when the
// file is refused, and then nothing has changed. True when a file was read, its torch kind (the
// tab of line 23) in `tabRead` when given: the window then shows the new values. `keptTab` as for
// Lire_Vrai.
bool openGunFile(std::int16_t* tabRead = nullptr, std::int16_t keptTab = kEitherTorchKind);

} // namespace setup
