#pragma once
// A powder file as the powder tool writes it, for runs through a jet: the material and the
// injector (`xInjecteur` along the axis, 8 mm below it, across the jet, a cone of 20 degrees) in
// its header, the first `count` particles of the powder, then its traded block.

#include "powder/DescriptionPoudre.h"
#include "powder/PowderFiles.h"
#include "records/MateriauCourant.h"
#include "shell/EnteteMateriaux.h"
#include "ui/BinaryFile.h"

#include <cstdint>
#include <vector>

namespace testsupport {

inline std::vector<std::uint8_t> powderRunFile(const MateriauCourantRecord& materiau,
                                               const powder::DescriptionPoudreRecord& poudre, int count,
                                               double xInjecteur) {
    EnteteMateriauxRecord entete;
    entete.NomMateriau = materiau.NomMateriau;
    entete.Rho = materiau.Rho;
    entete.CpS = materiau.CpS;
    entete.Tinitiale = materiau.Tinitiale;
    entete.Tfusion = materiau.Tfusion;
    entete.Lfusion = materiau.Lfusion;
    entete.Lebulition = materiau.Lebulition;
    entete.LambdaS = materiau.LambdaS;
    entete.NbParticules = count;
    entete.TamisMin = poudre.TamisMin;
    entete.TamisMax = poudre.TamisMax;
    entete.DiamInjecteur = poudre.DiamInjecteur;
    entete.DebitGaz = poudre.DebitGaz;
    entete.MassePoudre = poudre.MassePoudre;
    entete.Graine = poudre.Graine;
    entete.XSortieInjecteur = xInjecteur;
    entete.YSortieInjecteur = -0.008;
    entete.AngleAlpha = 90.0;
    entete.DemiCone = -20.0;
    ui::BinaryWriter w;
    writeEnteteMateriaux(w, entete);
    for (int i = 0; i < count; ++i) {
        w.writeDouble(poudre.Diametres[static_cast<std::size_t>(i)] * 1e-6);
        w.writeDouble(poudre.Vitesses[static_cast<std::size_t>(i)]);
    }
    w.writeBytes(powder::contenuModele(poudre));
    return w.bytes();
}

} // namespace testsupport
