/*
 * Turns the material, powder, injection geometry and injector placement records into the display
 * strings of a summary sheet. It also formats a calendar date and a time of day as short texts.
 * summarySheet only reads its records and returns a new SummaryTexts.
 */
#include "coating/SummarySheet.h"

#include "ui/Text.h"

#include <cmath>

namespace coating {

namespace {

// `value` with leading zeros up to `width` digits.
std::string padded(long value, std::size_t width) {
    // Width is only a minimum and longer numbers stay whole, so 12345 padded to 4 stays 12345.
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

} // namespace

SummaryTexts summarySheet(const MateriauCourantRecord& materiau,
                          const powder::DescriptionPoudreRecord& poudre,
                          const particles::GeometrieInjectionRecord& geometrie,
                          const particles::PlacementInjecteurRecord& placement) {
    using ui::CStr;
    using ui::Format;
    SummaryTexts t;
    t.NomMateriau = materiau.NomMateriau;
    t.Rho = CStr(materiau.Rho);
    t.CpS = CStr(materiau.CpS);
    t.LambdaS = CStr(materiau.LambdaS);
    t.Tfusion = CStr(materiau.Tfusion);
    t.Lfusion = CStr(materiau.Lfusion);
    // A coating of a material the table does not hold does not tell its boiling point.
    t.Tebulition = materiau.LiquidValuesUnknown ? "not known" : CStr(materiau.Tebulition);
    t.Lebulition = CStr(materiau.Lebulition);
    t.Tinitiale = CStr(materiau.Tinitiale);

    t.TypeDistribution = poudre.Gaussienne ? "Gaussienne" : "Commerciale";
    t.DiamMin = Format(poudre.DiamMin, "##0.0");
    t.DiamMax = Format(poudre.DiamMax, "###.0");
    t.DiamMoyen = Format(poudre.DiamMoyen, "###.0");
    t.EcartDiam = Format(poudre.EcartDiam, "###.0");
    t.MassePoudre = Format(poudre.MassePoudre, "#.##E-#");
    t.NbParticules = CStr(poudre.NbParticules);

    t.VitMin = Format(poudre.VitMin, "##0.0#");
    t.VitMax = Format(poudre.VitMax, "###.0#");
    t.VitMoyenne = Format(poudre.VitMoyenne, "###.0#");
    t.EcartTypeVitesse = Format(poudre.EcartTypeVitesse, "###.0#");

    t.DiamInjecteur = CStr(poudre.DiamInjecteur);
    t.DebitGaz = CStr(poudre.DebitGaz);
    t.AlphaGenerateur = Format(placement.AlphaGenerateur, "####");
    t.BetaTire = Format(geometrie.BetaTire, "####");
    // Both injector coordinates are multiplied by 1000 before being formatted to one decimal.
    t.XInjecteur = Format(geometrie.XInjecteur * 1000.0, "####.#");
    t.YInjecteur = Format(geometrie.YInjecteur * 1000.0, "####.#");
    return t;
}

std::string shortDate(const ui::CalendarDate& date) {
    // Day and month get two digits and the year four, day first, separated by slashes.
    return padded(date.day, 2) + "/" + padded(date.month, 2) + "/" + padded(date.year, 4);
}

std::string shortTime(double secondsSinceMidnight) {
    // Seconds are floored to whole minutes before splitting, so 3725.9 seconds gives 62 minutes,
    // shown as 01:02. Hours do not wrap at 24, so 90000 seconds shows as 25:00.
    const long minutes = static_cast<long>(std::floor(secondsSinceMidnight / 60.0));
    return padded(minutes / 60, 2) + ":" + padded(minutes % 60, 2);
}

} // namespace coating
