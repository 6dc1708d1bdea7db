#pragma once
// Names compared without regard to case, as the materials table's filter compares them: the
// letters that Windows-1252 holds in two cases (A-Z, À-Þ but ×, Š, Œ, Ž, Ÿ) match their lower
// case. SQLite's own NOCASE folds ASCII letters only, so the comparisons run in memory.

#include <string>
#include <string_view>

namespace materials {

// `utf8` with those letters in lower case; every other character, and any byte that does not
// belong to a UTF-8 sequence, kept as it is. The length in bytes does not change.
std::string foldCase(std::string_view utf8);

} // namespace materials
