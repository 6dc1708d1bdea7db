#pragma once
// The contour sets of the current jet: families of contour lines over one field function each,
// numbered 1..NbIsos without a gap. Entries run 0..NbFonctions; entry 0 belongs to no set.
//
// NomIso, FormatIso and UniteIso also hold, at entry k, the catalogue's name, format and unit of
// function k from each load of the results window until a set takes that entry; code that needs a
// function's texts reads the catalogue, not these entries.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace display {

inline constexpr int kMaxValeursIso = 25; // explicit levels per set

enum LoiNiveaux : std::int16_t {
    kLoiArithmetique = 1, // NiveauDebut, + NiveauPas, ... up to NiveauFin
    kLoiGeometrique = 2,  // NiveauDebut, x NiveauPas, ... while not above NiveauFin
    kLoiValeurs = 3,      // the explicit levels, in the order entered
};

struct ContourSetsRecord {
    std::int16_t NbIsos = 0;
    std::vector<std::int16_t> FonctionIso; // catalogue function of the set
    std::vector<std::string> NomIso;       // name, in the set lists and the plot's contour legend
    std::vector<double> NiveauDebut;       // first (lowest) level
    std::vector<double> NiveauFin;         // last (highest) level
    std::vector<double> NiveauPas;         // step (arithmetic) or ratio (geometric)
    std::vector<std::int16_t> LoiNiveaux;  // LoiNiveaux
    std::vector<std::int16_t> NbValeursIso; // explicit levels in use, 0..kMaxValeursIso
    std::vector<std::array<double, kMaxValeursIso + 1>> ValeursIso; // explicit levels 1..NbValeursIso
    std::vector<std::string> FormatIso;    // display pattern of the level labels
    std::vector<std::string> UniteIso;     // unit text of the set's function
    // The value line, plot units: the level values are written where the set's lines cross it.
    std::vector<double> XLigneValeurs1, YLigneValeurs1, XLigneValeurs2, YLigneValeurs2;
    std::vector<std::int16_t> LigneValeursPlacee; // 1 once the user has drawn the value line
    std::vector<bool> IsoValide;                  // the set passed the editor's line-count check

    // The dialogs' state: the set they work on (1..NbIsos), and what the function chooser is open
    // for ("New Contour", "Change Contour Specifications" or "Color Map").
    std::int16_t IsoCourante = 0;
    std::string ActionChoixFonction;
};

extern ContourSetsRecord ContourSets;

} // namespace display
