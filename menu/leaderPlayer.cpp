/*
 * Seats five rows in shuffled slots and lets them glide to new ones. start() records where the
 * rows stand, deals out targets and starts a routine that switches between gliding and resting
 * through move, the flag fixedUpdate() and secondsToNextWake() read. Recording has to come before
 * the first Reshuffle(), which copies from it. Targets come from the recorded slots, not from
 * where the rows are, so the bit of way a glide leaves over does not add up.
 */
#include "menu/leaderPlayer.hpp"

#include <string>

#include "game/GameEvent.hpp"
#include "menu/NamesGenerator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Resources.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace menu {

namespace {
// Share of the remaining way covered per fixed step: a row 100 units off moves 7, then 6.51 of the
// 93 left, so it slows down, with about half the way left after 10 steps.
constexpr float kGlideShare = 0.07f;
constexpr double kGlideSeconds = 2.0;
constexpr int kShortestRest = 10;
constexpr int kLongestRest = 19;

bool gameOver() { return game::GameEvent::instent && game::GameEvent::instent->StopPlaying; }
}  // namespace

void leaderPlayer::awake() {
    if (player.size() != kRows)
        platform::warn("menu", "leaderPlayer: the scene gave " + std::to_string(player.size()) + " rows, not 5");
}

void leaderPlayer::start() {
    posiotion_taken = {};
    newposiotion_full = {};
    // Only the numbered avatar tiles count: the heads and the purchase tile share the folder, and
    // every "avatar (1)" to "avatar (N - 2)" drawn below must exist.
    const int found = object().engine().resources().countSprites("avatar", "avatar (");
    avatarNumber = found - 1;
    platform::debug("menu", "leaderPlayer: avatarNumber " + std::to_string(avatarNumber));

    for (size_t k = 0; k < player.size() && k < kRows; ++k) {
        platform::Object* row = player[k];
        if (!row) continue;
        const int picture = platform::Random::range(1, avatarNumber - 1);
        if (auto* img = row->get<platform::Image>()) img->setSprite("avatar/avatar (" + std::to_string(picture) + ")");
        if (auto* name = row->getInChildren<platform::Text>()) name->setText(NamesGenerator::RandomSequenceGeneratore());
        positions[k] = row->worldPosition();
        newposition[k] = positions[k];
    }
    origin_ = object().worldPosition();
    // Lets onCanvasChanged() shift the slots; before this point they hold no recorded places.
    slotsTaken_ = true;
    Reshuffle();
    // The first standings are drawn at once: rows gliding through one another as the game opens
    // would cover each other's avatars. Every later reshuffle glides.
    for (size_t k = 0; k < player.size() && k < kRows; ++k)
        if (player[k]) player[k]->setWorldPosition(newposition[k]);
    // The rows already stand on their targets, so the routine's first 2 seconds of gliding move
    // nothing.
    move = true;
    startRoutine(glideAndRest().named("glideAndRest"));
}

void leaderPlayer::Reshuffle() {
    posiotion_taken = {};
    newposiotion_full = {};
    for (size_t i = 0; i < kRows; ++i) {
        size_t a = 0;
        do {
            // The draw includes both ends, as the loop could not finish if the last slot were out
            // of reach. A taken slot is drawn again: with 0 and 2 given away, a 2 is rejected and
            // a 3 kept. A row may get the slot it already had.
            a = static_cast<size_t>(platform::Random::range(0, kRows - 1));
        } while (posiotion_taken[a]);
        posiotion_taken[a] = true;
        newposiotion_full[i] = true;
        newposition[i] = positions[a];
    }
}

double leaderPlayer::secondsToNextWake() const {
    return move && object().engine().timeScale() > 0 ? 0 : kNever;
}

void leaderPlayer::fixedUpdate() {
    if (!move) return;
    for (size_t k = 0; k < player.size() && k < kRows; ++k) {
        platform::Object* row = player[k];
        if (!row) continue;
        const platform::Vec3 at = row->worldPosition();
        const platform::Vec3& to = newposition[k];
        row->setWorldPosition({at.x + (to.x - at.x) * kGlideShare, at.y + (to.y - at.y) * kGlideShare,
                               at.z + (to.z - at.z) * kGlideShare});
    }
}

void leaderPlayer::onCanvasChanged() {
    if (!slotsTaken_) return;
    const platform::Vec3 now = object().worldPosition();
    // Just the shift since the last change is added, so origin_ must follow: a ranking moved from
    // x 100 to 120 adds 20 to the slots and targets, and a second call without movement adds 0.
    const platform::Vec3 moved = now - origin_;
    origin_ = now;
    for (size_t k = 0; k < kRows; ++k) {
        positions[k] = positions[k] + moved;
        newposition[k] = newposition[k] + moved;
    }
}

// move is false when the game-over test runs, so leaving there keeps the rows still; a game that
// ends during a glide lets that glide finish first.
platform::Routine leaderPlayer::glideAndRest() {
    for (;;) {
        co_await platform::seconds(kGlideSeconds);
        move = false;
        co_await platform::seconds(platform::Random::range(kShortestRest, kLongestRest));
        // Once the game is over the ranking stands still.
        if (gameOver()) co_return;
        Reshuffle();
        move = true;
    }
}

void leaderPlayer::describe(platform::Describer& d) {
    d.field("player", player);
    d.field("posiotion_taken", posiotion_taken);
    auto points = [](const std::array<platform::Vec3, kRows>& list) {
        auto a = nlohmann::json::array();
        for (const auto& p : list) a.push_back({p.x, p.y, p.z});
        return a;
    };
    d.json("positions", points(positions));
    d.json("newposition", points(newposition));
    d.field("newposiotion_full", newposiotion_full);
    d.field("move", move);
    d.field("avatarNumber", avatarNumber);
}

}  // namespace menu
