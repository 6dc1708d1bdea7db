/*
 * Writes and reads a coating file's closing balance in one fixed order: a Double, two Integers,
 * then three Doubles. The two functions must change together to keep the 36-byte section readable.
 */
#include "coating/CoatingLayout.h"

namespace coating {

void writeBilanDepot(ui::BinaryWriter& writer, const BilanDepot& bilan) {
    writer.writeDouble(bilan.ArretTraitement);
    writer.writeInteger(bilan.NbDansJet);
    writer.writeInteger(bilan.NbHorsJet);
    writer.writeDouble(bilan.MasseHorsJet);
    writer.writeDouble(bilan.MasseDansJet);
    writer.writeDouble(bilan.NbTraitees);
}

BilanDepot readBilanDepot(ui::BinaryReader& reader) {
    BilanDepot bilan;
    bilan.ArretTraitement = reader.readDouble();
    bilan.NbDansJet = reader.readInteger();
    bilan.NbHorsJet = reader.readInteger();
    bilan.MasseHorsJet = reader.readDouble();
    bilan.MasseDansJet = reader.readDouble();
    bilan.NbTraitees = reader.readDouble();
    return bilan;
}

} // namespace coating
