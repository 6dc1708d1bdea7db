#pragma once
// The coating analysis' shared data: a coating file read back in display units, its per-column
// statistics, the view's variables and groups, the map grid and the map filters. The coating
// view and its dialogs all work on the one instance RelireDepot; it outlives the windows.
// The rows themselves and their sort index stay in the coating record ReleveDepot.

#include "coating/ReleveDepot.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace coating {

// A table of nodes 0..nx by 0..ny, the map's first index along its X variable, the second along Y.
template <class T> class MapGrid {
  public:
    // Re-creates the grid zero-filled with nodes 0..nx by 0..ny.
    void redim(int nx, int ny) {
        nx_ = nx;
        ny_ = ny;
        data_.assign(static_cast<std::size_t>(nx + 1) * static_cast<std::size_t>(ny + 1), T{});
    }
    T& operator()(int i, int j) { return data_[offset(i, j)]; }
    T operator()(int i, int j) const { return data_[offset(i, j)]; }
    int nx() const { return nx_; }
    int ny() const { return ny_; }

  private:
    std::size_t offset(int i, int j) const {
        if (i < 0 || i > nx_ || j < 0 || j > ny_) throw std::out_of_range("map grid index");
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(ny_ + 1) + static_cast<std::size_t>(j);
    }
    int nx_ = -1, ny_ = -1;
    std::vector<T> data_;
};

inline constexpr int kMaxFilters = 5;

struct RelireDepotRecord {
    // The file read back and its columns (element 0 of every per-column table unused).
    std::string FichierDepotLu;
    std::array<std::string, kCoatingColumns + 1> TitreColonne{};  // 30 characters each, as stored
    std::array<std::string, kCoatingColumns + 1> FormatColonne{}; // display pattern for ui::Format
    std::array<std::string, kCoatingColumns + 1> UniteColonne{};  // " (mm)" and so on, or empty
    std::array<double, kCoatingColumns + 1> MiniColonne{};
    std::array<double, kCoatingColumns + 1> MaxiColonne{};
    std::array<double, kCoatingColumns + 1> EcartTypeColonne{}; // population σ, display units
    // The column means after a read are in the record's SommeColonne, in display units.
    bool DepotLu = false; // the last read found rows

    // The view's variables and groups.
    std::array<std::int16_t, kCoatingColumns + 1> IORDI{}; // column shown at cycle position 1..25
    int RangX = 1, RangY = 18;
    int VariableX = 7, VariableY = 15;
    bool DepotCharge = false;   // a coating with rows is loaded in the view
    bool TousLesPoints = false; // curves plot every particle instead of the groups
    long NbGroupesDemande = 10;
    std::int16_t TailleGroupe = 1;
    int NbGroupes = 0;
    // Group tables 1..NbGroupes; element 0 unused.
    std::vector<int> EffectifGroupe;
    std::vector<double> MoyenneGroupeX, MiniGroupeX, MaxiGroupeX;
    std::vector<double> MoyenneGroupeY, MiniGroupeY, MaxiGroupeY;
    double MiniY = 0.0, MaxiY = 0.0;

    // The map grid, built by TraceMapping or VraiMore, drawn by the deposited-height window.
    MapGrid<double> Carte;
    MapGrid<std::int16_t> NbParMaille;
    double CarteMin = 0.0, CarteMax = 0.0;
    double CarteXMin = 0.0, CarteXMax = 0.0, CarteYMin = 0.0, CarteYMax = 0.0;
    double CarteEtendueX = 0.0, CarteEtendueY = 0.0;
    double CartePasX = 0.0, CartePasY = 0.0;
    std::int16_t CarteNx = 0, CarteNy = 0;
    std::int16_t VariableCarteX = 17, VariableCarteY = 7, VariableCarte = 8;
    bool PonderationMasse = false;
    std::int16_t NbMaxParMaille = 1;
    bool CarteAnisotrope = false;
    bool CarteHauteur = false; // the map window shows the deposited height
    double FacteurEtalement = 15.0;

    // The map filters 1..NbFiltres; slot 0 unused.
    std::uint8_t NbFiltres = 0;
    std::array<std::uint8_t, kMaxFilters + 1> FiltreVariable{};
    std::array<double, kMaxFilters + 1> FiltreBas{};
    std::array<double, kMaxFilters + 1> FiltreLargeur{};
    std::array<bool, kMaxFilters + 1> FiltreInverse{};
    std::uint8_t FiltreCourant = 0;

    // The variable chooser's question and answer (0: no choice).
    std::uint8_t VariableProposee = 0;
    std::int16_t VariableChoisie = 0;
};

extern RelireDepotRecord RelireDepot;

// Fills IORDI with the view's cycle of the 25 columns.
void ChargeIORDI(RelireDepotRecord& etat = RelireDepot);

enum class ReadOutcome {
    Read,    // rows read and committed; DepotLu true
    NoRows,  // the header counts no row: header records and run counts restored, NbDansJet 0, rows kept
    Refused, // missing, unreadable or damaged: nothing changed, `message` says why
};
struct CoatingRead {
    ReadOutcome outcome = ReadOutcome::Refused;
    std::string message; // for a refused file, shown under the title "Coating Read"
};

// Reads the coating file FichierDepotLu whole, checks it, and only then commits it: rows in
// display units into `releve`, titles, formats, units, extremes, means and σ into `etat`, the
// header into Entete and the material, powder, injector and run-control records it restores.
// A file is refused unless its length is that of its header's row count (0 to 32767), its
// balance counts the same rows, its index names only those rows, its header holds what a powder
// file may hold (powder::headerFault) with a powder mass above 0, every value is a number and
// each column's mean lies within a Double's reach of its values (so that σ is finite; it is
// computed so that it stays finite for any finite values). Below 100 rows, groups that would hold a single
// particle become one group of all of them (NbGroupesDemande 1, TailleGroupe N).
CoatingRead LireFichierDepot(RelireDepotRecord& etat = RelireDepot, ReleveDepotRecord& releve = ReleveDepot);

} // namespace coating
