#include "support/JetRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using V = jet::Vortrun;

// A solver whose accuracy limits all lie far above 1 mm, so that PasMaximal (1 mm) and the
// literal cap set the step, with no entrainment unless a case asks for it. Its march starts at
// station 0, whose first eleven steps are the short start-up ones.
struct StepJet : jetrig::JetRig {
    static constexpr int kAfterStartUp = 11; // first station whose step is not shortened

    StepJet() {
        config.NbPoints = 7;
        v.DimensionneTableaux();
        v.GrilleOmega();
        torchSettings.TorchePlasma = jet::kFalse;
        segments.ModeEntrainementE = {0, 0, 0, 0, 0};
        segments.ModeEntrainementI = {0, 0, 0, 0, 0};
        segments.TypesSegmentsI = {0, jet::kCodeLibre, jet::kCodeLibre, jet::kCodeLibre, jet::kCodeLibre};
        // The march's start, as the preset leaves it.
        v.SegmentE = v.SegmentI = 1;
        v.SegmentESuivant = v.SegmentISuivant = 2;
        v.IndexAbscisseImposee = 1;
        v.PasX = v.PasPrecedent = config.Big;
        v.PsiI = 0.0;
        v.PsiE = v.EcartPsi = 1.0;
        for (int J = 1; J <= 7; ++J) {
            v.OrdonneeNoeuds[J] = 0.1 * (J - 1);
            v.RayonNoeuds[J] = 1.0;
            v.ViscositeNoeuds[J] = 1e-5;
        }
    }

    struct Log {
        std::vector<double> x;     // abscissa of every station reached, the start first
        std::vector<double> steps; // m
        int code = 0;
    };

    // The driver's loop reduced to the step choice: take each step, close it as the driver does,
    // stop at the first stop code.
    Log march(int maxSteps = 5000) {
        Log log;
        log.x.push_back(v.XStationCourante);
        for (int n = 0; n < maxSteps; ++n) {
            v.PasEtArret();
            if (v.ArretMarche != 0) break;
            log.steps.push_back(v.PasX);
            v.XStationCourante = v.XStation;
            v.PsiI -= v.PasX * v.DebitEntrainementI;
            v.PsiE -= v.DebitEntrainementE * v.PasX;
            v.EcartPsi = v.PsiE - v.PsiI;
            ++v.NumStation;
            log.x.push_back(v.XStationCourante);
            if (v.CodeArret != 0) break;
        }
        log.code = v.CodeArret;
        return log;
    }
};

bool contains(const std::vector<double>& xs, double x) {
    return std::find(xs.begin(), xs.end(), x) != xs.end();
}

struct Situation {
    const char* name;
    double start;                 // m
    double sprayDistance;         // m
    std::vector<double> landings; // abscissas the march must land on exactly
    std::function<void(StepJet&)> setup;
};

TEST(MarchAdvanceStepSize, EveryMarchLandsOnItsCutsAndEndsOnTheSprayDistance) {
    const Situation situations[] = {
        {"default abscissas to 0.1 m", 0.0, 0.1, {0.05, 0.08}, {}},
        {"past the last imposed abscissa (1 m)",
         0.0,
         1.2,
         {0.05, 0.08, 0.1, 0.12, 0.14, 0.16, 0.18, 0.2, 0.25, 0.3, 0.4, 1.0},
         {}},
        {"radial jet starting at 0.25 m, behind most imposed abscissas", 0.25, 0.45, {0.3, 0.4}, {}},
        {"imposed abscissa and spray distance inside one step", 0.3995, 0.4004, {0.4}, {}},
        {"segment start and imposed abscissa inside one step",
         0.030,
         0.032,
         {0.0302, 0.0305},
         [](StepJet& j) {
             j.v.AbscissesImposees.fill(0.0);
             j.v.AbscissesImposees[1] = 0.0305;
             j.segments.AbscisseSegmentE = {0.0, 0.0, 0.0302, 2.0, 2.0};
         }},
        {"inner segment start before an external one in the same step",
         0.0,
         0.0126,
         {0.0123, 0.0125},
         [](StepJet& j) {
             j.segments.AbscisseSegmentE = {0.0, 0.0, 0.0125, 2.0, 2.0};
             j.segments.AbscisseSegmentI = {0.0, 0.0, 0.0123, 2.0, 2.0};
         }},
        {"two segments starting together, then beyond the segment tables",
         0.0,
         0.03,
         {0.01, 0.02},
         [](StepJet& j) {
             j.segments.AbscisseSegmentE = {0.0, 0.0, 0.01, 0.02, 0.02};
         }},
        {"segment that starts before the march does",
         0.25,
         0.27,
         {},
         [](StepJet& j) {
             j.segments.AbscisseSegmentE = {0.0, 0.0, 0.1, 2.0, 2.0};
         }},
        {"spray distance a rounding hair beyond an imposed abscissa", 0.0, 0.05 + 1e-15, {}, {}},
    };
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.name);
        StepJet jet;
        jet.distance = s.sprayDistance;
        jet.v.XStationCourante = s.start;
        if (s.setup) s.setup(jet);
        const StepJet::Log log = jet.march();

        EXPECT_EQ(log.code, 2);
        ASSERT_GE(log.x.size(), 2u);
        EXPECT_EQ(log.x.back(), s.sprayDistance);
        for (double x : s.landings)
            EXPECT_TRUE(contains(log.x, x)) << x;
        for (std::size_t i = 0; i < log.steps.size(); ++i) {
            EXPECT_GT(log.steps[i], 1e-7) << "station " << i; // no vanishing step
            EXPECT_LE(log.steps[i], 0.001 * (1.0 + 1e-3)) << "station " << i;
            EXPECT_GT(log.x[i + 1], log.x[i]);
        }
    }
}

