/*
 * Tests for the menu-marking step of the results window: each test sets the shared particles
 * globals, the current material and, where needed, a powder file in a temporary folder, then calls
 * MarqueMenu or one of the caption builders and checks the returned marks, the file on disk and
 * the globals afterwards. The fixture's SetUp chooses a powder-file source and an injector
 * placement that differs from the file header, and flags it as modified, so a plain call has a
 * header rewrite to do. A notice records the ticking clock at begin and end, which lets the tests
 * measure how long the rewrite is held on screen.
 */
#include "display/MenuMarks.h"

#include "powder/PowderFiles.h"
#include "support/ResultsWindowRig.h"
#include "support/ScriptedServices.h"
#include "support/TemporaryFolder.h"
#include "ui/AtomicFile.h"
#include "ui/BinaryFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <limits>
#include <sys/resource.h>

namespace {

using testsupport::ResultsWindowRig;

// The elapsed-time clock moves a quarter of a second at each read, so that a hold ends.
class TickingServices : public testsupport::ScriptedServices {
  public:
    // Reads return 0.25, 0.5, 0.75, 1.0 and so on, so a wait for one second is over after the
    // fourth read.
    double elapsedSeconds() override { return elapsed += 0.25; }
};

// Begin and end are stored as the clock's value at each call, and -1 means the call never
// happened.
class RecordingNotice : public display::HeaderUpdateNotice {
  public:
    explicit RecordingNotice(TickingServices& s) : services_(s) {}
    // Reads the field directly rather than calling elapsedSeconds(), so recording a time does not
    // advance the clock.
    void begin() override { beganAt = services_.elapsed; }
    void end() override { endedAt = services_.elapsed; }
    double beganAt = -1, endedAt = -1;

  private:
    // The fixture declares services before notice, so the object this refers to is constructed
    // first.
    TickingServices& services_;
};

// SSTabFP 1 selects the plasma torch part, and the four strings here reappear in kPlasmaPart.
display::TorchCaptionValues plasma() {
    display::TorchCaptionValues t;
    t.SSTabFP = 1;
    t.PhiTuy = "7";
    t.GazPlasma = "H2-Ar 75%";
    t.Debit = "60";
    t.ThermalPower = "18240";
    return t;
}

// Built from plasma(): PhiTuy as the diameter, the gas, Debit followed by NL, ThermalPower
// followed by Watts, and then the source part is appended after "POWDER: ".
constexpr const char* kPlasmaPart = "Diameter=7  JET of :H2-Ar 75%  60NL   18240 Watts      POWDER: ";

class MenuMarksTest : public testing::Test {
  protected:
    // AlphaPoudre 75.5 and BetaPoudre -12 differ from the file header's 90 and -20, so the tests
    // can tell which of the two was kept.
    void SetUp() override {
        particles::ControleTir.SourceParticules = 2;
        particles::OptionsTir.TirPoudre = true;
        particles::OptionsTir.FichierPoudre = powder;
        auto& g = particles::GeometrieInjection;
        g.AlphaPoudre = 75.5;
        g.BetaPoudre = -12.0;
        g.XInjecteurPoudre = 0.0061;
        g.YInjecteurPoudre = -0.0093;
        particles::PlacementInjecteur.InjecteurModifie = true;
    }

    // A powder file of 500 particles of 25 µm: its header, the particles, the traded block.
    std::string writePowder(const std::function<void(EnteteMateriauxRecord&)>& edit = {}) {
        // In the header check, MassePoudre is a value the rewrite must leave alone, while
        // AngleAlpha, DemiCone and the exit coordinates are the ones it replaces.
        EnteteMateriauxRecord h;
        h.NomMateriau = fixedMaterialName("ZIRCONIA");
        h.Rho = 5890;
        h.CpS = 580;
        h.Tinitiale = 300;
        h.Tfusion = 2950;
        h.Lfusion = 7.07e5;
        h.LambdaS = 2.5;
        h.NbParticules = 500;
        h.AngleAlpha = 90;
        h.XSortieInjecteur = 0.005;
        h.YSortieInjecteur = -0.008;
        h.DemiCone = -20;
        h.MassePoudre = 1.5e-6;
        h.DiamInjecteur = 1.5;
        h.DebitGaz = 5;
        if (edit) edit(h);
        ui::BinaryWriter w;
        writeEnteteMateriaux(w, h);
        // Each particle is written as two doubles: a 25 µm diameter (2.5e-5 m) and a value cycling
        // through 20 to 26.
        for (int k = 0; k < 500; ++k) {
            w.writeDouble(2.5e-5);
            w.writeDouble(20.0 + k % 7);
        }
        std::vector<std::uint8_t> bytes = w.bytes();
        const std::vector<std::uint8_t> block = powder::powderFileBytes(powder::DescriptionPoudreRecord{});
        bytes.insert(bytes.end(), block.begin(), block.end());
        EXPECT_TRUE(ui::saveFileAtomically(powder, bytes));
        // The content is returned as a string so a test can compare the file byte for byte after
        // MarqueMenu.
        return std::string(bytes.begin(), bytes.end());
    }

