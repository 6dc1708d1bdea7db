/*
 * Checks the binary coating file that a spraying run writes. Particles go one by one through
 * bookParticle, which records each one, counts it as out of the jet, or refuses it; close then
 * writes the whole layout. That layout is a header, 25 titles of 30 bytes, 25 Doubles per recorded
 * particle, 25 Integers of sorted index per row, 25 column sums, and a balance of counts and
 * masses. The file is built under a temporary name and put under its own name only at close, which
 * also records the path of the last coating. The fixture's records pass through open, bookParticle
 * and close in that order, and close updates header_ in place.
 */
#include "coating/CoatingFile.h"

#include "shell/Files.h"
#include "support/TempDataRoot.h"
#include "ui/AtomicFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

using coating::Booking;
using coating::CoatingFile;
using coating::FlownParticle;
using coating::kCoatingColumns;
using coating::ReleveDepotRecord;

// Recording starts at kRecordedShareOfDistance of this distance, 0.09 m for nine tenths.
constexpr double kDistanceTir = 0.1; // m

// A particle at the end of its flight: quantity k of its last step is base + k, except the axial
// position and the Sommerfeld number.
FlownParticle particle(double base, double axial, double K, double mass) {
    FlownParticle p;
    p.DiametreParticule = 2.5e-5;
    p.VitesseInjection = 40;
    p.AlphaInjection = 90;
    p.BetaInjection = -5;
    p.MasseParticule = mass;
    // Step quantity k becomes base + k, so base 100 puts 101 in step 1 and 104 in step 4, the
    // temperature.
    for (int k = 1; k <= particles::kStepQuantities; ++k)
        p.PasTrajectoire[static_cast<std::size_t>(k)] = base + k;
    // Step 2 is the axial position, compared with the spray distance; step 11 is the Sommerfeld
    // number, which picks the mass column.
    p.PasTrajectoire[2] = axial;
    p.PasTrajectoire[11] = K;
    p.VitesseX = 200;
    p.VitesseY = 10;
    return p;
}

// The axial position is the full spray distance, so bookParticle records this particle.
FlownParticle reached(double K = 10, double mass = 1e-10) {
    return particle(100, kDistanceTir, K, mass);
}

// Copied into a std::string so it can be compared byte for byte with the file as read.
std::string bytesOf(const ui::BinaryWriter& w) {
    return {w.bytes().begin(), w.bytes().end()};
}

std::string fileContent(const std::string& path) {
    std::string content;
    // EXPECT rather than ASSERT lets the helper return, with an empty string after a failed read.
    EXPECT_TRUE(ui::readWholeFile(path, content)) << path;
    return content;
}

// Where two byte strings first differ, for a readable failure.
std::string firstDifference(const std::string& actual, const std::string& expected) {
    std::size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    // When one string is a prefix of the other, the offset reported is the shorter length.
    if (i == actual.size() && i == expected.size()) return "none";
    return "offset " + std::to_string(i) + " of " + std::to_string(actual.size()) + " bytes (" +
           std::to_string(expected.size()) + " expected)";
}

class CoatingFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        header_.NomMateriau = fixedMaterialName("Alumina (Al2O3)");
        header_.Rho = 3900;
        header_.Tfusion = 2327;
        header_.NbParticules = 4;
        header_.MassePoudre = 4e-10;
        header_.AngleAlpha = 90;
        header_.DemiCone = 20;
        header_.XSortieInjecteur = 0.001;
        header_.YSortieInjecteur = 0.007;
        header_.Graine = 17;
        // Written as the first Double of the balance.
        control_.ArretTraitement = 0.0;
        // Written as the last Double of the balance, whatever number of particles was booked.
        control_.NbTraitees = 4;
        // close copies these four into the header as DemiCone, AngleAlpha, XSortieInjecteur and
        // YSortieInjecteur.
        injection_.BetaPoudre = -15;
        injection_.AlphaPoudre = 85;
        injection_.XInjecteur = 0.002;
        injection_.YInjecteur = 0.008;
        // Leaves room for four rows; recording a row beyond the size given to startRun throws
        // out_of_range.
        releve_.startRun(4);
    }

    // Throws rather than using ASSERT, because gtest's ASSERT works only in functions that return
    // void.
    CoatingFile open() {
        auto file = coating::OuvrirFichierResultatDepot(path_, header_, releve_);
        if (!file) throw std::runtime_error("the coating file was not created");
        return std::move(*file);
    }

    bool close(CoatingFile& file) { return file.close(header_, control_, injection_); }

    // Holds names only, in the iterator's unspecified order; the tests compare lists of at most
    // one entry.
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder_))
            names.push_back(e.path().filename().string());
        return names;
    }

    testsupport::TempDataRoot root_;
    // Declared after root_, so SousDossier runs only after root_ has been constructed.
    std::string folder_ = SousDossier("Coatings");
    std::string path_ = folder_ + "/Run.C05";
    EnteteMateriauxRecord header_;
    particles::ControleTirRecord control_;
    particles::GeometrieInjectionRecord injection_;
    ReleveDepotRecord releve_;
};

