#include "ui/Text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace ui {

namespace {

// A finite magnitude as decimal digits d1 d2 d3 ... meaning d1.d2d3... x 10^exponent.
struct Digits {
    std::string digits;
    int exponent = 0;
};

// Parses the scientific text of std::to_chars ("1.2345e+04", "5e-01").
Digits fromScientific(const char* first, const char* last) {
    Digits d;
    const char* p = first;
    for (; p != last && *p != 'e'; ++p)
        if (*p != '.') d.digits.push_back(*p);
    if (p != last) std::from_chars(p[1] == '+' ? p + 2 : p + 1, last, d.exponent);
    return d;
}

// Exactly 15 significant digits, correctly rounded; the exponent is the one after rounding.
Digits significant15(double magnitude) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    return fromScientific(buf, r.ptr);
}

// The fewest digits that read back to the same Double.
Digits shortestDigits(double magnitude) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    return fromScientific(buf, r.ptr);
}

std::string nonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Inf" : "Inf";
}

std::string exponentText(int exponent, bool signAlways, std::size_t minDigits) {
    std::string digits = std::to_string(std::abs(exponent));
    if (digits.size() < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    if (exponent < 0) return "-" + digits;
    return signAlways ? "+" + digits : digits;
}

// The general number form shared by CStr and roundTripNumber: plain notation without a 0 before
// the point while the exponent lies in -4..14, otherwise "d.dddE+xx".
std::string generalForm(double value, Digits d) {
    if (!std::isfinite(value)) return nonFinite(value);
    if (value == 0) return "0";
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    std::string text = value < 0 ? "-" : "";
    const int e = d.exponent;
    if (e < -4 || e >= 15) {
        text += d.digits[0];
        if (d.digits.size() > 1) {
            text += '.';
            text.append(d.digits, 1);
        }
        return text + "E" + exponentText(e, true, 2);
    }
    if (e < 0) return text + "." + std::string(-e - 1, '0') + d.digits;
    const auto intDigits = static_cast<std::size_t>(e) + 1;
    if (d.digits.size() <= intDigits) return text + d.digits + std::string(intDigits - d.digits.size(), '0');
    return text + d.digits.substr(0, intDigits) + "." + d.digits.substr(intDigits);
}

// The first `keep` digits rounded half away from zero (keep may exceed the digits held: zeros
// follow). A carry may lengthen the result by one digit ("999" kept whole becomes "1000").
std::string roundDigits(const std::string& digits, long keep) {
    if (keep <= 0) return keep == 0 && digits[0] >= '5' ? "1" : "0";
    const auto k = static_cast<std::size_t>(keep);
    if (k >= digits.size()) return digits + std::string(k - digits.size(), '0');
    std::string kept = digits.substr(0, k);
    if (digits[k] >= '5') {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9')
            kept[--i] = '0';
        if (i == 0)
            kept.insert(0, 1, '1');
        else
            ++kept[i - 1];
    }
    return kept;
}

// A display pattern: literal text, one number part, literal text.
struct Pattern {
    std::string prefix, suffix;
    bool hasNumber = false;
    std::string intPlaces, fracPlaces, expPlaces; // "0" and "#" placeholders
    bool point = false;
    bool exponent = false;
    char expLetter = 'E';
    bool expSignAlways = false;
};

bool isPlaceholder(char c) {
    return c == '0' || c == '#';
}

Pattern parsePattern(std::string_view p) {
    Pattern pat;
    std::size_t start = p.find_first_of("0#");
    if (start == std::string_view::npos) {
        pat.prefix = p;
        return pat;
    }
    if (start > 0 && p[start - 1] == '.') --start;
    pat.hasNumber = true;
    pat.prefix = p.substr(0, start);
    std::size_t i = start;
    for (; i < p.size(); ++i) {
        if (isPlaceholder(p[i]))
            (pat.point ? pat.fracPlaces : pat.intPlaces).push_back(p[i]);
        else if (p[i] == '.' && !pat.point)
            pat.point = true;
        else
            break;
    }
    if (i < p.size() && (p[i] == 'E' || p[i] == 'e')) {
        std::size_t j = i + 1;
        const bool hasSign = j < p.size() && (p[j] == '+' || p[j] == '-');
        if (hasSign) ++j;
        if (j < p.size() && isPlaceholder(p[j])) {
            pat.exponent = true;
            pat.expLetter = p[i];
            pat.expSignAlways = hasSign && p[i + 1] == '+';
            for (; j < p.size() && isPlaceholder(p[j]); ++j)
                pat.expPlaces.push_back(p[j]);
            i = j;
        }
    }
    pat.suffix = p.substr(i);
    return pat;
}

// Digits that a run of placeholders always shows: those from its first "0" on.
std::size_t leadingMinimum(const std::string& places) {
    const auto first = places.find('0');
    return first == std::string::npos ? 0 : places.size() - first;
}

// Decimals that a run of placeholders always shows: those up to its last "0".
std::size_t trailingMinimum(const std::string& places) {
    const auto last = places.rfind('0');
    return last == std::string::npos ? 0 : last + 1;
}

struct NumberPart {
    std::string intDigits, fracDigits;
    bool zero = true;
};

// Applies the "#" rules: integer digits without leading zeros beyond the pattern's "0"s,
// decimals without trailing zeros beyond them.
void trimToPattern(NumberPart& n, const Pattern& pat) {
    const auto nonZero = n.intDigits.find_first_not_of('0');
    n.intDigits.erase(0, nonZero == std::string::npos ? n.intDigits.size() : nonZero);
    const std::size_t minInt = leadingMinimum(pat.intPlaces);
    if (n.intDigits.size() < minInt) n.intDigits.insert(0, minInt - n.intDigits.size(), '0');
    const std::size_t minFrac = trailingMinimum(pat.fracPlaces);
    while (n.fracDigits.size() > minFrac && n.fracDigits.back() == '0')
        n.fracDigits.pop_back();
}

NumberPart fixedPart(double magnitude, const Pattern& pat) {
    const Digits d = significant15(magnitude);
    const long decimals = static_cast<long>(pat.fracPlaces.size());
    std::string scaled = magnitude == 0 ? "0" : roundDigits(d.digits, d.exponent + 1 + decimals);
    if (scaled.size() <= pat.fracPlaces.size())
        scaled.insert(0, pat.fracPlaces.size() + 1 - scaled.size(), '0');
    NumberPart n;
    n.zero = scaled.find_first_not_of('0') == std::string::npos;
    n.intDigits = scaled.substr(0, scaled.size() - pat.fracPlaces.size());
    n.fracDigits = scaled.substr(scaled.size() - pat.fracPlaces.size());
    trimToPattern(n, pat);
    return n;
}

std::string exponentPart(double magnitude, const Pattern& pat, NumberPart& n) {
    const std::size_t intCount = pat.intPlaces.empty() && pat.fracPlaces.empty() ? 1 : pat.intPlaces.size();
    const std::size_t significant = intCount + pat.fracPlaces.size();
    std::string mantissa(significant, '0');
    int exponent = 0;
    if (magnitude != 0) {
        const Digits d = significant15(magnitude);
        mantissa = roundDigits(d.digits, static_cast<long>(significant));
        exponent = d.exponent;
        if (mantissa.size() > significant) { // 9.99 rounded up to 10.0
            mantissa.pop_back();
            ++exponent;
        }
        exponent -= static_cast<int>(intCount) - 1;
        n.zero = false;
    }
    n.intDigits = mantissa.substr(0, intCount);
    n.fracDigits = mantissa.substr(intCount);
    trimToPattern(n, pat);
    // The leading digit of a mantissa is always shown, so 0 keeps a readable "0.E+0".
    if (n.intDigits.empty() && !pat.intPlaces.empty()) n.intDigits = "0";
    std::string text(1, pat.expLetter);
    text += exponentText(exponent, pat.expSignAlways, std::max<std::size_t>(1, leadingMinimum(pat.expPlaces)));
    return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<double> parseLeadingNumber(std::string_view text, std::size_t& used) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const std::size_t signAt = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t mantissaAt = i;
    std::size_t mantissaDigits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        ++mantissaDigits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            ++mantissaDigits;
    if (mantissaDigits == 0) {
        used = 0;
        return std::nullopt;
    }
    std::size_t end = i;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            end = j;
        }
    }
    used = end;
    const bool negative = text[signAt] == '-';
    double value = 0;
    const auto r = std::from_chars(text.data() + mantissaAt, text.data() + end, value);
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond the Double range: infinite when the first significant digit stands above the
        // units, 0 when it stands below them.
        const std::string_view mantissa = text.substr(mantissaAt, i - mantissaAt);
        const auto firstNonZero = static_cast<long>(mantissa.find_first_of("123456789"));
        const auto point = static_cast<long>(std::min(mantissa.find('.'), mantissa.size()));
        long exponent = 0;
        if (end > i) {
            const char* first = text.data() + i + 1;
            if (*first == '+') ++first;
            if (std::from_chars(first, text.data() + end, exponent).ec != std::errc())
                exponent = *first == '-' ? -1000000 : 1000000;
        }
        const long order =
            (firstNonZero < point ? point - firstNonZero - 1 : point - firstNonZero) + exponent;
        value = order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

