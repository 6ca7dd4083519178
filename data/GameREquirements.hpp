#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace platform {
class Object;
}

namespace data {

// The island level table: the patterns each of the 30 island levels asks for. It sits beside the
// island selector in the menu, and makes sure the menu has an ad object.
// Its class and member names are the game's own and stay as they are.
class GameREquirements : public platform::Component {
public:
    BINGO_COMPONENT(GameREquirements)

    // Number of entries in the table; ThisList serves indexes 0 to kLevelCount - 1.
    static constexpr int kLevelCount = 30;
    // Where the ad object's template is registered.
    static constexpr const char* kAdsTemplate = "import/adsmanager";

    // The required pattern ids of each level, in the order their tiles are shown.
    std::vector<int32_t> l1, l2, l3, l4, l5, l6, l7, l8, l9, l10, l11, l12, l13, l14, l15, l16, l17, l18, l19, l20,
        l21, l22, l23, l24, l25, l26, l27, l28, l29, l30;
    // The lists l1 to l30 in order: index 0 is l1, index 29 is l30.
    std::vector<std::vector<int32_t>*> levels;
    // The ad template's path once it has been found registered; empty when an ad object already existed.
    std::string inst;
    // The ad object found by name when this table woke.
    platform::Ref<platform::Object> adsmanager;

    // Builds the table at once, so it can be asked before the menu's first frame.
    GameREquirements();
    GameREquirements(const GameREquirements&) = delete;
    GameREquirements& operator=(const GameREquirements&) = delete;

    // The table's own list for entry x. An index outside 0..29 is clamped to the nearest entry
    // (and logged), so a caller never reads past the table.
    const std::vector<int32_t>& ThisList(int x) const;

    // The level the player is on, as every screen names it, from the stored "level" (the island
    // levels won so far): a new player is on level 1.
    static long long shownLevel(int stored) { return (stored > 0 ? stored : 0) + 1LL; }

    // Finds the ad object, or makes one from its template when the menu has none.
    void awake() override;
    void describe(platform::Describer& d) override;
};

}  // namespace data
