/*
 * Reads a material row's columns as numbers and works out, at a temperature, the solid and liquid
 * specific heats and the conductivity that the row's law codes select. MaterialRow::operator[] and
 * GetDoubleValue turn any column, present or not, into a number that the law functions combine.
 * CpCalculé and LambdaCalculé report a refused temperature or molar mass in a message box and
 * return 0, while CpLiquide returns 0 silently.
 */
#include "materials/MaterialLaws.h"

#include "materials/CaseFolding.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <array>

namespace materials {

namespace {

// How far below a law's lowest temperature a temperature may lie and still be accepted, K.
constexpr double kLowestTemperatureTolerance = 1e-12;
constexpr const char* kSpecificHeatTitle = "Specific Heat calculation";
constexpr const char* kLambdaTitle = "Lambda calculation";

// A column the row lacks, or one holding no number, reads as 0 here.
double number(const MaterialRow& row, std::string_view column) {
    return GetDoubleValue(row[column]);
}

void refuse(const std::string& message, const char* title) {
    ui::MsgBox(message, ui::vbOKOnly | ui::vbCritical, title);
}

// False, after its message, when `T` lies below the law's lowest temperature.
bool aboveLowest(double T, double lowest, const char* title) {
    // The tolerance lets a temperature rounded just below the lowest one still pass.
    if (lowest - kLowestTemperatureTolerance <= T) return true;
    refuse("The initial temperature (" + ui::exactNumber(T) + " K) of powder must be superior or egal to " +
               ui::exactNumber(lowest) + " K.",
           title);
    return false;
}

// Coefficients a, b, c, d, e of one range of a specific-heat law.
using Coefficients = std::array<double, 5>;

// Only range 3 has a fifth coefficient, CpSe3, so ranges 1 and 2 get 0 there.
Coefficients solidRange(const MaterialRow& row, int range) {
    const std::string n = std::to_string(range);
    return {number(row, "CpSa" + n), number(row, "CpSb" + n), number(row, "CpSc" + n),
            number(row, "CpSd" + n), range == 3 ? number(row, "CpSe3") : 0.0};
}

Coefficients liquidRange(const MaterialRow& row) {
    return {number(row, "CpLa1"), number(row, "CpLb1"), number(row, "CpLc1"), number(row, "CpLd1"), 0.0};
}

// Molar law with a reciprocal-square term, J/(mol K).
double kubaschewski(const Coefficients& k, double T) {
    // The b, c and d coefficients are stored scaled, so they are multiplied by 1e-3, 1e6 and 1e-6
    // here.
    return k[0] + k[1] * 1e-3 * T + k[2] * 1e6 / (T * T) + k[3] * 1e-6 * T * T;
}

// Cubic law per kilogram, J/(kg K).
double cubic(const Coefficients& k, double T) {
    return ((k[0] * T + k[1]) * T + k[2]) * T + k[3];
}

// Polynomial of rising degree, J/(mol K); coefficients beyond the range's degree are 0.
double risingPolynomial(const Coefficients& k, double T) {
    return k[0] + T * (k[1] + T * (k[2] + T * (k[3] + T * k[4])));
}

} // namespace

const FieldValue& MaterialRow::operator[](std::string_view column) const {
    static const FieldValue nothing;
    // A missing column gives one shared default value rather than an error, so callers read it as
    // no value.
    const auto found = values_.find(column);
    return found == values_.end() ? nothing : found->second;
}

std::string textOf(const FieldValue& field) {
    if (const auto* text = std::get_if<std::string>(&field)) return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&field)) return std::to_string(*whole);
    if (const auto* real = std::get_if<double>(&field)) return ui::CStr(*real);
    return {};
}

double GetDoubleValue(const FieldValue& field) {
    if (const auto* whole = std::get_if<std::int64_t>(&field)) return static_cast<double>(*whole);
    if (const auto* real = std::get_if<double>(&field)) return *real;
    const auto* text = std::get_if<std::string>(&field);
    // A blank or single-space text counts as 0, not as a parse failure.
    if (!text || text->empty() || *text == " ") return 0.0;
    const std::string folded = foldCase(*text);
    // A range written as text, such as "10 to 20" or "10 - 20", gives its first bound, 10; the
    // separator is searched in the folded text so "TO" matches too.
    for (const char* separator : {" - ", " a ", " à ", " to "}) {
        const std::size_t at = folded.find(separator);
        if (at != std::string::npos) return ui::Val(std::string_view(*text).substr(0, at));
    }
    return ui::Val(*text);
}

