/*
 * Builds the results window's caption and menu state from the torch values, the particle source
 * and, for powder sources, the powder file's header. MarqueMenu starts from torchCaption. It
 * appends either the single particle's name and diameter or the powder file's name and particle
 * count, then copies the particle or powder injector placement into the current injection
 * geometry. When the injector was moved after the first display, it shows a notice and writes the
 * new placement into the file's header in place. Results come back in MenuMarks, besides the
 * shared records it updates.
 */
#include "display/MenuMarks.h"

#include "powder/PowderFiles.h"
#include "records/DisplayState.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "records/ParticleState.h"
#include "records/RunControl.h"
#include "shell/EnteteMateriaux.h"
#include "shell/Files.h"
#include "ui/AtomicFile.h"
#include "ui/BinaryFile.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace display {

namespace {

// The header rewrite is held long enough for its notice to be read; the wait measures elapsed
// time, so it ends across midnight too.
constexpr double kNoticeHoldSeconds = 1.0;

// Busy-waits without processing events, so the window stays as it was drawn before the call.
void hold(double seconds) {
    const double start = ui::elapsedSeconds();
    while (ui::elapsedSeconds() - start < seconds) {
    }
}

} // namespace

// Torch kinds 0, 1 and 2 get a caption ending in "POWDER: ", for the particle or file part to
// follow. Any other kind returns `current` unchanged.
std::string torchCaption(const TorchCaptionValues& t, const std::string& current) {
    switch (t.SSTabFP) {
    case 0:
        return "Diameter=" + t.Bruleur + "  JET of :" + t.Carburant + "  " + t.FuDebit + "NL   " +
               "       POWDER: ";
    case 1:
    case 2:
        return "Diameter=" + t.PhiTuy + "  JET of :" + t.GazPlasma + "  " + t.Debit + "NL   " +
               t.ThermalPower + " Watts      POWDER: ";
    default:
        return current;
    }
}

namespace {

// One particle only: source 1 without the powder shot option.
bool singleParticle() {
    return particles::ControleTir.SourceParticules == 1 && !particles::OptionsTir.TirPoudre;
}

} // namespace

// The entered diameter is multiplied by 10^6 and shown in micrometres.
std::string particleCaption() {
    return "PARTICULE  " + MateriauCourant.NomMateriau +
           ui::Format(MateriauCourant.DiametreSaisi * 1000000.0, "   ###.0##  µ");
}

std::string materialCaption(const TorchCaptionValues& torch, const std::string& currentCaption) {
    if (!singleParticle()) return currentCaption;
    // A torch kind without a caption of its own keeps the whole caption, rather than add a particle
    // part to it at each change.
    const std::string torchPart = torchCaption(torch, "");
    return torchPart.empty() ? currentCaption : torchPart + particleCaption();
}

// Returns false for a missing file, with no message. A refused header is reported, and Entete
// changes only once the whole header has been read into a local copy.
bool readPowderHeader(const std::string& path) {
    if (!FichierExiste(path)) return false;
    EnteteMateriauxRecord header;
    if (const auto refusal = powder::readPowderFileHeader(path, header)) {
        ui::MsgBox(*refusal + " Its header is neither read nor written.", ui::vbExclamation);
        return false;
    }
    Entete = header;
    return true;
}

// Replaces the header bytes at the start of the file, keeps every later byte, and saves the whole
// file through an atomic replace. A short or unreadable file also ends in the message.
bool rewritePowderHeader(const std::string& path) {
    std::string content;
    const bool read = ui::readFileAtMost(path, powder::kLargestPowderFile, content) &&
                      content.size() >= kEnteteMateriauxSize;
    if (read) {
        ui::BinaryWriter writer;
        writeEnteteMateriaux(writer, Entete);
        const std::vector<std::uint8_t>& header = writer.bytes();
        std::vector<std::uint8_t> bytes(content.begin(), content.end());
        std::copy(header.begin(), header.end(), bytes.begin());
        if (ui::saveFileAtomically(path, bytes)) return true;
    }
    ui::MsgBox("The injector placement could not be written into the powder file " + path +
                   "; it is kept and will be written at the next try.",
               ui::vbExclamation);
    return false;
}

MenuMarks MarqueMenu(const TorchCaptionValues& torch, const std::string& currentCaption,
                     bool premierAffichage, HeaderUpdateNotice& notice) {
    auto& control = particles::ControleTir;
    auto& options = particles::OptionsTir;
    auto& g = particles::GeometrieInjection;
    auto& placement = particles::PlacementInjecteur;
    MenuMarks m;
    m.hideSourceItems = control.MarqueGenerateur;
    m.caption = torchCaption(torch, currentCaption);

    const int source = control.SourceParticules;
    bool header = false;
    if (singleParticle()) {
        m.caption += particleCaption();
    } else if (readPowderHeader(options.FichierPoudre)) {
        header = true;
        if (placement.InjecteurModifie && !premierAffichage) {
            notice.begin();
            // Lets the notice paint before the blocking hold.
            ui::DoEvents();
            hold(kNoticeHoldSeconds);
            notice.end();
            Entete.AngleAlpha = g.AlphaPoudre;
            Entete.DemiCone = g.BetaPoudre;
            Entete.XSortieInjecteur = g.XInjecteurPoudre;
            Entete.YSortieInjecteur = g.YInjecteurPoudre;
            // InjecteurModifie stays set when the write fails, so the next call tries the rewrite
            // again.
            if (rewritePowderHeader(options.FichierPoudre)) placement.InjecteurModifie = false;
        }
        m.caption += "FILE: " + NomSeulFichier(options.FichierPoudre);
        m.caption += ui::Format(Entete.NbParticules, "      ######") + " particles of " + Entete.NomMateriau;
    }

    // Sources outside 1..4 check no source item.
    m.checkedSource = (source >= 1 && source <= 4) ? source : 0;

    if (source == 1) {
        g.XInjecteur = g.XInjecteurParticule;
        g.YInjecteur = g.YInjecteurParticule;
        g.AlphaInjection = g.AlphaParticule;
        g.BetaInjection = g.BetaParticule;
        m.panel = MenuMarks::Panel::Particle;
        m.Text5 = ui::Format(g.BetaInjection, "00");
    } else if (source >= 2 && source <= 4) {
        g.XInjecteur = g.XInjecteurPoudre;
        g.YInjecteur = g.YInjecteurPoudre;
        g.AlphaInjection = g.AlphaPoudre;
        g.VitesseInjection = 40.0;
        g.BetaInjection = g.BetaPoudre;
        if (header) {
            // The header's placement overrides both the current and the stored powder values; it
            // may have just been written from these same fields.
            g.AlphaInjection = g.AlphaPoudre = Entete.AngleAlpha;
            g.XInjecteur = g.XInjecteurPoudre = Entete.XSortieInjecteur;
            g.YInjecteur = g.YInjecteurPoudre = Entete.YSortieInjecteur;
            g.BetaInjection = g.BetaPoudre = Entete.DemiCone;
        }
        // In batch mode the return comes before panel, Text5, caractEnabled and profilSens are
        // set.
        if (particles::BatchVars.ModeBatch) {
            m.stoppedInBatch = true;
            return m;
        }
        m.panel = MenuMarks::Panel::Powder;
        m.Text5 = ui::Format(g.BetaPoudre, "00");
    }

    // Enabled only while the stored trajectory is valid and the particle has taken more than one
    // step.
    m.caractEnabled = control.TrajectoireValide == 1 && particles::EtatParticule.NbPas > 1;
    m.profilSens = EtatTrace.ProfilSens;
    return m;
}

} // namespace display
