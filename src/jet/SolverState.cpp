#include "jet/SolverState.h"

#include "ui/Pi.h"
#include "ui/Services.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string>

#include <unistd.h>

namespace jet {

namespace {

constexpr double kMegabyte = 1024.0 * 1024.0; // bytes

} // namespace

Vortrun vortrun;

Vortrun::Vortrun()
    : Vortrun(jet::ReglagesTorche, jet::ConfigSolveur, jet::ConditionsEntree, jet::GeometrieTuyere,
              jet::FrontieresSegments, jet::DistanceTir, jet::TablesGaz) {}

Vortrun::Vortrun(jet::ReglagesTorcheRecord& torchSettings, jet::ConfigSolveurRecord& solverConfig,
                 jet::ConditionsEntreeRecord& inletConditions, jet::GeometrieTuyereRecord& nozzleGeometry,
                 jet::FrontieresSegmentsRecord& boundarySegments, double& sprayDistance,
                 TablesGazRecord& gasTables)
    : ReglagesTorche(torchSettings), ConfigSolveur(solverConfig), ConditionsEntree(inletConditions),
      GeometrieTuyere(nozzleGeometry), FrontieresSegments(boundarySegments), DistanceTir(sprayDistance),
      TablesGaz(gasTables) {}

void Vortrun::DonneesDefautJet() {
    // The records' own initial values are the solver's defaults; only the fields that
    // InitDefautsJet, the texts of gun files and the torch window own are left alone.
    const jet::ConfigSolveurRecord d;
    auto& c = ConfigSolveur;
    c.NbPoints = d.NbPoints;
    c.Tiny = d.Tiny;
    c.Big = d.Big;
    c.NbStationsMax = d.NbStationsMax;
    c.ChimieInerte = d.ChimieInerte;
    c.VitesseFigee = d.VitesseFigee;
    c.CpCombustible = d.CpCombustible;
    c.CpOxydant = d.CpOxydant;
    c.CpMelange = d.CpMelange;
    c.CpBrule = d.CpBrule;
    c.MasseMolaireCombustible = d.MasseMolaireCombustible;
    c.MasseMolaireOxydant = d.MasseMolaireOxydant;
    c.MasseMolaireMelange = d.MasseMolaireMelange;
    c.MasseMolaireBrule = d.MasseMolaireBrule;
    c.ViscositeCombustible = d.ViscositeCombustible;
    c.ViscositeOxydant = d.ViscositeOxydant;
    c.ViscositeMelange = d.ViscositeMelange;
    c.ViscositeBrule = d.ViscositeBrule;
    c.RapportStoechiometrique = d.RapportStoechiometrique;
    c.EnthalpieReaction = d.EnthalpieReaction;
    c.ModeleTurbulence = d.ModeleTurbulence;
    c.NbVariables = d.NbVariables;
    c.TitreVariable = jet::kDefaultSlotTitles;

    ConditionsEntree = jet::ConditionsEntreeRecord{};
    GeometrieTuyere = jet::GeometrieTuyereRecord{};
    FrontieresSegments = jet::FrontieresSegmentsRecord{};
    // Segment 2 of each boundary ends where its profile ends.
    FrontieresSegments.AbscisseSegmentE[2] = GeometrieTuyere.XENDExterne;
    FrontieresSegments.AbscisseSegmentI[2] = GeometrieTuyere.XENDInterne;
    DistanceTir = 2.0;

    Kappa = 0.435;
    ConstanteLog = 9.0;
    PrandtlTurbulentParoi = 0.9;
    Gravite = 9.81;
    ConstanteGaz = 8314.0;
    PressionReference = kStartReferencePressure;
    NombrePrandtl = 0.7;
    NombrePrandtlTurbulent = 0.5;
    RacineCMu = 0.3;
    SigmaK = 1.0;
    SigmaEpsilon = kStartSigmaEpsilon;
    DiviseurC2 = 2.38;
    TemperatureActivation = 18000.0;
    FacteurArrhenius = 1.0;
    CoefCombustion = 0.4;
    CoefSeuilGradient = 0.033;
    CoefVitesseMinimale = 0.01;
    FractionGradient = 0.02;
    ExposantEntrainement = 0.5;
    PasMaximal = 0.001;
    FacteurCroissancePas = 5.0;
    FractionEpaisseur = 0.5;
    FractionEntrainement = 0.05;
    turbulenceSourceFraction = 0.12;
    cellConvectionFraction = 0.5;
    confinedStepFraction = 0.2;
    storeSpacingFraction = 0.009;
    storeChangeFraction = 0.03;
    ignitionWidthFraction = 0.05;
    OptionSourceQdm = kTrue;
    IntensiteRadian1 = 0.0;
    IntensiteRadian2 = 600.0 / ui::kTwoPiTo14Places;
    IntensiteRadian3 = 0.0;

    LambdaConfiguration = {0.0, 0.09, 0.144, 0.11, 0.09, 0.1985, 0.3514, 0.1985, 0.251};
    LambdaFrontiere = {0.0, 0.075, 0.1, 0.14, 0.075, 0.0, 0.0, 0.0, 0.0};
    AbscissesImposees.fill(0.0);
    const double imposed[] = {0.05, 0.08, 0.1, 0.12, 0.14, 0.16, 0.18, 0.2, 0.25, 0.3, 0.4, 1.0};
    for (std::size_t k = 0; k < std::size(imposed); ++k)
        AbscissesImposees[k + 1] = imposed[k];

    XStationCourante = 0.0;
}

void Vortrun::InitDefautsJet() {
    auto& c = ConfigSolveur;
    c.ModeleTurbulence = 5;
    c.OptionLongueur = 4;
    c.OptionC1 = 1;
    c.NbVariables = 6;
    c.TypeConfiguration = 1;
    c.LoiOmega = 1;
    c.PuissanceOmega = 2.0;
    c.TypeSymetrie = 2;
    c.CosAlpha = 1.0;
    c.NbPoints = 200;
}

double Vortrun::estimatedRunBytes(int points, int stations) {
    const double nodes = points + 1.0;
    const double rows = stations + 1.0;
    const double store = (NbSlots + 1.0 + 6.0) * rows * nodes + 3.0 * rows; // the station store
    const double cube = (NbSlots + 3.0) * rows * (2.0 * points + 1.0);      // the results cube
    const double work = (NbSlots + 1.0 + 30.0) * nodes;                     // F and the node arrays
    return sizeof(double) * (store + cube + work);
}

double Vortrun::expectedStoredStations() const {
    const double distance = std::max(0.0, DistanceTir);
    const int limit = ConfigSolveur.NbStationsMax;
    const double fraction = storeSpacingFraction;
    if (storeEveryStation || !(fraction > 0.0))
        return std::min<double>(limit, PasMaximal > 0.0 ? distance / PasMaximal : 0.0);
    double stations = 1.0 + kStartUpStations + 1.0; // station 0, the start-up's, the spray distance
    const auto& segments = FrontieresSegments;
    for (const double x : AbscissesImposees)
        stations += x > 0.0 && x < distance;
    for (const auto* starts : {&segments.AbscisseSegmentE, &segments.AbscisseSegmentI})
        for (std::size_t k = 2; k < starts->size(); ++k)
            stations += (*starts)[k] > 0.0 && (*starts)[k] < distance;
    // A nozzle of no width has its virtual origin at the exit: the march's first steps then bound
    // the spacing, about a tenth of a millimetre.
    const double width = std::max(std::abs(GeometrieTuyere.HEX0 - GeometrieTuyere.HIN0), 1e-4);
    // Within a wall a reacting layer's steps stay a fraction of the duct's width, and the store
    // keeps no two stations closer than the march computes them.
    const double confinedStep = ConfigSolveur.ChimieInerte == kFalse ? confinedStepFraction * width : 0.0;
    const auto inWall = [&segments](double x) {
        std::size_t k = 1;
        while (k + 1 < segments.AbscisseSegmentE.size() && segments.AbscisseSegmentE[k + 1] <= x)
            ++k;
        return segments.TypesSegmentsE[k] == jet::kCodeParoi;
    };
    // The kept stations one after the other, as the rule spaces them.
    for (double x = 0.0; x < distance && stations < limit;) {
        const double minStep = confinedStep > 0.0 && inWall(x) ? confinedStep : 0.0;
        x += std::max(fraction * (x + width), minStep);
        stations += 1.0;
    }
    return std::min<double>(limit, stations);
}

int Vortrun::plannedStoreStations() const {
    // Beside the spacing, the store keeps the stations that the axis values and the steps of the
    // specific heat ask for: up to a sixth more in the program's jets.
    const double expected = expectedStoredStations();
    return static_cast<int>(
        std::min<double>(ConfigSolveur.NbStationsMax, std::ceil(1.2 * expected) + kStoredStationsMargin));
}

double Vortrun::memoryLimit() const {
    double physical = physicalMemoryBytes;
    if (!(physical > 0.0)) {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGE_SIZE);
        if (pages <= 0 || pageSize <= 0) return std::numeric_limits<double>::infinity();
        physical = static_cast<double>(pages) * static_cast<double>(pageSize);
    }
    return 0.5 * physical;
}

