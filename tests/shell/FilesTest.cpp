/*
 * Checks the path helpers. The data folder is <root>/Torvane_Files/ and the version folder adds
 * Version05/; working-state files get the .$05 suffix and file filters use *.<letter>05. Folders
 * are created on demand, but a path comes back even when creation fails. The root falls back to
 * HOME when TORVANE_DATA_ROOT is unset or empty. Existence checks and name splitting are covered
 * for both separator styles.
 */
#include "shell/Files.h"

#include "support/ScopedEnv.h"
#include "support/TempDataRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

using testsupport::ScopedEnv;

TEST(Files, FirstWorkingStateFileCreatesDataAndVersionFoldersButNotTheFile) {
    testsupport::TempDataRoot root;
    const std::string version = root.path() + "/Torvane_Files/Version05/";
    ASSERT_FALSE(fs::exists(root.path() + "/Torvane_Files"));

    // Asking for the name creates both folders as a side effect, but not the file itself.
    EXPECT_EQ(FichierTemp("Newtrace"), version + "Newtrace.$05");
    EXPECT_TRUE(fs::is_directory(version));
    EXPECT_FALSE(fs::exists(version + "Newtrace.$05"));
    EXPECT_EQ(DossierDonnees(), root.path() + "/Torvane_Files/");
    EXPECT_EQ(DossierVersion(), version);
    EXPECT_EQ(LecteurAppli(), root.path() + "/");
}

TEST(Files, NestedSubFolderIsCreatedWholeOnAFreshRoot) {
    testsupport::TempDataRoot root;
    // Backslashes become '/' and both nested levels are made in one call.
    const std::string path = SousDossier("Coatings\\Batch");
    EXPECT_EQ(path, root.path() + "/Torvane_Files/Version05/Coatings/Batch");
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(SousDossierVersion("Powders"), root.path() + "/Torvane_Files/Version05/Powders");
    EXPECT_TRUE(fs::is_directory(root.path() + "/Torvane_Files/Version05/Powders"));
}

TEST(Files, FolderCreationFailureStillGivesThePath) {
    testsupport::TempDataRoot root;
    // A file where the data folder should be: creation fails, the path comes back all the same.
    std::ofstream(root.path() + "/Torvane_Files") << "in the way";
    // Nothing is thrown: the helpers return the computed path whatever the folder creation did.
    EXPECT_EQ(FichierTemp("Torvane"), root.path() + "/Torvane_Files/Version05/Torvane.$05");
    EXPECT_EQ(SousDossier("Models"), root.path() + "/Torvane_Files/Version05/Models");
}

TEST(Files, DataRootFallsBackToTheHomeFolder) {
    testsupport::TempDataRoot home;
    ScopedEnv homeVariable("HOME", home.path().c_str());
    // Both a null and an empty value for TORVANE_DATA_ROOT must fall back to HOME.
    for (const char* unsetOrEmpty : {static_cast<const char*>(nullptr), ""}) {
        ScopedEnv rootVariable("TORVANE_DATA_ROOT", unsetOrEmpty);
        EXPECT_EQ(DossierVersion(), home.path() + "/Torvane_Files/Version05/");
    }
}

TEST(Files, ProgramFolderIsTheExecutablesFolderWithOneTrailingSlash) {
    const std::string folder = CheminAppli();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // The folder ends with exactly one slash, so callers can append a file name directly.
    EXPECT_NE(folder.substr(folder.size() - 2), "//");
    // equivalent compares filesystem entries, so a symlinked or differently spelled build folder
    // still matches.
    EXPECT_TRUE(fs::equivalent(folder, TORVANE_BIN_DIR));
}

TEST(Files, FiltersForEveryFileKind) {
    const struct {
        const char* description;
        const char* letter;
        const char* filter;
    } cases[] = {
        {"Powder Files", "P", "Powder Files (*.P05)|*.P05"},
        {"Coating Files", "C", "Coating Files (*.C05)|*.C05"},
        {"Gun Files", "G", "Gun Files (*.G05)|*.G05"},
        {"Models Files", "L", "Models Files (*.L05)|*.L05"},
        {"Batch Files", "B", "Batch Files (*.B05)|*.B05"},
    };
    // Each filter is the description with the pattern *.<letter>05 in brackets, then the same
    // pattern again after the bar.
    for (const auto& c : cases)
        EXPECT_EQ(FiltreFichiers(c.description, c.letter), c.filter);
}

TEST(Files, FichierExisteOnlyForReadableRegularFiles) {
    testsupport::TempDataRoot root;
    const std::string file = root.path() + "/powder.P05";
    std::ofstream(file) << "x";
    EXPECT_TRUE(FichierExiste(file));
    EXPECT_TRUE(fs::remove(file)); // the check left nothing open or locked
    EXPECT_FALSE(FichierExiste(file));
    // A directory is not a regular file, so it reads as absent.
    EXPECT_FALSE(FichierExiste(root.path()));
    EXPECT_FALSE(FichierExiste(""));

    if (::geteuid() != 0) { // the superuser reads everything
        std::ofstream(file) << "x";
        // With no permissions the file exists but cannot be read, and that must count as absent.
        fs::permissions(file, fs::perms::none);
        EXPECT_FALSE(FichierExiste(file));
    }
}

TEST(Files, NomSeulFichierCutsAtTheLastSeparator) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\a\\b\\powder.P05", "powder.P05"},
        {"/home/user/Torvane_Files/Version05/Powders/alu.P05", "alu.P05"},
        {"C:\\a\\", ""},
        {"/tmp/", ""},
        {"dir/sub\\mixed.C05", "mixed.C05"},
        {"powder.P05", "powder.P05"},
        {"", ""},
    };
    // Cuts after the last '/' or '\', whichever comes later; a trailing separator leaves an empty
    // name, and a string with no separator is kept whole.
    for (const auto& c : cases)
        EXPECT_EQ(NomSeulFichier(c.path), c.name) << c.path;
}
