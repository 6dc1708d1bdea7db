/*
 * Tests powder::LireDispersion, which reads a text file into a DescriptionPoudreRecord and sets
 * TableAnglesParticule in the options. It returns std::nullopt on success or a message that names
 * the file and the reason. The layout is a title line, then a line of six numbers (count, minimum,
 * maximum and mean diameter, deviation, mass), then a free text line, then one line per particle:
 * diameter in metres, velocity, angle, azimuth. Every refusal must leave both the record and the
 * options as they were. powder::OpenDispersion is tested on top of this: the file comes from a
 * ScriptedServices answer, any refusal becomes a message, and the Tache.txt trace file is handled.
 */
#include "powder/Dispersion.h"

#include "powder/HistogramChart.h"
#include "support/DamagedCopies.h"
#include "support/ScriptedServices.h"
#include "support/TemporaryFolder.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using powder::DescriptionPoudreRecord;

// A valid three-particle file with CRLF line ends; its diameters in metres, such as 2.05E-05, read
// as 20.5 µm.
const std::string kThreeParticles = "Measured spray, gun F4\r\n"
                                    "3, 20.5, 60.25, 40.1, 12.5, 2.5E-09\r\n"
                                    "diameter, velocity, angle, azimuth\r\n"
                                    "2.05E-05, 31.5, 2.5, 45\r\n"
                                    "4.01E-05, 29, -1.25, 180\r\n"
                                    "6.025E-05, 30.75, 0, 359.5\r\n";

// Written in binary mode so that CR and LF reach the file exactly as given.
void write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// How many of the process's open file descriptors point at `path`.
int openHandlesTo(const std::string& path) {
    int count = 0;
    const auto target = std::filesystem::weakly_canonical(path);
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const auto link = std::filesystem::read_symlink(fd.path(), error);
        if (!error && link == target) ++count;
    }
    return count;
}

// A generated-looking powder of 4 particles with its histogram.
DescriptionPoudreRecord previousPowder() {
    DescriptionPoudreRecord d;
    d.NbParticules = 4;
    d.Diametres = {30, 31, 32, 33, 0};
    d.Vitesses = {28, 29, 30, 31, 0};
    d.DiamMin = 30;
    d.DiamMax = 33;
    d.DiamMoyen = 31.5;
    d.EcartDiam = 1.118;
    d.MassePoudre = 2.1e-10;
    d.NbClasses = 2;
    d.Classes = {{30, 30.5, 1, 0}, {30.5, 31, 3, 0}, {0, 0, 0, 0}};
    d.CompteMax = 3;
    d.ClassesParticleCount = 4;
    return d;
}

// Compares field by field so that a failure names the field that differs; NbClasses is not among
// the fields compared.
void expectSamePowder(const DescriptionPoudreRecord& a, const DescriptionPoudreRecord& b) {
    EXPECT_EQ(a.NbParticules, b.NbParticules);
    EXPECT_EQ(a.Diametres, b.Diametres);
    EXPECT_EQ(a.Vitesses, b.Vitesses);
    EXPECT_EQ(a.AngleDispersionParticule, b.AngleDispersionParticule);
    EXPECT_EQ(a.AzimutParticule, b.AzimutParticule);
    EXPECT_EQ(a.DiamMin, b.DiamMin);
    EXPECT_EQ(a.DiamMax, b.DiamMax);
    EXPECT_EQ(a.DiamMoyen, b.DiamMoyen);
    EXPECT_EQ(a.EcartDiam, b.EcartDiam);
    EXPECT_EQ(a.MassePoudre, b.MassePoudre);
    EXPECT_EQ(a.Classes, b.Classes);
    EXPECT_EQ(a.CompteMax, b.CompteMax);
    EXPECT_EQ(a.ClassesParticleCount, b.ClassesParticleCount);
}

// Each test gets its own temporary folder, a fresh previous powder and default options.
class Dispersion : public ::testing::Test {
  protected:
    TemporaryFolder folder_;
    std::string root_ = folder_.path().string();
    std::string path_ = root_ + "/spray.txt";
    DescriptionPoudreRecord d_ = previousPowder();
    particles::OptionsTirRecord options_;
};

