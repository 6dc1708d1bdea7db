#pragma once
// The torch window's default plasma jet, computed once for the benchmarks that fly particles
// through it, with its messages kept quiet.

#include "JetRig.h"
#include "QuietServices.h"
#include "ui/Services.h"

#include <memory>

struct DefaultPlasmaJet : jetrig::JetRig {
    DefaultPlasmaJet() {
        torchSettings.TorchePlasma = jet::kTrue;
        jetrig::applyPlasmaNozzle(*this, 7.0);
        jetrig::acceptWindow(*this, jetrig::defaultPlasmaWindow());
        v.CalculJet();
    }
};

inline const DefaultPlasmaJet& plasmaJet() {
    static const auto jet = [] {
        QuietServices quiet;
        ui::Services* const previous = ui::installServices(&quiet);
        auto j = std::make_unique<DefaultPlasmaJet>();
        ui::installServices(previous);
        return j;
    }();
    return *jet;
}
