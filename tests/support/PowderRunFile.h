#pragma once
// A powder file as the powder tool writes it, for runs through a jet: the material and the
// injector (`injectorX` along the axis, 8 mm below it, across the jet, a cone of 20 degrees) in
// its header, the first `count` particles of the powder, then its traded block.

#include "powder/DescriptionPoudre.h"
#include "powder/PowderFiles.h"
#include "records/MateriauCourant.h"
#include "shell/EnteteMateriaux.h"
#include "ui/BinaryFile.h"

#include <cstdint>
#include <vector>

namespace testsupport {

inline std::vector<std::uint8_t> powderRunFile(const MateriauCourantRecord& material,
                                               const powder::DescriptionPoudreRecord& powderDescription,
                                               int count, double injectorX) {
    EnteteMateriauxRecord header;
    header.NomMateriau = material.NomMateriau;
    header.Rho = material.Rho;
    header.CpS = material.CpS;
    header.Tinitiale = material.Tinitiale;
    header.Tfusion = material.Tfusion;
    header.Lfusion = material.Lfusion;
    header.Lebulition = material.Lebulition;
    header.LambdaS = material.LambdaS;
    header.NbParticules = count;
    header.TamisMin = powderDescription.TamisMin;
    header.TamisMax = powderDescription.TamisMax;
    header.DiamInjecteur = powderDescription.DiamInjecteur;
    header.DebitGaz = powderDescription.DebitGaz;
    header.MassePoudre = powderDescription.MassePoudre;
    header.Graine = powderDescription.Graine;
    header.XSortieInjecteur = injectorX;
    header.YSortieInjecteur = -0.008;
    header.AngleAlpha = 90.0;
    header.DemiCone = -20.0;
    ui::BinaryWriter w;
    writeEnteteMateriaux(w, header);
    for (int i = 0; i < count; ++i) {
        w.writeDouble(powderDescription.Diametres[static_cast<std::size_t>(i)] * 1e-6);
        w.writeDouble(powderDescription.Vitesses[static_cast<std::size_t>(i)]);
    }
    w.writeBytes(powder::powderFileBytes(powderDescription));
    return w.bytes();
}

// Two particles of `material` (20 and 40 µm at 100 m/s) from an injector on the axis 5 mm from
// the nozzle, for runs that need a powder file and not its spread.
inline std::vector<std::uint8_t> twoParticlesOnTheAxisFile(const MateriauCourantRecord& material) {
    EnteteMateriauxRecord e;
    e.NomMateriau = material.NomMateriau;
    e.Rho = material.Rho;
    e.CpS = material.CpS;
    e.Tinitiale = 300.0;
    e.Tfusion = material.Tfusion;
    e.Lfusion = material.Lfusion;
    e.Lebulition = material.Lebulition;
    e.LambdaS = material.LambdaS;
    e.NbParticules = 2;
    e.TamisMin = 10.0;
    e.TamisMax = 90.0;
    e.DiamInjecteur = 1.5;
    e.DebitGaz = 5.0;
    e.Graine = 7.0;
    e.XSortieInjecteur = 0.005;
    e.MassePoudre = 1e-12;
    ui::BinaryWriter w;
    writeEnteteMateriaux(w, e);
    for (double d : {2e-5, 4e-5}) {
        w.writeDouble(d);
        w.writeDouble(100.0);
    }
    w.writeBytes(powder::powderFileBytes(powder::DescriptionPoudreRecord{}));
    return w.bytes();
}

} // namespace testsupport
