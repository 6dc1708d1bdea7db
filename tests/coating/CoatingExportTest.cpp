/*
 * Checks the tab-separated text export of a coating that has been written to a run file and read
 * back. SetUp writes four rows to a .C05 file under the data root and reads it into etat_ and
 * releve_. Each test then passes those records to exportText or writeExport. Expected fields come
 * from releve_.DonneesDepot, the values as the view holds them after the read. Lines end in CRLF,
 * each row starts with its number, and each value starts with a space or a minus sign.
 */
#include "coating/CoatingExport.h"

#include "shell/Files.h"
#include "support/CoatingRun.h"
#include "support/SplitText.h"
#include "support/TempDataRoot.h"
#include "ui/AtomicFile.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using coating::ReleveDepotRecord;
using coating::RelireDepotRecord;

using testsupport::split;

// Four rows of values with many digits, negative ones and zeros, read back as the view has them.
class CoatingExportTest : public ::testing::Test {
  protected:
    // Rows alternate in sign with the parity of r, and their magnitudes are spread by powers of
    // one third. For r = 2 and j = 3 this gives −(1/27)·2·1000 ≈ −74.074, a value whose decimal
    // form never ends.
    void SetUp() override {
        testsupport::CoatingRun run;
        run.header.MassePoudre = 3e-7;
        for (int r = 1; r <= 4; ++r) {
            testsupport::CoatingRow row{};
            // Only columns 1 to 21 are set; the others keep what row{} gave them.
            for (std::size_t j = 1; j <= 21; ++j)
                row[j] = (r % 2 ? 1 : -1) * std::pow(1.0 / 3, static_cast<double>(j % 7)) * r * 1e3;
            // Column 1 gets 1.0333…e-5 for r = 1, small and with an endless decimal form. Column
            // 15 reads 20, 40, 60 and 80 down the rows.
            row[1] = 1e-6 * (10 + r / 3.0);
            row[6] = 1e-9 * r;
            row[15] = 20.0 * r;
            run.rows.push_back(row);
        }
        const std::string path = SousDossier("Coatings") + "/Export.C05";
        testsupport::writeCoatingRun(path, run);
        etat_.FichierDepotLu = path;
        // A failed read stops the fixture here, so no test body runs on an empty record.
        ASSERT_EQ(coating::LireFichierDepot(etat_, releve_).outcome, coating::ReadOutcome::Read);
    }
    void TearDown() override { saved_.restore(); }

    testsupport::SavedCoatingRecords saved_;
    testsupport::TempDataRoot root_;
    RelireDepotRecord etat_;
    ReleveDepotRecord releve_;
};

TEST_F(CoatingExportTest, AllDataReadsBackAsTheDisplayedValues) {
    // The text ends with CRLF, so the split leaves one empty string after the two heading lines
    // and the four rows.
    const std::vector<std::string> lines = split(coating::exportText(false, etat_, releve_), "\r\n");
    ASSERT_EQ(lines.size(), 2u + 4u + 1u); // and nothing after the last line end
    EXPECT_EQ(lines.back(), "");

    const std::vector<std::string> names = split(lines[0], "\t");
    ASSERT_EQ(names.size(), 27u); // 26 fields, each followed by a tab
    EXPECT_EQ(names[0], "Name");
    EXPECT_EQ(names[7], etat_.TitreColonne[7]);
    EXPECT_EQ(names[7].size(), 30u);
    EXPECT_EQ(names[26], "");
    const std::vector<std::string> units = split(lines[1], "\t");
    ASSERT_EQ(units.size(), 27u);
    EXPECT_EQ(units[1], " (µ)");
    EXPECT_EQ(units[15], ""); // dimensionless: two tabs in a row

    for (int r = 1; r <= 4; ++r) {
        const std::vector<std::string> fields = split(lines[static_cast<std::size_t>(r + 1)], "\t");
        ASSERT_EQ(fields.size(), 27u) << r;
        EXPECT_EQ(fields[0], std::string(" ").append(std::to_string(r)));
        EXPECT_EQ(fields[26], "");
        for (int j = 1; j <= coating::kCoatingColumns; ++j) {
            const std::string& field = fields[static_cast<std::size_t>(j)];
            // Expected values are taken from releve_ as the read left them, not from the numbers
            // SetUp wrote.
            const double shown = releve_.DonneesDepot(r, j);
            EXPECT_EQ(field[0], shown < 0 ? '-' : ' ') << r << ", " << j;
            // A relative tolerance of 1e-14 requires the text to carry nearly every digit of the
            // double, for the 1e3 values and the 1e-9 ones alike.
            EXPECT_NEAR(ui::Val(field), shown, 1e-14 * std::abs(shown)) << r << ", " << j << ": " << field;
        }
    }
}

TEST_F(CoatingExportTest, CurrentDataHasTheViewsTwoColumnsAndNoTabAfterTheLastName) {
    // Columns 7 and 15 become the view's two variables, the only ones exportText(true) writes.
    etat_.VariableX = 7;
    etat_.VariableY = 15;
    const std::string text = coating::exportText(true, etat_, releve_);
    const std::vector<std::string> lines = split(text, "\r\n");
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Name\t" + etat_.TitreColonne[7] + "\t" + etat_.TitreColonne[15]);
    // Column 7's unit is (mm) and column 15 has none. Unlike the names line, the unit line keeps a
    // tab after its last field.
    EXPECT_EQ(lines[1], "Unit\t (mm)\t\t");
    EXPECT_EQ(lines[2].substr(0, 3), " 1\t");
    // Row 2's column 15 was set to 20·2 = 40 and is written with a leading space in place of a
    // sign.
    EXPECT_EQ(split(lines[3], "\t"),
              (std::vector<std::string>{" 2", ui::Str(releve_.DonneesDepot(2, 7)), " 40", ""}));
}

// The file is the text in UTF-8, as the program's other text exports, its units included; a failed
// write says so and leaves what was there.
TEST_F(CoatingExportTest, TheFileIsWrittenWholeOrReportedAsNotSaved) {
    const std::string path = root_.path() + "/data.txt";
    std::string error;
    // The error text is shown only when the write fails.
    ASSERT_TRUE(coating::writeExport(path, true, error, etat_, releve_)) << error;
    std::string written;
    ASSERT_TRUE(ui::readWholeFile(path, written));
    EXPECT_EQ(written, coating::exportText(true, etat_, releve_));
    ASSERT_TRUE(coating::writeExport(path, false, error, etat_, releve_)) << error;
    ASSERT_TRUE(ui::readWholeFile(path, written));
    // µ appears as the two UTF-8 bytes C2 B5.
    EXPECT_NE(written.find("Unit\t (\xC2\xB5)\t"), std::string::npos);

    // A directory carrying a file's name, so writing to that path has to fail.
    const std::string folder = root_.path() + "/a folder.txt";
    std::filesystem::create_directory(folder);
    for (const std::string& bad : {root_.path() + "/missing/data.txt", folder}) {
        // Cleared so that the check below finds the path in this attempt's message only.
        error.clear();
        EXPECT_FALSE(coating::writeExport(bad, false, error, etat_, releve_)) << bad;
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
    // The failed write leaves the directory in place.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

} // namespace
