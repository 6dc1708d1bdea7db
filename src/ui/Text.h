#pragma once
// Numbers to text and back, always with "." as the decimal point, whatever the locale.

#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

// The number at the start of a text: blanks skipped, the longest leading part that forms a
// number (sign, digits, one ".", an optional exponent), 0 when the text does not begin with one.
// Accepts ".05", "-.5", "1E-05".
double Val(std::string_view text);

// General number form: shortest decimal form of at most 15 significant digits, "." as decimal
// point, no 0 before the point of a value between -1 and 1 (".5", "-.25"), exponent form for
// very small and very large magnitudes ("1E-05", "1.5E+16").
std::string CStr(double value);

// CStr with a leading blank when the value is not negative (" 3", "-3").
std::string Str(double value);

// Shortest text that reads back to exactly the same Double, "." as decimal point, no locale.
std::string roundTripNumber(double value);

// Display patterns: "0" a digit always shown, "#" a digit shown only when significant, "." the
// decimal point (shown whenever the pattern holds one), "E+"/"e+" an exponent whose sign is always
// shown, "E-"/"e-" one whose sign is shown only when negative, the placeholders after the exponent
// letter the least number of exponent digits; any other character is a literal (" deg", " (K)").
// The value is rounded half away from zero at the last shown decimal. A negative value gets a
// leading minus sign unless it rounds to zero in the pattern.
std::string Format(double value, std::string_view pattern);

// Conversion of a fractional value to a whole number: nearest, halves to the even one.
double roundHalfEven(double value);
// The same, as a 16-bit Integer or 32-bit Long; values outside the range clamp to it.
std::int16_t CInt(double value);
std::int32_t CLng(double value);

} // namespace ui
