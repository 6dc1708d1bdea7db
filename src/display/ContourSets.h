#pragma once
// The contour sets of the current jet: families of contour lines over one field function each,
// numbered 1..NbIsos without a gap. Entries run 0..NbFonctions; entry 0 belongs to no set.
//
// NomIso, FormatIso and UniteIso also hold, at entry k, the catalogue's name, format and unit of
// function k from each load of the results window until a set takes that entry; code that needs a
// function's texts reads the catalogue, not these entries.

#include "jet/SolverState.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace display {

inline constexpr int kMaxIsoValues = 25; // explicit levels per set

enum LoiNiveaux : std::int16_t {
    kArithmeticLevels = 1, // NiveauDebut, + NiveauPas, ... up to NiveauFin
    kGeometricLevels = 2,  // NiveauDebut, x NiveauPas, ... while not above NiveauFin
    kExplicitLevels = 3,   // the explicit levels, in the order entered
};

// What the function chooser is open for (ActionChoixFonction).
inline constexpr const char* kNewContour = "New Contour";
inline constexpr const char* kChangeContour = "Change Contour Specifications";
inline constexpr const char* kColorMap = "Color Map";

struct ContourSetsRecord {
    std::int16_t NbIsos = 0;
    std::vector<std::int16_t> FonctionIso;  // catalogue function of the set
    std::vector<std::string> NomIso;        // name, in the set lists and the plot's contour legend
    std::vector<double> NiveauDebut;        // first (lowest) level
    std::vector<double> NiveauFin;          // last (highest) level
    std::vector<double> NiveauPas;          // step (arithmetic) or ratio (geometric)
    std::vector<std::int16_t> LoiNiveaux;   // LoiNiveaux
    std::vector<std::int16_t> NbValeursIso; // explicit levels in use, 0..kMaxIsoValues
    std::vector<std::array<double, kMaxIsoValues + 1>> ValeursIso; // explicit levels 1..NbValeursIso
    std::vector<std::string> FormatIso;                            // display pattern of the level labels
    std::vector<std::string> UniteIso;                             // unit text of the set's function
    // The value line, plot units: the level values are written where the set's lines cross it.
    std::vector<double> XLigneValeurs1, YLigneValeurs1, XLigneValeurs2, YLigneValeurs2;
    std::vector<std::int16_t> LigneValeursPlacee; // 1 once the user has drawn the value line
    std::vector<bool> IsoValide;                  // the set passed the editor's line-count check

    // The dialogs' state: the set they work on (1..NbIsos), and what the function chooser is open
    // for ("New Contour", "Change Contour Specifications" or "Color Map").
    std::int16_t IsoCourante = 0;
    std::string ActionChoixFonction;

    // Entries the arrays hold: NbFonctions + 1 once the results window has loaded, 0 before.
    int entries() const { return static_cast<int>(FonctionIso.size()); }
    // True for a set number in use, 1..NbIsos, whose entry exists.
    bool isSet(int s) const { return s >= 1 && s <= NbIsos && s < entries(); }
};

extern ContourSetsRecord ContourSets;

// The reset at each load of the results window, after FieldValues.NbFonctions is set: every
// array sized to entries 0..NbFonctions and cleared, entries 1..NbFonctions given the catalogue's
// name, format and unit of the function of that number, and no set in use.
void resetContourSets(const jet::ChampResultats& r = jet::vortrun.results);

// A new set for function f, numbered NbIsos + 1 and made the current one (IsoCourante): named
// "ISO-" and the function's name, its levels the function's range over the field in ten steps
// under the arithmetic law, the function's format and unit, its value line from the centre of the
// visible window to its upper right corner. The entry's explicit levels and validity stay as they
// are. False, and nothing changes, when NbFonctions sets are in use or f is not in the catalogue.
bool createContourSet(int f, const jet::ChampResultats& r = jet::vortrun.results);

// Set s takes function f and, as a new set would, its name, levels, law, format, unit and value
// line; whether the value line is placed, the explicit levels and the validity stay. False, and
// nothing changes, when the set already has f, s is not a set in use or f is not in the catalogue.
bool changeContourFunction(int s, int f, const jet::ChampResultats& r = jet::vortrun.results);

// Removes set s: every later set moves down one number, explicit levels included; the entry that
// falls out of use keeps what it held. Nothing for a number not in use.
void deleteContourSet(int s);

// The editor's line-count check of a set's levels: "" when accepted, otherwise the refusal.
// Arithmetic: at most 75 levels, counted as they are drawn (a running sum up to NiveauFin, or down
// to it for a negative step; a zero step repeats the first level). Geometric: the level must pass
// NiveauFin within 74 multiplications by the ratio. Explicit values: always accepted.
std::string contourLevelsRefusal(std::int16_t law, double niveauDebut, double niveauFin, double niveauPas);

// Whether a level, step or explicit level can be kept: a finite number whose 15-significant-digit
// text, as the editor shows it and the display settings file writes it, reads back as a number.
// Finite numbers above 1.797693134862315E+308 in size round to a text beyond the Double range.
bool keepableContourNumber(double value);

// The largest number kept in size, and the range of the numbers kept as the messages give it, each
// end written whole: in 15 digits it would read 1.79769313486231E+308, below numbers that are kept.
inline constexpr double kLargestContourNumber = 1.797693134862315E+308;
inline constexpr const char* kContourNumberRange = "-1.797693134862315E+308 to 1.797693134862315E+308";

// The editor's check of the text of its first level, last level or step box, when the box is left
// and when the editor closes: true when the number it reads can be kept; otherwise a box says that
// the text is beyond the range and that `field` ("The first level") stays at `kept`, and false.
bool acceptContourEntry(std::string_view typed, std::string_view field, double kept);

// The editor's fields as they are stored when it closes.
struct ContourSetFields {
    std::string NomIso;
    double NiveauDebut = 0.0;
    double NiveauFin = 0.0;
    double NiveauPas = 0.0;
    std::string FormatIso;
};

// The editor's closing check on set s: the fields are stored, then the levels of the set's law are
// checked. A first level, last level or step that cannot be kept (keepableContourNumber) is refused
// and not stored: the set keeps its own. A refusal is shown in an OK box, leaves the set marked
// invalid with the other fields stored, and returns false. False without a message for a number
// not in use.
bool acceptContourSet(int s, const ContourSetFields& fields);

// Adds the typed text as the next explicit level of set s (the number at its start, 0 when there
// is none). An empty text adds nothing; a set holding 25 levels already shows "Maximum reached",
// and a number that cannot be kept ("1e999", keepableContourNumber) says it is beyond the range;
// neither adds anything. True when a level was added.
bool addExplicitLevel(int s, std::string_view typed);

// Removes explicit level k (1..NbValeursIso) of set s; the later levels move down one place.
void removeExplicitLevel(int s, int k);

} // namespace display