double Val(std::string_view text) {
    std::size_t used = 0;
    return parseLeadingNumber(text, used).value_or(0.0);
}

std::string CStr(double value) {
    if (!std::isfinite(value) || value == 0) return generalForm(value, {});
    return generalForm(value, significant15(std::fabs(value)));
}

namespace {

// 5^0 .. 5^27, the largest powers of five that fit 64 bits.
constexpr std::array<std::uint64_t, 28> kPowersOfFive = [] {
    std::array<std::uint64_t, 28> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i)
        p[i] = p[i - 1] * 5;
    return p;
}();

// 10^-14 .. 10^15 as Doubles, indexed by the exponent + 14.
constexpr std::array<double, 30> kPowersOfTenAsDoubles = [] {
    std::array<double, 30> p{};
    for (std::size_t i = 0; i < p.size(); ++i) {
        const int e = static_cast<int>(i) - 14;
        double v = 1.0;
        for (int k = 0; k < (e < 0 ? -e : e); ++k)
            v *= 10.0;
        p[i] = e < 0 ? 1.0 / v : v;
    }
    return p;
}();

constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> p{};
    for (std::size_t i = 0; i < 100; ++i) {
        p[2 * i] = static_cast<char>('0' + i / 10);
        p[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return p;
}();

// The eight decimal digits of n < 10^8, at `out`; four independent pairs, so that the divisions do
// not wait on one another.
void writeEightDigits(char* out, std::uint32_t n) {
    const std::uint32_t high = n / 10000, low = n % 10000;
    std::memcpy(out, &kDigitPairs[2 * (high / 100)], 2);
    std::memcpy(out + 2, &kDigitPairs[2 * (high % 100)], 2);
    std::memcpy(out + 4, &kDigitPairs[2 * (low / 100)], 2);
    std::memcpy(out + 6, &kDigitPairs[2 * (low % 100)], 2);
}

char* writeGeneralForm(char* out, double value) {
    const std::string text = CStr(value);
    return std::copy(text.begin(), text.end(), out);
}

} // namespace

