/*
 * Works out, apart from any drawing, the frame and the read-out texts of the coating's statistic
 * curves. cadreStatDepot fills the plot frame from the record's groups and column tables.
 * echelleVueDepot turns that frame into the view's scale, so it needs cadreStatDepot to have run
 * first. The other functions answer the view's questions about the group under the mouse and its
 * impact regime.
 */
#include "coating/CoatCurves.h"

#include "coating/CoatingFile.h"
#include "ui/AxisScale.h"
#include "ui/Text.h"

#include <cstddef>

namespace coating {

namespace {

constexpr std::size_t kColumnTitle = 30; // characters of a stored column title

std::string trimmed(const std::string& s) {
    // Only blanks are trimmed; a title made of blanks alone gives the empty string.
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

// The trimmed title of column j, stored back left-aligned over its 30 characters.
std::string reframedTitle(RelireDepotRecord& etat, int j) {
    const std::string title = trimmed(etat.TitreColonne[static_cast<std::size_t>(j)]);
    std::string store = title;
    // Short titles are padded to 30 characters; a longer one is stored as it is, not cut.
    if (store.size() < kColumnTitle) store.resize(kColumnTitle, ' ');
    etat.TitreColonne[static_cast<std::size_t>(j)] = store;
    return title;
}

std::size_t at(int k) {
    return static_cast<std::size_t>(k);
}

} // namespace

void cadreStatDepot(RelireDepotRecord& etat, display::CadreGrapheRecord& c) {
    // The x bounds come from group 1's lower bound and group NbGroupes's upper bound; a zero range
    // is widened by 10 so the scale has something to divide.
    c.XMini = etat.MiniGroupeX[1];
    c.XMaxi = etat.MaxiGroupeX[at(etat.NbGroupes)];
    if (c.XMaxi == c.XMini) c.XMaxi = c.XMini + 10;
    c.YMini = etat.MiniY;
    c.YMaxi = etat.MaxiY;
    if (c.YMaxi == c.YMini) c.YMaxi = c.YMini + 10;

    c.TitreAxeY = reframedTitle(etat, etat.VariableY);
    c.TitreAxeX = reframedTitle(etat, etat.VariableX) + etat.UniteColonne[at(etat.VariableX)];
    c.LegendeGraphe = c.TitreAxeY + etat.UniteColonne[at(etat.VariableY)];
    c.FormatGradY = etat.FormatColonne[at(etat.VariableY)];
    // TitreGraphe receives the x column's format text.
    c.TitreGraphe = etat.FormatColonne[at(etat.VariableX)];

    // The numbered graduations start on the lower bound itself: no offset.
    c.DecalageGradX = c.DecalageGradY = 0.0;
    double labelOffset = 0.0;
    // labelOffset only takes EchelleAxe's output for both axes; the frame's offsets stay at the 0
    // set above.
    EchelleAxe(c.YMini, c.YMaxi, c.PasGradY, c.FacteurGradY, labelOffset, 2);
    EchelleAxe(c.XMini, c.XMaxi, c.PasGradX, c.FacteurGradX, labelOffset, 2);
    // Taken after both EchelleAxe calls, so the ranges match the bounds those calls leave.
    c.EtendueX = c.XMaxi - c.XMini;
    c.EtendueY = c.YMaxi - c.YMini;
}

std::optional<display::WindowScale> echelleVueDepot(const display::CadreGrapheRecord& c) {
    auto e = display::frameScale(c.XMini, c.EtendueX, c.YMaxi, c.EtendueY);
    // 1.4 is the frame's x range plus 0.15 of it on the left and 0.25 on the right.
    if (e) e->width = 1.4 * c.EtendueX;
    return e;
}

int groupUnderCursor(double x, const RelireDepotRecord& etat) {
    // The loop also stops at the end of either bounds table, so a NbGroupes larger than the tables
    // reads nothing past them.
    for (int j = 1; j <= etat.NbGroupes && at(j) < etat.MiniGroupeX.size() && at(j) < etat.MaxiGroupeX.size();
         ++j)
        if (etat.MiniGroupeX[at(j)] <= x && x <= etat.MaxiGroupeX[at(j)]) return j;
    return 0;
}

std::string statisticText(const std::string& prefix, double value) {
    return prefix + ui::Format(value, "#.##E+##");
}

std::string countText(int count) {
    return "N= " + ui::Str(count);
}

bool isMassColumn(int column) {
    return column == 6 || (column >= 22 && column <= 24);
}

std::string ySumText(int group, const RelireDepotRecord& etat) {
    // A group's part is its count times its mean y; the total adds the parts of groups 1 to
    // NbGroupes.
    const auto part = [&etat](int k) { return etat.EffectifGroupe[at(k)] * etat.MoyenneGroupeY[at(k)]; };
    double total = 0.0;
    for (int k = 1; k <= etat.NbGroupes; ++k)
        total += part(k);
    return "YSum: " + ui::Format(part(group), "#0") + "%/" + ui::Format(total, "#0") + "%";
}

RegimeImpact regimeImpact(double Sommerfeld) {
    // Strict comparisons put K = 3 in Depot and K = 57 in Splashing, as coatingRow does.
    if (Sommerfeld < kSommerfeldDepot) return RegimeImpact::Rebond;
    if (Sommerfeld < kSplashingSommerfeld) return RegimeImpact::Depot;
    return RegimeImpact::Splashing;
}

} // namespace coating