// A stopped run of four particles: two recorded, one ending short of the substrate, one that was
// never located (counted in NbTraitees alone). Every byte is spelled out here.
TEST_F(CoatingFileTest, ASmallRunWritesEveryByteOfTheLayout) {
    CoatingFile file = open();

    particles::EtatParticuleRecord state;
    state.DiametreParticule = 2.5e-5;
    for (int k = 1; k <= particles::kStepQuantities; ++k)
        state.PasTrajectoire[static_cast<std::size_t>(k)] = 100 + k;
    state.PasTrajectoire[2] = 0.1;
    state.PasTrajectoire[11] = 57; // splashes
    state.VitesseX = 250;          // straight along the axis: 90 degrees
    particles::GeometrieInjectionRecord injection;
    injection.VitesseInjection = 40;
    injection.AlphaInjection = 90;
    injection.BetaInjection = -5;
    // flownParticle takes the diameter and last step from the state, the injection velocity and
    // angles from the injection record, and the mass as given.
    EXPECT_EQ(file.bookParticle(coating::flownParticle(state, injection, 1e-10), kDistanceTir),
              Booking::Recorded);

    FlownParticle second = particle(50, 0.095, 3, 2e-10); // deposited ideally
    second.DiametreParticule = 3e-5;
    second.VitesseInjection = 38;
    second.AlphaInjection = 92;
    second.BetaInjection = 5;
    second.VitesseX = 0; // arrives across the axis: 0 degrees
    second.VitesseY = 3;
    second.VitesseZ = 4;
    EXPECT_EQ(file.bookParticle(second, kDistanceTir), Booking::Recorded);
    // An axial position of 0.05 falls short of 0.09, so the particle is counted out of the jet
    // with its 5e-11 mass and gets no row.
    EXPECT_EQ(file.bookParticle(particle(7, 0.05, 0, 5e-11), kDistanceTir), Booking::OutOfJet);

    EXPECT_FALSE(std::filesystem::exists(path_)); // not under its name before the close
    // Set after the booking and read by close into the balance.
    control_.ArretTraitement = 1.0;
    ASSERT_TRUE(close(file));
    EXPECT_FALSE(file.isOpen());

    // Columns 1–4 are the diameter and the injection velocity and angles; column 5 is step 1 and
    // column 6 the mass. Columns 7–21 are steps 3 to 17, with K = 57 in column 15. Columns 22–24
    // hold the mass by impact kind and column 25 the angle.
    const std::vector<double> rowA = {2.5e-5, 40, 90,  -5,  101, 1e-10, 103, 104, 105,   106, 107, 108, 109,
                                      110,    57, 112, 113, 114, 115,   116, 117, 1e-10, 0,   0,   90};
    // K = 3 puts the mass in column 23, and a VitesseX of 0 gives an angle of 0.
    const std::vector<double> rowB = {3e-5, 38, 92, 5,  51, 2e-10, 53, 54, 55, 56,    57, 58, 59,
                                      60,   3,  62, 63, 64, 65,    66, 67, 0,  2e-10, 0,  0};
    // Per column, which row holds the smaller value; equal values (column 24) in recording order.
    const std::vector<std::int16_t> firstRow = {1, 2, 1, 1, 2, 1, 2, 2, 2, 2, 2, 2, 2,
                                                2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 2};
    // After close, the header carries the impact count and the injection geometry taken from
    // injection_.
    EnteteMateriauxRecord closed = header_;
    closed.NbImpacts = 2;
    closed.DemiCone = -15;
    closed.AngleAlpha = 85;
    closed.XSortieInjecteur = 0.002;
    closed.YSortieInjecteur = 0.008;
    const char* titles[] = {"Initial Diameter",
                            "Initial Velocity",
                            "Initial AngleA",
                            "Initial AngleB",
                            "Time",
                            "Powders Mass",
                            "Radial Position",
                            "Temperature",
                            "Axial Velocity",
                            "Radial Velocity",
                            "Axial Acceleration",
                            "Radial Acceleration",
                            "Enthalpy",
                            "Molten Ratio",
                            "K SOMMERFELD",
                            "Surface Flux",
                            "Horizontal Position",
                            "Horizontal Velocity",
                            "Horizontal Acceleration",
                            "Reynolds",
                            "Splashing Ratio",
                            "Splash Deposited Mass",
                            "Ideal Deposited Mass",
                            "Rebound Mass",
                            "Impact Angle"};

    ui::BinaryWriter expected;
    writeEnteteMateriaux(expected, closed);
    for (const char* title : titles)
        expected.writeFixedString(title);
    for (double v : rowA)
        expected.writeDouble(v);
    for (double v : rowB)
        expected.writeDouble(v);
    // The index is written rank by rank. Rank 1 lists, per column, the row with the smaller value;
    // rank 2 lists the other row, 3 − first.
    for (int m = 1; m <= 2; ++m)
        for (std::int16_t first : firstRow)
            expected.writeInteger(m == 1 ? first : static_cast<std::int16_t>(3 - first));
    // Column sums over the recorded rows only.
    for (std::size_t j = 0; j < rowA.size(); ++j)
        expected.writeDouble(rowA[j] + rowB[j]);
    // The balance holds ArretTraitement, the rows recorded, the particles out of the jet, their
    // mass, the recorded mass, and NbTraitees as a Double.
    expected.writeDouble(1.0);
    expected.writeInteger(2);
    expected.writeInteger(1);
    expected.writeDouble(5e-11);
    expected.writeDouble(1e-10 + 2e-10);
    expected.writeDouble(4);

    const std::string written = fileContent(path_);
    // 1272 bytes with no rows, plus 250 (25·8 + 25·2) per row, makes 1772 here.
    EXPECT_EQ(written.size(), 1272u + 2 * 250u);
    EXPECT_EQ(firstDifference(written, bytesOf(expected)), "none");
    // Title 5 begins after the 286-byte header and four 30-byte titles, padded with spaces.
    EXPECT_EQ(written.substr(286 + 4 * 30, 30), "Time" + std::string(26, ' '));
    EXPECT_EQ(header_.NbImpacts, 2); // the run's header record is the file's
    EXPECT_EQ(header_.DemiCone, -15);

    // close writes the coating's path, followed by CRLF, to this temporary file.
    EXPECT_EQ(fileContent(FichierTemp("ou-est_il")), path_ + "\r\n");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"Run.C05"}); // no temporary left
    // A second close returns false.
    EXPECT_FALSE(close(file));                                       // closed once only
}

