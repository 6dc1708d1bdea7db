#pragma once
// Numbers to text and back, always with "." as the decimal point, whatever the locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// The number at the start of a text: blanks skipped, the longest leading part that forms a
// number (sign, digits, one ".", an optional exponent), 0 when the text does not begin with one.
// Accepts ".05", "-.5", "1E-05", "+3"; "12abc" gives 12 and "1E" gives 1. A magnitude beyond the
// Double range gives an infinity, one below it 0.
double Val(std::string_view text);

// The number Val reads, with in `used` the characters it took (leading blanks included);
// nothing (and `used` 0) when the text does not begin with a number.
std::optional<double> parseLeadingNumber(std::string_view text, std::size_t& used);

// General number form: shortest decimal form of at most 15 significant digits, "." as decimal
// point, no 0 before the point of a value between -1 and 1 (".5", "-.25"), exponent form for
// very small and very large magnitudes: below 1E-04 and from 1E+15 on ("1E-05", "1.5E+16"),
// with "E", a sign and at least two exponent digits. Not-a-number and infinities read "NaN",
// "Inf", "-Inf"; a negative zero reads "0".
std::string CStr(double value);

// Writes CStr(value) at `out`, which has room for kMaxCStrLength characters, and returns the end
// of the text: for writers of large tables. Zero and magnitudes from 1E-12 to below 1E+15 take a
// quicker road to the same text, several times faster.
inline constexpr std::size_t kMaxCStrLength = 40;
char* writeCStr(char* out, double value);

// CStr with a leading blank when the value is not negative (" 3", "-3").
std::string Str(double value);

// Shortest text that reads back to exactly the same Double, "." as decimal point, no locale:
// the look of CStr with as many significant digits as the value needs (up to 17), so most
// values read the same in both forms (".1", "1E-05", ".30000000000000004").
std::string roundTripNumber(double value);

// CStr's text when it reads back as the value, else roundTripNumber's: a message that names a
// refused value beside a bound never names it by the bound's own text ("1E-300" for
// 9.999999999999999E-301).
std::string exactNumber(double value);

// Display patterns: literal text, one number part, literal text ("   ###.0##  µ", "_00_",
// "##0 deg"); the number part begins at the first "0" or "#" (or the "." just before it).
// In the number part "0" is a digit always shown, "#" a digit shown only when significant, "."
// the decimal point (shown whenever the pattern holds one: 100 with "###.##" gives "100.", 0 with
// "####" gives "", .5 with "#.##" gives ".5"); the integer part shows all its digits, padded
// with zeros to the placeholders from the first "0" on ("###00" on 5 gives "05"); decimals keep
// no trailing zero beyond the last "0" ("0.0##" on 1.5 gives "1.5").
// "E+"/"e+" starts an exponent whose sign is always shown, "E-"/"e-" (or the letter directly
// followed by a placeholder, "0.###E0#") one whose sign is shown only when negative; the
// exponent has at least one digit, or as many as its placeholders from the first "0" on
// ("0.00E+0#" on 12345 gives "1.23E+04", "#.##E-#" on .00125 gives "1.25E-3"). The mantissa has
// as many integer digits as the pattern's integer placeholders, the first always shown
// ("#.##E+##" on 0 gives "0.E+0"). A "," or a second "." ends the number part (no grouping).
// The value is rounded half away from zero at the last shown decimal, from its 15-significant-
// digit decimal form (1.005 with "0.00" gives "1.01"). A negative value gets a minus sign just
// before its number part ("_-02_"), unless it rounds to zero in the pattern (-.001 with "0.00"
// gives "0.00"). An empty pattern gives CStr; the named format "Scientific" (any case) is
// "0.00E+00"; a pattern without placeholder is shown as it stands. Not-a-number and infinities
// show as "NaN", "Inf", "-Inf" between the literals.
std::string Format(double value, std::string_view pattern);

// Conversion of a fractional value to a whole number: nearest, halves to the even one.
double roundHalfEven(double value);
// The same, as a 16-bit Integer or 32-bit Long; values outside the range clamp to it, and
// not-a-number gives 0.
std::int16_t CInt(double value);
std::int32_t CLng(double value);

} // namespace ui