TEST_F(Dispersion, AGoodFileReplacesTheParticlesAndTurnsTheAngleTablesOn) {
    write(path_, kThreeParticles);
    const auto before = d_;
    EXPECT_EQ(powder::LireDispersion(path_, d_, options_), std::nullopt);
    EXPECT_EQ(d_.NbParticules, 3);
    EXPECT_EQ(d_.DiamMin, 20.5);
    EXPECT_EQ(d_.DiamMax, 60.25);
    EXPECT_EQ(d_.DiamMoyen, 40.1);
    EXPECT_EQ(d_.EcartDiam, 12.5);
    EXPECT_EQ(d_.MassePoudre, 2.5e-9);
    // Diameters in metres become µm; each array has N + 1 elements, the last one 0.
    ASSERT_EQ(d_.Diametres.size(), 4u);
    // Compared with a tolerance because converting metres to µm need not give the decimal value
    // exactly.
    EXPECT_DOUBLE_EQ(d_.Diametres[0], 20.5);
    EXPECT_DOUBLE_EQ(d_.Diametres[1], 40.1);
    EXPECT_DOUBLE_EQ(d_.Diametres[2], 60.25);
    EXPECT_EQ(d_.Diametres[3], 0.0);
    EXPECT_EQ(d_.Vitesses, (std::vector<double>{31.5, 29, 30.75, 0}));
    EXPECT_EQ(d_.AngleDispersionParticule, (std::vector<double>{2.5, -1.25, 0, 0}));
    EXPECT_EQ(d_.AzimutParticule, (std::vector<double>{45, 180, 359.5, 0}));
    EXPECT_TRUE(options_.TableAnglesParticule);
    EXPECT_EQ(powder::dispersionAngleCount(d_), 3u);
    // The histogram still shows the previous powder until it is computed again, its shares in percent
    // of that powder's 4 particles, not of the file's 3.
    EXPECT_EQ(d_.Classes, before.Classes);
    EXPECT_EQ(d_.NbClasses, before.NbClasses);
    EXPECT_EQ(d_.CompteMax, before.CompteMax);
    // The shares are taken from ClassesParticleCount, which stays 4, not from the new NbParticules
    // of 3.
    const powder::HistogramChart kept = powder::histogramChart(d_);
    ASSERT_EQ(kept.bars.size(), 2u);
    EXPECT_EQ(kept.bars[0].percent, 25.0);
    EXPECT_EQ(kept.bars[1].percent, 75.0);
    EXPECT_EQ(kept.GrapheYMax, powder::histogramChart(before).GrapheYMax);
}

// Layouts the item rules accept: blanks or commas, LF or CRLF, a title with commas, trailing
// blanks, lines after the last particle.
TEST_F(Dispersion, ItemsEndAtCommasBlanksOrLineEnds) {
    // Each layout holds two particles. The first uses blanks and LF. The second uses CRLF, a title
    // with commas and blanks around commas. The third has leading and trailing blanks and lines
    // after the particles. The fourth writes the count as "2.0", leaves the text line empty and
    // has no final line end.
    const std::string layouts[] = {
        "title\n2 1 2 1.5 .5 1E-10\ntext\n1E-06 30 0 0\n2E-06 31 1 90\n",
        "A, B and C\r\n2,1,2,1.5,.5,1E-10\r\nd, v, a, z\r\n1E-06,30,0,0\r\n2E-06  ,  31 , 1 ,90  \r\n",
        "title\n 2  1  2  1.5  .5  1E-10 \ntext\n1E-06 30 0 0\n2E-06 31 1 90\n\n\nnotes after the "
        "particles\n",
        "title\n2.0 1 2 1.5 .5 1E-10\n\n1E-06 30 0 0\n2E-06 31 1 90",
    };
    for (const std::string& text : layouts) {
        SCOPED_TRACE(text);
        write(path_, text);
        auto d = previousPowder();
        ASSERT_EQ(powder::LireDispersion(path_, d, options_), std::nullopt);
        EXPECT_EQ(d.NbParticules, 2);
        EXPECT_EQ(d.Vitesses, (std::vector<double>{30, 31, 0}));
        EXPECT_EQ(d.AzimutParticule, (std::vector<double>{0, 90, 0}));
        // 2E-06 m becomes 2 µm.
        EXPECT_DOUBLE_EQ(d.Diametres[1], 2.0);
    }
}

