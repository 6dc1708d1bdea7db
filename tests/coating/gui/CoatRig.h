#pragma once
// The coating view's test bench: a temporary data folder, scripted services, a small coating of 20
// particles whose impact positions pair up so that neighbouring groups share a bound, and every
// record the view or its reader touches put back as it was.

#include "coating/RelireDepot.h"
#include "coating/gui/Coat.h"
#include "coating/gui/FAdvanced.h"
#include "coating/gui/FormeMORE.h"
#include "coating/gui/H_Deposee.h"
#include "coating/gui/IHSELECT.h"
#include "coating/gui/Splat.h"
#include "display/PlotFrame.h"
#include "powder/DescriptionPoudre.h"
#include "shell/Files.h"
#include "shell/gui/BuilDing.h"
#include "support/CoatingFileBytes.h"
#include "support/ResultsWindowRig.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "ui/AtomicFile.h"
#include "ui/TextFile.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace coatrig {

inline constexpr int kRows = 20;
inline constexpr double kPowderMass = 1e-6; // kg

// The impact position of row r (1..20), in mm: the positions 1, 2, 2, 3, 3, ..., 10, 10, 11 in a
// shuffled recording order, so that with 10 groups of 2 each group shares its upper bound with the
// next one's lower bound.
inline double positionMm(int r) {
    const int rank = (r * 7) % kRows; // 0..19, each once
    return rank == 0 ? 1.0 : static_cast<double>((rank + 1) / 2 + 1);
}

// The Sommerfeld number by impact position: the first three groups, (1, 2), (2, 3) and (3, 4),
// have means 2, 3 and 57, on either side of the rebound and splashing limits.
inline double sommerfeld(double positionMm) {
    if (positionMm <= 1.0) return 1.0;
    if (positionMm <= 3.0) return 3.0;
    if (positionMm <= 4.0) return 111.0;
    return 10.0;
}

inline std::vector<testsupport::CoatingRow> rows() {
    std::vector<testsupport::CoatingRow> out;
    for (int r = 1; r <= kRows; ++r) {
        testsupport::CoatingRow row{};
        const double x = positionMm(r);
        for (int j = 1; j <= coating::kCoatingColumns; ++j)
            row[static_cast<std::size_t>(j)] = 1000.0 * j + r;
        row[1] = (20.0 + x) * 1e-6;
        row[5] = 1e-3 * (1.0 + r / 100.0);
        const double k = sommerfeld(x);
        const double mass = 1e-9 * (1.0 + x / 10.0);
        row[6] = mass;
        row[7] = x * 1e-3;
        row[15] = k;
        row[17] = (r % 5) * 1e-3;
        row[22] = k >= 57 ? mass : 0.0;
        row[23] = k >= 3 && k < 57 ? mass : 0.0;
        row[24] = k < 3 ? mass : 0.0;
        row[25] = 80.0 + x;
        out.push_back(row);
    }
    return out;
}

inline EnteteMateriauxRecord header() {
    EnteteMateriauxRecord h = testsupport::powderHeader();
    h.NomMateriau = "Alumina                       ";
    h.Rho = 3900.0;
    h.MassePoudre = kPowderMass;
    h.NbParticules = 500;
    return h;
}

class CoatWindow : public testing::Test {
  protected:
    void SetUp() override {
        saved_ = coating::RelireDepot;
        releve_ = coating::ReleveDepot;
        description_ = powder::DescriptionPoudre;
        frame_ = display::CadreGraphe;
        coating::RelireDepot = {};
        coating::ReleveDepot = {};
    }
    void TearDown() override {
        for (bool (*unload)() : {&Coat::unload, &Splat::unload, &IHSELECT::unload, &H_Deposee::unload,
                                 &FAdvanced::unload, &FormeMORE::unload, &BuilDing::unload})
            unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        coating::RelireDepot = saved_;
        coating::ReleveDepot = releve_;
        powder::DescriptionPoudre = description_;
        display::CadreGraphe = frame_;
    }

    // Writes a coating file into the Coatings folder and returns its path.
    static std::string saveCoating(const std::string& name,
                                   const std::vector<testsupport::CoatingRow>& r = rows()) {
        const std::string path = SousDossier("Coatings") + "/" + name;
        EXPECT_TRUE(ui::saveFileAtomically(path, testsupport::coatingFileBytes(header(), r)));
        return path;
    }
    // Names `path` as the last coating, as a run does.
    static void nameLast(const std::string& path) {
        ui::TextFileWriter w;
        w.writeLine(path);
        ASSERT_TRUE(w.save(FichierTemp("ou-est_il")));
    }
    static std::string fileText(const std::string& path) {
        std::string content;
        ui::readWholeFile(path, content);
        return content;
    }
    // The view opened on a coating of the 20 rows.
    Coat* openOnRows() {
        nameLast(saveCoating("rows.C05"));
        Coat* w = Coat::instance();
        EXPECT_TRUE(coating::RelireDepot.DepotCharge);
        return w;
    }
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& m : services.messages)
            out.push_back(m.prompt);
        return out;
    }

    testsupport::TempDataRoot root;
    testsupport::ScriptedServices services;
    testsupport::ResultsWindowRig records; // every record the reader restores comes back

  private:
    coating::RelireDepotRecord saved_;
    coating::ReleveDepotRecord releve_;
    powder::DescriptionPoudreRecord description_;
    display::CadreGrapheRecord frame_;
};

} // namespace coatrig
