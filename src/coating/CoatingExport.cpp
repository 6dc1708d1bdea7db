#include "coating/CoatingExport.h"

#include "ui/AtomicFile.h"
#include "ui/BinaryFile.h"
#include "ui/Text.h"

namespace coating {

namespace {

// A blank before a value that is not negative, then its 15-significant-digit form.
void ajouteNombre(std::string& texte, double v) {
    if (!(v < 0)) texte += ' ';
    char nombre[ui::kMaxCStrLength + 1];
    const char* fin = ui::writeCStr(nombre, v);
    texte.append(nombre, static_cast<std::size_t>(fin - nombre));
}

} // namespace

std::string exportText(bool DonneesCourantes, const RelireDepotRecord& etat,
                       const ReleveDepotRecord& releve) {
    const int N = releve.NbDansJet;
    std::vector<int> colonnes;
    if (DonneesCourantes)
        colonnes = {etat.VariableX, etat.VariableY};
    else
        for (int j = 1; j <= kColonnesDepot; ++j)
            colonnes.push_back(j);

    std::string texte;
    texte.reserve(static_cast<std::size_t>(N + 2) * (colonnes.size() + 1) * 24);
    texte += "Name\t";
    for (std::size_t k = 0; k < colonnes.size(); ++k) {
        texte += etat.TitreColonne[static_cast<std::size_t>(colonnes[k])];
        // The current data's name line alone has no tab after its last field.
        if (!DonneesCourantes || k + 1 < colonnes.size()) texte += '\t';
    }
    texte += "\r\nUnit\t";
    for (int j : colonnes)
        texte += etat.UniteColonne[static_cast<std::size_t>(j)] + '\t';
    texte += "\r\n";
    for (int r = 1; r <= N; ++r) {
        ajouteNombre(texte, r);
        texte += '\t';
        for (int j : colonnes) {
            ajouteNombre(texte, releve.DonneesDepot(r, j));
            texte += '\t';
        }
        texte += "\r\n";
    }
    return texte;
}

bool writeExport(const std::string& path, bool DonneesCourantes, std::string& erreur,
                 const RelireDepotRecord& etat, const ReleveDepotRecord& releve) {
    if (ui::saveFileAtomically(path, ui::toWindows1252(exportText(DonneesCourantes, etat, releve))))
        return true;
    erreur = "The data could not be written to " + path + "; nothing was saved.";
    return false;
}

} // namespace coating