char* writeCStr(char* out, double value) {
    const double magnitude = std::fabs(value);
    if (magnitude == 0) {
        *out = '0';
        return out + 1;
    }
    // The extremes, and what is not a number, take the general road.
    if (!(magnitude >= 1e-12 && magnitude < 1e15)) return writeGeneralForm(out, value);

    // magnitude = m x 2^-shift exactly, m of 53 bits.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int biased = static_cast<int>(bits >> 52);
    const int shift = 1075 - biased;
    constexpr std::uint64_t kLow = 100000000000000ULL; // 10^14: 15 digits from here
    constexpr std::uint64_t kHigh = 10 * kLow;
    // Decimal exponent e, the magnitude lying in [10^e, 10^(e+1)): a guess from the binary
    // exponent, raised when the magnitude reaches the next power; the loop mends a guess that the
    // Doubles of the powers got wrong. Over this range e lies in -13..14.
    int e = ((biased - 1023) * 78913) >> 18;
    e += static_cast<int>(magnitude >= kPowersOfTenAsDoubles[static_cast<std::size_t>(e + 15)]);
    unsigned __int128 scaled = 0;
    int below = 0;
    std::uint64_t digits = 0;
    for (;;) {
        // The 15 leading digits, exactly: floor(m x 10^(14 - e) / 2^shift), the tens' twos taken
        // off the shift so that the product fits 128 bits; `below` bits remain under them.
        const int s = 14 - e;
        if (s < 0 || s >= static_cast<int>(kPowersOfFive.size())) return writeGeneralForm(out, value);
        scaled = static_cast<unsigned __int128>(m) * kPowersOfFive[static_cast<std::size_t>(s)];
        below = shift - s;
        digits = static_cast<std::uint64_t>(scaled >> below);
        if (digits >= kHigh)
            ++e;
        else if (digits < kLow)
            --e;
        else
            break;
    }
    const unsigned __int128 rest = scaled & ((static_cast<unsigned __int128>(1) << below) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (below - 1);
    // Half to even, without a branch: the rest is as likely above half as below it.
    digits +=
        static_cast<std::uint64_t>(rest > half) | (static_cast<std::uint64_t>(rest == half) & digits & 1);
    if (digits == kHigh) {
        digits = kLow;
        ++e;
    }
    if (e > 14) return writeGeneralForm(out, value);

    // A 0, then the 15 digits, then room for the fixed-size copies below.
    char text[32] = {};
    writeEightDigits(text, static_cast<std::uint32_t>(digits / 100000000));
    writeEightDigits(text + 8, static_cast<std::uint32_t>(digits % 100000000));
    const char* first = text + 1;
    int used = 15;
    while (first[used - 1] == '0')
        --used;
    // Fixed-size copies of all the digits: the room beyond the text takes what is not shown.
    if (value < 0) *out++ = '-';
    if (e < -4) {
        *out++ = first[0];
        if (used > 1) {
            *out++ = '.';
            std::memcpy(out, first + 1, 15);
            out += used - 1;
        }
        std::memcpy(out, "E-", 2);
        std::memcpy(out + 2, &kDigitPairs[2 * static_cast<std::size_t>(-e)], 2);
        return out + 4;
    }
    if (e < 0) {
        *out++ = '.';
        std::memcpy(out, "0000", 4);
        out += -e - 1;
        std::memcpy(out, first, 15);
        return out + used;
    }
    const int whole = e + 1;
    std::memcpy(out, first, 15);
    if (used <= whole) return out + whole;
    out += whole;
    *out++ = '.';
    std::memcpy(out, first + whole, 15);
    return out + (used - whole);
}

std::string Str(double value) {
    std::string text = CStr(value);
    return text[0] == '-' ? text : " " + text;
}

std::string roundTripNumber(double value) {
    if (!std::isfinite(value) || value == 0) return generalForm(value, {});
    return generalForm(value, shortestDigits(std::fabs(value)));
}

std::string exactNumber(double value) {
    std::string text = CStr(value);
    if (!std::isfinite(value) || Val(text) == value) return text;
    return roundTripNumber(value);
}

std::string Format(double value, std::string_view pattern) {
    if (pattern.empty()) return CStr(value);
    if (equalsIgnoringCase(pattern, "scientific")) pattern = "0.00E+00";
    const Pattern pat = parsePattern(pattern);
    if (!pat.hasNumber) return pat.prefix;
    if (!std::isfinite(value)) return pat.prefix + nonFinite(value) + pat.suffix;

    NumberPart n;
    std::string exponent;
    if (pat.exponent)
        exponent = exponentPart(std::fabs(value), pat, n);
    else
        n = fixedPart(std::fabs(value), pat);
    std::string text = pat.prefix;
    if (value < 0 && !n.zero) text += '-';
    text += n.intDigits;
    if (pat.point) text += '.';
    return text + n.fracDigits + exponent + pat.suffix;
}

double roundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below; // exact for every finite Double
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

namespace {
template <typename Int> Int clampedWhole(double value) {
    if (std::isnan(value)) return 0;
    const double r = roundHalfEven(value);
    if (r <= std::numeric_limits<Int>::min()) return std::numeric_limits<Int>::min();
    if (r >= std::numeric_limits<Int>::max()) return std::numeric_limits<Int>::max();
    return static_cast<Int>(r);
}
} // namespace

std::int16_t CInt(double value) {
    return clampedWhole<std::int16_t>(value);
}
std::int32_t CLng(double value) {
    return clampedWhole<std::int32_t>(value);
}

} // namespace ui
