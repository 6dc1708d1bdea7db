// The delivered materials table checked against the check table of its README, which was computed
// from the same rows independently, and every row read as the material window reads it.

#include "materials/CurrentMaterial.h"
#include "materials/MaterialLaws.h"
#include "materials/MaterialsRecordSet.h"

#include "shell/EnteteMateriaux.h"
#include "support/ScriptedServices.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

using materials::GetDoubleValue;
using materials::MaterialRow;

namespace {

// One line of the README's check table: specific heats in J/(kg K) rounded to units,
// conductivities in W/(m K) rounded to hundredths; CpL is absent for a row without liquid values.
struct CheckedRow {
    std::string name, cpLaw, lambdaLaw;
    double cpS300 = 0.0, cpSBelowMelting = 0.0, lambda300 = 0.0, lambdaBelowMelting = 0.0, melting = 0.0;
    std::optional<double> cpLAboveMelting;
};

std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) {
        const auto first = cell.find_first_not_of(' ');
        const auto last = cell.find_last_not_of(' ');
        out.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return out;
}

double tableNumber(std::string cell) {
    std::erase(cell, ' ');
    return ui::Val(cell);
}

std::vector<CheckedRow> readmeCheckTable() {
    std::ifstream readme(std::string(TORVANE_FIXTURES_DIR) + "/../../data/materials/README.md");
    std::vector<CheckedRow> rows;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("## ")) inTable = line == "## Check of every row";
        if (!inTable || !line.starts_with("| ") || line.starts_with("| No.")) continue;
        const std::vector<std::string> c = cells(line);
        if (c.size() != 16) continue;
        CheckedRow row{c[1],
                       c[2],
                       c[3],
                       tableNumber(c[4]),
                       tableNumber(c[7]),
                       tableNumber(c[11]),
                       tableNumber(c[13]),
                       tableNumber(c[15]),
                       std::nullopt};
        if (c[9] != "(empty)") row.cpLAboveMelting = tableNumber(c[9]);
        rows.push_back(row);
    }
    return rows;
}

const MaterialRow& rowNamed(materials::MaterialsRecordSet& set, const std::string& name) {
    set.filter(name);
    return set.row();
}

struct Heats {
    double CpS = 0.0, CpL = 0.0;
};

Heats heats(const MaterialRow& row, double T) {
    Heats h;
    materials::CpCalculé(row, T, h.CpS, h.CpL);
    return h;
}

class DeliveredTable : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(set.open(std::string(TORVANE_BIN_DIR) + "/mur2005.db")) << set.openError();
    }
    void TearDown() override { MateriauCourant = MateriauCourantRecord{}; }

    testsupport::ScriptedServices services;
    materials::MaterialsRecordSet set;
};

} // namespace

TEST_F(DeliveredTable, LawsAgreeWithTheCheckTableWithinItsRounding) {
    const std::vector<CheckedRow> checks = readmeCheckTable();
    ASSERT_EQ(checks.size(), 44u);
    ASSERT_EQ(set.recordCount(), 44);
    constexpr double heatRounding = 0.5 + 1e-9;     // J/(kg K)
    constexpr double lambdaRounding = 0.005 + 1e-9; // W/(m K)
    for (const CheckedRow& check : checks) {
        SCOPED_TRACE(check.name);
        const MaterialRow& row = rowNamed(set, check.name);
        ASSERT_EQ(set.recordCount(), 1);
        EXPECT_EQ(materials::textOf(row["Ref Cp"]), check.cpLaw);
        EXPECT_EQ(materials::textOf(row["Reflambda"]), check.lambdaLaw);
        const double Tm = GetDoubleValue(row["Tfusion"]);
        EXPECT_NEAR(Tm, check.melting, 0.005);

        EXPECT_NEAR(heats(row, 300.0).CpS, check.cpS300, heatRounding);
        EXPECT_NEAR(heats(row, Tm - 1.0).CpS, check.cpSBelowMelting, heatRounding);
        EXPECT_NEAR(heats(row, Tm + 1.0).CpL, check.cpLAboveMelting.value_or(0.0), heatRounding);
        EXPECT_NEAR(materials::LambdaCalculé(row, 300.0), check.lambda300, lambdaRounding);
        EXPECT_NEAR(materials::LambdaCalculé(row, Tm - 1.0), check.lambdaBelowMelting, lambdaRounding);
    }
    EXPECT_TRUE(services.messages.empty());
}