    std::string contentOf(const std::string& path) {
        std::string c;
        ui::readWholeFile(path, c);
        return c;
    }

    // Judging by the test names, premierAffichage true stands for the call made before the
    // window's first resize.
    display::MenuMarks marks(bool premierAffichage = false) {
        return display::MarqueMenu(plasma(), "JET", premierAffichage, notice);
    }

    ResultsWindowRig rig;
    TickingServices services;
    RecordingNotice notice{services};
    // Must be declared before powder, because powder's initializer calls folder.file.
    TemporaryFolder folder;
    std::string powder = folder.file("Zircone.P05");
};

TEST_F(MenuMarksTest, ASingleParticleCaptionEndsWithTheFullMaterialNameAndTheDiameter) {
    particles::ControleTir.SourceParticules = 1;
    particles::OptionsTir.TirPoudre = false;
    MateriauCourant.NomMateriau = fixedMaterialName("ALUMINA");
    // 25e-6 m appears in the caption as "25.0  µ".
    MateriauCourant.DiametreSaisi = 25e-6;
    const display::MenuMarks m = marks();
    EXPECT_EQ(m.caption,
              std::string(kPlasmaPart) + "PARTICULE  " + fixedMaterialName("ALUMINA") + "   25.0  µ");
    EXPECT_EQ(m.checkedSource, 1);
    EXPECT_EQ(m.panel, display::MenuMarks::Panel::Particle);
}

// A change of the current material or diameter remakes the caption of a single particle as
// MarqueMenu makes it; a powder's caption names the powder file's material and stays, as does a
// caption without a torch part.
TEST_F(MenuMarksTest, TheCaptionOfAMaterialChangeNamesTheSingleParticlesMaterial) {
    MateriauCourant.NomMateriau = fixedMaterialName("Molybdenum (Mo)");
    MateriauCourant.DiametreSaisi = 5e-6;
    const std::string particle = "PARTICULE  " + fixedMaterialName("Molybdenum (Mo)") + "   5.0  µ";
    struct Case {
        const char* what;
        int source;
        bool tirPoudre;
        int tab;
        std::string caption;
    };
    // Only the first case rebuilds the caption. Every other case keeps the caption passed in,
    // "old".
    const Case cases[] = {
        {"a single particle", 1, false, 1, kPlasmaPart + particle},
        {"a powder file", 2, true, 1, "old"},
        {"the generator's powder", 3, true, 1, "old"},
        {"the single particle's source with a powder run", 1, true, 1, "old"},
        {"a torch kind without a caption", 1, false, 3, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        particles::ControleTir.SourceParticules = static_cast<std::int16_t>(c.source);
        particles::OptionsTir.TirPoudre = c.tirPoudre;
        display::TorchCaptionValues t = plasma();
        t.SSTabFP = c.tab;
        EXPECT_EQ(display::materialCaption(t, "old"), c.caption);
        // For the single-particle case, MarqueMenu's caption must also match, so both routes
        // produce the same text.
        if (c.source == 1 && !c.tirPoudre && c.tab == 1) EXPECT_EQ(marks().caption, c.caption);
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(MenuMarksTest, TheTorchPartFollowsTheTorchKind) {
    display::TorchCaptionValues t;
    t.Bruleur = "3";
    t.Carburant = "éthylène";
    t.FuDebit = "10";
    t.SSTabFP = 0;
    // The burner kind has no power field, so blank padding stands where the plasma caption puts
    // its wattage.
    EXPECT_EQ(display::torchCaption(t, "old"), "Diameter=3  JET of :éthylène  10NL          POWDER: ");
    t.SSTabFP = 3;
    // Torch kind 3 has no torch part, and the old caption is kept.
    EXPECT_EQ(display::torchCaption(t, "old"), "old");
}

TEST_F(MenuMarksTest, AMovedInjectorIsWrittenIntoTheHeaderAfterAOneSecondNoticeAndTheRestStays) {
    const std::string before = writePowder();
    const display::MenuMarks m = marks();
    EXPECT_TRUE(services.messages.empty());
    // On the ticking clock this means the notice stayed up for at least four reads.
    EXPECT_GE(notice.endedAt - notice.beganAt, 1.0);
    EXPECT_FALSE(particles::PlacementInjecteur.InjecteurModifie);
    const std::string after = contentOf(powder);
    // Equal sizes with an unchanged tail show that only the first kEnteteMateriauxSize bytes were
    // rewritten.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(kEnteteMateriauxSize), before.substr(kEnteteMateriauxSize));
    ui::BinaryReader reader(std::vector<std::uint8_t>(after.begin(), after.end()));
    const EnteteMateriauxRecord h = readEnteteMateriaux(reader);
    EXPECT_EQ(h.AngleAlpha, 75.5);
    EXPECT_EQ(h.DemiCone, -12.0);
    EXPECT_EQ(h.XSortieInjecteur, 0.0061);
    EXPECT_EQ(h.YSortieInjecteur, -0.0093);
    EXPECT_EQ(h.MassePoudre, 1.5e-6);
    EXPECT_EQ(m.caption, std::string(kPlasmaPart) + "FILE: Zircone.P05" + std::string(6, ' ') +
                             "500 particles of " + fixedMaterialName("ZIRCONIA"));
    EXPECT_EQ(m.checkedSource, 2);
    EXPECT_EQ(m.panel, display::MenuMarks::Panel::Powder);
    // Text5 shows BetaPoudre (-12) as a whole number.
    EXPECT_EQ(m.Text5, "-12");
    EXPECT_EQ(particles::GeometrieInjection.XInjecteur, 0.0061);
    // VitesseInjection comes out as 40 here, as it does when the file is missing.
    EXPECT_EQ(particles::GeometrieInjection.VitesseInjection, 40.0);
}

TEST_F(MenuMarksTest, BeforeTheFirstResizeNothingIsWrittenAndTheHeadersPlacementIsTaken) {
    const std::string before = writePowder();
    marks(true);
    // The file is unchanged and the modified flag is still set, so the request is still pending
    // for a later call.
    EXPECT_EQ(contentOf(powder), before);
    EXPECT_TRUE(particles::PlacementInjecteur.InjecteurModifie);
    EXPECT_EQ(notice.beganAt, -1);
    EXPECT_EQ(particles::GeometrieInjection.AlphaInjection, 90.0);
    // AlphaPoudre 90 and BetaPoudre -20 come from the header's AngleAlpha and DemiCone, replacing
    // the SetUp values.
    EXPECT_EQ(particles::GeometrieInjection.AlphaPoudre, 90.0);
    EXPECT_EQ(particles::GeometrieInjection.BetaPoudre, -20.0);
}

TEST_F(MenuMarksTest, AFileShorterThanItsHeaderIsNeitherReadNorWritten) {
    const std::string shortFile(200, 'x');
    ASSERT_TRUE(ui::saveFileAtomically(powder, shortFile));
    // Source 4 also reads the powder file, as the missing-file test shows through its velocity of
    // 40.
    particles::ControleTir.SourceParticules = 4;
    const display::MenuMarks m = marks();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].prompt.find("too short"), std::string::npos);
    EXPECT_EQ(contentOf(powder), shortFile);
    EXPECT_TRUE(particles::PlacementInjecteur.InjecteurModifie);
    // With no usable file, the caption stops at the torch part with no powder part.
    EXPECT_EQ(m.caption, kPlasmaPart);
    EXPECT_EQ(particles::GeometrieInjection.AlphaInjection, 75.5);
    EXPECT_EQ(particles::GeometrieInjection.VitesseInjection, 40.0);
}

// The header the window takes is the one the powder reader takes: a file that reader refuses
// (any bytes, or a header value no powder can hold) is told by name and treated as missing.
TEST_F(MenuMarksTest, AFileThePowderReaderRefusesIsNeitherReadNorWritten) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::function<std::string()> write;
    };
    const Case cases[] = {
        {"any bytes",
         [&] {
             // A patterned filler stands for a file that is not a powder file.
             std::string bytes(9000, '\0');
             for (std::size_t k = 0; k < bytes.size(); ++k)
                 bytes[k] = static_cast<char>(k * 7 + 3);
             EXPECT_TRUE(ui::saveFileAtomically(powder, bytes));
             return bytes;
         }},
        {"alpha not a number",
         [&] { return writePowder([&](EnteteMateriauxRecord& h) { h.AngleAlpha = nan; }); }},
        {"exit infinite",
         [&] { return writePowder([&](EnteteMateriauxRecord& h) { h.XSortieInjecteur = inf; }); }},
        {"half-cone not a number",
         [&] { return writePowder([&](EnteteMateriauxRecord& h) { h.DemiCone = nan; }); }},
        {"largest diameter 1e308",
         [&] { return writePowder([&](EnteteMateriauxRecord& h) { h.DiamMax = 1e308; }); }},
    };
    particles::ControleTir.SourceParticules = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.messages.clear();
        particles::PlacementInjecteur.InjecteurModifie = true;
        // Clearing the shared header first lets NbParticules 0 show that nothing from the refused
        // file was taken in.
        Entete = {};
        const std::string before = c.write();
        const display::MenuMarks m = marks();
        ASSERT_EQ(services.messages.size(), 1u);
        // The message must contain the file's path.
        EXPECT_NE(services.messages[0].prompt.find(powder), std::string::npos) << services.messages[0].prompt;
        EXPECT_EQ(contentOf(powder), before);
        EXPECT_TRUE(particles::PlacementInjecteur.InjecteurModifie);
        EXPECT_EQ(m.caption, kPlasmaPart);
        EXPECT_EQ(Entete.NbParticules, 0.0);
        EXPECT_EQ(particles::GeometrieInjection.AlphaInjection, 75.5);
        EXPECT_EQ(particles::GeometrieInjection.XInjecteur, 0.0061);
        EXPECT_EQ(particles::GeometrieInjection.BetaInjection, -12.0);
    }
}

