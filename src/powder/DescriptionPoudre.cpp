/*
 * Holds the program's single powder description and keeps its running sums in step with the traded
 * table it takes.
 */
#include "powder/DescriptionPoudre.h"

namespace powder {

DescriptionPoudreRecord DescriptionPoudre;

void ComputeCumulative(DescriptionPoudreRecord& d) {
    d.Cumul.assign(d.Pourcents.size(), TaggedValue{});
    for (std::size_t i = 0; i < d.Pourcents.size(); ++i) {
        if (i == 0) {
            d.Cumul[i] = d.Pourcents[i];
        } else {
            // A sum stays an Integer only while every percent so far is one. Integers 10 and 12
            // give 22 as an Integer, and a Double 2.5 after them makes that sum and every later
            // one a Double.
            d.Cumul[i].value = d.Cumul[i - 1].value + d.Pourcents[i].value;
            d.Cumul[i].integer16 = d.Cumul[i - 1].integer16 && d.Pourcents[i].integer16;
        }
    }
}

TradedTable tradedTableOf(const DescriptionPoudreRecord& d) {
    return {
        d.NomPoudreCommerciale, d.NbClassesCommerciales, d.TamisMinCommerce, d.TamisMaxCommerce, d.Pourcents,
        d.DiamCommerciaux};
}

void takeTradedTable(const TradedTable& t, DescriptionPoudreRecord& d) {
    d.NomPoudreCommerciale = t.NomPoudreCommerciale;
    d.NbClassesCommerciales = t.NbClassesCommerciales;
    d.TamisMinCommerce = t.TamisMinCommerce;
    d.TamisMaxCommerce = t.TamisMaxCommerce;
    d.Pourcents = t.Pourcents;
    d.DiamCommerciaux = t.DiamCommerciaux;
    ComputeCumulative(d);
}

} // namespace powder
