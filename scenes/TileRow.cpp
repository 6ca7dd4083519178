/*
 * Lays out an object's living children as centred rows of square tiles, shrunk towards the box,
 * each growing in when first seen. Each update counts them and lays out again only if the count
 * changed or a tile is still growing. A layout carries over the tiles' ages, picks a size, then
 * places them, clearing settled_ while growth is unfinished.
 */
#include "scenes/TileRow.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"

namespace scenes {

namespace {
std::vector<platform::Object*> tilesOf(const platform::Object& o) {
    std::vector<platform::Object*> out;
    for (const auto& ch : o.children())
        if (ch->alive() && !ch->destroyPending()) out.push_back(ch.get());
    return out;
}
}  // namespace

void TileRow::start() { arrange(); }

void TileRow::update() {
    // A steady row costs a count of its children, nothing more.
    size_t count = 0;
    for (const auto& ch : object().children())
        if (ch->alive() && !ch->destroyPending()) ++count;
    if (settled_ && count == arrangedCount_) return;
    arrange();
}

void TileRow::arrange() {
    const std::vector<platform::Object*> tiles = tilesOf(object());
    if (emptyHint && emptyHint->activeSelf() != tiles.empty()) emptyHint->setActive(tiles.empty());

    // Ages of the tiles still here; a tile not seen before starts small.
    std::map<const platform::Object*, float> ages;
    const float dt = object().engine().unscaledDeltaTime();
    for (const auto* t : tiles) {
        auto it = age_.find(t);
        ages[t] = it == age_.end() ? 0.0f : it->second + dt;
    }
    // The swap drops the ages of tiles that are gone.
    age_.swap(ages);
    arrangedCount_ = tiles.size();
    settled_ = true;
    if (tiles.empty()) return;
    const int n = static_cast<int>(tiles.size());

    // Shrink the tiles until the rows they need fit the box.
    float side = tile;
    int perRow = 1, rows = 1;
    for (;;) {
        perRow = std::max(1, static_cast<int>(std::floor((box.x + gap) / (side + gap))));
        rows = (n + perRow - 1) / perRow;
        // The last row needs no gap after it; the limit of 8 ends the loop even when the box is
        // too small.
        if (static_cast<float>(rows) * (side + gap) - gap <= box.y || side <= 8) break;
        side *= 0.92f;
    }
    const float step = side + gap;
    for (int i = 0; i < n; ++i) {
        const int r = i / perRow;
        // A short last row is centred by its own count: 7 tiles at 3 per row leave one, at x 0.
        const int inRow = std::min(perRow, n - r * perRow);
        const int c = i % perRow;
        platform::Object* t = tiles[static_cast<size_t>(i)];
        const float grown = growTime > 0 ? std::min(1.0f, age_[t] / growTime) : 1.0f;
        if (grown < 1.0f) settled_ = false;
        // Growth slows towards the end: halfway through growTime the factor is 0.3 + 0.7 * 0.75 =
        // 0.825.
        const float k = 0.3f + 0.7f * (1.0f - (1.0f - grown) * (1.0f - grown));
        t->size = {side * k, side * k};
        t->localPosition = {(static_cast<float>(c) - static_cast<float>(inRow - 1) * 0.5f) * step,
                            (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(r)) * step, 0};
    }
}

}  // namespace scenes
