#pragma once

namespace game {

// The column of ball n on a card: 0 for B (1 to 15), 1 for I, 2 for N, 3 for G and 4 for O (61 to 75).
inline constexpr int ballColumn(int n) {
    if (n <= 15) return 0;
    if (n <= 30) return 1;
    if (n <= 45) return 2;
    if (n <= 60) return 3;
    return 4;
}

}  // namespace game
