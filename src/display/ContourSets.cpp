/*
 * Edits the global ContourSets record. resetContourSets sizes every per-set array from
 * FieldValues.NbFonctions, and the create, change and delete calls keep sets numbered 1..NbIsos
 * without gaps. The editor's checks decide which numbers are stored and whether a set is valid.
 * Before the first reset entries() is 0, so every call that checks a set number refuses;
 * takeFunction and copyEntry index without checks and rely on their callers' bounds.
 */
#include "display/ContourSets.h"

#include "records/DisplayState.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace display {

ContourSetsRecord ContourSets;

namespace {

// The catalogue's text of function k; empty where the catalogue has no entry.
std::string catalogueText(const std::vector<std::string>& texts, int k) {
    return k >= 0 && static_cast<std::size_t>(k) < texts.size() ? texts[k] : std::string();
}

bool inCatalogue(int f) {
    const ContourSetsRecord& c = ContourSets;
    // f must fit the catalogue count, the record's entries and both range arrays, because
    // takeFunction indexes all of them by f.
    return f >= 1 && f <= FieldValues.NbFonctions && f < c.entries() &&
           static_cast<std::size_t>(f) < FieldValues.MinFonction.size() &&
           static_cast<std::size_t>(f) < FieldValues.MaxFonction.size();
}

// What a creation and a function change give the set.
void takeFunction(int s, int f, const jet::ChampResultats& r) {
    ContourSetsRecord& c = ContourSets;
    const EtatTraceRecord& e = EtatTrace;
    c.FonctionIso[s] = static_cast<std::int16_t>(f);
    c.NomIso[s] = "ISO-" + catalogueText(r.NomFonction, f);
    c.NiveauFin[s] = FieldValues.MaxFonction[f];
    c.NiveauDebut[s] = FieldValues.MinFonction[f];
    // Ten steps across the range: minimum 0 and maximum 5 give step 0.5 and levels 0, 0.5, ..., 5.
    // An equal minimum and maximum gives a step of 0.
    c.NiveauPas[s] = (c.NiveauFin[s] - c.NiveauDebut[s]) / 10.0;
    c.LoiNiveaux[s] = kArithmeticLevels;
    c.FormatIso[s] = catalogueText(r.FormatFonction, f);
    c.UniteIso[s] = catalogueText(r.UniteFonction, f);
    c.XLigneValeurs1[s] = (e.XMinFenetre + e.XMaxFenetre) / 2.0;
    c.YLigneValeurs1[s] = (e.YMinFenetre + e.YMaxFenetre) / 2.0;
    c.XLigneValeurs2[s] = e.XMaxFenetre;
    c.YLigneValeurs2[s] = e.YMaxFenetre;
}

// Every per-set field of entry `from` copied into entry `to`.
void copyEntry(ContourSetsRecord& c, int from, int to) {
    c.FonctionIso[to] = c.FonctionIso[from];
    c.NomIso[to] = c.NomIso[from];
    c.NiveauDebut[to] = c.NiveauDebut[from];
    c.NiveauFin[to] = c.NiveauFin[from];
    c.NiveauPas[to] = c.NiveauPas[from];
    c.LoiNiveaux[to] = c.LoiNiveaux[from];
    c.NbValeursIso[to] = c.NbValeursIso[from];
    c.ValeursIso[to] = c.ValeursIso[from];
    c.FormatIso[to] = c.FormatIso[from];
    c.UniteIso[to] = c.UniteIso[from];
    c.XLigneValeurs1[to] = c.XLigneValeurs1[from];
    c.YLigneValeurs1[to] = c.YLigneValeurs1[from];
    c.XLigneValeurs2[to] = c.XLigneValeurs2[from];
    c.YLigneValeurs2[to] = c.YLigneValeurs2[from];
    c.LigneValeursPlacee[to] = c.LigneValeursPlacee[from];
    c.IsoValide[to] = c.IsoValide[from];
}

constexpr int kMaxArithmeticLevels = 75;
constexpr int kMaxGeometricLevels = 75; // the first level and 74 products

} // namespace