// The size follows from the layout: header, 25 titles of 30 bytes, per row 25 Doubles and 25
// Integers of index, 25 Doubles of sums, and a balance of 4 Doubles and 2 Integers. One record
// serves every run, so each run must start from an empty record.
TEST_F(CoatingFileTest, SizeGrowsByARowAndItsIndexPerRecordedParticle) {
    struct Case {
        int reached;
        int outOfJet;
    };
    // Pairs of recorded and out-of-jet counts, including zero rows; startRun runs for each case,
    // so nothing carries over from the case before.
    const Case cases[] = {{7, 2}, {0, 3}, {1, 0}, {2, 1}};
    for (const Case& c : cases) {
        releve_.startRun(c.reached + c.outOfJet);
        CoatingFile file = open();
        for (int i = 0; i < c.outOfJet; ++i)
            ASSERT_EQ(file.bookParticle(particle(i, 0.01, 0, 1e-10), kDistanceTir), Booking::OutOfJet);
        for (int i = 0; i < c.reached; ++i)
            ASSERT_EQ(file.bookParticle(reached(10.0 * i), kDistanceTir), Booking::Recorded);
        ASSERT_TRUE(close(file));

        const std::size_t rows = static_cast<std::size_t>(c.reached);
        // 286 + 750 + 250 per row + 200 + 36, which equals 1272 + 250 per row.
        const std::size_t layout = 286 + 25 * 30 + rows * (25 * 8 + 25 * 2) + 25 * 8 + (4 * 8 + 2 * 2);
        const std::string written = fileContent(path_);
        EXPECT_EQ(written.size(), layout) << c.reached;
        EXPECT_EQ(written.size(), 1272 + 250 * rows) << c.reached;
        EXPECT_EQ(header_.NbImpacts, c.reached);

        ui::BinaryReader reader(std::vector<std::uint8_t>(written.begin(), written.end()));
        EXPECT_EQ(readEnteteMateriaux(reader).NbImpacts, c.reached);
        // Steps back from the end past the balance (36 bytes) and the sums (200). For zero rows
        // the position is 1037 while the sums start at byte offset 1036, so the reader's positions
        // count from 1.
        reader.seek(written.size() - 36 - 200 + 1);
        std::vector<double> sums;
        for (int j = 1; j <= kCoatingColumns; ++j)
            sums.push_back(reader.readDouble());
        EXPECT_EQ(sums[14], 10.0 * c.reached * (c.reached - 1) / 2); // K of the recorded rows
        if (c.reached == 0) {
            EXPECT_EQ(sums, std::vector<double>(kCoatingColumns, 0.0));
        }
        // The fixture leaves ArretTraitement at 0 and NbTraitees at 4 in every case.
        EXPECT_EQ(reader.readDouble(), 0.0);
        EXPECT_EQ(reader.readInteger(), c.reached);
        EXPECT_EQ(reader.readInteger(), c.outOfJet);
        EXPECT_DOUBLE_EQ(reader.readDouble(), 1e-10 * c.outOfJet);
        EXPECT_DOUBLE_EQ(reader.readDouble(), 1e-10 * c.reached);
        EXPECT_EQ(reader.readDouble(), 4.0);
        EXPECT_TRUE(reader.atEnd());
    }
}