TEST_F(MenuMarksTest, AMissingFileGivesThePowderCopiesWithVelocity40AndNoPowderPart) {
    particles::ControleTir.SourceParticules = 4;
    // 120 is overwritten by 40 even though no file exists.
    particles::GeometrieInjection.VitesseInjection = 120;
    const display::MenuMarks m = marks();
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(m.caption, kPlasmaPart);
    EXPECT_EQ(m.checkedSource, 4);
    EXPECT_EQ(particles::GeometrieInjection.XInjecteur, 0.0061);
    EXPECT_EQ(particles::GeometrieInjection.VitesseInjection, 40.0);
}

TEST_F(MenuMarksTest, AFailedWriteKeepsTheRequestAndSaysSo) {
    const std::string before = writePowder();
    // The file size limit stands in for a full disk.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // With SIGXFSZ ignored, writing past the size limit fails with an error instead of ending the
    // test process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 300 bytes is below the size of the powder file written above, so saving the rewritten file
    // cannot succeed.
    small.rlim_cur = 300;
    ::setrlimit(RLIMIT_FSIZE, &small);
    marks();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Both the limit and the handler are restored before the asserts, so a failed assertion cannot
    // leave them set for later tests.
    std::signal(SIGXFSZ, previousHandler);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].prompt.find("could not be written"), std::string::npos);
    // The flag stays set so a later call can try the write again, and the old file is left whole.
    EXPECT_TRUE(particles::PlacementInjecteur.InjecteurModifie);
    EXPECT_EQ(contentOf(powder), before);
}