TEST(MarchAdvanceStepSize, SegmentsSwitchAtTheirStartAndTakeEffectAtTheNextStep) {
    StepJet jet;
    jet.distance = 0.03;
    jet.segments.AbscisseSegmentE = {0.0, 0.0, 0.01, 0.02, 0.02};
    jet.segments.TypesSegmentsE = {0, jet::kCodeParoi, jet::kCodeLibre, jet::kCodeParoi, jet::kCodeLibre};
    jet.v.XStationCourante = 0.0095;
    jet.v.NumStation = 17;
    jet.v.PasEtArret();
    EXPECT_EQ(jet.v.XStation, 0.01);
    EXPECT_EQ(jet.v.TypeFrontiereE, jet::kCodeParoi); // this step still in segment 1
    EXPECT_EQ(jet.v.SegmentE, 2);
    EXPECT_EQ(jet.v.StationChangementE, 18);

    jet.v.XStationCourante = jet.v.XStation;
    jet.v.NumStation = 18;
    jet.v.PasEtArret();
    EXPECT_EQ(jet.v.TypeFrontiereE, jet::kCodeLibre);

    // Segments 3 and 4 start together: both are entered, and the tables' end is respected.
    jet.v.XStationCourante = 0.0195;
    jet.v.NumStation = 30;
    jet.v.PasEtArret();
    EXPECT_EQ(jet.v.XStation, 0.02);
    EXPECT_EQ(jet.v.SegmentE, 4);
    EXPECT_EQ(jet.v.SegmentESuivant, 5);
    EXPECT_EQ(jet.v.StationChangementE, 31);
}

TEST(MarchAdvanceStepSize, EveryRunStartsWithShortStepsThatDoNotCompound) {
    // The start-up shortens the steps of a flame as of a plasma torch: what is counted in stations
    // (the combustion split, the turbulence's start) must cover a vanishing distance.
    StepJet jet;
    ASSERT_EQ(jet.torchSettings.TorchePlasma, jet::kFalse);
    jet.distance = 0.1;
    const StepJet::Log log = jet.march();
    EXPECT_EQ(log.code, 2);
    EXPECT_EQ(log.x.back(), 0.1);
    // Stations 0 to 10: fifty times below the 1 mm limit, every one of them; then the normal
    // growth by 5 from the last short step.
    for (int n = 0; n <= 10; ++n)
        EXPECT_DOUBLE_EQ(log.steps[n], 0.001 / 50.0) << n;
    EXPECT_DOUBLE_EQ(log.steps[11], 5.0 * 0.001 / 50.0);
    EXPECT_DOUBLE_EQ(log.steps[12], 25.0 * 0.001 / 50.0);
    EXPECT_DOUBLE_EQ(log.steps[13], 0.001);
    for (std::size_t n = 2; n < log.steps.size(); ++n)
        EXPECT_LE(log.steps[n], 0.001 * (1.0 + 1e-3)) << n;
    EXPECT_TRUE(contains(log.x, 0.05));
    EXPECT_TRUE(contains(log.x, 0.08));
}