TEST_F(CoatingFileTest, TheImpactDecidesTheMassColumnAndTheAngle) {
    struct MassCase {
        double K;
        std::size_t column; // 22 splash, 23 ideal, 24 rebound
    };
    // K below 3 rebounds (column 24), K from 3 to below 57 is ideal (column 23), and K of 57 or
    // more splashes (column 22). Each side of both limits is checked.
    const MassCase masses[] = {{0, 24}, {2.9999999, 24}, {3, 23}, {56.9999999, 23}, {57, 22}, {1e6, 22}};
    for (const MassCase& c : masses) {
        const auto row = coating::coatingRow(reached(c.K, 3e-10));
        for (std::size_t j = 22; j <= 24; ++j)
            EXPECT_EQ(row[j], j == c.column ? 3e-10 : 0.0) << "K " << c.K << ", column " << j;
        EXPECT_EQ(row[15], c.K);
    }

    struct AngleCase {
        double u, v, w;
        double angle; // degrees
    };
    // For {5, 3, 4} the transverse speed √(9 + 16) = 5 equals the axial 5, giving 45, and {−5, 0,
    // 5} gives −45. With no transverse speed the angle is 90 whatever the sign of the axial speed.
    const AngleCase angles[] = {
        {250, 0, 0, 90}, {-30, 0, 0, 90}, {0, 3, 4, 0},     {5, 3, 4, 45},
        {-5, 0, 5, -45}, {1, -1, 0, 45},  {1e-9, 0, 0, 90}, {100, 0, 1e-300, 90},
    };
    for (const AngleCase& c : angles) {
        FlownParticle p = reached();
        p.VitesseX = c.u;
        p.VitesseY = c.v;
        p.VitesseZ = c.w;
        EXPECT_NEAR(coating::coatingRow(p)[25], c.angle, 1e-12) << c.u << " " << c.v << " " << c.w;
    }

    // The quantities after the splashing ratio are not recorded.
    const auto row = coating::coatingRow(reached());
    // Column 5 is step 1 and column 6 the mass, so step 2 has no column. Column 21 holds step 17,
    // which is 100 + 17.
    EXPECT_EQ(row[5], 101);
    EXPECT_EQ(row[6], 1e-10);
    EXPECT_EQ(row[7], 103);
    EXPECT_EQ(row[21], 117);
}

