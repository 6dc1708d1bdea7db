// The program's own batch ports: the torch set-up's gun files and acceptance, and the run driver,
// on the program's records, without any window.

#include "jet/JetInputs.h"
#include "jet/SolverState.h"
#include "materials/CurrentMaterial.h"
#include "particles/Batch.h"
#include "records/DisplayState.h"
#include "records/MateriauCourant.h"
#include "setup/Acceptance.h"
#include "setup/GunFile.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace particles {

namespace {

// Keeps the messages of a configuration's loading for the batch's summary instead of showing
// them; the clock and the event loop stay the program's.
class CollectedMessages : public ui::Services {
  public:
    CollectedMessages() : previous_(ui::installServices(this)) {}
    ~CollectedMessages() override { ui::installServices(previous_); }
    CollectedMessages(const CollectedMessages&) = delete;
    CollectedMessages& operator=(const CollectedMessages&) = delete;

    std::string text;

    int messageBox(const std::string& prompt, int style, const std::string&) override {
        if (!text.empty()) text += "; ";
        text += prompt;
        const int buttons = style & 7;
        return buttons == ui::vbYesNo || buttons == ui::vbYesNoCancel ? ui::vbNo : ui::vbOK;
    }
    std::string inputBox(const std::string&, const std::string&, const std::string& defaultText) override {
        return defaultText;
    }
    std::optional<std::string> chooseFile(const ui::FileDialogRequest&) override { return std::nullopt; }
    std::optional<long> colourDialog(long) override { return std::nullopt; }
    void showHelp(const std::string&) override {}
    void endProgram() override { previous_->endProgram(); }
    double clockSeconds() override { return previous_->clockSeconds(); }
    double elapsedSeconds() override { return previous_->elapsedSeconds(); }
    void doEvents() override { previous_->doEvents(); }

  private:
    ui::Services* previous_;
};

// The torch window's load passes the flow, the spray distance, the power and the efficiency
// through its spin buttons, whose whole steps and ranges bound them, and the records follow.
void boundAsTheWindowLoads() {
    auto& r = jet::ReglagesTorche;
    r.DebitGazPlasma = std::clamp(ui::CLng(r.DebitGazPlasma), 1, 90);
    jet::DistanceTir = std::clamp(ui::CLng(jet::DistanceTir * 100.0), 5, 90) / 100.0;
    r.DistanceTirPlasma = jet::DistanceTir;
    r.PuissanceElectrique = std::clamp(ui::CLng(r.PuissanceElectrique), 0, 150000);
    r.Rendement = std::clamp(ui::CLng(r.Rendement * 100.0), 20, 100) / 100.0;
}

// The torch window's controls as a batch accepts the configuration read: the plasma tab, whatever
// kind the file was saved from (the powders fly through the jet computed last, with its own gas
// tables and nozzle), the standard jet, the first surrounding gas, and the arc values and minimum
// axis temperature the window's load puts in.
setup::TorchWindowValues valuesAfterLoad() {
    boundAsTheWindowLoads();
    const auto& r = jet::ReglagesTorche;
    setup::TorchWindowValues w;
    w.SSTabFP = 1;
    w.Distance = jet::DistanceTir * 100.0;
    auto& p = w.Plasma;
    if (r.IndexGazPlasma >= 0 && static_cast<std::size_t>(r.IndexGazPlasma) < jet::kPlasmaGasItems.size())
        p.GazPlasma = jet::kPlasmaGasItems[static_cast<std::size_t>(r.IndexGazPlasma)];
    p.GazSurrounding = jet::kSurroundingGasItems[0];
    p.TMAX = 12000.0;
    p.Debit = r.DebitGazPlasma;
    p.SSTabType = 0;
    p.Power = r.PuissanceElectrique;
    p.Efficiency = ui::CLng(r.Rendement * 100.0);
    p.ArcCurrentIntensity = 300.0;
    p.ElectrodeDistance = std::min(5.0, w.Distance);
    return w;
}

// A particle as the material window shows it: its material and the single particle's diameter.
std::string particleOf(const MateriauCourantRecord& m) {
    return materials::shownMaterialName(m) + ", " + ui::Format(m.DiametreSaisi * 1e6, "0.0##") + " µm";
}

std::string centimetres(double metres) {
    return ui::Format(metres * 100.0, "0.0") + " cm";
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k)
        text += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
    return text;
}