TEST(MarchAdvanceStepSize, AccuracyLimitsPickTheSmallestAndGrowthIsBounded) {
    StepJet jet;
    jet.distance = 1.0;
    jet.v.PasMaximal = 1.0;
    jet.v.AbscissesImposees.fill(0.0);
    jet.v.NumStation = StepJet::kAfterStartUp;
    // L1 = 0.5 x y(N-2) = 0.2 mm; L2 = EcartPsi L1 / (r mean x mu(1)) = 2e-3 x 2e-4 / 1e-5 = 0.04.
    for (int J = 1; J <= 7; ++J)
        jet.v.OrdonneeNoeuds[J] = 1e-4 * (J - 1);
    jet.v.EcartPsi = jet.v.PsiE = 2e-3;
    jet.v.PasEtArret();
    EXPECT_DOUBLE_EQ(jet.v.PasX, 2e-4);

    jet.v.ViscositeNoeuds[1] = 1.0; // L2 = 4e-7
    jet.v.PasEtArret();
    EXPECT_DOUBLE_EQ(jet.v.PasX, 2e-3 * 2e-4 / 1.0);

    // Whatever PasMaximal says, no step beyond 1 mm from station 2 on.
    jet.v.ViscositeNoeuds[1] = 1e-5;
    for (int J = 1; J <= 7; ++J)
        jet.v.OrdonneeNoeuds[J] = 0.1 * (J - 1);
    jet.v.NumStation = 1;
    jet.v.PasPrecedent = 1.0;
    jet.v.PasEtArret();
    EXPECT_DOUBLE_EQ(jet.v.PasX, 0.2 / 50.0); // a start-up step
    jet.v.NumStation = 2;
    jet.v.PasEtArret();
    EXPECT_DOUBLE_EQ(jet.v.PasX, 0.001);

    jet.v.NumStation = StepJet::kAfterStartUp;
    jet.v.PasPrecedent = 1e-5; // growth limit 5e-5
    jet.v.PasEtArret();
    EXPECT_DOUBLE_EQ(jet.v.PasX, 5e-5);
    EXPECT_DOUBLE_EQ(jet.v.PasPrecedent, 5e-5);

    // Entrainment adding 5 % of the flow: 0.05 x 2e-3 / (mI - mE).
    jet.v.PasPrecedent = 1.0;
    jet.segments.DebitDonneE[1] = -0.5;
    jet.v.PasEtArret();
    EXPECT_DOUBLE_EQ(jet.v.PasX, 0.05 * 2e-3 / 0.5);
    EXPECT_EQ(jet.v.DebitEntrainementE, -0.5);
}

TEST(MarchAdvanceStepSize, TheStepFollowsTheTurbulenceSourcesAndTheFlowThroughTheCells) {
    StepJet jet;
    jet.distance = 1.0;
    jet.v.NumStation = StepJet::kAfterStartUp;

    // The last step's k sources exchanged 400 times a cell's content per metre: 12 % of it.
    jet.v.turbulenceSourceRate = 400.0;
    jet.v.PasEtArret();
    EXPECT_DOUBLE_EQ(jet.v.PasX, 0.12 / 400.0);
    jet.v.turbulenceSourceRate = 0.0; // no k source of its own: nothing to resolve
    jet.v.PasEtArret();
    EXPECT_DOUBLE_EQ(jet.v.PasX, 0.001);

    // A fine section entraining at its outer edge: the step is set by the thin cells there, far
    // below the 5 % growth of the whole layer, and no cell sees more than half its content cross
    // either of its faces.
    for (const double rate : {-0.05, -0.5}) {
        SCOPED_TRACE(rate);
        StepJet fine;
        fine.config.NbPoints = 201;
        fine.v.DimensionneTableaux();
        fine.v.GrilleOmega();
        for (int J = 1; J <= 201; ++J) {
            fine.v.OrdonneeNoeuds[J] = 1e-3 * (J - 1);
            fine.v.RayonNoeuds[J] = 1.0;
            fine.v.ViscositeNoeuds[J] = 1e-5;
        }
        fine.distance = 1.0;
        fine.v.PsiE = fine.v.EcartPsi = 1e-3;
        fine.v.NumStation = StepJet::kAfterStartUp;
        fine.segments.DebitDonneE[1] = rate;
        fine.v.PasEtArret();
        const double dx = fine.v.PasX;
        EXPECT_LT(dx, 0.05 * fine.v.EcartPsi / -rate);
        const auto& faces = fine.v.FacesCellules;
        double worst = 0.0;
        for (int J = 2; J <= 200; ++J) {
            const double innerFace = J == 2 ? 0.0 : faces[J - 1];
            const double outerFace = J == 200 ? 1.0 : faces[J];
            // Entrainment through the outer edge crosses the face at omega at the rate mE omega.
            const double crossed = std::abs(rate) * std::max(innerFace, outerFace) * dx;
            worst = std::max(worst, crossed / (fine.v.LargeurCellules[J] * fine.v.EcartPsi));
        }
        EXPECT_NEAR(worst, 0.5, 1e-12);
    }
}

