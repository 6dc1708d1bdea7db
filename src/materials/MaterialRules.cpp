/*
 * Judges a material's values against what a flight can compute with, each check giving a phrase
 * for the first fault or nothing. The table kValues pairs each checked member with its message
 * name, unit and whether every flight needs it. valueRefusal judges one value, reading the
 * record's other members only to tie the boiling point to the melting point and the latent heat of
 * boiling. unusableValue, missingFlightValue and flightRefusal walk the table in its order:
 * flightRefusal reports any range fault of any member before any needed value that is 0.
 */
#include "materials/MaterialRules.h"

#include "ui/Text.h"

#include <cctype>
#include <cmath>

namespace materials {

namespace {

using M = MateriauCourantRecord;

struct Value {
    MaterialMember member;
    const char* name;
    const char* unit;
    bool needed; // every flight divides by it
};

// In the order of the window's boxes, so that the first fault told is the first one seen.
constexpr Value kValues[] = {
    {&M::Tinitiale, "initial temperature", " K", true},
    {&M::Rho, "mass density", " kg/m3", true},
    {&M::CpS, "solid specific heat", " J/(kg.K)", true},
    {&M::Tfusion, "melting point", " K", true},
    {&M::Lfusion, "latent heat of melting", " J/kg", true},
    {&M::LambdaS, "solid conductivity", " W/(m.K)", true},
    {&M::masseMolaire, "molar mass", " g/mol", false},
    {&M::CpL, "liquid specific heat", " J/(kg.K)", false},
    {&M::LambdaL, "liquid conductivity", " W/(m.K)", false},
    {&M::Tebulition, "boiling point", " K", false},
    {&M::Lebulition, "latent heat of boiling", " J/kg", false},
};

// Linear search. A member outside the table gives nullptr, which valueRefusal takes as nothing to
// refuse and valueName as the empty name.
const Value* valueOf(MaterialMember member) {
    for (const Value& v : kValues)
        if (v.member == member) return &v;
    return nullptr;
}

// Exact, so that a value just past a bound, or beside the other point of the pair, is never told
// by the same text.
std::string withUnit(double value, const char* unit) {
    return ui::exactNumber(value) + unit;
}

} // namespace

// Both bounds are inclusive. A NaN fails both comparisons, so it is never usable.
bool usableValue(double v) {
    return v >= kSmallestValue && v <= kLargestValue;
}

bool usableInitialTemperature(double T) {
    return usableValue(T) && T <= kInitialTemperatureMax;
}

// The checks run in order: not finite, then the initial temperature on its own rule, where 0 is
// refused because it lies below kSmallestValue, then negative, then a nonzero value out of range,
// then the pair rules. For example, a boiling point of 0 while m.Lebulition is 5e6 gives the
// "would boil at 0 K" phrase.
std::optional<std::string> valueRefusal(const MateriauCourantRecord& m, MaterialMember member, double value) {
    const Value* v = valueOf(member);
    if (!v) return std::nullopt;
    const std::string name = std::string("the ") + v->name;
    if (!std::isfinite(value)) return name + " must be a finite number";
    if (member == &M::Tinitiale) {
        if (usableInitialTemperature(value)) return std::nullopt;
        return name + " cannot be " + withUnit(value, v->unit) + ": it must lie from " +
               withUnit(kSmallestValue, v->unit) + " to " + withUnit(kInitialTemperatureMax, v->unit) +
               ", the highest temperature of the gas tables";
    }
    // Tested before the range so that a negative value gets the "above 0" reason, not the range
    // one.
    if (value < 0)
        return name + " cannot be " + withUnit(value, v->unit) +
               ": it must be above 0, or 0 while it is not known";
    // 0 passes here: it stands for a value that is not known.
    if (value != 0 && !usableValue(value))
        return name + " cannot be " + withUnit(value, v->unit) + ": a flight computes with it only from " +
               withUnit(kSmallestValue, v->unit) + " to " + withUnit(kLargestValue, v->unit);
    // The other values come from `m` as it is, not from the new value. A boiling point equal to
    // the melting point is refused, since it must lie strictly above. A melting point of 0 lets
    // any positive boiling point pass.
    if (member == &M::Tebulition && (value != 0 || m.Lebulition != 0) && !(value > m.Tfusion))
        return value == 0 ? name + " cannot be 0 while the latent heat of boiling is " +
                                withUnit(m.Lebulition, " J/kg") + ": the particle would boil at 0 K"
                          : name + " (" + withUnit(value, v->unit) + ") must lie above the melting point (" +
                                withUnit(m.Tfusion, " K") + ")";
    // Checked only when both points are known (nonzero); equal points are refused.
    if (member == &M::Tfusion && value != 0 && m.Tebulition != 0 && !(value < m.Tebulition))
        return name + " (" + withUnit(value, v->unit) + ") must lie below the boiling point (" +
               withUnit(m.Tebulition, " K") + ")";
    if (member == &M::Lebulition && value != 0 && m.Tebulition == 0)
        return std::string("a latent heat of boiling needs a boiling point, which is 0: give the boiling "
                           "point first");
    return std::nullopt;
}

// m.*v.member reads each table member in turn, so the first refusal follows the window's box
// order.
std::optional<std::string> unusableValue(const MateriauCourantRecord& m) {
    for (const Value& v : kValues)
        if (auto refusal = valueRefusal(m, v.member, m.*v.member)) return refusal;
    return std::nullopt;
}

namespace {

// Only members marked needed are refused at 0. Under flightValueRefusal an initial temperature of
// 0 is already refused by valueRefusal, so this check never sees it there.
std::optional<std::string> notKnown(MaterialMember member, double value) {
    const Value* v = valueOf(member);
    if (v && v->needed && value == 0) return std::string("the ") + v->name + " is not known (0)";
    return std::nullopt;
}

} // namespace

// The range check runs first, so an out-of-range value is named by its range reason rather than as
// not known.
std::optional<std::string> flightValueRefusal(const MateriauCourantRecord& m, MaterialMember member,
                                              double value) {
    if (auto refusal = valueRefusal(m, member, value)) return refusal;
    return notKnown(member, value);
}

std::optional<std::string> missingFlightValue(const MateriauCourantRecord& m) {
    for (const Value& v : kValues)
        if (auto refusal = notKnown(v.member, m.*v.member)) return refusal;
    return std::nullopt;
}

std::optional<std::string> flightRefusal(const MateriauCourantRecord& m) {
    if (auto refusal = unusableValue(m)) return refusal;
    return missingFlightValue(m);
}

std::string valueName(MaterialMember member) {
    const Value* v = valueOf(member);
    return v ? v->name : "";
}

std::string valueWithUnit(MaterialMember member, double value) {
    const Value* v = valueOf(member);
    return withUnit(value, v ? v->unit : "");
}

// The cast to unsigned char keeps toupper defined for bytes above 127. An empty phrase gives ".",
// left as it is.
std::string sentence(const std::string& phrase) {
    std::string s = phrase + ".";
    s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

} // namespace materials