TEST_F(Dispersion, ADamagedFileIsRefusedByNameAndChangesNothing) {
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"empty", "", "ends before line 1"},
        {"title only", "title\n", "ends before line 2"},
        {"no particle line", "t\n1 1 1 1 1 1\ntext\n", "ends before line 4"},
        {"one particle short", "t\n3 1 1 1 1 1\ntext\n1E-05 2 3 4\n1E-05 2 3 4\n", "ends before line 6"},
        {"count 0", "t\n0 1 1 1 1 1\ntext\n", "whole number from 1 to 32000"},
        {"count above 32000", "t\n32001 1 1 1 1 1\ntext\n", "whole number from 1 to 32000"},
        {"count not whole", "t\n2.5 1 1 1 1 1\ntext\n1E-05 2 3 4\n1E-05 2 3 4\n",
         "whole number from 1 to 32000"},
        {"count negative", "t\n-1 1 1 1 1 1\ntext\n", "whole number from 1 to 32000"},
        {"count a text", "t\nabc 1 1 1 1 1\ntext\n", "line 2 does not hold six"},
        {"five figures", "t\n1 1 1 1 1\ntext\n1E-05 2 3 4\n", "line 2 does not hold six"},
        {"seven figures", "t\n1 1 1 1 1 1 1\ntext\n1E-05 2 3 4\n", "line 2 does not hold six"},
        {"mass not finite", "t\n1 1 1 1 1 NaN\ntext\n1E-05 2 3 4\n", "line 2 does not hold six"},
        {"three numbers", "t\n2 1 1 1 1 1\ntext\n1E-05 2 3 4\n1E-05 2 3\n", "line 5 does not hold four"},
        {"five numbers", "t\n1 1 1 1 1 1\ntext\n1E-05 2 3 4 5\n", "line 4 does not hold four"},
        {"blank line among particles", "t\n2 1 1 1 1 1\ntext\n\n1E-05 2 3 4\n1E-05 2 3 4\n",
         "line 4 does not hold four"},
        {"decimal comma", "t\n1 1 1 1 1 1\ntext\n1,5E-05 30 0 0\n", "line 4 does not hold four"},
        {"infinite velocity", "t\n1 1 1 1 1 1\ntext\n1E-05 Inf 0 0\n", "line 4 does not hold four"},
        {"a word", "t\n1 1 1 1 1 1\ntext\n1E-05 fast 0 0\n", "line 4 does not hold four"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(path_, c.text);
        auto d = previousPowder();
        particles::OptionsTirRecord options;
        const auto message = powder::LireDispersion(path_, d, options);
        ASSERT_TRUE(message);
        // The message must contain both the path and the expected reason fragment.
        EXPECT_NE(message->find(path_), std::string::npos) << *message;
        EXPECT_NE(message->find(c.reason), std::string::npos) << *message;
        expectSamePowder(d, previousPowder());
        EXPECT_FALSE(options.TableAnglesParticule);
    }
    auto d = previousPowder();
    particles::OptionsTirRecord options;
    // A missing file yields this exact message and leaves the record and the options as they were.
    EXPECT_EQ(powder::LireDispersion(root_ + "/missing.txt", d, options),
              "The file " + root_ + "/missing.txt cannot be opened for reading: it does not exist.");
    expectSamePowder(d, previousPowder());
    EXPECT_FALSE(options.TableAnglesParticule);
}

