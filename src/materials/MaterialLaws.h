#pragma once
// The property laws of a row of the materials table. A row stores its specific heats and its
// solid conductivity as laws, each named by a code, with coefficients and the temperature ranges
// where they hold; reading a material evaluates them at the initial particle temperature.
//
// Specific-heat codes of "Ref Cp" (compared exactly, case included), M = masseMolaire × 0.001
// kg/mol, ranges 1, 2, 3 up to T1, T2, T3 and the liquid up to Ts, a bound belonging to the lower
// range:
//   "K"   (a + b·1e-3·T + c·1e6/T² + d·1e-6·T²) / M per range, the liquid with CpLa1..CpLd1;
//   "D"   a·T³ + b·T² + c·T + d per range, the liquid likewise;
//   "CpS et CpL constants"  CpSa1 and CpLa1 at every temperature;
//   any other, the empty one too ("CPH")  (a + b·T + c·T² [+ d·T³ [+ e·T⁴]]) / M in ranges 1
//   [2 [3]], no liquid value.
// A solid temperature leaves CpL at 0 and a liquid one CpS; above the last range both are 0.
// Conductivity codes of "Reflambda": "CPH" A + B·T + C·T² per range up to T11, T21, T1max, 0 above;
// "MatWeb" and "Lambda constant" the column lambda; any other gives 0.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace materials {

// One value of a row as the file holds it: nothing, a whole number, a number or a text.
using FieldValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// A row of the materials table, its values by column name; a column it lacks reads as nothing.
class MaterialRow {
  public:
    MaterialRow() = default;
    MaterialRow(std::initializer_list<std::pair<const std::string, FieldValue>> values) : values_(values) {}

    const FieldValue& operator[](std::string_view column) const;
    void set(const std::string& column, FieldValue value) { values_[column] = std::move(value); }

  private:
    std::map<std::string, FieldValue, std::less<>> values_;
};

// The law codes the editor writes into the rows it adds.
inline constexpr const char* kConstantSpecificHeats = "CpS et CpL constants";
inline constexpr const char* kConstantConductivity = "Lambda constant";

// One value of a row as text: nothing reads as the empty text, a number in its number form.
std::string textOf(const FieldValue& field);

// One value of a row as a number: 0 for nothing, an empty text or a single blank; a range text,
// two numbers joined by " - ", " a ", " à " or " to " (any case), reads as its first number; any
// other text as its leading number, 0 when it begins with none.
double GetDoubleValue(const FieldValue& field);

// The solid and liquid specific heats of `row` at `T` (K), J/(kg K); both first set to 0. Under
// "K", "D" and "CPH" a temperature below the law's lowest one Ti (by more than 1e-12 K) is
// refused with a message titled "Specific Heat calculation"; so are, under "K" and "CPH", a molar
// mass of 0 and, under "K", a temperature not above 0 K, where the law would divide by zero. A
// refused evaluation leaves both values 0.
void CpCalculé(const MaterialRow& row, double T, double& CpS, double& CpL);

// The liquid specific heat of `row` by its liquid law at `T` (K), J/(kg K), whatever range `T`
// lies in: the constant of "CpS et CpL constants", the liquid coefficients of "K" and "D"; 0 under
// "CPH", which has no liquid, and where "K" would divide by zero. Silent: the solid's evaluation
// has said what is wrong with the row.
double CpLiquide(const MaterialRow& row, double T);

// The solid conductivity of `row` at `T` (K), W/(m K); under "CPH" a temperature below T1min is
// refused with a message titled "Lambda calculation" and gives 0.
double LambdaCalculé(const MaterialRow& row, double T);

} // namespace materials
