#pragma once
// The values of a material that a particle's flight can use, one rule each, shared by the material
// window's boxes, its reading and editing of the table, and the file headers that carry a material.
//
// A flight needs the density, the solid specific heat and conductivity, the melting point, the
// latent heat of melting and the initial temperature: every flight divides by them. It boils at
// the boiling point when the material has a latent heat of boiling, so the boiling point must then
// lie above the melting point; a material with neither flies without boiling. The liquid specific
// heat and conductivity and the molar mass are read by the refined heating only, which refuses a
// material without them itself. 0 stands for a value that is not known; any value given must lie
// between kSmallestValue and kLargestValue in its own unit.

#include "jet/GasTables.h"
#include "records/MateriauCourant.h"

#include <optional>
#include <string>

namespace materials {

// The flight takes the gas's properties at the particle's temperature from the gas tables: a
// particle may start no hotter than their highest temperature.
inline constexpr double kInitialTemperatureMax =
    jet::kTableFirstTemperature + (jet::kHighTemperatureTablePoints - 1) * jet::kTableTemperatureStep; // K

// The range of a material's value, in the value's own unit, that every flight can compute with. A
// flight multiplies the density by the volume of its smallest particle (4.2E-24 m3 at the 1E-8 m
// radius where a particle counts as vaporised) and that mass by the specific or latent heat, then
// divides the step's heat by these products; it divides the gas's conductivity by the solid's (the
// Biot number of the smallest particle) and the particle's temperature by the melting point. From
// 1E-30 to 1E+30, every such product and quotient stays within 1E+-100, far inside the range of a
// Double (1E+-308), whatever the particle's size; every material there is lies well inside it.
inline constexpr double kSmallestValue = 1e-30;
inline constexpr double kLargestValue = 1e30;
// The radius of the smallest particle a flight computes with, m: the particle step's vaporised one.
inline constexpr double kSmallestParticleRadius = 1e-8;

// A value from kSmallestValue to kLargestValue.
bool usableValue(double v);

// An initial temperature a particle can start from: from kSmallestValue to kInitialTemperatureMax.
bool usableInitialTemperature(double T);

using MaterialMember = double MateriauCourantRecord::*;

// Why `member` of `m` cannot be `value`, as a phrase ("the boiling point (2000 K) must lie above
// the melting point (2327 K)"); nothing when it can. The members are the ten values of the
// material window's value boxes and the initial temperature; each may be 0 (not known) but the
// initial temperature, which must be usable; the boiling point is checked against the melting
// point and the latent heat of boiling of `m`, and they against it.
std::optional<std::string> valueRefusal(const MateriauCourantRecord& m, MaterialMember member, double value);

// The first value of `m` that no flight can use, as valueRefusal says it; values not known (0) pass.
std::optional<std::string> unusableValue(const MateriauCourantRecord& m);

// As valueRefusal, and a value that every flight needs (density, solid specific heat and
// conductivity, melting point, latent heat of melting) refused at 0 too: "the mass density is not
// known (0)".
std::optional<std::string> flightValueRefusal(const MateriauCourantRecord& m, MaterialMember member,
                                              double value);

// The first value that every flight needs and `m` does not know (0), as a phrase: "the latent heat
// of melting is not known (0)"; nothing when `m` knows them all.
std::optional<std::string> missingFlightValue(const MateriauCourantRecord& m);

// The first value of `m` that a flight cannot use or lacks (one of those it needs at 0), as a
// phrase; nothing when a flight can use `m`.
std::optional<std::string> flightRefusal(const MateriauCourantRecord& m);

// The name of `member` as the messages give it ("latent heat of melting"), and `value` with its
// unit, told exactly ("1070000 J/kg").
std::string valueName(MaterialMember member);
std::string valueWithUnit(MaterialMember member, double value);

// A phrase as a sentence: its first letter a capital, a full stop after it.
std::string sentence(const std::string& phrase);

} // namespace materials
