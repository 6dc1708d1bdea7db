/*
 * Holds the built-in traded-powder table and splits its number lists. A helper pads each label to
 * a fixed width. The table is built on the first call and then handed out by reference.
 * numbersInList turns one row's diameter or percent text into numbers for its caller.
 */
#include "powder/BuiltInModels.h"

#include "ui/Text.h"

#include <sstream>

namespace powder {

namespace {

// Pads with blanks to 30 characters, or cuts a longer text there. "ZrO2 20-50" has 10 characters,
// so it gains 20 blanks.
std::string label(const char* text) {
    std::string padded = text;
    padded.resize(30, ' ');
    return padded;
}

} // namespace

const std::array<BuiltInModel, kBuiltInModelCount>& ChargeModelesIntegres() {
    // A function-local static, so the rows are built on the first call only and every call returns
    // the same array. In each row the two lists hold equally many numbers, from 5 to 34, with the
    // diameters ascending. Row 4 holds the same 12 diameters and percents as the description's
    // defaults.
    static const std::array<BuiltInModel, kBuiltInModelCount> models = {{
        {label("Al2O3 8-56"),
         " 8 , 8.5 , 9 , 10 , 11 , 12 , 13 , 14 , 15 , 16 , 17 , 18 , 19 , 20 , 21 , 22 , 23 , 25 , 28 , 30 "
         ", 32 , "
         "34 , 36 , 38 , 40 , 43 , 45 , 50 , 53 , 56 ",
         " 3.15 , 0.11 , 0.13 , 0.18 , 0.28 , 0.38 , 0.5 , 0.61 , 0.75 , 0.93 , 1.13 , 1.41 , 1.71 , 2.13 , "
         "2.63 , "
         "3.2 , 3.86 , 5.09 , 6.9 , 8.51 , 9.5 , 9.6 , 9.01 , 7.79 , 6.61 , 5.23 , 3.99 , 2.47 , 1.32 , "
         "0.77 "},
        {label("Acier 316L 30-240"),
         " 30 , 32 , 34 , 36 , 38 , 40 , 43 , 46 , 50 , 53 , 56 , 60 , 63 , 66 , 70 , 75 , 80 , 85 , 90 , 95 "
         ", 100 , "
         "110 , 120 , 130 , 140 , 150 , 160 , 170 , 180 , 190 , 200 , 210 , 220 , 240 ",
         " 0.09 , 0.12 , 0.16 , 0.22 , 0.31 , 0.42 , 0.61 , 0.91 , 1.36 , 1.9 , 2.43 , 3.17 , 3.87 , 4.48 , "
         "5.18 , "
         "6.12 , 6.92 , 7.52 , 7.91 , 8.1 , 8 , 7.44 , 6.06 , 4.77 , 3.66 , 2.66 , 1.93 , 1.37 , 0.93 , 0.49 "
         ", 0.3 , "
         "0.16 , 0.08 , 0.01 "},
        {label("ZrO2 20-50"), " 20 , 25 , 30 , 35 , 40 , 45 , 50 ", " 5 , 15 , 20 , 30 , 25 , 3 , 2 "},
        {label("Fer 19-59"), " 19 , 24 , 29 , 34 , 39 , 44 , 49 , 54 , 59 ",
         " 3 , 12 , 25 , 21 , 18 , 9 , 7 , 4 , 1 "},
        {label("Al2O3 7.5-62.5"),
         " 7.5 , 12.5 , 17.5 , 22.5 , 27.5 , 32.5 , 37.5 , 42.5 , 47.5 , 52.5 , 57.5 , 62.5 ",
         " 10 , 12 , 18 , 15 , 10 , 10 , 8 , 7 , 3 , 3 , 2 , 2 "},
        {label("Poudre 2.5-70"), " 2.5 , 10 , 20 , 30 , 40 , 50 , 60 , 70 ",
         " 0.03 , 0.2 , 2.6 , 20.5 , 37.7 , 29.5 , 6.9 , 2.5 "},
        {label("Poudre 12.5-62.5"), " 12.5 , 17.5 , 25 , 31.5 , 37.5 , 42.5 , 50 , 57.5 , 62.5 ",
         " 1 , 3 , 10 , 23 , 28 , 20.5 , 11 , 4 , 1 "},
        {label("Poudre 13-31"), " 13 , 15 , 17 , 19 , 21 , 23 , 25 , 27 , 29 , 31 ",
         " 4 , 11 , 28 , 30 , 12 , 7 , 4 , 2 , 1 , 0.5 "},
        {label("Poudre 2.5-37.5"), " 2.5 , 7.5 , 12.5 , 17.5 , 22.5 , 27.5 , 32.5 , 37.5 ",
         " 3 , 11 , 20 , 23 , 13 , 9.5 , 8 , 5 "},
        {label("Cr2O3 30-90"), " 30 , 45 , 55 , 70 , 85 , 90 ", " 11 , 29 , 39 , 15 , 5 , 4 "},
        {label("Al2O3-TiO2 30-85"), " 30 , 45 , 55 , 70 , 85 ", " 21 , 59 , 12 , 6 , 3 "},
    }};
    return models;
}

// Splits at each comma with getline, so " 8 , 8.5 " gives the items " 8 " and " 8.5 ". Each item
// is read by ui::Val with its blanks. An empty text gives an empty vector, and a text ending right
// at a comma adds no item for the empty tail.
std::vector<double> numbersInList(const std::string& liste) {
    std::vector<double> nombres;
    std::istringstream in(liste);
    std::string item;
    while (std::getline(in, item, ','))
        nombres.push_back(ui::Val(item));
    return nombres;
}

} // namespace powder
