#pragma once
// The powder generator's description of the current powder: the law it is drawn from, its sieves,
// its seed, the particles drawn and their statistics. One instance for the whole program.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace powder {

// A number whose type travels with it: a Double, or a 16-bit Integer (the built-in default
// percents are Integers, so their running sums are drawn in single precision).
struct TaggedValue {
    double value = 0.0;
    bool integer16 = false;
    bool operator==(const TaggedValue&) const = default;
};

// The traded powder's table as a powder or model file holds it.
struct TradedTable {
    std::string NomPoudreCommerciale;
    double NbClassesCommerciales = 0.0;
    double TamisMinCommerce = 0.0; // µm
    double TamisMaxCommerce = 0.0; // µm
    std::vector<TaggedValue> Pourcents;
    std::vector<TaggedValue> DiamCommerciaux; // µm
    bool operator==(const TradedTable&) const = default;
};

struct DescriptionPoudreRecord {
    double NbParticules = 500.0;                // number of particles N, a whole number
    std::vector<double> Diametres;              // µm, N + 1 elements, the last stays 0
    std::vector<double> Vitesses;               // velocities in the injector, m/s, N + 1 elements
    bool Gaussienne = true;                     // false: traded powder
    double OptionTirage = 2.0;                  // 1: Gaussian law on the diameter, else on the volume
    double DiamDemande = 40.0;                  // requested mean diameter, µm
    double EcartDemande = 12.0;                 // requested standard deviation, µm
    double TamisMin = 10.0;                     // Gaussian powder's lower sieve, µm
    double TamisMax = 90.0;                     // Gaussian powder's upper sieve, µm
    double TamisMinCommerce = 0.0;              // traded powder's lower sieve, µm
    double TamisMaxCommerce = 0.0;              // traded powder's upper sieve, µm
    double TamisBas = 0.0;                      // active lower sieve, µm
    double TamisHaut = 0.0;                     // active upper sieve, µm
    double Graine = 1.0;                        // seed of the draws
    double DiamMoyen = 50.0;                    // mean generated diameter, µm
    double EcartDiam = 8.0;                     // population standard deviation of the diameters, µm
    double DiamMin = 10.0;                      // smallest generated diameter, µm
    double DiamMax = 90.0;                      // largest generated diameter, µm
    double MassePoudre = 2.7e-8;                // mass of the N particles, kg
    double MasseParticule = 0.0;                // mass of the last particle, kg
    double NbClasses = 0.0;                     // number of 0.5-µm classes between the active sieves
    std::vector<std::array<double, 4>> Classes; // lower edge µm, upper edge µm, count, 0
    double CompteMax = 0.0;                     // largest class count
    // The number of particles the classes were counted from, which their shares are percents of. A
    // dispersion file replaces the particles and leaves the histogram of the powder before it.
    double ClassesParticleCount = 0.0;
    double VolumeDemande = 0.0;                 // volume of a particle of the requested diameter, µm3
    double VitMin = 94.3;                       // m/s
    double VitMax = 0.0;                        // m/s
    double VitMoyenne = 0.0;                    // m/s
    double EcartTypeVitesse = 28.0;             // velocity standard-deviation figure, m/s
    double DiamInjecteur = 1.5;                 // injector diameter, mm
    double DebitGaz = 5.0;                      // carrier-gas flow, NL/min
    double VitesseGazInjecteur = 0.0;           // carrier-gas velocity in the injector, m/s
    double VitesseGazGeneree = 94.3;            // carrier-gas velocity of the last velocity generation, m/s
    std::string NomPoudreCommerciale = std::string(30, ' '); // traded powder's name, 30 characters
    double NbClassesCommerciales = 12.0;                     // number n of classes of the traded powder
    // Class diameters, µm, ascending, n elements; the built-in table until the editor or a file sets one.
    std::vector<TaggedValue> DiamCommerciaux = {{7.5},  {12.5}, {17.5}, {22.5}, {27.5}, {32.5},
                                                {37.5}, {42.5}, {47.5}, {52.5}, {57.5}, {62.5}};
    // Mass percent of each class; the built-in ones are Integers.
    std::vector<TaggedValue> Pourcents = {{10, true}, {12, true}, {18, true}, {15, true},
                                          {10, true}, {10, true}, {8, true},  {7, true},
                                          {3, true},  {3, true},  {2, true},  {2, true}};
    // Running sums of the percents, n elements.
    std::vector<TaggedValue> Cumul = {{10, true}, {22, true}, {40, true}, {55, true},
                                      {65, true}, {75, true}, {83, true}, {90, true},
                                      {93, true}, {96, true}, {98, true}, {100, true}};
    std::vector<double> SplineCumul; // spline abscissas: cumulative percents, 1..n used
    std::vector<double> SplineDiam;  // spline ordinates: diameters, µm, 1..n used
    std::vector<double> SplineD2;    // natural spline's second derivatives, 1..n used
    int SplineN = 0;                 // number of spline points n
    // When the natural spline bends back between 0 and the last cumulative percent, diameters come
    // from a monotone cubic through the same points instead; its slopes, 1..n used.
    bool SplineMonotone = false;
    std::vector<double> SplineSlopes;
    // A dispersion file's injection angles per particle, degrees, N + 1 elements; the particle runs
    // use them once one has been read.
    std::vector<double> AngleDispersionParticule; // cone angle
    std::vector<double> AzimutParticule;          // azimuth
    // The traded-powder block of the Gaussian powder file last read, byte for byte, when its values
    // are none a traded powder could be made of; the traded table above then stayed as it was,
    // recorded beside it. Powder files written while the powder is Gaussian and that table is
    // unchanged hold the block again as it was read.
    std::vector<std::uint8_t> UnusedTradedBlock;
    TradedTable UnusedTradedBlockBeside;
    bool ModeGraphe = false;  // the tool's chart shows velocities (true) or diameters (false)
    std::string CheminPoudre; // the powder file in use
    std::string CheminModele; // the model file in use
};

extern DescriptionPoudreRecord DescriptionPoudre;

// The running sums of `Pourcents` into `Cumul`; a sum of two Integers stays an Integer.
void ComputeCumulative(DescriptionPoudreRecord& d = DescriptionPoudre);

// The traded table of the description, and a table made the description's (running sums too).
TradedTable tradedTableOf(const DescriptionPoudreRecord& d);
void takeTradedTable(const TradedTable& t, DescriptionPoudreRecord& d);

} // namespace powder
