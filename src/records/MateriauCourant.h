#pragma once
// The current particle material: what the material window fills and the particle runs use.

#include <string>

struct MateriauCourantRecord {
    std::string NomMateriauTexte;                   // the name as shown
    std::string NomMateriau = std::string(30, ' '); // the name in 30 characters, blank-padded
    double CpS = 0.0;                               // solid specific heat, J/(kg K)
    double Tfusion = 0.0;                           // melting point, K
    double Lfusion = 0.0;                           // latent heat of melting, J/kg
    double LambdaS = 0.0;                           // solid thermal conductivity, W/(m K)
    double Rho = 0.0;                               // density, kg/m3
    double CpL = 0.0;                               // liquid specific heat, J/(kg K)
    double LambdaL = 0.0;                           // liquid thermal conductivity, W/(m K)
    double Tebulition = 0.0;                        // boiling point, K
    double Lebulition = 0.0;                        // latent heat of boiling, J/kg
    double Tinitiale = 0.0;                         // initial particle temperature, K
    double DiametreSaisi = 0.0;                     // diameter of the single particle, m
    // The liquid specific heat, the liquid conductivity and the boiling point are not known (0):
    // the material came from a powder or coating file whose material the materials table does not
    // give.
    // No particle flies with it until the user gives the material again.
    bool LiquidValuesUnknown = false;
    // Why, after the material's name ("is not in the materials table"), while LiquidValuesUnknown.
    std::string LiquidValuesMissing;
    // Molar mass, g/mol: the default material's 101 from the start-up on (each reset to the
    // default material gives it), then the table's value of each material read.
    double masseMolaire = 0.0;
    // Who opened the material window: 1 the results window's particle menu, 2 the powder
    // generator, 0 before either.
    int OrigineFichmat = 0;
};

extern MateriauCourantRecord MateriauCourant;
