/*
 * Serves the pattern ids each level requires from a constant table, copied into the member lists
 * by the constructor and reached by index through a vector of pointers to them. Lookups therefore
 * work before awake runs. Separately, awake looks for an ad object by name and instantiates the
 * template when none is found.
 */
#include "data/GameREquirements.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"

namespace data {

namespace {

// Pattern ids per level: rows 1-5, columns B-O 6-10, diagonals 11 and 12, the corners 13.
const std::array<std::initializer_list<int32_t>, GameREquirements::kLevelCount> kTable = {{
    {1},           {2},           {3},           {4},           {5},
    {6},           {7},           {8},           {1, 9},        {5, 10, 13},
    {1, 2, 3},     {1, 2, 6, 7},  {2, 4, 7, 9},  {11, 12},      {1, 3, 8, 9},
    {11, 12, 13},  {1, 2, 7, 8, 9}, {5, 8, 11},  {3, 9, 13},    {3, 4, 8, 9},
    {1, 3, 8, 11}, {1, 2, 3, 7},  {1, 9, 4, 12}, {1, 2, 4, 9},  {3, 6, 7, 10},
    {3, 6, 7, 10}, {4, 5, 8, 11}, {1, 3, 6, 12}, {2, 6, 9, 13}, {3, 6, 7, 13},
}};

}  // namespace

GameREquirements::GameREquirements() {
    // The pointers lead to this object's own members, so a copied vector would still point into
    // the source object; copying is deleted for that reason. The order must match kTable: entry 8
    // fills l9 with 1 and 9.
    levels = {&l1,  &l2,  &l3,  &l4,  &l5,  &l6,  &l7,  &l8,  &l9,  &l10, &l11, &l12, &l13, &l14, &l15,
              &l16, &l17, &l18, &l19, &l20, &l21, &l22, &l23, &l24, &l25, &l26, &l27, &l28, &l29, &l30};
    for (size_t i = 0; i < levels.size(); ++i) levels[i]->assign(kTable[i].begin(), kTable[i].end());
}

const std::vector<int32_t>& GameREquirements::ThisList(int x) const {
    // For example, 30 becomes 29 and yields l30, and -1 becomes 0 and yields l1. The returned
    // reference lives as long as this object.
    const int index = std::clamp(x, 0, kLevelCount - 1);
    if (index != x) platform::warn("data", "level table: no entry " + std::to_string(x) + ", using entry " + std::to_string(index));
    return *levels[static_cast<size_t>(index)];
}

void GameREquirements::awake() {
    platform::Engine& engine = object().engine();
    adsmanager.reset(engine.find("adsmanager"));
    if (adsmanager) return;
    if (engine.hasTemplate(kAdsTemplate)) inst = kAdsTemplate;
    engine.instantiate(kAdsTemplate, {0, 0, 0});
}

void GameREquirements::describe(platform::Describer& d) {
    auto table = nlohmann::json::array();
    for (size_t i = 0; i < levels.size(); ++i) {
        d.field(("l" + std::to_string(i + 1)).c_str(), *levels[i]);
        table.push_back(*levels[i]);
    }
    d.json("levels", std::move(table));
    d.field("inst", inst);
    d.field("adsmanager", adsmanager.get());
    d.method("ThisList", [this](const platform::MethodArgs& a) {
        platform::log("level table entry " + std::to_string(a.i(0)) + ": " + nlohmann::json(ThisList(a.i(0))).dump());
    });
}

}  // namespace data