void CpCalculé(const MaterialRow& row, double T, double& CpS, double& CpL) {
    // Both results start at 0 so that every early return leaves no value from an earlier call.
    CpS = 0.0;
    CpL = 0.0;
    const std::string law = textOf(row["Ref Cp"]);
    if (law == kConstantSpecificHeats) {
        CpS = number(row, "CpSa1");
        CpL = number(row, "CpLa1");
        return;
    }
    if (!aboveLowest(T, number(row, "Ti"), kSpecificHeatTitle)) return;

    const bool molar = law == "K";
    const bool perKilogram = law == "D";
    // Range 1 to 3 of the solid, 4 the liquid, 0 above the law.
    int range = 0;
    // The bounds are checked in rising order, so T = T1 falls in range 1. The liquid range exists
    // only for the "K" and "D" laws, and it ends at Ts.
    if (T <= number(row, "T1"))
        range = 1;
    else if (T <= number(row, "T2"))
        range = 2;
    else if (T <= number(row, "T3"))
        range = 3;
    else if ((molar || perKilogram) && T <= number(row, "Ts"))
        range = 4;
    // Above the last bound the law gives nothing, and both heats stay 0.
    if (range == 0) return;

    if (perKilogram) {
        (range == 4 ? CpL : CpS) = cubic(range == 4 ? liquidRange(row) : solidRange(row, range), T);
        return;
    }
    // The table keeps the molar mass in g/mol, so 28 becomes 0.028 kg/mol, and dividing a molar
    // law by it gives J/(kg K).
    const double M = number(row, "masseMolaire") * 0.001; // kg/mol
    if (M == 0.0) {
        refuse("The molar mass of the material is 0: its specific heat cannot be calculated.",
               kSpecificHeatTitle);
        return;
    }
    if (molar && T <= 0.0) {
        refuse("The initial temperature (" + ui::CStr(T) + " K) of powder must be superior to 0 K.",
               kSpecificHeatTitle);
        return;
    }
    if (molar) {
        (range == 4 ? CpL : CpS) =
            kubaschewski(range == 4 ? liquidRange(row) : solidRange(row, range), T) / M;
        return;
    }
    // The range's degree is its number plus one: the higher coefficients of ranges 1 and 2 are left out.
    Coefficients k = solidRange(row, range);
    // For range 1 this zeroes k[3] and k[4], leaving a quadratic. Range 2 zeroes only k[4], and
    // range 3 keeps all five.
    for (int power = range + 2; power < 5; ++power)
        k[power] = 0.0;
    CpS = risingPolynomial(k, T) / M;
}

// Unlike CpCalculé, this checks no lowest temperature and shows no message: a law it cannot
// evaluate gives 0.
double CpLiquide(const MaterialRow& row, double T) {
    const std::string law = textOf(row["Ref Cp"]);
    if (law == kConstantSpecificHeats) return number(row, "CpLa1");
    if (law == "D") return cubic(liquidRange(row), T);
    const double M = number(row, "masseMolaire") * 0.001; // kg/mol
    if (law != "K" || M == 0.0 || T <= 0.0) return 0.0;
    return kubaschewski(liquidRange(row), T) / M;
}

double LambdaCalculé(const MaterialRow& row, double T) {
    const std::string law = textOf(row["Reflambda"]);
    if (law == "MatWeb" || law == kConstantConductivity) return number(row, "lambda");
    // An unknown law code, or a temperature below T1min, gives a conductivity of 0.
    if (law != "CPH" || !aboveLowest(T, number(row, "T1min"), kLambdaTitle)) return 0.0;
    const auto quadratic = [&](const char* a, const char* b, const char* c) {
        return number(row, a) + T * (number(row, b) + T * number(row, c));
    };
    if (T <= number(row, "T11")) return quadratic("A1", "B1", "C1");
    if (T <= number(row, "T21")) return quadratic("A2", "B2", "C2");
    if (T <= number(row, "T1max")) return quadratic("A3", "B3", "C3");
    // Above T1max no range applies, so the conductivity is 0.
    return 0.0;
}

} // namespace materials