// Each number of the file, in turn, made extreme or infinite. Whatever the powder could not hold is
// refused, naming the file and the line: a count outside 1 to 32000, a diameter or statistic
// outside 0 to 100000 µm, any number that is not finite. Velocities, angles and the powder mass
// take any finite number: a mass of 0 or below is read as it stands, and only a powder run asks
// for it.
TEST_F(Dispersion, ExtremeAndInfiniteNumbersInEveryFieldFollowThePowderRules) {
    enum class Rule { Count, Diameter, Finite };
    struct Field {
        int line, item; // line 2 or a particle line, item from 0
        Rule rule;
        // Particle diameters are given in metres, so a scale of 1e6 turns them into µm before the
        // range check.
        double scale; // to µm for the diameters
    };
    std::vector<Field> fields = {{2, 0, Rule::Count, 1},    {2, 1, Rule::Diameter, 1},
                                 {2, 2, Rule::Diameter, 1}, {2, 3, Rule::Diameter, 1},
                                 {2, 4, Rule::Diameter, 1}, {2, 5, Rule::Finite, 1}};
    for (int line = 4; line <= 6; ++line) {
        fields.push_back({line, 0, Rule::Diameter, 1e6});
        for (int item = 1; item < 4; ++item)
            fields.push_back({line, item, Rule::Finite, 1});
    }
    // The index is line minus 2. The empty entry stands for the text line, which is written as
    // fixed text and never edited.
    const std::vector<std::vector<std::string>> valid = {{"3", "20.5", "60.25", "40.1", "12.5", "2.5E-09"},
                                                         {},
                                                         {"2.05E-05", "31.5", "2.5", "45"},
                                                         {"4.01E-05", "29", "-1.25", "180"},
                                                         {"6.025E-05", "30.75", "0", "359.5"}};
    auto accepts = [](Rule rule, double v, double scale) {
        switch (rule) {
        case Rule::Count:
            return v >= 1 && v <= 32000 && v == std::floor(v);
        case Rule::Diameter:
            return v * scale >= 0 && v * scale <= 1e5;
        case Rule::Finite:
            return std::isfinite(v);
        }
        return false;
    };
    for (const Field& f : fields)
        for (const char* text : {"1E+308", "-1E+308", "1E+999", "0", "-1"}) {
            SCOPED_TRACE("line " + std::to_string(f.line) + ", item " + std::to_string(f.item + 1) + " = " +
                         text);
            std::vector<std::vector<std::string>> items = valid;
            items[static_cast<std::size_t>(f.line - 2)][static_cast<std::size_t>(f.item)] = text;
            std::string file = "Measured spray\r\n";
            for (std::size_t l = 0; l < items.size(); ++l) {
                std::string joined;
                for (const std::string& item : items[l])
                    joined += (joined.empty() ? "" : ", ") + item;
                // Index 1 writes the fixed text line; every other index writes its items joined by
                // ", ".
                file += (l == 1 ? "diameter, velocity, angle, azimuth" : joined) + "\r\n";
            }
            write(path_, file);
            auto d = previousPowder();
            particles::OptionsTirRecord options;
            const auto message = powder::LireDispersion(path_, d, options);
            // Whatever ui::Val makes of each text, including "1E+999", is what the accepts lambda
            // judges.
            const double value = ui::Val(text);
            if (accepts(f.rule, value, f.scale)) {
                ASSERT_EQ(message, std::nullopt);
                EXPECT_TRUE(options.TableAnglesParticule);
                // Only the mass is checked for its value, since it is the one field the rules let
                // through even when 0 or negative.
                if (f.line == 2 && f.item == 5) {
                    EXPECT_EQ(d.MassePoudre, value);
                }
                continue;
            }
            ASSERT_TRUE(message);
            EXPECT_NE(message->find(path_), std::string::npos) << *message;
            EXPECT_NE(message->find("line " + std::to_string(f.line)), std::string::npos) << *message;
            expectSamePowder(d, previousPowder());
            EXPECT_FALSE(options.TableAnglesParticule);
        }
}

