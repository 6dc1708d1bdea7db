/*
 * Formats axis values with a pattern and, while two neighbouring labels read alike, widens the
 * pattern's decimals one at a time through withOneMoreDecimal, formatting every value again each
 * round, until the labels differ, the pattern cannot grow, or 15 decimals have been added.
 */
#include "ui/TickLabels.h"

#include "ui/Text.h"

namespace ui {

namespace {

// More decimals than a Double holds part nothing more.
constexpr int kMostAddedDecimals = 15;

bool placeholder(char c) {
    return c == '0' || c == '#';
}

bool neighboursAlike(const std::vector<std::string>& labels) {
    for (std::size_t i = 1; i < labels.size(); ++i)
        if (labels[i] == labels[i - 1]) return true;
    return false;
}

} // namespace

std::string withOneMoreDecimal(std::string_view pattern) {
    std::string p(pattern);
    std::size_t start = 0;
    while (start < p.size() && !placeholder(p[start]))
        ++start;
    if (start == p.size()) return p;
    // A point just before the first placeholder (as in ".00") belongs to the mantissa, so the scan
    // below finds it.
    if (start > 0 && p[start - 1] == '.') --start;
    // The mantissa: placeholders and one decimal point, up to the exponent or the literal text.
    std::size_t end = start;
    std::size_t point = std::string::npos;
    for (; end < p.size(); ++end) {
        if (p[end] == '.' && point == std::string::npos)
            point = end;
        else if (!placeholder(p[end]))
            break;
    }
    if (point == std::string::npos) return p.insert(end, std::string_view(".0"));
    // Optional '#' decimals become fixed '0's so each added decimal shows: "##0.0#" becomes
    // "##0.00", then gains a "0".
    for (std::size_t k = point + 1; k < end; ++k)
        p[k] = '0';
    return p.insert(end, 1, '0');
}

std::vector<std::string> distinctLabels(const std::vector<double>& values, std::string_view pattern) {
    std::string p(pattern);
    std::vector<std::string> labels;
    for (int added = 0;; ++added) {
        labels.clear();
        for (double v : values)
            labels.push_back(Format(v, p));
        if (!neighboursAlike(labels) || added == kMostAddedDecimals) return labels;
        std::string more = withOneMoreDecimal(p);
        // An unchanged pattern has no number part, so more rounds would give the same labels.
        if (more == p) return labels;
        p = std::move(more);
    }
}

} // namespace ui