// The substrate begins at nine tenths of the spray distance, itself included. A particle whose
// values are not all finite numbers is refused and leaves no trace in the record or the file.
TEST_F(CoatingFileTest, BookingRecordsCountsOutOrRefuses) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double axial;
        double temperature;
        double mass;
        double radialVelocity;
        Booking expected;
    };
    // The substrate limit itself is recorded, while the double just below it is not. Finiteness is
    // checked before distance, so an infinite mass short of the substrate is refused rather than
    // counted out of the jet.
    const Case cases[] = {
        {"at the substrate", coating::kRecordedShareOfDistance * kDistanceTir, 2000, 1e-10, 10,
         Booking::Recorded},
        {"beyond the spray distance", 2 * kDistanceTir, 2000, 1e-10, 10, Booking::Recorded},
        {"just short", std::nextafter(coating::kRecordedShareOfDistance * kDistanceTir, 0.0), 2000, 1e-10, 10,
         Booking::OutOfJet},
        {"behind the injector", -0.01, 2000, 1e-10, 10, Booking::OutOfJet},
        {"a temperature not a number", kDistanceTir, nan, 1e-10, 10, Booking::Refused},
        {"an infinite mass", kDistanceTir, 2000, inf, 10, Booking::Refused},
        {"an infinite mass short of the substrate", 0.01, 2000, inf, 10, Booking::Refused},
        {"a position not a number", nan, 2000, 1e-10, 10, Booking::Refused},
        {"an impact angle not a number", kDistanceTir, 2000, 1e-10, nan, Booking::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        releve_.startRun(2);
        CoatingFile file = open();
        // A first row, with mass 2e-10 and temperature 104, to which each case adds.
        ASSERT_EQ(file.bookParticle(reached(10, 2e-10), kDistanceTir), Booking::Recorded);
        FlownParticle p = reached(10, c.mass);
        p.PasTrajectoire[2] = c.axial;
        p.PasTrajectoire[4] = c.temperature;
        // A NaN radial velocity makes the impact angle NaN.
        p.VitesseY = c.radialVelocity;
        EXPECT_EQ(file.bookParticle(p, kDistanceTir), c.expected);

        const int reachedRows = c.expected == Booking::Recorded ? 2 : 1;
        EXPECT_EQ(releve_.NbDansJet, reachedRows);
        EXPECT_EQ(releve_.NbHorsJet, c.expected == Booking::OutOfJet ? 1 : 0);
        EXPECT_EQ(releve_.MasseHorsJet, c.expected == Booking::OutOfJet ? 1e-10 : 0.0);
        EXPECT_DOUBLE_EQ(releve_.MasseDansJet, c.expected == Booking::Recorded ? 3e-10 : 2e-10);
        // Column 8 holds the temperature: 104 from the first row, plus 2000 when the second row is
        // recorded.
        EXPECT_EQ(releve_.SommeColonne[8], c.expected == Booking::Recorded ? 104.0 + 2000.0 : 104.0);
        ASSERT_TRUE(close(file));
        // Entry 0 of column 8's index equals the number of rows recorded.
        EXPECT_EQ(releve_.IndexTrie(0, 8), reachedRows);
        // A refused particle leaves no row in the file.
        EXPECT_EQ(fileContent(path_).size(), 1272u + 250u * static_cast<unsigned>(reachedRows));
    }
}

TEST_F(CoatingFileTest, ARowTheRecordHasNoRoomForIsRefusedWithNothingChanged) {
    // Room for one row only.
    releve_.startRun(1);
    CoatingFile file = open();
    ASSERT_EQ(file.bookParticle(reached(10), kDistanceTir), Booking::Recorded);
    // The second row throws out_of_range, and the count, sum and mass below stay as the first row
    // left them.
    EXPECT_THROW((void)file.bookParticle(reached(20), kDistanceTir), std::out_of_range);
    EXPECT_EQ(releve_.NbDansJet, 1);
    EXPECT_EQ(releve_.SommeColonne[15], 10.0);
    EXPECT_EQ(releve_.MasseDansJet, 1e-10);
    ASSERT_TRUE(close(file));
    // The file holds only the first row.
    EXPECT_EQ(fileContent(path_).size(), 1272u + 250u);
}

