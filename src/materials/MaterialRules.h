#pragma once
// The values of a material that a particle's flight can use, one rule each, shared by the material
// window's boxes, its reading and editing of the table, and the file headers that carry a material.
//
// A flight needs the density, the solid specific heat and conductivity, the melting point, the
// latent heat of melting and the initial temperature: every flight divides by them. It boils at
// the boiling point when the material has a latent heat of boiling, so the boiling point must then
// lie above the melting point; a material with neither flies without boiling. The liquid specific
// heat and conductivity and the molar mass are read by the refined heating only, which refuses a
// material without them itself. 0 stands for a value that is not known; any value given must be a
// finite number above 0, large enough to divide by.

#include "jet/GasTables.h"
#include "records/MateriauCourant.h"

#include <optional>
#include <string>

namespace materials {

// The flight takes the gas's properties at the particle's temperature from the gas tables: a
// particle may start no hotter than their highest temperature.
inline constexpr double kInitialTemperatureMax =
    jet::kTableFirstTemperature + (jet::kHighTemperatureTablePoints - 1) * jet::kTableTemperatureStep; // K

// A finite number above 0 whose reciprocal is finite too (no denormal one).
bool usableValue(double v);

// An initial temperature a particle can start from: above 0 K, at most kInitialTemperatureMax.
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

// The first value of `m` that a flight cannot use or lacks (one of those it needs at 0), as a
// phrase; nothing when a flight can use `m`.
std::optional<std::string> flightRefusal(const MateriauCourantRecord& m);

// A phrase as a sentence: its first letter a capital, a full stop after it.
std::string sentence(const std::string& phrase);

} // namespace materials
