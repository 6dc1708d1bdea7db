#pragma once
// Folder and file names of the program's own files. Everything lives in the version folder of the
// data folder: <root>/Torvane_Files/Version05/, where <root> is the user's home folder, or the
// folder named by the environment variable TORVANE_DATA_ROOT when it is set. Paths are UTF-8.
// Folders are created on demand and a failure to create one is never reported here: it shows
// later, when a file under it cannot be written.

#include <string>

// Layout version of the stored files: in the version folder's name and in every extension.
inline constexpr int kLayoutVersion = 5;

// Folder of the running program, with a trailing "/": its databases, help and trace files.
std::string CheminAppli();
// The root that holds the data folder, with a trailing "/".
std::string LecteurAppli();
// <root>/Torvane_Files/ (created when missing).
std::string DossierDonnees();
// <root>/Torvane_Files/Version05/ (created with its parent when missing).
std::string DossierVersion();
// The version folder followed by `name`, without a trailing "/". Callers write nested names
// with a backslash ("Coatings\Batch"); each level is a folder, and all are created.
std::string SousDossierVersion(const std::string& name);
std::string SousDossier(const std::string& name);
// <version folder><name>.$05, for the working state files; the file itself is not created.
std::string FichierTemp(const std::string& name);
// "Powder Files (*.P05)|*.P05" for ("Powder Files", "P").
std::string FiltreFichiers(const std::string& description, const std::string& letter);
// True only for a regular file that can be opened for reading.
bool FichierExiste(const std::string& path);
// The characters after the last "/" or "\"; the whole text when it holds neither.
std::string NomSeulFichier(const std::string& path);
