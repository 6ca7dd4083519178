#pragma once

#include <string>

namespace game {

// The column of ball n on a card: 0 for B (1 to 15), 1 for I, 2 for N, 3 for G and 4 for O (61 to 75).
inline constexpr int ballColumn(int n) {
    if (n <= 15) return 0;
    if (n <= 30) return 1;
    if (n <= 45) return 2;
    if (n <= 60) return 3;
    return 4;
}

// The letters over the card's columns, B to O.
inline constexpr const char* kColumnLetters = "BINGO";

// The ball picture of column c (0 for B): "balls/b1" to "balls/b5".
inline std::string ballPicture(int column) { return "balls/b" + std::to_string(column + 1); }

// The name of a card's cell at column c and row r (both from 0): "B1" to "O5".
inline std::string cellName(int column, int row) {
    return std::string(1, kColumnLetters[column]) + std::to_string(row + 1);
}

}  // namespace game