// Until the close the user's file is not touched: an earlier coating of that name stays whole,
// and a run abandoned without its close leaves neither a file nor a temporary behind.
TEST_F(CoatingFileTest, TheFileAppearsUnderItsNameOnlyAtTheClose) {
    // A file already under the coating's name, which the run must not touch until close.
    ASSERT_TRUE(ui::saveFileAtomically(path_, std::string("an earlier coating")));
    {
        CoatingFile file = open();
        ASSERT_EQ(file.bookParticle(reached(), kDistanceTir), Booking::Recorded);
        EXPECT_EQ(fileContent(path_), "an earlier coating");
    }
    // The CoatingFile was destroyed without a close, so the earlier content stays and no temporary
    // remains beside it.
    EXPECT_EQ(fileContent(path_), "an earlier coating");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"Run.C05"});

    // With no earlier file present, an abandoned run leaves the folder empty.
    std::filesystem::remove(path_);
    {
        CoatingFile file = open();
        ASSERT_EQ(file.bookParticle(reached(), kDistanceTir), Booking::Recorded);
    }
    EXPECT_TRUE(folderEntries().empty());

    // The two abandoned runs left rows in releve_. startRun empties it, so this close writes no
    // rows and the file is 1272 bytes.
    releve_.startRun(4);
    CoatingFile file = open();
    ASSERT_TRUE(close(file));
    EXPECT_EQ(fileContent(path_).size(), 1272u);
}

TEST_F(CoatingFileTest, APathThatCannotBeCreatedGivesNoFileAndKeepsTheLastCoating) {
    // A path from an earlier run, which a failed open must leave unchanged.
    ASSERT_TRUE(ui::saveFileAtomically(FichierTemp("ou-est_il"), std::string("C:\\last.C05\r\n")));
    std::filesystem::create_directory(folder_ + "/Folder.C05");
    // An empty path, a missing folder, and a directory standing in the file's place.
    const std::string paths[] = {"", folder_ + "/missing/Run.C05", folder_ + "/Folder.C05"};
    for (const std::string& path : paths) {
        EXPECT_FALSE(coating::OuvrirFichierResultatDepot(path, header_, releve_)) << path;
        EXPECT_EQ(fileContent(FichierTemp("ou-est_il")), "C:\\last.C05\r\n") << path;
    }
    // No temporary remains; the only entry is the directory made above.
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"Folder.C05"});
}

// A close that cannot put the file under its name says so and leaves no temporary behind.
TEST_F(CoatingFileTest, ACloseThatFailsReportsItAndLeavesNothing) {
    CoatingFile file = open();
    ASSERT_EQ(file.bookParticle(reached(), kDistanceTir), Booking::Recorded);
    // A non-empty directory under the target name, so moving the finished file there fails.
    std::filesystem::create_directory(path_);
    std::filesystem::create_directory(path_ + "/inside");
    EXPECT_FALSE(close(file));
    // The file counts as closed even though the close failed.
    EXPECT_FALSE(file.isOpen());
    // The temporary is removed, and the directory is the only entry left.
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"Run.C05"});
    EXPECT_TRUE(std::filesystem::is_directory(path_));
}

// The titles of the step's quantities are the names the time plots give them.
TEST(CoatingTitles, StepColumnsCarryTheNamesOfTheirQuantities) {
    particles::NomsCaracteristiques();
    // Column 5 is the first step quantity; columns 7 to 21 hold quantities 3 to 17, four places
    // further on.
    EXPECT_EQ(coating::TitresColonnes[5], particles::NomsQuantites[1]);
    for (int k = 3; k <= 17; ++k)
        EXPECT_EQ(coating::TitresColonnes[static_cast<std::size_t>(k + 4)],
                  particles::NomsQuantites[static_cast<std::size_t>(k)])
            << k;
    // Each title has to fit the 30-byte fixed field the file writes.
    for (const std::string_view title : coating::TitresColonnes)
        EXPECT_LE(title.size(), 30u);
}

} // namespace
