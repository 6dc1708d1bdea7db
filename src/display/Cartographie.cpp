#include "display/Cartographie.h"

#include "display/Interpole.h"
#include "shell/Files.h"
#include "ui/AtomicFile.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace display {

namespace {

struct GrandeurExportee {
    const char* titre;
    int quantite; // in the cube
};

constexpr std::array<GrandeurExportee, 8> kGrandeurs{{
    {"Axial velocity (m/s)", jet::kFunctionAxialVelocity},
    {"Temperature (K)", jet::kFunctionTemperature},
    {"Volumic ratio of oxygen ", jet::kFunctionAtmosphere},
    {"Specific enthalpy (J/kg)", jet::kFunctionEnthalpy},
    {"Molecular dynamic viscosity (kg/m2.s) ", jet::kFunctionMolecularViscosity},
    {"Heat conductivity (J/K.m) ", jet::kFunctionConductivity},
    {"Integral heat conductivity (J/K.m) ", jet::kFunctionIntegralConductivity},
    {"Mass density (kg/m3) ", jet::kFunctionDensity},
}};

constexpr std::string_view kFinLigne = "\r\n";

// The export runs to tens of megabytes for a fine grid: its lines go to the file a megabyte at a
// time, each written in place.
class Sortie {
  public:
    Sortie(ui::AtomicFileWriter& file, std::size_t longestLine)
        : file_(file), buffer_(kMorceau + longestLine), end_(buffer_.data()) {}

    // Where the next characters go; room for one line.
    char*& end() { return end_; }
    void add(std::string_view text) {
        std::memcpy(end_, text.data(), text.size());
        end_ += text.size();
    }
    void add(char c) { *end_++ = c; }
    // Ends the line; false once the file has refused a piece.
    bool endLine() {
        add(kFinLigne);
        return static_cast<std::size_t>(end_ - buffer_.data()) < kMorceau || flush();
    }
    bool flush() {
        const bool ok =
            file_.write(std::string_view(buffer_.data(), static_cast<std::size_t>(end_ - buffer_.data())));
        end_ = buffer_.data();
        return ok;
    }

  private:
    static constexpr std::size_t kMorceau = std::size_t{1} << 20;
    ui::AtomicFileWriter& file_;
    std::vector<char> buffer_;
    char* end_;
};

// Writes the eight tables; false as soon as the file refuses a piece.
bool ecritTables(const jet::ChampResultats& resultats, ui::AtomicFileWriter& file) {
    const jet::Array3D& cube = resultats.CubeResultats;
    const int NS = resultats.NbStations();
    const int N = resultats.NbPointsProfil() / 2; // points of a half-section
    const int H = N;
    const auto taille = static_cast<std::size_t>(std::max(H, 0)) + 2;
    std::vector<double> XI(taille), YI(taille), X(taille), Y(taille), WK(4 * taille);
    std::vector<int> IWK(taille);
    // A line holds at most a station number, two texts and a number per radius.
    Sortie sortie(file, 64 + taille * (ui::kMaxCStrLength + 1));

    for (const GrandeurExportee& g : kGrandeurs) {
        const int Q = g.quantite;
        sortie.add(g.titre);
        if (!sortie.endLine()) return false;
        sortie.add("I\tX(i)\\Y(i) en mètres");
        for (int i = 1; i <= H; ++i) {
            XI[i] = cube(jet::kFunctionY, NS, N + i);
            sortie.add('\t');
            sortie.add(ui::Format(XI[i], "Scientific"));
        }
        if (!sortie.endLine()) return false;
        for (int j = 1; j <= NS; ++j) {
            for (int m = 1; m <= N; ++m) {
                X[m] = cube(jet::kFunctionY, j, N + m);
                Y[m] = cube(Q, j, N + m);
            }
            // The output radii never start below the station's own, and the samples reach the last
            // station's outer radius with its value.
            XI[1] = X[1];
            X[N + 1] = cube(jet::kFunctionY, NS, 2 * N);
            Y[N + 1] = cube(Q, NS, 2 * N);
            Interpole(H + 1, X, Y, H, XI, YI, kInterpolationLineaire, WK, 4 * H, IWK, H);
            sortie.add(ui::Str(j));
            sortie.add('\t');
            sortie.add(ui::Format(cube(jet::kFunctionX, j, 1), "Scientific"));
            char*& end = sortie.end();
            for (int i = 1; i <= H; ++i) {
                *end++ = '\t';
                end = ui::writeCStr(end, YI[i]);
            }
            sortie.add('\t');
            if (!sortie.endLine()) return false;
        }
        sortie.add('\t');
        if (!sortie.endLine()) return false;
    }
    return sortie.flush();
}

void noSaved() {
    ui::MsgBox(" No Saved ", ui::vbExclamation, " Save as text");
}

} // namespace

std::string DossierExport;

void EnregistreCartographie(const jet::ChampResultats& resultats) {
    ui::FileDialogRequest request;
    request.save = true;
    request.title = " Save Results  As ...";
    request.filter = "Text Files (*.txt)|*.txt";
    // Without a folder of its own the dialog would open wherever the program was started from.
    request.startFolder = DossierExport.empty() ? DossierVersion() : DossierExport;
    const std::optional<std::string> path = ui::services().fileDialog(request);
    if (!path) {
        noSaved();
        return;
    }
    if (const auto slash = path->rfind('/'); slash != std::string::npos)
        DossierExport = slash == 0 ? "/" : path->substr(0, slash);
    if (FichierExiste(*path) && ui::MsgBox(*path + " already exists !!! overwrite ?  ",
                                           ui::vbYesNo | ui::vbExclamation, "Overwrite ?") != ui::vbYes) {
        noSaved();
        return;
    }
    ui::AtomicFileWriter file(*path);
    if (!file.good() || !ecritTables(resultats, file) || !file.commit()) noSaved();
}

} // namespace display