// The callback ignores the copy it is given and reads path_, the path passed to forEachDamagedCopy
// through damage.path.
TEST_F(Dispersion, EveryDamagedCopyIsReadWholeOrRefusedWithNothingChanged) {
    testsupport::DamageOptions damage;
    damage.path = path_;
    testsupport::forEachDamagedCopy(
        kThreeParticles,
        [&](const testsupport::DamagedCopy&) {
            auto d = previousPowder();
            particles::OptionsTirRecord options;
            const auto message = powder::LireDispersion(path_, d, options);
            if (message) {
                EXPECT_NE(message->find(path_), std::string::npos) << *message;
                expectSamePowder(d, previousPowder());
                EXPECT_FALSE(options.TableAnglesParticule);
                return;
            }
            const double n = d.NbParticules;
            // On success the count must still be a whole number from 1 to 32000, which makes the
            // array size below N + 1.
            ASSERT_TRUE(n >= 1 && n <= 32000 && n == std::floor(n));
            const auto size = static_cast<std::size_t>(n) + 1;
            for (const auto* a :
                 {&d.Diametres, &d.Vitesses, &d.AngleDispersionParticule, &d.AzimutParticule}) {
                ASSERT_EQ(a->size(), size);
                EXPECT_EQ(a->back(), 0.0);
                for (double v : *a)
                    EXPECT_TRUE(std::isfinite(v));
            }
            EXPECT_TRUE(options.TableAnglesParticule);
            // Even a damaged copy that is accepted must not touch the histogram classes.
            EXPECT_EQ(d.Classes, previousPowder().Classes);
        },
        damage);
}

class OpenDispersion : public Dispersion {
  protected:
    testsupport::ScriptedServices services_;
    // The trace file that OpenDispersion empties, in the same folder as the data.
    std::string tache_ = root_ + "/Tache.txt";
};

TEST_F(OpenDispersion, CancelIsSilentAndChangesNothing) {
    // A nullopt file answer acts as Cancel in the file dialog.
    services_.fileAnswers.push_back(std::nullopt);
    EXPECT_FALSE(powder::OpenDispersion(root_ + "/", d_, options_));
    ASSERT_EQ(services_.fileRequests.size(), 1u);
    EXPECT_FALSE(services_.fileRequests[0].save);
    // The request must be an open dialog (not a save) with exactly this filter string.
    EXPECT_EQ(services_.fileRequests[0].filter, "fichier texte(*.txt)|*.txt");
    EXPECT_TRUE(services_.messages.empty());
    expectSamePowder(d_, previousPowder());
    EXPECT_FALSE(options_.TableAnglesParticule);
    EXPECT_FALSE(std::filesystem::exists(tache_));
}

TEST_F(OpenDispersion, AGoodReadEmptiesTheTraceFileAndLeavesItClosed) {
    write(path_, kThreeParticles);
    // Pre-filled so that the test can see OpenDispersion truncate it to zero bytes.
    write(tache_, "left by an earlier run");
    services_.fileAnswers.push_back(path_);
    EXPECT_TRUE(powder::OpenDispersion(root_ + "/", d_, options_));
    EXPECT_TRUE(services_.messages.empty());
    EXPECT_EQ(d_.NbParticules, 3);
    EXPECT_TRUE(options_.TableAnglesParticule);
    ASSERT_TRUE(std::filesystem::exists(tache_));
    EXPECT_EQ(std::filesystem::file_size(tache_), 0u);
    // Neither the trace file nor the data file may still be held open once OpenDispersion returns.
    EXPECT_EQ(openHandlesTo(tache_), 0);
    EXPECT_EQ(openHandlesTo(path_), 0);
}

TEST_F(OpenDispersion, ARefusedFileShowsItsReasonAndCreatesNoTraceFile) {
    write(path_, "title\n3 1 1 1 1 1\ntext\n1E-05 2 3 4\n");
    services_.fileAnswers.push_back(path_);
    EXPECT_FALSE(powder::OpenDispersion(root_ + "/", d_, options_));
    ASSERT_EQ(services_.messages.size(), 1u);
    EXPECT_EQ(services_.messages[0].prompt,
              "The file " + path_ + " is not a dispersion file: it ends before line 5.");
    // The refusal shows as a critical OK-only message box.
    EXPECT_EQ(services_.messages[0].style, ui::vbOKOnly | ui::vbCritical);
    expectSamePowder(d_, previousPowder());
    EXPECT_FALSE(options_.TableAnglesParticule);
    EXPECT_FALSE(std::filesystem::exists(tache_));
}

} // namespace