void Vortrun::DimensionneTableaux() {
    // The sizes come from the user and from gun files: refuse them before anything is sized.
    if (const std::string refusal = jet::checkSolverSizes(ConfigSolveur); !refusal.empty())
        ui::abandonOperation(refusal);
    const int N = ConfigSolveur.NbPoints;
    const int V = ConfigSolveur.NbVariables;
    const int S = NbSlots;
    // The store is sized for the stations the spray distance is expected to keep, and so is the
    // check: refused here, a run too large for the machine costs the user nothing. The march grows
    // the store if it keeps more (ensureStationCapacity), as far as the machine can hold it.
    const int planned = plannedStoreStations();
    if (const double needed = estimatedRunBytes(N, planned), limit = memoryLimit(); needed > limit) {
        const auto megabytes = [](double bytes) {
            return std::to_string(static_cast<long long>(std::ceil(bytes / kMegabyte)));
        };
        ui::abandonOperation("Not enough memory to compute this jet: it may need " + megabytes(needed) +
                             " MB, and this computer can give it " + megabytes(limit) +
                             " MB. Reduce Points Number per section or Max Iterations.");
    }
    // A run repeated, or one like it, finds its store as the last run left it and takes the whole
    // block: it then neither grows its store nor touches fresh memory. So does a shorter run than
    // the last (down to a quarter of its store), so that going back and forth between two spray
    // distances keeps one store.
    // A block that held the last run's stations is kept too: that run grew it to what it needed.
    int L = std::max(
        planned, std::min<int>(ConfigSolveur.NbStationsMax, results.NbStations() + kStoredStationsMargin));
    const int inBlock = std::min<int>(ConfigSolveur.NbStationsMax, ChampStations.upper2InBlock(S, N));
    if (inBlock >= std::min(L, std::max(planned, static_cast<int>(results.NbStations()))) &&
        ChampStations.keepsBlock(S, std::min(L, inBlock), N))
        L = inBlock;

    const auto zeros = [](std::vector<double>& a, int upper) {
        std::vector<double>().swap(a);
        a.resize(static_cast<std::size_t>(upper) + 1, 0.0);
    };
    try {
        F.redim(S, N);
        for (auto* a : {&RayonNoeuds,
                        &OrdonneeNoeuds,
                        &PoidsNoeuds,
                        &MasseVolNoeuds,
                        &InvFluxMasseNoeuds,
                        &InvDistanceNoeuds,
                        &ViscositeNoeuds,
                        &ViscositeFaces,
                        &CoefEchangeFaces,
                        &FluxConvectif,
                        &DemiFluxConvectif,
                        &CoefE,
                        &CoefI,
                        &CoefP,
                        &SecondMembre,
                        &GradientVitesse,
                        &SourceConstante,
                        &SourceLineaire,
                        &LongueurMelange,
                        &TermeProduction,
                        &TermeDissipation,
                        &OmegaNoeuds,
                        &LargeurCellules,
                        &EcartNoeuds,
                        &FacesCellules,
                        &ForceLaplace,
                        &ConductanceCellules,
                        &CourantEnclos,
                        &ChampMagnetique,
                        &ConductiviteElecNoeuds})
            zeros(*a, N);
        TypeConditionI.assign(static_cast<std::size_t>(V) + 1, 0);
        TypeConditionE.assign(static_cast<std::size_t>(V) + 1, 0);
        for (auto* a : {&FluxFrontiereI, &FluxFrontiereE, &PrandtlLaminaire, &InvPrandtlLaminaire,
                        &InvPrandtlTurbulent})
            zeros(*a, V);
        for (auto* a : {&XStations, &DebitEnthalpieStations, &PotentielStations, &stationPressures})
            zeros(*a, L);
        ChampStations.redimReusingBlock(S, L, N);
    } catch (const std::bad_alloc&) {
        ui::abandonOperation(kOutOfMemory);
    }
}

} // namespace jet
