#include "game/BingoBallsManager.hpp"

#include "audio/AudioManager.hpp"
#include "game/CalledBoard.hpp"
#include "game/GameEvent.hpp"
#include "game/ballsArrane.hpp"
#include "flow/adsmanager.hpp"
#include "platform/core/Random.hpp"

namespace game {

BingoBallsManager* BingoBallsManager::instant = nullptr;

void BingoBallsManager::awake() {
    if (instant && instant != this && instant->alive()) {
        destroySelf();
        return;
    }
    instant = this;
}

void BingoBallsManager::onDestroy() {
    if (instant == this) instant = nullptr;
}

void BingoBallsManager::start() {
    IsPlaying = true;
    CreatBalls();
    // A game that opens under a full-screen advert calls its first ball once the player can see it.
    if (flow::adsmanager::screenCovered())
        pending_ = startRoutine(firstCallWhenSeen().named("firstCallWhenSeen"));
    else
        Spawner();
}

platform::Routine BingoBallsManager::firstCallWhenSeen() {
    while (flow::adsmanager::screenCovered()) co_await platform::nextFrame();
    pending_ = 0;
    Spawner();
}

void BingoBallsManager::CreatBalls() {
    balls.clear();
    for (int n = 1; n <= 75; ++n) balls.push_back(n);
}

void BingoBallsManager::Spawner() {
    // Once the game is won or lost the caller falls silent instead of calling behind the end panel.
    if (GameEvent::instent && GameEvent::instent->StopPlaying) return;
    if (balls.size() < 2 || !IsPlaying) {
        if (GameEvent::instent) GameEvent::instent->Lose();
        return;
    }
    // The bound stops one short of the last entry, so 75 stays last and is never called.
    id = platform::Random::range(0, static_cast<int>(balls.size()) - 2);
    ballNumber = balls[static_cast<size_t>(id)];
    balls.erase(balls.begin() + id);
    treeBallsValus();
    if (ballsArrane::instance) ballsArrane::instance->spawnBalls(ballNumber);
    if (audio::AudioManager::instance) audio::AudioManager::instance->ballsCall(ballNumber);
    if (CalledBoard::instance) CalledBoard::instance->Called(ballNumber);
    pending_ = startRoutine(BallSpawner().named("BallSpawner"));
}

platform::Routine BingoBallsManager::BallSpawner() {
    co_await platform::seconds(spawnRate);
    pending_ = 0;
    Spawner();
}

void BingoBallsManager::treeBallsValus() {
    b7 = b6;
    b6 = b5;
    b5 = b4;
    b4 = b3;
    b3 = b2;
    b2 = b1;
    b1 = ballNumber;
}

void BingoBallsManager::PauseAllCouretin() {
    if (pending_) stopRoutine(pending_);
    pending_ = 0;
    IsPlaying = false;
}

void BingoBallsManager::ContinueAllCouretin() {
    // A continue without a pause would start a second chain of calls beside the first.
    if (IsPlaying) return;
    IsPlaying = true;
    Spawner();
}

void BingoBallsManager::describe(platform::Describer& d) {
    d.field("ballNumber", ballNumber);
    d.field("b1", b1);
    d.field("b2", b2);
    d.field("b3", b3);
    d.field("b4", b4);
    d.field("b5", b5);
    d.field("b6", b6);
    d.field("b7", b7);
    d.field("id", id);
    d.field("spawnRate", spawnRate);
    d.field("balls", balls);
    d.field("IsPlaying", IsPlaying);
    d.method("PauseAllCouretin", [this](const platform::MethodArgs&) { PauseAllCouretin(); });
    d.method("ContinueAllCouretin", [this](const platform::MethodArgs&) { ContinueAllCouretin(); });
}

}  // namespace game