// How the configuration's own jet, as `own` sets it up, differs from the jet computed last; "" when
// it does not.
std::string otherJetNote(const jet::JetSetUp& computed, const jet::JetSetUp& own) {
    std::vector<std::string> differ = jet::jetDifferences(computed, own);
    if (differ.empty()) return {};
    // The jet kinds are the same: the configuration's is taken as the computed jet's.
    if (differ.front() == jet::kOtherTorch)
        return own.flame ? "it holds a combustion flame burner, and the jet computed last is a plasma gun's"
                         : "it holds a plasma gun, and the jet computed last is a combustion flame's";
    const bool beyond = differ.back() == jet::kSprayDistanceBeyond;
    if (beyond) differ.pop_back();
    std::string note;
    if (!differ.empty())
        note = "its " + listed(differ) + (differ.size() == 1 ? " is not that" : " are not those") +
               " of the jet computed last";
    if (beyond)
        note += (note.empty() ? "its spray distance, " : ", and its spray distance, ") +
                centimetres(own.DistanceTir) + ", lies beyond the " + centimetres(computed.DistanceTir) +
                " that jet was computed to";
    return note;
}

class ProgramTorch : public BatchTorch {
  public:
    bool jetComputed() override { return jet::vortrun.results.NbStations() > 0; }

    Load loadConfiguration(const std::string& path) override {
        otherJet_.clear();
        // The read commits the whole file or nothing: a refused file leaves the configuration in
        // force, and the file the torch window reads again at its next load (the set-up kept at
        // Return, or the gun file read before) stays the one it was.
        const std::string previous = setup::CheminConfigLecture;
        setup::CheminConfigLecture = path;
        std::int16_t tab = 1;
        std::string refusal;
        try {
            refusal = setup::Lire_Vrai(&tab);
        } catch (...) {
            setup::CheminConfigLecture = previous;
            throw;
        }
        if (!refusal.empty()) {
            setup::CheminConfigLecture = previous;
            return {.accepted = false, .message = refusal};
        }
        // The particle the torch window's next load reads again from this file, and so the single
        // particle flown next, whatever material the powders flown before then leave current.
        heldParticle_ = particleOf(MateriauCourant);
        Load read{.accepted = false, .message = {}, .read = true};
        std::string saveFailure;
        {
            CollectedMessages messages;
            setup::EnregistreConfCourante(1);
            saveFailure = messages.text;
        }
        CollectedMessages messages;
        setup::AcceptanceResult accepted;
        try {
            accepted = setup::AcceptationConfig(valuesAfterLoad());
        } catch (const ui::OperationAbandoned&) {
            read.message = messages.text.empty() ? std::string("refused") : messages.text;
            return read;
        }
        display::EtatTrace.RedessinAttendu = true;
        ControleTir.TrajectoireValide = 0;
        jet::vortrun.ArretCalculJet = false;
        if (accepted.status != setup::AcceptanceStatus::Accepted) {
            read.message = "NO COMPUTING THIS CASE";
            return read;
        }
        // The configuration's own jet: the one the torch window computes from the file, on the tab
        // of the file's torch, as the jet computed last was (a gun file keeps no jet kind).
        if (const auto& computed = jet::vortrun.results.computedFrom) {
            const std::int16_t arc = computed->electricArc ? 1 : 0;
            otherJet_ = otherJetNote(*computed, jet::jetSetUp(tab, arc, jet::ReglagesTorche,
                                                              jet::ConfigSolveur, jet::ConditionsEntree,
                                                              jet::GeometrieTuyere, jet::DistanceTir));
        }
        read.accepted = true;
        read.message = saveFailure;
        return read;
    }

    std::string otherJet() override { return otherJet_; }

    std::string heldParticle() override { return heldParticle_; }

  private:
    std::string otherJet_;
    std::string heldParticle_;
};

class ProgramRuns : public BatchRuns {
  public:
    RunOutcome runPowder(const std::string& powder, const std::string& coating) override {
        OptionsTir.FichierPoudre = powder;
        ControleTir.SourceParticules = 3;
        OptionsTir.TirPoudre = true;
        ControleTir.FichierDepot = coating;
        return TIRER_Click();
    }
};

} // namespace

BatchTorch& programTorch() {
    static ProgramTorch torch;
    return torch;
}

BatchRuns& programRuns() {
    static ProgramRuns runs;
    return runs;
}

} // namespace particles