TEST(MarchAdvanceStepSize, AReactingLayerInADuctStepsAFifthOfTheDuctsWidth) {
    // A 0.6 mm layer: the layer-width limit alone gives half of 0.4 mm.
    struct Case {
        const char* name;
        jet::Flag inert;
        std::int16_t outerBoundary;
        double step; // m
    };
    const Case cases[] = {
        {"reacting in a duct", jet::kFalse, jet::kCodeParoi, 0.2 * 0.0006},
        {"inert in a duct", jet::kTrue, jet::kCodeParoi, 0.5 * 0.0004},
        {"reacting in the open", jet::kFalse, jet::kCodeLibre, 0.5 * 0.0004},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepJet jet;
        jet.distance = 1.0;
        jet.v.NumStation = StepJet::kAfterStartUp;
        jet.config.ChimieInerte = c.inert;
        jet.segments.TypesSegmentsE = {0, c.outerBoundary, c.outerBoundary, c.outerBoundary, c.outerBoundary};
        for (int J = 1; J <= 7; ++J)
            jet.v.OrdonneeNoeuds[J] = 1e-4 * (J - 1);
        jet.v.PasEtArret();
        EXPECT_DOUBLE_EQ(jet.v.PasX, c.step);
    }
}

TEST(MarchAdvanceStepSize, InnerStreamRunsOutExactlyAndTheBoundaryBecomesAnAxis) {
    struct Case {
        double psiI, rate; // kg/s per radian, and per metre of march
        int axisStation;   // first station whose inner boundary is the axis
    };
    const Case cases[] = {
        {2.5e-6, 1e-3, 3},                                 // used up after 2.5 mm: steps 1, 1, 0.5 mm
        {3.6027538929099646e-06, 0.009742429226954919, 1}, // PsiI / mI x mI rounds above PsiI
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.psiI);
        StepJet jet;
        jet.distance = 0.004;
        jet.v.NumStation = StepJet::kAfterStartUp;
        jet.v.PsiI = c.psiI;
        jet.v.PsiE = 1.0 + c.psiI;
        jet.segments.DebitDonneI[1] = c.rate;
        std::vector<int> types;
        std::vector<double> rates, x, psi;
        while (jet.v.CodeArret == 0 && x.size() < 20) {
            jet.v.PasEtArret();
            types.push_back(jet.v.TypeFrontiereI);
            rates.push_back(jet.v.DebitEntrainementI);
            if (static_cast<int>(x.size()) == c.axisStation - 1) {
                EXPECT_EQ(jet.v.StationChangementI, StepJet::kAfterStartUp + c.axisStation);
            }
            jet.v.XStationCourante = jet.v.XStation;
            jet.v.PsiI -= jet.v.PasX * jet.v.DebitEntrainementI;
            ++jet.v.NumStation;
            x.push_back(jet.v.XStationCourante);
            psi.push_back(jet.v.PsiI);
        }
        ASSERT_GT(x.size(), static_cast<std::size_t>(c.axisStation));
        EXPECT_EQ(x.back(), 0.004);
        const int last = c.axisStation - 1; // the step that used the stream up
        EXPECT_LE(psi[last], 0.0);          // no residue left for a vanishing step
        EXPECT_NEAR(x[last], c.psiI / c.rate, 1e-15);
        for (std::size_t n = 0; n < types.size(); ++n) {
            SCOPED_TRACE(n);
            const bool axis = static_cast<int>(n) >= c.axisStation;
            EXPECT_EQ(types[n], axis ? jet::kCodeAxeSymetrie : jet::kCodeLibre);
            EXPECT_EQ(rates[n], axis ? 0.0 : c.rate); // nothing is entrained through the axis
        }
    }
}

