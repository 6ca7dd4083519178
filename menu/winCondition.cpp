#include "menu/winCondition.hpp"

#include <algorithm>
#include <string>

#include "game/GameEvent.hpp"
#include "game/Patterns.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/core/Object.hpp"
#include "platform/ui/Text.hpp"

namespace menu {

namespace {

platform::Object* childNamed(const platform::Object* o, const char* name) {
    if (o)
        for (const auto& ch : o->children())
            if (ch->name == name) return ch.get();
    return nullptr;
}

}  // namespace

void winCondition::start() { challSpawnFromsave(); }

void winCondition::challSpawnFromsave() {
    data = data::DataCenter::LoadData();
    challenges = data.chal.value_or(std::vector<int32_t>{});
    goals_.clear();
    seen_ = 0;
    // A pattern the list names twice is one tile marked "x2": a single bingo of it meets both.
    for (int id : challenges) {
        auto same = std::find_if(goals_.begin(), goals_.end(), [id](const Goal& g) { return g.id == id; });
        if (same != goals_.end()) {
            ++same->times;
            continue;
        }
        platform::Object* tile = object().engine().instantiate(patern, {0, 0, 0}, parent);
        if (tile) {
            if (auto* img = tile->get<platform::Image>()) img->setSprite(game::patternTile(id));
            tile->localScale = {1, 1, 1};
        }
        goals_.push_back({id, 1, tile});
    }
    for (const Goal& g : goals_) {
        if (platform::Object* done = childNamed(g.tile, "Done")) done->setActive(false);
        if (platform::Object* times = childNamed(g.tile, "Times")) {
            times->setActive(g.times > 1);
            if (auto* t = times->getInChildren<platform::Text>()) t->setText("x" + std::to_string(g.times));
        }
    }
    markMade();
}

void winCondition::update() {
    const game::GameEvent* ge = game::GameEvent::instent;
    if (ge && ge->myChallengesWon.size() != seen_) markMade();
}

void winCondition::markMade() {
    const game::GameEvent* ge = game::GameEvent::instent;
    seen_ = ge ? ge->myChallengesWon.size() : 0;
    for (const Goal& g : goals_) {
        const bool isMade = ge && ge->made(g.id);
        if (platform::Object* done = childNamed(g.tile, "Done"); done && done->activeSelf() != isMade)
            done->setActive(isMade);
    }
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
