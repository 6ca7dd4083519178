/*
 * Lays out the stored pattern list as tiles and ticks them as the game goes on. start() reads the
 * list and builds goals_; update() then compares the number of wins with seen_ and calls
 * markMade() when they differ.
 */
#include "menu/winCondition.hpp"

#include <string>

#include "game/GameEvent.hpp"
#include "platform/core/Object.hpp"
#include "platform/ui/Text.hpp"

namespace menu {

void winCondition::start() {
    challSpawnFromsave();
}

void winCondition::challSpawnFromsave() {
    data = data::DataCenter::LoadData();
    challenges = data.chal.value_or(std::vector<int32_t>{});
    seen_ = 0;
    goals_ = spawnPatternTiles(object(), patern, parent, challenges);
    markMade();
}

void winCondition::update() {
    const game::GameEvent* ge = game::GameEvent::instent;
    if (ge && ge->myChallengesWon.size() != seen_) markMade();
}

void winCondition::markMade() {
    const game::GameEvent* ge = game::GameEvent::instent;
    seen_ = ge ? ge->myChallengesWon.size() : 0;
    for (const PatternTile& g : goals_) {
        // Without a running game the tiles are unticked and the count is 0.
        const bool isMade = ge && ge->made(g.id);
        if (platform::Object* done = childNamed(g.tile, "Done"); done && done->activeSelf() != isMade)
            done->setActive(isMade);
    }
    // The total counts list entries, not tiles: a list of 4, 4, 7 ends in "of 3" though it has two
    // tiles. An empty list leaves the text alone.
    if (progress && !challenges.empty())
        progress->setText(std::to_string(ge ? ge->challengesMet() : 0) + " of " + std::to_string(challenges.size()));
}

void winCondition::describe(platform::Describer& d) {
    d.json("data", {{"chal", data.chal.value_or(std::vector<int32_t>{})}});
    d.field("challenges", challenges);
    d.field("patern", patern);
    d.field("parent", parent);
    d.field("progress", progress);
}

}  // namespace menu