TEST(MarchAdvanceStepSize, NoStepStopsTheMarchBeforeAnyAdvance) {
    struct Case {
        const char* name;
        std::function<void(StepJet&)> setup;
        int code;
    };
    const Case cases[] = {
        {"layer losing flow (negative step)", [](StepJet& j) { j.segments.DebitDonneE[1] = 0.5; }, 3},
        {"zero width (zero step)",
         [](StepJet& j) {
             for (int J = 1; J <= 7; ++J)
                 j.v.OrdonneeNoeuds[J] = 0.0;
         },
         4},
        {"march already at the spray distance", [](StepJet& j) { j.v.XStationCourante = 0.25; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepJet jet;
        jet.distance = 0.1;
        c.setup(jet);
        jet.v.XStation = 0.123;
        jet.v.PasEtArret();
        EXPECT_EQ(jet.v.CodeArret, c.code);
        EXPECT_EQ(jet.v.ArretMarche, jet::kTrue);
        EXPECT_LE(jet.v.PasX, 0.0);
        EXPECT_EQ(jet.v.XStation, 0.123);
        EXPECT_EQ(jet.v.PasPrecedent, jet.config.Big);
    }
}

} // namespace

namespace {

// Pressure change of a step.
struct PressureJet : StepJet {
    PressureJet() {
        for (int J = 1; J <= 7; ++J) {
            v.F(V::SlotVitesseAxiale, J) = 10.0 * J;
            v.LargeurCellules[J] = (J >= 2 && J <= 6) ? 0.2 : 0.0;
        }
    }
};

TEST(MarchAdvancePressure, FreeStreamChangeLandsOnThePrescribedVelocity) {
    PressureJet jet;
    jet.v.TypeFrontiereE = jet::kCodeLibre;
    jet.v.InvFluxMasseNoeuds[7] = 1.0 / (1.2 * 70.0);
    jet.v.VitesseExterieure = 65.0;
    jet.v.GradientPression();
    EXPECT_DOUBLE_EQ(jet.v.IncrementPression, 5.0 * 1.2 * 70.0);

    // Still surroundings: nothing to change, and no division by a vanishing mass flux.
    jet.v.F(V::SlotVitesseAxiale, 7) = 0.0;
    jet.v.InvFluxMasseNoeuds[7] = 1.0 / (1.2 * 0.0 + jet.config.Tiny);
    jet.v.VitesseExterieure = 0.0;
    jet.v.GradientPression();
    EXPECT_EQ(jet.v.IncrementPression, 0.0);
}

TEST(MarchAdvancePressure, DuctChangeFillsTheSectionAndCarriesEntrainmentAndShear) {
    struct Case {
        const char* name;
        std::int16_t symmetry, typeI;
        double section, meanVelocity;
    };
    // Walls at 0.01 (inner, free boundary there when typeI is FREE) and 0.05 m; x = 0.2 m,
    // sin alpha 0.6, cos alpha / 2 = 0.4. Mean velocity: sum w U = 0.2 x 200 = 40, then
    // U(1) + (V - U(1)) x 0.8 once, or twice with a free inner boundary.
    const Case cases[] = {
        {"plane, inner wall", 1, jet::kCodeParoi, 0.04, 10.0 + 30.0 * 0.8},
        {"axial, inner wall", 2, jet::kCodeParoi, (0.6 * 0.2 + 0.06 * 0.4) * 0.04, 10.0 + 30.0 * 0.8},
        {"axial, free inner boundary", 2, jet::kCodeLibre, (0.6 * 0.2 + 0.05 * 0.4) * 0.05,
         10.0 + 30.0 * 0.8 * 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PressureJet jet;
        auto& s = jet.v;
        jet.config.TypeSymetrie = c.symmetry;
        s.TypeFrontiereE = jet::kCodeParoi;
        s.TypeFrontiereI = c.typeI;
        s.PositionFrontiereI = 0.01;
        s.PositionParoiE = 0.05;
        s.XStation = 0.2;
        s.SinAlpha = 0.6;
        s.DemiCosAlpha = 0.4;
        // The layer already fills the next section: the change comes from the shear and the
        // entrainment alone.
        s.SectionCouche = c.section;
        s.PsiI = 0.2;
        s.PsiE = 1.0;
        s.EcartPsi = 0.8;
        s.DebitEntrainementE = -0.01;
        s.CisaillementI = 3.0;
        s.CisaillementE = 5.0;
        s.RayonNoeuds[1] = 0.01;
        s.RayonNoeuds[7] = 0.05;
        s.PasX = 1e-3;
        s.BornePression = jet.config.Big;
        s.GradientPression();
        EXPECT_DOUBLE_EQ(s.SectionConduite, c.section);
        EXPECT_DOUBLE_EQ(s.VitesseMoyenne, c.meanVelocity);
        const double expected = (2.0 * -0.01 * c.meanVelocity - 3.0 * 0.01 - 5.0 * 0.05) * 1e-3 / c.section;
        EXPECT_NEAR(s.IncrementPression, expected, 1e-9 * std::abs(expected));

        s.BornePression = 2.0 * expected - 100.0; // the bound caps a rise
        s.GradientPression();
        EXPECT_DOUBLE_EQ(s.IncrementPression, std::min(expected, 0.5 * s.BornePression));
    }
}

} // namespace