void resetContourSets(const jet::ChampResultats& r) {
    // A negative function count is treated as 0, which leaves only entry 0.
    const int n = std::max<int>(FieldValues.NbFonctions, 0);
    const std::size_t size = static_cast<std::size_t>(n) + 1;
    // The record is built aside and moved in whole; only the dialog state carries over, and NbIsos
    // starts at 0.
    ContourSetsRecord c;
    c.FonctionIso.assign(size, 0);
    c.NomIso.assign(size, {});
    c.NiveauDebut.assign(size, 0.0);
    c.NiveauFin.assign(size, 0.0);
    c.NiveauPas.assign(size, 0.0);
    c.LoiNiveaux.assign(size, 0);
    c.NbValeursIso.assign(size, 0);
    c.ValeursIso.assign(size, {});
    c.FormatIso.assign(size, {});
    c.UniteIso.assign(size, {});
    c.XLigneValeurs1.assign(size, 0.0);
    c.YLigneValeurs1.assign(size, 0.0);
    c.XLigneValeurs2.assign(size, 0.0);
    c.YLigneValeurs2.assign(size, 0.0);
    c.LigneValeursPlacee.assign(size, 0);
    c.IsoValide.assign(size, false);
    for (int k = 1; k <= n; ++k) {
        c.NomIso[k] = catalogueText(r.NomFonction, k);
        c.FormatIso[k] = catalogueText(r.FormatFonction, k);
        c.UniteIso[k] = catalogueText(r.UniteFonction, k);
    }
    c.IsoCourante = ContourSets.IsoCourante;
    c.ActionChoixFonction = ContourSets.ActionChoixFonction;
    ContourSets = std::move(c);
}

bool createContourSet(int f, const jet::ChampResultats& r) {
    ContourSetsRecord& c = ContourSets;
    // The second test keeps entry NbIsos + 1 inside the arrays even when NbFonctions exceeds the
    // size they were given.
    if (c.NbIsos >= FieldValues.NbFonctions || c.NbIsos + 1 >= c.entries() || !inCatalogue(f)) return false;
    ++c.NbIsos;
    c.IsoCourante = c.NbIsos;
    takeFunction(c.NbIsos, f, r);
    return true;
}

bool changeContourFunction(int s, int f, const jet::ChampResultats& r) {
    ContourSetsRecord& c = ContourSets;
    if (!c.isSet(s) || c.FonctionIso[s] == f || !inCatalogue(f)) return false;
    takeFunction(s, f, r);
    return true;
}

void deleteContourSet(int s) {
    ContourSetsRecord& c = ContourSets;
    if (!c.isSet(s)) return;
    // Deleting set 1 of 3 copies entry 2 to 1 and entry 3 to 2; entry 3 still holds its old
    // contents but lies past NbIsos.
    for (int k = s; k < c.NbIsos; ++k)
        copyEntry(c, k + 1, k);
    --c.NbIsos;
}

std::string contourLevelsRefusal(std::int16_t law, double niveauDebut, double niveauFin, double niveauPas) {
    if (law == kArithmeticLevels) {
        // Counted as the drawing walks them, so that what is accepted is what gets drawn.
        int count = 0;
        // A positive step with the start above the end runs no iteration and is accepted. Start 0,
        // end 10, step 0.1 is refused on the 76th level, and a zero step stays in the loop until
        // the count passes 75.
        for (double level = niveauDebut; niveauPas < 0.0 ? level >= niveauFin : level <= niveauFin;
             level += niveauPas) {
            if (++count > kMaxArithmeticLevels) return "Too many Contour Lines";
        }
        return {};
    }
    if (law == kGeometricLevels) {
        // The count includes the first level. Start 1, end 100, ratio 10 gives 10 (count 2), 100
        // (count 3, not above the end) and 1000 (count 4), which passes the end and is accepted. A
        // ratio of 1 never passes and is refused once the count exceeds 75.
        int count = 1;
        double level = niveauDebut;
        for (;;) {
            ++count;
            level *= niveauPas;
            if (count > kMaxGeometricLevels) return "Too many Contour Lines or Invalid Geometric Progression";
            if (level > niveauFin) return {};
        }
    }
    return {};
}

