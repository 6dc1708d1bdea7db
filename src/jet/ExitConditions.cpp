/*
 * Computes the jet solver's inlet conditions at the exit of a plasma torch or a flame burner.
 * SortieTorchePlasma and SortieBruleurFlamme each run their input checks first. Each then sets the
 * fuel and oxidant fractions of streams 1 to 4, loads the three gas slots and builds the streams'
 * mixture tables. Only after that does it read temperatures, enthalpies and densities from those
 * tables. Results go into the Vortrun passed in and into the global NozzleExit, where both
 * functions write the same fields; the caption texts of the results are returned.
 */
#include "jet/ExitConditions.h"

#include "jet/GasTables.h"
#include "shell/MathHelpers.h"
#include "ui/Pi.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <cmath>

namespace jet {

// Both exit functions and setRadialGeometry write into this record. A field that a run does not
// set, such as DistanceElectrode outside arc mode, keeps the previous run's value.
NozzleExitRecord NozzleExit;

namespace {

// Mass flow is M·Q/24.46. For example, 40 NL/mn is 40/60/1000 = 6.67e-4 m3/s, and with a molar
// mass of 40 g/mol this gives 40 · 6.67e-4 / 24.46 = 1.09e-3 kg/s.
constexpr double kLitresPerMole = 24.46;          // normal litres per mole of gas
constexpr double kAtmosphericPressure = 101325.0; // Pa
constexpr double kAmbientTemperature = 300.0;     // K

// Mass fractions of gas slot 1 (YF) and slot 2 (YO) in inlet streams 1..3; slot 3 takes the rest.
struct StreamFractions {
    // Index 0 stays unused so that each index is the stream's number.
    double YF[4]{};
    double YO[4]{};
};

StreamFractions streamFractions(const jet::ConditionsEntreeRecord& e) {
    StreamFractions f;
    f.YF[1] = e.FracCombustibleFlux1;
    f.YF[2] = e.FracCombustibleFlux2;
    f.YF[3] = e.FracCombustibleFlux3;
    f.YO[1] = e.FracOxydantFlux1;
    f.YO[2] = e.FracOxydantFlux2;
    f.YO[3] = e.FracOxydantFlux3;
    return f;
}

// The stream mixture tables of streams 1..3; without conductivity they stay zero.
void buildStreamTables(TablesGazRecord& g, const StreamFractions& f, bool withConductivity) {
    // Each table holds NbPointsTable + 1 values with index 0 unused, like the slot tables it is
    // mixed from. Enthalpy and conductivity mix linearly in mass fraction, while density goes
    // through mixtureDensity. A stream with fractions (1, 0) simply copies slot 1's tables.
    const auto n = static_cast<std::size_t>(g.NbPointsTable);
    std::vector<double>* hFlux[] = {nullptr, &g.TabHFlux1, &g.TabHFlux2, &g.TabHFlux3};
    std::vector<double>* rhoFlux[] = {nullptr, &g.TabRhoFlux1, &g.TabRhoFlux2, &g.TabRhoFlux3};
    std::vector<double>* sigmaFlux[] = {nullptr, &g.TabSigmaFlux1, &g.TabSigmaFlux2, &g.TabSigmaFlux3};
    for (int k = 1; k <= 3; ++k) {
        const double y1 = f.YF[k];
        const double y2 = f.YO[k];
        const double y3 = 1.0 - y1 - y2;
        hFlux[k]->assign(n + 1, 0.0);
        rhoFlux[k]->assign(n + 1, 0.0);
        sigmaFlux[k]->assign(n + 1, 0.0);
        for (std::size_t j = 1; j <= n; ++j) {
            (*hFlux[k])[j] = y1 * g.TabH1[j] + y2 * g.TabH2[j] + y3 * g.TabH3[j];
            (*rhoFlux[k])[j] = mixtureDensity(y1, g.TabRho1[j], y2, g.TabRho2[j], y3, g.TabRho3[j]);
            if (withConductivity)
                (*sigmaFlux[k])[j] = y1 * g.TabSigma1[j] + y2 * g.TabSigma2[j] + y3 * g.TabSigma3[j];
        }
    }
}

// L(X -> Y, x): the table look-up over NbPointsTable points, value and slope.
struct LookUp {
    double y = 0.0;
    double slope = 0.0;
};

// splint interpolates ya against xa and also gives dy/dx. The same helper therefore reads a
// temperature at an enthalpy, whose slope is 1/cp, or an enthalpy at a temperature, whose slope is
// cp.
LookUp L(const TablesGazRecord& g, const std::vector<double>& xa, const std::vector<double>& ya, double x) {
    LookUp r;
    Vortrun::splint(xa, ya, g.NbPointsTable, x, r.y, r.slope);
    return r;
}

double exitArea(const jet::GeometrieTuyereRecord& geo, double HEX0) { // m2
    // The annulus between the inner radius HIN0 and the exit radius, π(HEX0² − HIN0²). With HEX0 =
    // 0.004 m and HIN0 = 0 it is 5.03e-5 m². An exit radius not above HIN0 gives zero or less,
    // which the checks refuse.
    return ui::kPiTo14Places * (HEX0 - geo.HIN0) * (geo.HIN0 + HEX0);
}

// Mean molar mass of stream 2 from its fractions and the slots' inverse molar masses (mol/g).
double molarMassOfStream2(const Vortrun& v, const StreamFractions& f) {
    // Computes 1/Σ(Y/M); the inverse molar masses must already be set, so setInverseMolarMasses
    // runs just before each call.
    return 1.0 / (v.InvMasseMolaireCombustible * f.YF[2] + v.InvMasseMolaireOxydant * f.YO[2] +
                  (1.0 - f.YF[2] - f.YO[2]) * v.InvMasseMolaireBrule);
}

void setInverseMolarMasses(Vortrun& v) {
    const auto& c = v.ConfigSolveur;
    v.InvMasseMolaireCombustible = 1.0 / c.MasseMolaireCombustible;
    v.InvMasseMolaireOxydant = 1.0 / c.MasseMolaireOxydant;
    v.InvMasseMolaireBrule = 1.0 / c.MasseMolaireBrule;
}

void setRadialGeometry(Vortrun& v) {
    auto& s = NozzleExit;
    const double cosAlpha = v.ConfigSolveur.CosAlpha;
    // In plane symmetry, XSinAlpha and DemiCosAlpha keep what an earlier run set.
    s.SinAlpha = std::sqrt(1.0 - cosAlpha * cosAlpha);
    if (v.ConfigSolveur.TypeSymetrie != v.CodeSymetriePlane) {
        s.XSinAlpha = v.XStationCourante * s.SinAlpha;
        s.DemiCosAlpha = cosAlpha * 0.5;
    }
    s.RapportCpCv = 1.0;
}

double thermalPower(const PlasmaGunControls& e) { // W
    // In arc mode the power is current/(2π)·4π, twice the arc current, the same value
    // SortieTorchePlasma uses with an efficiency of 1. Otherwise it is the efficiency in percent
    // times the power, so 60 % of 30 kW gives 18 kW.
    if (e.SSTabType == 1) return e.ArcCurrentIntensity / ui::kTwoPiTo14Places * ui::kFourPiTo14Places;
    return e.Efficiency / 100.0 * e.Power;
}

} // namespace

// Maps a fuel name to the name of its products' gas table. Names compare byte for byte, accents
// included, and any other fuel gives an empty name, which checkFlameInputs refuses.
std::string productsOfFuel(const std::string& Carburant) {
    if (Carburant == "H2 100%") return "steam";
    if (Carburant == "méthane") return "2H2O-CO2";
    if (Carburant == "éthylène") return "2H2O-2CO2";
    if (Carburant == "acétylène") return "H2O-2CO2";
    if (Carburant == "tetradécane") return "15H2O-14CO2";
    return {};
}

void checkPlasmaInputs(const PlasmaGunControls& e, const Vortrun& v) {
    // Each check is written as !(x > 0) so that negative and NaN inputs are refused along with
    // zero ones.
    if (!gasTableExists(e.GazPlasma) || !gasTableExists(e.GazSurrounding)) ui::abandonOperation("Halte");
    if (!(e.Debit > 0.0))
        ui::abandonOperation("The plasma gas flow is zero: no exit conditions can be computed.\n"
                             "Set a gas flow above 0 NL/mn.");
    if (!(exitArea(v.GeometrieTuyere, v.GeometrieTuyere.HEX0) > 0.0))
        ui::abandonOperation("The nozzle exit area is zero: no exit conditions can be computed.\n"
                             "Check the nozzle diameter and the nozzle profile.");
    if (!(thermalPower(e) > 0.0))
        ui::abandonOperation("The thermal power is zero: no exit conditions can be computed.\n"
                             "Set an electric power (or an arc current) above 0.");
}

void checkFlameInputs(const FlameBurnerControls& e, const Vortrun& v) {
    const std::string products = productsOfFuel(e.Carburant);
    if (products.empty() || !gasTableExists(e.Carburant) || !gasTableExists(e.Comburant) ||
        !gasTableExists(products))
        ui::abandonOperation("Halte");
    if (!(e.FuDebit > 0.0) || !(e.OxDebit > 0.0))
        ui::abandonOperation("A burner gas flow is zero: no exit conditions can be computed.\n"
                             "Set fuel and oxidant flows above 0 NL/mn.");
    // The burner radius is checked from the form's diameter, converted from mm to m, before
    // SortieBruleurFlamme stores it in HEX0.
    if (!(exitArea(v.GeometrieTuyere, e.Bruleur / 2.0 / 1000.0) > 0.0))
        ui::abandonOperation("The burner exit area is zero: no exit conditions can be computed.\n"
                             "Check the burner diameter and the nozzle profile.");
}

ExitCaptions SortieTorchePlasma(const PlasmaGunControls& e, Vortrun& v) {
    checkPlasmaInputs(e, v);

    auto& c = v.ConfigSolveur;
    auto& in = v.ConditionsEntree;
    auto& geo = v.GeometrieTuyere;
    auto& g = v.TablesGaz;
    auto& s = NozzleExit;

    // Stream 1 is the surroundings inside the inner boundary, streams 2 and 3 the plasma gas
    // (hot core and cold sheath). Stream 4's oxidant fraction is the acceptance's, from the
    // surrounding gas.
    in.FracCombustibleFlux1 = 0.0;
    in.FracOxydantFlux1 = 0.0;
    in.FracCombustibleFlux2 = 1.0;
    in.FracOxydantFlux2 = 0.0;
    in.FracCombustibleFlux3 = 1.0;
    in.FracOxydantFlux3 = 0.0;
    in.FracCombustibleFlux4 = 0.0;
    c.ChimieInerte = kTrue;
    v.TempMinimale = kAmbientTemperature;
    s.EnthalpieFlux1 = 0.0;
    s.EnthalpieFlux3 = 0.0;

    s.TempMinAxe = e.TMAX;
    const double Qv = e.Debit / 60.0 / 1000.0; // m3/s

    // Both branches leave P equal to thermalPower(e), which checkPlasmaInputs required to be
    // positive.
    double P = 0.0; // thermal power, W
    if (e.SSTabType == 1) {
        v.IntensiteRadian1 = 0.0;
        v.IntensiteRadian2 = e.ArcCurrentIntensity / ui::kTwoPiTo14Places;
        v.IntensiteRadian3 = 0.0;
        s.DistanceElectrode = e.ElectrodeDistance / 100.0;
        v.ReglagesTorche.Rendement = 1.0;
        v.ReglagesTorche.PuissanceElectrique = v.IntensiteRadian2 * ui::kFourPiTo14Places;
        P = v.ReglagesTorche.PuissanceElectrique;
    } else {
        v.ReglagesTorche.PuissanceElectrique = e.Power;
        v.ReglagesTorche.Rendement = e.Efficiency / 100.0;
        v.IntensiteRadian1 = 0.0;
        v.IntensiteRadian2 = 0.0;
        v.IntensiteRadian3 = 0.0;
        P = v.ReglagesTorche.Rendement * v.ReglagesTorche.PuissanceElectrique;
    }

    loadGasSlots(g, c.EnthalpieReaction, e.GazPlasma, e.GazSurrounding, e.GazSurrounding);
    const StreamFractions f = streamFractions(in);
    buildStreamTables(g, f, true);

    // Energy and mass balance of the torch.
    s.DebitMasseFlux1 = 0.0;
    const double m = c.MasseMolaireCombustible * Qv / kLitresPerMole; // kg/s
    const double u300 = Qv / exitArea(geo, geo.HEX0);                 // m/s
    const double hP = P / m;                                          // J/kg
    const LookUp enthalpic = L(g, g.TabHFlux2, g.TabT, hP);
    const double Th = enthalpic.y; // K

    double mhot = 0.0;
    double mcold = 0.0;
    // When even the whole flow heated by P stays at or below TempMinAxe, only a core of mass flow
    // P/h(TempMinAxe) reaches that temperature. The core's share of the exit area equals its share
    // of the mass. For example, m = 1e-3 kg/s, P = 1e4 W and h = 2e7 J/kg give mhot = mcold = 5e-4
    // and an injector radius of 0.707·HEX0.
    if (Th <= s.TempMinAxe) {
        // Only a core of the flow reaches the minimum axis temperature; the rest leaves cold.
        in.TempFlux2 = s.TempMinAxe;
        const LookUp h = L(g, g.TabT, g.TabHFlux2, s.TempMinAxe);
        s.EnthalpieTempMinAxe = h.y;
        // The slope of enthalpy against temperature is cp here; in the other branch, the slope of
        // temperature against enthalpy is inverted to give it.
        c.CpMelange = h.slope;
        mhot = P / s.EnthalpieTempMinAxe;
        mcold = m - mhot;
        geo.RayonInjecteur = geo.HEX0 * std::sqrt(mhot / m);
    } else {
        in.TempFlux2 = Th;
        c.CpMelange = 1.0 / enthalpic.slope;
        mhot = m;
        mcold = 0.0;
        geo.RayonInjecteur = geo.HEX0;
    }
    s.EnthalpieFlux2 = P / mhot;

    s.RhoFlux2 = L(g, g.TabHFlux2, g.TabRhoFlux2, s.EnthalpieFlux2).y;
    if (s.RhoFlux2 < 0.0) ui::MsgBox(" rhob < 0 ", ui::vbOKOnly);

    // Mass flows are stored per radian, divided by 2π, as the arc current is (IntensiteRadian2 =
    // I/2π).
    s.DebitMasseFlux3 = mcold / ui::kTwoPiTo14Places;
    s.DebitMasseFlux2 = mhot / ui::kTwoPiTo14Places;

    s.EnthalpieFlux3 = L(g, g.TabT, g.TabHFlux3, kAmbientTemperature).y;
    // Stream 1's enthalpy is 0 at this point; Maxi keeps its temperature and stream 3's at 300 K
    // or above.
    in.TempFlux1 = Maxi(L(g, g.TabHFlux1, g.TabT, s.EnthalpieFlux1).y, v.TempMinimale);
    in.TempFlux3 = Maxi(L(g, g.TabHFlux3, g.TabT, s.EnthalpieFlux3).y, v.TempMinimale);
    s.RhoFlux1 = L(g, g.TabHFlux1, g.TabRhoFlux1, s.EnthalpieFlux1).y;
    s.RhoFlux2 = L(g, g.TabHFlux2, g.TabRhoFlux2, s.EnthalpieFlux2).y;
    const double rho300 = L(g, g.TabT, g.TabRhoFlux2, kAmbientTemperature).y;
    s.RhoFlux3 = L(g, g.TabHFlux3, g.TabRhoFlux3, s.EnthalpieFlux3).y;
    if (rho300 < 0.0) ui::MsgBox("rhob < 0", ui::vbOKOnly);
    // The densities of streams 2 and 3 scale with PressionReference / 101 325 Pa, so at twice
    // atmospheric pressure they double.
    s.RhoFlux2 = v.PressionReference * s.RhoFlux2 / kAtmosphericPressure;
    s.RhoFlux3 = s.RhoFlux3 * v.PressionReference / kAtmosphericPressure;

    setInverseMolarMasses(v);
    const double M2 = molarMassOfStream2(v, f);

    in.VitesseFlux3 = u300;
    // The mass flux of the cold gas is kept: ρ300·u300 = ρ·u. A gas 80 times lighter than at 300 K
    // therefore leaves 80 times faster.
    in.VitesseFlux2 = rho300 * u300 / s.RhoFlux2;
    const double Umean = in.VitesseFlux2;

    setRadialGeometry(v);

    // The sound speed is taken as √(R·T/M), with no heat-capacity ratio. The warning does not stop
    // the computation.
    s.NombreMach = in.VitesseFlux2 / std::sqrt(v.ConstanteGaz * in.TempFlux2 / M2);
    if (s.NombreMach > 1.0)
        ui::MsgBox("WARNING !  Flow stream could be supersonic : computations may be not available!",
                   ui::vbExclamation);

    // The exit enthalpy loses the kinetic energy of the flow; two passes settle the velocity.
    const double h0 = s.EnthalpieFlux2;
    // Each pass subtracts the kinetic part from the total h0, not from the previous result, so it
    // is subtracted once, using the latest velocity.
    s.EnthalpieFlux2 = h0 - in.VitesseFlux2 * in.VitesseFlux2 / 2.0;
    in.TempFlux2 = L(g, g.TabHFlux2, g.TabT, s.EnthalpieFlux2).y;
    s.RhoFlux2 = L(g, g.TabHFlux2, g.TabRhoFlux2, s.EnthalpieFlux2).y;
    if (s.RhoFlux2 < 0.0) ui::MsgBox("rhob < 0", ui::vbOKOnly);
    in.VitesseFlux2 = rho300 * u300 / s.RhoFlux2;
    s.EnthalpieFlux2 = h0 - in.VitesseFlux2 * in.VitesseFlux2 / 2.0;
    in.TempFlux2 = L(g, g.TabHFlux2, g.TabT, s.EnthalpieFlux2).y;

    ExitCaptions captions;
    captions.Label20 = "Mean velocity flow rate at 300K is  " + ui::Format(u300, "##0.##") +
                       "  (m/s) for a massic flow rate of " + ui::Format(m, "#0.#####") + "  (kg/s)";
    // These captions are for power mode only; in arc mode, Labels 22 to 25 stay as ExitCaptions
    // starts them.
    if (e.SSTabType != 1) {
        captions.Label22 = "Mean velocity flow at nozzle exit (without kinetic energy correction) is  " +
                           ui::Format(Umean, "###00") + " (m/s)";
        captions.Label23 = "Maximum velocity flow is  " + ui::Format(in.VitesseFlux2, "##0.##") + "  (m/s)";
        captions.Label24 =
            "Enthalpic temperature flow at nozzle exit (without kinetic energy correction) is " +
            ui::Format(Th, "###00") + " (K)" + "      (" + ui::Format(hP * 0.001, "###00") + " (kJ/kg) )";
        captions.Label25 =
            "Temperature on the nozzle exit axis is " + ui::Format(in.TempFlux2, "###00") + "(K)";
    }

    // Stagnation enthalpies carry the chemical part of the jet gas and the kinetic energy at 300 K.
    const double kinetic = u300 * u300 / 2.0;
    // For example, u300 = 50 m/s adds 1250 J/kg to every stream, and stream 2, being all slot 1,
    // also gains the whole EnthalpieReaction.
    s.EnthalpieFlux1 += f.YF[1] * c.EnthalpieReaction + kinetic;
    s.EnthalpieFlux2 += f.YF[2] * c.EnthalpieReaction + kinetic;
    s.EnthalpieFlux3 += f.YF[3] * c.EnthalpieReaction + kinetic;
    return captions;
}

ExitCaptions SortieBruleurFlamme(const FlameBurnerControls& e, Vortrun& v) {
    checkFlameInputs(e, v);

    auto& c = v.ConfigSolveur;
    auto& in = v.ConditionsEntree;
    auto& geo = v.GeometrieTuyere;
    auto& g = v.TablesGaz;
    auto& s = NozzleExit;

    // The form's burner diameter in mm becomes an exit radius in m, so 10 mm gives 0.005 m.
    geo.HEX0 = e.Bruleur / 2.0 / 1000.0;
    v.DistanceTir = e.Fdistance * 0.01;

    c.ChimieInerte = kFalse;
    in.FracCombustibleFlux1 = 0.0;
    in.FracOxydantFlux1 = 0.0;
    s.OxygeneCentral = e.Oxycentral;
    // With central oxygen, stream 2 carries the oxidant and stream 3 the fuel; otherwise it is the
    // other way round. The fractions and mass flows of streams 2 and 3 swap together.
    const bool centralOxygen = s.OxygeneCentral != 0;
    in.FracCombustibleFlux2 = centralOxygen ? 0.0 : 1.0;
    in.FracOxydantFlux2 = centralOxygen ? 1.0 : 0.0;
    in.FracCombustibleFlux3 = centralOxygen ? 1.0 : 0.0;
    in.FracOxydantFlux3 = centralOxygen ? 0.0 : 1.0;
    in.FracOxydantFlux4 = 0.232;
    in.FracCombustibleFlux4 = 0.0;
    v.TempMinimale = kAmbientTemperature;

    const std::string products = productsOfFuel(e.Carburant);

    const double Qf = e.FuDebit / 60.0 / 1000.0;                       // m3/s
    const double Qo = e.OxDebit / 60.0 / 1000.0;                       // m3/s
    const double mf = c.MasseMolaireCombustible * Qf / kLitresPerMole; // kg/s
    const double mo = c.MasseMolaireOxydant * Qo / kLitresPerMole;     // kg/s
    s.DebitMasseFlux2 = centralOxygen ? mo : mf;
    s.DebitMasseFlux3 = centralOxygen ? mf : mo;

    // All three streams start at 300 K with zero enthalpy and no arc current, and stream 1 carries
    // no mass.
    s.EnthalpieFlux1 = 0.0;
    s.EnthalpieFlux2 = 0.0;
    s.EnthalpieFlux3 = 0.0;
    in.TempFlux1 = kAmbientTemperature;
    in.TempFlux2 = kAmbientTemperature;
    in.TempFlux3 = kAmbientTemperature;
    v.IntensiteRadian1 = 0.0;
    v.IntensiteRadian2 = 0.0;
    v.IntensiteRadian3 = 0.0;
    s.DebitMasseFlux1 = 0.0;

    // The slots hold the fuel, the oxidant and the fuel's products; no conductivity tables are
    // mixed for the flame.
    loadGasSlots(g, c.EnthalpieReaction, e.Carburant, e.Comburant, products);
    const StreamFractions f = streamFractions(in);
    buildStreamTables(g, f, false);

    // Temperatures are read at the enthalpies before the kinetic and chemical parts are added.
    s.EnthalpieFlux3 = L(g, g.TabT, g.TabHFlux3, kAmbientTemperature).y;
    const double T1 = L(g, g.TabHFlux1, g.TabT, s.EnthalpieFlux1).y;
    in.TempFlux1 = Maxi(T1, v.TempMinimale);
    // Stream 2 starts at 300 K: its start enthalpy is its mixture's enthalpy there.
    const double h2s = L(g, g.TabT, g.TabHFlux2, in.TempFlux2).y;
    // Reading the temperature back at that enthalpy returns about 300 K, and inverting its slope
    // dT/dh there gives cp.
    const LookUp t2 = L(g, g.TabHFlux2, g.TabT, h2s);
    in.TempFlux2 = Maxi(t2.y, v.TempMinimale);
    c.CpMelange = 1.0 / t2.slope;
    const double T3 = L(g, g.TabHFlux3, g.TabT, s.EnthalpieFlux3).y;
    in.TempFlux3 = Maxi(T3, v.TempMinimale);

    // The two gases leave the burner side by side at one velocity, each taking the share of the
    // exit that its volume takes at the densities the march gives it: the march then carries
    // exactly the burner's fuel and oxidant, whichever gas is in the centre.
    const double volume2 = s.DebitMasseFlux2 / v.tableMixtureDensity(in.TempFlux2, f.YF[2], f.YO[2]); // m3/s
    const double volume3 = s.DebitMasseFlux3 / v.tableMixtureDensity(in.TempFlux3, f.YF[3], f.YO[3]); // m3/s
    const double part2 = volume2 / (volume2 + volume3);
    // All three streams share one velocity: the total volume flow over the exit area.
    in.VitesseFlux2 = (volume2 + volume3) / exitArea(geo, geo.HEX0);
    in.VitesseFlux1 = in.VitesseFlux2;
    in.VitesseFlux3 = in.VitesseFlux2;
    // The inner annulus, from HIN0 to the injector radius, takes the area share part2. For
    // example, with volumes of 1e-4 and 3e-4 m3/s, part2 = 0.25, and HIN0 = 0 with HEX0 = 0.005 m
    // gives a radius of 0.0025 m.
    geo.RayonInjecteur = std::sqrt(geo.HIN0 * geo.HIN0 + (geo.HEX0 * geo.HEX0 - geo.HIN0 * geo.HIN0) * part2);

    s.DebitMasseFlux2 /= ui::kTwoPiTo14Places;
    s.DebitMasseFlux3 /= ui::kTwoPiTo14Places;
    s.DebitMasseFlux1 /= ui::kTwoPiTo14Places;

    // Stream 2 starts from h2s, its mixture enthalpy at 300 K, while streams 1 and 3 start from
    // their stored enthalpies. The densities below are read at these totals.
    s.EnthalpieFlux1 =
        s.EnthalpieFlux1 + in.VitesseFlux1 * in.VitesseFlux1 / 2.0 + c.EnthalpieReaction * f.YF[1];
    s.EnthalpieFlux2 = h2s + in.VitesseFlux2 * in.VitesseFlux2 / 2.0 + c.EnthalpieReaction * f.YF[2];
    s.EnthalpieFlux3 =
        s.EnthalpieFlux3 + in.VitesseFlux3 * in.VitesseFlux3 / 2.0 + c.EnthalpieReaction * f.YF[3];

    s.RhoFlux1 = L(g, g.TabHFlux1, g.TabRhoFlux1, s.EnthalpieFlux1).y;
    s.RhoFlux2 = L(g, g.TabHFlux2, g.TabRhoFlux2, s.EnthalpieFlux2).y;
    s.RhoFlux3 = L(g, g.TabHFlux3, g.TabRhoFlux3, s.EnthalpieFlux3).y;

    setInverseMolarMasses(v);
    const double M2 = molarMassOfStream2(v, f);

    setRadialGeometry(v);

    s.NombreMach = in.VitesseFlux2 / std::sqrt(v.ConstanteGaz * in.TempFlux2 / M2);

    // The burner's fuel over the oxygen that burns it, whichever is in the centre: 1 for a
    // stoichiometric mix.
    if (c.ChimieInerte == 0) {
        const double fuel = centralOxygen ? s.DebitMasseFlux3 : s.DebitMasseFlux2;
        const double oxidant = centralOxygen ? s.DebitMasseFlux2 : s.DebitMasseFlux3;
        // Both flows are per radian, so the 2π cancels, and Tiny keeps the denominator above zero.
        // For example, fuel 1e-4 kg/s, oxidant 4e-4 kg/s and RapportStoechiometrique 4 give 1.
        s.RapportStoechioDebits = c.RapportStoechiometrique * fuel / (c.Tiny + oxidant);
    }

    if (s.NombreMach > 1.0)
        ui::MsgBox("WARNING !  Flow could be supersonic : computations may be not available!",
                   ui::vbExclamation);

    ExitCaptions captions;
    captions.Label20 =
        "Mean velocity flow rate at 300K is  " + ui::Format(in.VitesseFlux2, "##0.##") + "  (m/s)";
    captions.Label22 = "Stoechiometric ratio of burner flow rates  " +
                       ui::Format(s.RapportStoechioDebits, "##0.##") + "  ()";
    return captions;
}

} // namespace jet
