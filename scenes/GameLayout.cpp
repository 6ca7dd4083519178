#include "scenes/GameLayout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"

namespace scenes {

namespace {
int countShown(const std::vector<platform::Object*>& panels) {
    int n = 0;
    for (const auto* p : panels)
        if (p && p->activeSelf()) ++n;
    return n;
}
}  // namespace

void GameLayout::start() { arrange(); }

void GameLayout::update() {
    if (countShown(panels) != arranged_) arrange();
}

void GameLayout::arrange() {
    std::vector<platform::Object*> shown;
    for (auto* p : panels)
        if (p && p->activeSelf()) shown.push_back(p);
    const int n = static_cast<int>(shown.size());
    arranged_ = n;
    if (n == 0) return;

    // The height the canvas grew by, less the safe bands the tray and the strip moved out of; the
    // area's middle moves up or down by half the difference of the bands.
    const platform::Engine& e = object().engine();
    const float grown = std::max(0.0f, e.canvasSize().y - platform::Engine::kDesignHeight - e.safeTop() - e.safeBottom());
    const platform::Vec2 room{area.x, area.y + grown};
    const float middle = (e.safeBottom() - e.safeTop()) * 0.5f;

    // Try one and two columns and keep whichever gives the panels the larger scale.
    int bestCols = 1;
    float bestScale = 0;
    for (int cols = 1; cols <= std::min(2, n); ++cols) {
        const int rows = (n + cols - 1) / cols;
        const float cellW = room.x / static_cast<float>(cols);
        const float cellH = room.y / static_cast<float>(rows);
        const float s = std::min({(cellW - gap) / panelSize.x, (cellH - gap) / panelSize.y, maxScale});
        if (s > bestScale + 1e-4f) {
            bestScale = s;
            bestCols = cols;
        }
    }
    const int rows = (n + bestCols - 1) / bestCols;
    const float stepX = panelSize.x * bestScale + gap;
    // What the taller canvas leaves over once the panels have their scale goes between the rows
    // and around them, in equal parts.
    const float leftover = room.y - static_cast<float>(rows) * panelSize.y * bestScale - static_cast<float>(rows - 1) * gap;
    const float spread = std::clamp(leftover, 0.0f, grown) / static_cast<float>(rows + 1);
    const float stepY = panelSize.y * bestScale + gap + spread;
    for (int i = 0; i < n; ++i) {
        const int r = i / bestCols;
        const int inRow = std::min(bestCols, n - r * bestCols);  // a short last row is centred
        const int c = i % bestCols;
        const float x = (static_cast<float>(c) - static_cast<float>(inRow - 1) * 0.5f) * stepX;
        const float y = middle + (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(r)) * stepY;
        shown[static_cast<size_t>(i)]->localPosition = {x, y, 0};
        shown[static_cast<size_t>(i)]->localScale = {bestScale, bestScale, 1};
    }
}

void GameLayout::describe(platform::Describer& d) {
    d.field("panels", panels);
    d.field("shown", arranged_);
}

}  // namespace scenes