bool keepableContourNumber(double value) {
    // The value makes the round trip through the 15-digit text that the editor and the settings
    // file use; both the value and the text read back must be finite.
    return std::isfinite(value) && std::isfinite(ui::Val(ui::CStr(value)));
}

bool acceptContourEntry(std::string_view typed, std::string_view field, double kept) {
    if (keepableContourNumber(ui::Val(typed))) return true;
    ui::MsgBox(std::string(typed) + " is beyond the range of a contour level (" + kContourNumberRange +
                   ").\n" + std::string(field) + " stays at " + ui::CStr(kept) + ".",
               ui::vbOKOnly | ui::vbExclamation);
    return false;
}

bool acceptContourSet(int s, const ContourSetFields& fields) {
    ContourSetsRecord& c = ContourSets;
    if (!c.isSet(s)) return false;
    c.NomIso[s] = fields.NomIso;
    // A number that cannot be kept is not stored: the settings file would write it as one no reading
    // takes back.
    bool keepable = true;
    // Each pair holds a pointer to a record array and the editor's value. An unkeepable value
    // leaves the stored one in place and marks the whole set refused.
    for (const auto& [field, value] :
         {std::pair{&c.NiveauDebut, fields.NiveauDebut}, std::pair{&c.NiveauFin, fields.NiveauFin},
          std::pair{&c.NiveauPas, fields.NiveauPas}}) {
        if (keepableContourNumber(value))
            (*field)[s] = value;
        else
            keepable = false;
    }
    c.FormatIso[s] = fields.FormatIso;
    c.IsoValide[s] = true;
    const std::string refusal =
        !keepable ? std::string("The first level, the last level and the step must be numbers from ") +
                        kContourNumberRange + "."
                  : contourLevelsRefusal(c.LoiNiveaux[s], c.NiveauDebut[s], c.NiveauFin[s], c.NiveauPas[s]);
    if (refusal.empty()) return true;
    ui::MsgBox(refusal, ui::vbOKOnly);
    c.IsoValide[s] = false;
    return false;
}

bool addExplicitLevel(int s, std::string_view typed) {
    ContourSetsRecord& c = ContourSets;
    if (!c.isSet(s)) return false;
    // The full-set check comes before the empty-text check, so a full set shows its message even
    // for empty text.
    if (c.NbValeursIso[s] >= kMaxIsoValues) {
        ui::MsgBox("Maximum reached", ui::vbOKOnly, "Values Array");
        return false;
    }
    if (typed.empty()) return false;
    // A level beyond the range could be neither drawn nor read back from the settings file.
    const double level = ui::Val(typed);
    if (!keepableContourNumber(level)) {
        ui::MsgBox(std::string(typed) + " is beyond the range of a contour level (" + kContourNumberRange +
                       "): the level is not added.",
                   ui::vbOKOnly | ui::vbExclamation, "Values Array");
        return false;
    }
    // Levels occupy slots 1..NbValeursIso; the array has kMaxIsoValues + 1 slots, so the 25th
    // level lands in the last one.
    ++c.NbValeursIso[s];
    c.ValeursIso[s][c.NbValeursIso[s]] = level;
    return true;
}

void removeExplicitLevel(int s, int k) {
    ContourSetsRecord& c = ContourSets;
    if (!c.isSet(s) || k < 1 || k > c.NbValeursIso[s]) return;
    // Removing level 2 of 4 moves level 3 to slot 2 and level 4 to slot 3; slot 4 keeps its old
    // value past the count.
    for (int m = k; m < c.NbValeursIso[s]; ++m)
        c.ValeursIso[s][m] = c.ValeursIso[s][m + 1];
    --c.NbValeursIso[s];
}

} // namespace display
