#pragma once
// The people credited by the program, read from Credits.db in the program folder (table
// Auteurs). The database is opened read-only; a missing or unreadable database reads as empty.

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

struct CreditsPerson {
    std::string Nom;        // surname
    std::string prenom;     // first name
    std::string AQuelTitre; // in what capacity
    std::string Ville;      // town
    std::string RefBiblio;  // bibliographical references
};

// What the references look-up found for a grid cell's text.
struct CreditsReferences {
    bool found = false;
    std::string RefBiblio;
    // The last person compared is the first in surname order: the grid goes back to its top.
    bool backToTop = false;
};

class CreditsDatabase {
  public:
    // CheminAppli() + "Credits.db".
    static std::string defaultPath();

    explicit CreditsDatabase(const std::string& path);
    ~CreditsDatabase();
    CreditsDatabase(const CreditsDatabase&) = delete;
    CreditsDatabase& operator=(const CreditsDatabase&) = delete;

    bool isOpen() const { return db_ != nullptr; }

    // The contributors credited for the jet solver (true) or the others (false), in surname
    // order; empty when the database or its table is missing.
    std::vector<CreditsPerson> group(bool vortiqMethod) const;
    // The references of the person whose "Nom prenom" is `cellText`; of two people with the same
    // names, the first in surname order.
    CreditsReferences referencesFor(const std::string& cellText) const;

  private:
    std::vector<CreditsPerson> query(const char* sql, std::optional<int> vortiqMethod) const;
    sqlite3* db_ = nullptr;
};

// The text of a person's name cell: "Nom prenom".
std::string creditsName(const CreditsPerson& person);