TEST_F(MenuMarksTest, BatchModeStopsAfterTheInjectorValues) {
    // The powder file is needed so the injector values can come from its header.
    writePowder();
    particles::BatchVars.ModeBatch = true;
    particles::ControleTir.TrajectoireValide = 1;
    particles::EtatParticule.NbPas = 10;
    const display::MenuMarks m = marks(true);
    EXPECT_TRUE(m.stoppedInBatch);
    EXPECT_EQ(m.panel, display::MenuMarks::Panel::Unchanged);
    EXPECT_FALSE(m.caractEnabled);
    // 0.005 is the header's XSortieInjecteur, taken before the stop.
    EXPECT_EQ(particles::GeometrieInjection.XInjecteur, 0.005);
}

TEST_F(MenuMarksTest, TheTimePlotItemsNeedAStoredTrajectoryOfTwoSteps) {
    particles::ControleTir.SourceParticules = 1;
    particles::OptionsTir.TirPoudre = false;
    struct Case {
        int valid, steps;
        bool enabled;
    };
    // Both conditions are needed: (1,1) stays off for too few steps, (1,2) turns on, and (0,50)
    // stays off because the trajectory is not valid.
    for (const Case& c : {Case{1, 1, false}, Case{1, 2, true}, Case{0, 50, false}}) {
        particles::ControleTir.TrajectoireValide = static_cast<std::int16_t>(c.valid);
        particles::EtatParticule.NbPas = c.steps;
        EXPECT_EQ(marks().caractEnabled, c.enabled) << c.valid << " " << c.steps;
    }
}

TEST_F(MenuMarksTest, TheGeneratorWaitingHidesTheSourceItems) {
    // MarqueGenerateur set makes MarqueMenu hide the source items.
    particles::ControleTir.MarqueGenerateur = true;
    EXPECT_TRUE(marks().hideSourceItems);
}

} // namespace
