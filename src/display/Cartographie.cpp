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

struct ExportedQuantity {
    const char* title;
    int quantity; // in the cube
};

constexpr std::array<ExportedQuantity, 8> kExportedQuantities{{
    {"Axial velocity (m/s)", jet::kFunctionAxialVelocity},
    {"Temperature (K)", jet::kFunctionTemperature},
    {"Volumic ratio of oxygen ", jet::kFunctionAtmosphere},
    {"Specific enthalpy (J/kg)", jet::kFunctionEnthalpy},
    {"Molecular dynamic viscosity (kg/m2.s) ", jet::kFunctionMolecularViscosity},
    {"Heat conductivity (J/K.m) ", jet::kFunctionConductivity},
    {"Integral heat conductivity (J/K.m) ", jet::kFunctionIntegralConductivity},
    {"Mass density (kg/m3) ", jet::kFunctionDensity},
}};

constexpr std::string_view kLineEnd = "\r\n";

// The export runs to tens of megabytes for a fine grid: its lines go to the file a megabyte at a
// time, each written in place.
class LineBuffer {
  public:
    LineBuffer(ui::AtomicFileWriter& file, std::size_t longestLine)
        : file_(file), buffer_(kPiece + longestLine), end_(buffer_.data()) {}

    // Where the next characters go; room for one line.
    char*& end() { return end_; }
    void add(std::string_view text) {
        std::memcpy(end_, text.data(), text.size());
        end_ += text.size();
    }
    void add(char c) { *end_++ = c; }
    // Ends the line; false once the file has refused a piece.
    bool endLine() {
        add(kLineEnd);
        return static_cast<std::size_t>(end_ - buffer_.data()) < kPiece || flush();
    }
    bool flush() {
        const bool ok =
            file_.write(std::string_view(buffer_.data(), static_cast<std::size_t>(end_ - buffer_.data())));
        end_ = buffer_.data();
        return ok;
    }

  private:
    static constexpr std::size_t kPiece = std::size_t{1} << 20;
    ui::AtomicFileWriter& file_;
    std::vector<char> buffer_;
    char* end_;
};

// Writes the eight tables; false as soon as the file refuses a piece.
bool writeTables(const jet::ChampResultats& results, ui::AtomicFileWriter& file) {
    const jet::Array3D& cube = results.CubeResultats;
    const int NS = results.NbStations();
    const int N = results.NbPointsProfil() / 2; // points of a half-section
    const int H = N;
    const auto slots = static_cast<std::size_t>(std::max(H, 0)) + 2;
    std::vector<double> XI(slots), YI(slots), X(slots), Y(slots), WK(4 * slots);
    std::vector<int> IWK(slots);
    // A line holds at most a station number, two texts and a number per radius.
    LineBuffer out(file, 64 + slots * (ui::kMaxCStrLength + 1));

    for (const ExportedQuantity& g : kExportedQuantities) {
        const int Q = g.quantity;
        out.add(g.title);
        if (!out.endLine()) return false;
        out.add("I\tX(i)\\Y(i) en mètres");
        for (int i = 1; i <= H; ++i) {
            XI[i] = cube(jet::kFunctionY, NS, N + i);
            out.add('\t');
            out.add(ui::Format(XI[i], "Scientific"));
        }
        if (!out.endLine()) return false;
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
            Interpole(H + 1, X, Y, H, XI, YI, kLinearInterpolation, WK, 4 * H, IWK, H);
            out.add(ui::Str(j));
            out.add('\t');
            out.add(ui::Format(cube(jet::kFunctionX, j, 1), "Scientific"));
            char*& end = out.end();
            for (int i = 1; i <= H; ++i) {
                *end++ = '\t';
                end = ui::writeCStr(end, YI[i]);
            }
            out.add('\t');
            if (!out.endLine()) return false;
        }
        out.add('\t');
        if (!out.endLine()) return false;
    }
    return out.flush();
}

void noSaved() {
    ui::MsgBox(" No Saved ", ui::vbExclamation, " Save as text");
}

} // namespace

std::string exportFolder;

void EnregistreCartographie(const jet::ChampResultats& results) {
    ui::FileDialogRequest request;
    request.save = true;
    request.title = " Save Results  As ...";
    request.filter = "Text Files (*.txt)|*.txt";
    // Without a folder of its own the dialog would open wherever the program was started from.
    request.startFolder = exportFolder.empty() ? DossierVersion() : exportFolder;
    const std::optional<std::string> path = ui::services().fileDialog(request);
    if (!path) {
        noSaved();
        return;
    }
    if (const auto slash = path->rfind('/'); slash != std::string::npos)
        exportFolder = slash == 0 ? "/" : path->substr(0, slash);
    if (FichierExiste(*path) && ui::MsgBox(*path + " already exists !!! overwrite ?  ",
                                           ui::vbYesNo | ui::vbExclamation, "Overwrite ?") != ui::vbYes) {
        noSaved();
        return;
    }
    ui::AtomicFileWriter file(*path);
    if (!file.good() || !writeTables(results, file) || !file.commit()) noSaved();
}

} // namespace display