// Each row read at 300 K gives finite values, and its laws stay finite and positive over their
// phases: the solid specific heat from 300 K to melting, the liquid one over the liquid range up to
// boiling (Ts, 6000 K where no boiling point is given), the conductivity up to the top of its law.
// A constant law is taken over the same phases, bounded by the row's melting and boiling points.
// Hydroxyapatite, whose liquid values were left empty, has no liquid specific heat.
TEST_F(DeliveredTable, EveryRowReadsWithLawsPositiveOverTheirPhases) {
    for (const std::string& name : set.names()) {
        SCOPED_TRACE(name);
        MateriauCourant.Tinitiale = 300.0;
        ASSERT_TRUE(materials::lireMateriau(set, name));
        const MateriauCourantRecord& m = MateriauCourant;
        EXPECT_EQ(m.NomMateriauTexte, name);
        // Rows without boiling data, and hydroxyapatite's latent heat, read as 0.
        for (double value : {m.CpL, m.Lfusion, m.LambdaL, m.Tebulition, m.Lebulition}) {
            EXPECT_TRUE(std::isfinite(value));
            EXPECT_GE(value, 0.0);
        }
        for (double value : {m.CpS, m.LambdaS, m.Rho, m.Tfusion, m.masseMolaire}) {
            EXPECT_TRUE(std::isfinite(value));
            EXPECT_GT(value, 0.0);
        }

        const MaterialRow& row = set.row();
        const bool constants = materials::textOf(row["Ref Cp"]) == materials::kConstantSpecificHeats;
        const double melting = constants ? m.Tfusion : GetDoubleValue(row["T3"]);
        const double boiling = constants ? m.Tebulition : GetDoubleValue(row["Ts"]);
        EXPECT_GE(melting, GetDoubleValue(row["Tfusion"]));
        for (double T = 300.0; T <= melting; T += std::min(5.0, std::max(melting - T, 1e-3))) {
            ASSERT_GT(heats(row, T).CpS, 0.0) << T;
            ASSERT_TRUE(std::isfinite(heats(row, T).CpS)) << T;
        }
        const bool liquid = name != "Hydroxyapatite (HA)";
        for (double T = melting + 1.0; liquid && T <= boiling; T += 5.0) {
            ASSERT_GT(heats(row, T).CpL, 0.0) << T;
            ASSERT_TRUE(std::isfinite(heats(row, T).CpL)) << T;
        }
        if (!liquid) {
            EXPECT_EQ(heats(row, melting + 1.0).CpL, 0.0);
        }
        const double top =
            materials::textOf(row["Reflambda"]) == "CPH" ? GetDoubleValue(row["T1max"]) : melting;
        for (double T = 300.0; T <= top; T += 5.0)
            ASSERT_GT(materials::LambdaCalculé(row, T), 0.0) << T;
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(DeliveredTable, DeliveredAluminaIsTheDefaultMaterialAtAnyTemperature) {
    InitMateriauDefaut();
    const MateriauCourantRecord defaults = MateriauCourant;
    for (double T : {300.0, 1000.0}) {
        MateriauCourant = MateriauCourantRecord{};
        MateriauCourant.Tinitiale = T;
        ASSERT_TRUE(materials::lireMateriau(set, "Alumina (Al2O3)"));
        const MateriauCourantRecord& m = MateriauCourant;
        EXPECT_EQ(m.NomMateriauTexte, defaults.NomMateriauTexte) << T;
        EXPECT_EQ(m.NomMateriau, defaults.NomMateriau) << T;
        for (double MateriauCourantRecord::*field :
             {&MateriauCourantRecord::CpS, &MateriauCourantRecord::CpL, &MateriauCourantRecord::LambdaS,
              &MateriauCourantRecord::Rho, &MateriauCourantRecord::Tfusion, &MateriauCourantRecord::Lfusion,
              &MateriauCourantRecord::LambdaL, &MateriauCourantRecord::Tebulition,
              &MateriauCourantRecord::Lebulition})
            EXPECT_EQ(m.*field, defaults.*field) << T;
        EXPECT_EQ(m.masseMolaire, 101.96);
    }
}
