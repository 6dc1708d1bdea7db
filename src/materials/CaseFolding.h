#pragma once
// How the materials table's names are compared. Without regard to case, as the table's filter
// compares them: the letters that Windows-1252 holds in two cases (A-Z, À-Þ but ×, Š, Œ, Ž, Ÿ)
// match their lower case. SQLite's own NOCASE folds ASCII letters only, so the comparisons run in
// memory. And as the lists show them: white space at a name's end shows as nothing.

#include <string>
#include <string_view>

namespace materials {

// `utf8` with those letters in lower case; every other character, and any byte that does not
// belong to a UTF-8 sequence, kept as it is. The length in bytes does not change.
std::string foldCase(std::string_view utf8);

// `utf8` without the white space at its end: blanks, tabs, no-break spaces and Unicode's other
// spaces and line ends. A name with some after it looks like the name without in every list.
std::string_view withoutTrailingWhiteSpace(std::string_view utf8);

} // namespace materials
