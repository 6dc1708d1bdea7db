#pragma once
// The header record of every powder file and coating file: the particle material, the powder's
// statistics and the injector it was made or run with. 286 bytes on disk at the start of the
// file: the name as 30 bytes of Windows-1252 text, blank-padded, then 32 little-endian Doubles,
// field k at byte offset 30 + 8k.

#include "records/MateriauCourant.h"
#include "ui/BinaryFile.h"

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kEnteteMateriauxSize = 286; // bytes on disk

struct EnteteMateriauxRecord {
    std::string NomMateriau = std::string(30, ' '); // 30 characters, blank-padded
    double Rho = 0.0;                               // 0: density, kg/m3
    double CpS = 0.0;                               // 1: solid specific heat, J/(kg K)
    double Tinitiale = 0.0;                         // 2: initial particle temperature, K
    double Tfusion = 0.0;                           // 3: melting point, K
    double Lfusion = 0.0;                           // 4: latent heat of melting, J/kg
    double Lebulition = 0.0;                        // 5: latent heat of boiling, J/kg
    double LambdaS = 0.0;                           // 6: solid thermal conductivity, W/(m K)
    double DiamMin = 0.0;                           // 7: smallest diameter of the powder, µm
    double DiamMax = 0.0;                           // 8: largest diameter, µm
    double DiamMoyen = 0.0;                         // 9: mean diameter, µm
    double EcartDiam = 0.0;                         // 10: standard deviation of the diameters, µm
    double NbParticules = 0.0;                      // 11: number of particles (a whole number)
    double NbClasses = 0.0;                         // 12: number of histogram classes
    double MassePoudre = 0.0;                       // 13: total mass of the powder, kg
    double DiamInjecteur = 0.0;                     // 14: injector diameter, mm
    double AngleAlpha = 0.0;                        // 15: injection angle alpha, degrees
    double DebitGaz = 0.0;                          // 16: carrier-gas flow, standard l/min
    double XSortieInjecteur = 0.0;                  // 17: injector exit, axial position
    double YSortieInjecteur = 0.0;                  // 18: injector exit, radial position
    double VitMax = 0.0;                            // 19: largest particle velocity, m/s
    double VitMin = 0.0;                            // 20: smallest particle velocity, m/s
    double VitMoyenne = 0.0;                        // 21: mean particle velocity, m/s
    double Gaussienne = 0.0;                        // 22: 1 for a Gaussian powder, 0 for a traded powder
    double Graine = 0.0;                            // 23: random seed of the powder
    double TamisMin = 0.0;                          // 24: lower sieve, µm
    double TamisMax = 0.0;                          // 25: upper sieve, µm
    double DiamDemande = 0.0;                       // 26: requested mean diameter, µm
    double OptionTirage = 0.0;                      // 27: 1 drawing by diameter, 2 drawing by mass
    double EcartTypeVitesse = 0.0; // 28: velocity standard deviation figure of the powder card
    double DemiCone = 0.0;         // 29: injector dispersion half-angle, degrees
    double Reserve = 0.0;          // 30: unused; kept as read
    double NbImpacts = 0.0;        // 31: particle rows of a coating file; 0 in powder files
};

// The main program's header (powder file of a run, coating file it writes) and the powder
// generator's.
extern EnteteMateriauxRecord Entete;
extern EnteteMateriauxRecord EntetePoudre;

// Writes the 286 bytes at the writer's current position.
void writeEnteteMateriaux(ui::BinaryWriter& writer, const EnteteMateriauxRecord& record);
// Reads 286 bytes from the reader's current position; ui::BinaryFileError when the file is shorter.
EnteteMateriauxRecord readEnteteMateriaux(ui::BinaryReader& reader);

// `text` left-aligned in a 30-character name (a material's, a traded powder's): blank-padded, cut at
// 30 characters of the file's code page, so never inside a letter.
std::string fixedMaterialName(std::string_view text);

// The seven thermal values a header carries (density, solid specific heat, initial and melting
// temperatures, latent heats of melting and boiling, solid conductivity) into a material; its name
// and its other values are left to the caller.
void takeHeaderValues(const EnteteMateriauxRecord& e, MateriauCourantRecord& m);
// The same seven values of a material into a header.
void putHeaderValues(const MateriauCourantRecord& m, EnteteMateriauxRecord& e);

// The default material's molar mass, g/mol, as the material window's reset gives it.
inline constexpr double kMasseMolaireDefaut = 101.0;

// Resets the current material to alumina (name, nine properties and its molar mass, so that the
// refined heating can use it from the start); the initial temperature and the diameter are left
// as they are.
void InitMateriauDefaut();
