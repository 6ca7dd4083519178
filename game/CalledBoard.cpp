/*
 * Tracks the called balls and colours their cells by state. awake registers the board, paints all
 * 75 numbers as open and hides the panel. Each Called turns the previous latest ball to the called
 * colours and the new one to the latest colours, whether or not the panel is shown, so opening it
 * needs no repaint.
 */
#include "game/CalledBoard.hpp"

#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace game {

CalledBoard* CalledBoard::instance = nullptr;

namespace {
constexpr int kBalls = 75;
}

void CalledBoard::awake() {
    // A registered board that is no longer alive does not block its successor.
    if (instance && instance != this && instance->alive()) {
        platform::warn("game", "CalledBoard: a board is already registered; this one removes itself");
        destroySelf();
        return;
    }
    instance = this;
    checkWiring("game", {{"panel", panel}});
    if (cells.size() != kBalls || labels.size() != kBalls)
        platform::warn("game", "CalledBoard: the scene gave " + std::to_string(cells.size()) + " cells and " +
                                   std::to_string(labels.size()) + " labels, not 75");
    called.clear();
    for (int n = 1; n <= kBalls; ++n) paint(n, openColor, openInk);
    if (panel) panel->setActive(false);
}

void CalledBoard::onDestroy() {
    if (instance == this) instance = nullptr;
}

// Ball n sits at index n - 1, so 75 uses element 74. Short lists and null entries are skipped,
// which lets a board with the wrong number of cells still work for those it has.
void CalledBoard::paint(int n, const platform::Color& cell, const platform::Color& ink) {
    const auto i = static_cast<size_t>(n - 1);
    if (i < cells.size() && cells[i]) cells[i]->color = cell;
    if (i < labels.size() && labels[i]) labels[i]->color = ink;
}

void CalledBoard::Called(int n) {
    if (n < 1 || n > kBalls) {
        platform::warn("game", "CalledBoard: no ball " + std::to_string(n) + ", ignored");
        return;
    }
    // Only the previous latest and the new one change, so a call costs two cells whatever is shown.
    if (!called.empty()) paint(called.back(), calledColor, calledInk);
    // Appended only after the repaint above, which needs back() to be the previous ball.
    called.push_back(n);
    paint(n, latestColor, latestInk);
}

void CalledBoard::Toggle() { Show(!shown()); }

void CalledBoard::Show(bool on) {
    if (panel) panel->setActive(on);
}

bool CalledBoard::shown() const { return panel && panel->activeSelf(); }

// Returns true only when it closed an open panel; a closed board reports false.
bool CalledBoard::onBack() {
    if (!shown()) return false;
    Show(false);
    return true;
}

void CalledBoard::describe(platform::Describer& d) {
    d.field("called", called);
    d.field("panel", panel);
    d.field("shown", shown());
    d.method("Called", [this](const platform::MethodArgs& a) { Called(a.i(0)); });
    d.method("Toggle", [this](const platform::MethodArgs&) { Toggle(); });
    d.method("Show", [this](const platform::MethodArgs& a) { Show(a.b(0)); });
}

}  // namespace game
