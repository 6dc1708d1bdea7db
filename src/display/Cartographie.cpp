#include "display/Cartographie.h"

#include "display/Interpole.h"
#include "shell/Files.h"
#include "ui/AtomicFile.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <algorithm>
#include <array>
#include <vector>

namespace display {

namespace {

using Slots = jet::NumerosVariables;

struct GrandeurExportee {
    const char* titre;
    int quantite; // in the cube
};

constexpr std::array<GrandeurExportee, 8> kGrandeurs{{
    {"Axial velocity (m/s)", Slots::SlotVitesseAxiale + 2},
    {"Temperature (K)", Slots::SlotTemperature + 2},
    {"Volumic ratio of oxygen ", Slots::SlotAtmosphere + 2},
    {"Specific enthalpy (J/kg)", Slots::SlotEnthalpie + 2},
    {"Molecular dynamic viscosity (kg/m2.s) ", Slots::SlotPhi + 2},
    {"Heat conductivity (J/K.m) ", Slots::SlotPression + 3},
    {"Integral heat conductivity (J/K.m) ", Slots::SlotPression + 4},
    {"Mass density (kg/m3) ", Slots::SlotPression + 5},
}};

constexpr const char* kFinLigne = "\r\n";
constexpr const char* kNonEnregistre = " No Saved ";

void noSaved() {
    ui::MsgBox(kNonEnregistre, ui::vbExclamation, " Save as text");
}

} // namespace

std::string textCartographie(const jet::ChampResultats& resultats) {
    const jet::Array3D& cube = resultats.CubeResultats;
    const int NS = resultats.NbStations();
    const int N = resultats.NbPointsProfil() / 2; // points of a half-section
    const int H = N;
    const auto taille = static_cast<std::size_t>(std::max(H, 0)) + 2;
    std::vector<double> XI(taille), YI(taille), X(taille), Y(taille), WK(4 * taille);
    std::vector<int> IWK(taille);
    // One data line at a time: its number, abscissa and values, each at most one number long.
    std::vector<char> ligne((taille + 2) * (ui::kMaxCStrLength + 1));

    std::string text;
    text.reserve(kGrandeurs.size() * static_cast<std::size_t>(std::max(NS, 0) + 3) * ligne.size() / 2);
    for (const GrandeurExportee& g : kGrandeurs) {
        const int Q = g.quantite;
        text += g.titre;
        text += kFinLigne;
        text += "I\tX(i)\\Y(i) en mètres";
        for (int i = 1; i <= H; ++i) {
            XI[i] = cube(2, NS, N + i);
            text += '\t';
            text += ui::Format(XI[i], "Scientific");
        }
        text += kFinLigne;
        for (int j = 1; j <= NS; ++j) {
            for (int m = 1; m <= N; ++m) {
                X[m] = cube(2, j, N + m);
                Y[m] = cube(Q, j, N + m);
            }
            // The output radii never start below the station's own, and the samples reach the last
            // station's outer radius with its value.
            XI[1] = X[1];
            X[N + 1] = cube(2, NS, 2 * N);
            Y[N + 1] = cube(Q, NS, 2 * N);
            Interpole(H + 1, X, Y, H, XI, YI, kInterpolationLineaire, WK, 4 * H, IWK, H);
            text += ui::Str(j);
            text += '\t';
            text += ui::Format(cube(1, j, 1), "Scientific");
            char* p = ligne.data();
            for (int i = 1; i <= H; ++i) {
                *p++ = '\t';
                p = ui::writeCStr(p, YI[i]);
            }
            *p++ = '\t';
            text.append(ligne.data(), p);
            text += kFinLigne;
        }
        text += '\t';
        text += kFinLigne;
    }
    return text;
}

void EnregistreCartographie(const jet::ChampResultats& resultats) {
    ui::FileDialogRequest request;
    request.save = true;
    request.title = " Save Results  As ...";
    request.filter = "Text Files (*.txt)|*.txt";
    const std::optional<std::string> path = ui::services().fileDialog(request);
    if (!path) {
        noSaved();
        return;
    }
    if (FichierExiste(*path) && ui::MsgBox(*path + " already exists !!! overwrite ?  ",
                                           ui::vbYesNo | ui::vbExclamation, "Overwrite ?") != ui::vbYes) {
        noSaved();
        return;
    }
    if (!ui::saveFileAtomically(*path, textCartographie(resultats))) noSaved();
}

} // namespace display
