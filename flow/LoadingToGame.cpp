/*
 * Loads scene 2 four seconds after start, straight after the interstitial request and without
 * waiting for the ad to close.
 */
#include "flow/LoadingToGame.hpp"

#include "flow/adsmanager.hpp"
#include "platform/core/Engine.hpp"

namespace flow {

void LoadingToGame::start() { startRoutine(loading().named("loading")); }

platform::Routine LoadingToGame::loading() {
    co_await platform::seconds(4);
    if (adsmanager::instance) adsmanager::instance->ShowInterstitial();
    platform::loadScene(2);
}

}  // namespace flow
