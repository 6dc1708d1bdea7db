#pragma once
// The built-in traded powders the traded-powder editor offers: a label and two lists of numbers
// (class diameters in µm, mass percents), each a text of numbers separated by " , ".

#include <array>
#include <string>
#include <vector>

namespace powder {

struct BuiltInModel {
    std::string label; // 30 characters, blank-padded
    std::string diameters;
    std::string percents;
};

inline constexpr int kBuiltInModelCount = 11;

// The built-in table, rows 0 to 10; row 4 is the traded powder of the tool's defaults.
const std::array<BuiltInModel, kBuiltInModelCount>& ChargeModelesIntegres();

// The numbers of one " , "-separated list.
std::vector<double> numbersInList(const std::string& liste);

} // namespace powder
