#pragma once

#include <array>
#include <string>
#include <utility>

namespace game {

// One of the thirteen bingo patterns of a card: the id the game controller records and pays, the
// cells as (column, row) with column 0 = B, how many of the cells it uses (the corners use 4), and
// the words a player reads for it ("Row 3", "Column N").
struct Pattern {
    int id;
    int cellCount;
    std::array<std::pair<int, int>, 5> cells;
    const char* name;
};

// The thirteen patterns in id order: rows 1-5, columns B-O 6-10, the diagonal from B's top cell 11,
// the other diagonal 12 and the four corners 13. Every table of patterns in the game reads this one.
inline constexpr std::array<Pattern, 13> kPatterns = {{
    {1, 5, {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}}, "Row 1"},
    {2, 5, {{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}}, "Row 2"},
    {3, 5, {{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}}, "Row 3"},
    {4, 5, {{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}}, "Row 4"},
    {5, 5, {{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}}, "Row 5"},
    {6, 5, {{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}}, "Column B"},
    {7, 5, {{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}}, "Column I"},
    {8, 5, {{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}}, "Column N"},
    {9, 5, {{{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}}}, "Column G"},
    {10, 5, {{{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}}}, "Column O"},
    {11, 5, {{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}}, "Diagonal from top left"},
    {12, 5, {{{4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}}}, "Diagonal from top right"},
    {13, 4, {{{0, 0}, {4, 0}, {0, 4}, {4, 4}, {0, 0}}}, "Four corners"},
}};

// The pattern with that id, or nullptr outside 1 to 13.
inline const Pattern* patternById(int id) {
    return id >= 1 && id <= static_cast<int>(kPatterns.size()) ? &kPatterns[static_cast<size_t>(id - 1)] : nullptr;
}

// The tile picture of a pattern id: "paterns/br" followed by the id.
inline std::string patternTile(int id) { return "paterns/br" + std::to_string(id); }

// True when every cell of the pattern is marked in a grid indexed [column][row].
template <class Grid>
bool patternComplete(const Pattern& p, const Grid& marked) {
    for (int i = 0; i < p.cellCount; ++i) {
        const auto [c, r] = p.cells[static_cast<size_t>(i)];
        if (!marked[static_cast<size_t>(c)][static_cast<size_t>(r)]) return false;
    }
    return true;
}

}  // namespace game
