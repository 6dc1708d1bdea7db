/*
 * Turns the coating record's rows into tab-separated text: a name line, a unit line, then one line
 * per row led by its row number. writeExport saves that text in one atomic write, so a failure
 * leaves any earlier file as it was.
 */
#include "coating/CoatingExport.h"

#include "ui/AtomicFile.h"
#include "ui/Text.h"

namespace coating {

namespace {

// A blank before a value that is not negative, then its 15-significant-digit form.
void appendNumber(std::string& text, double v) {
    // Testing !(v < 0) also gives NaN and negative zero the leading blank.
    if (!(v < 0)) text += ' ';
    char number[ui::kMaxCStrLength + 1];
    const char* end = ui::writeCStr(number, v);
    text.append(number, static_cast<std::size_t>(end - number));
}

} // namespace

std::string exportText(bool DonneesCourantes, const RelireDepotRecord& etat,
                       const ReleveDepotRecord& releve) {
    const int N = releve.NbDansJet;
    std::vector<int> columns;
    if (DonneesCourantes)
        columns = {etat.VariableX, etat.VariableY};
    else
        for (int j = 1; j <= kCoatingColumns; ++j)
            columns.push_back(j);

    std::string text;
    // An estimate of 24 characters per field, over the rows and the two header lines, to spare
    // repeated growth.
    text.reserve(static_cast<std::size_t>(N + 2) * (columns.size() + 1) * 24);
    text += "Name\t";
    for (std::size_t k = 0; k < columns.size(); ++k) {
        text += etat.TitreColonne[static_cast<std::size_t>(columns[k])];
        // The current data's name line alone has no tab after its last field.
        if (!DonneesCourantes || k + 1 < columns.size()) text += '\t';
    }
    text += "\r\nUnit\t";
    // Unlike the current data's name line, the unit line and every row end with a tab before CR
    // LF.
    for (int j : columns)
        text += etat.UniteColonne[static_cast<std::size_t>(j)] + '\t';
    text += "\r\n";
    for (int r = 1; r <= N; ++r) {
        appendNumber(text, r);
        text += '\t';
        for (int j : columns) {
            appendNumber(text, releve.DonneesDepot(r, j));
            text += '\t';
        }
        text += "\r\n";
    }
    return text;
}

bool writeExport(const std::string& path, bool DonneesCourantes, std::string& error,
                 const RelireDepotRecord& etat, const ReleveDepotRecord& releve) {
    if (ui::saveFileAtomically(path, exportText(DonneesCourantes, etat, releve)))
        return true;
    // error is set only on failure; on success it keeps whatever the caller left in it.
    error = "The data could not be written to " + path + "; nothing was saved.";
    return false;
}

} // namespace coating
