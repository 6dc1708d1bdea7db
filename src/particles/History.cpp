#include "particles/History.h"

#include "shell/Files.h"
#include "ui/AtomicFile.h"
#include "ui/BinaryFile.h"

namespace particles {

namespace {
constexpr std::size_t kOctetsRecord = 8;
constexpr std::size_t kOctetsEntete = 2 * kOctetsRecord;
constexpr std::size_t kOctetsPas = kStepQuantities * kOctetsRecord;
} // namespace

double HistoriqueParticule::GetVarFromNumfile(std::int64_t n) const {
    if (n == 1) return Diametre;
    if (n == 2) return VitesseInjection;
    if (n < 3) return 0.0;
    const std::int64_t rang = n - 3;
    const std::int64_t k = rang / kStepQuantities;
    if (k >= nbPas()) return 0.0;
    return Pas[static_cast<std::size_t>(k)][static_cast<std::size_t>(rang % kStepQuantities + 1)];
}

std::string cheminHistorique() {
    return FichierTemp("FTTCARACT");
}

bool LireHistorique(HistoriqueParticule& h, std::string& error, const std::string& path) {
    const std::string chemin = path.empty() ? cheminHistorique() : path;
    std::vector<std::uint8_t> octets;
    const ui::FileRead lecture = ui::readFileAtMost(chemin, kOctetsHistoriqueMax, octets);
    if (lecture.refusal == ui::FileRefusal::CannotOpen) {
        error = "No particle history in " + chemin + ": fly a particle in normal mode first.";
        return false;
    }
    if (!lecture) {
        error = "The particle history " + chemin + " " + lecture.reason("a particle history") + ".";
        return false;
    }
    ui::BinaryReader lecteur(std::move(octets));
    const std::size_t taille = lecteur.size();
    if (taille < kOctetsEntete) {
        error = "The particle history " + chemin + " is damaged: it holds no particle.";
        return false;
    }
    HistoriqueParticule lu;
    lu.Diametre = lecteur.readDouble();
    lu.VitesseInjection = lecteur.readDouble();
    const std::size_t nbPas = (taille - kOctetsEntete) / kOctetsPas;
    lu.Pas.resize(nbPas);
    for (auto& pas : lu.Pas)
        for (int q = 1; q <= kStepQuantities; ++q)
            pas[static_cast<std::size_t>(q)] = lecteur.readDouble();
    h = std::move(lu);
    return true;
}

} // namespace particles
