/*
 * Runs the boot sequence as two chained routines: load waits 10 seconds, branches on whether the
 * review key is stored, then starts openSceen, which loads scene 1 a second later.
 */
#include "flow/Loading.hpp"

#include "data/Keys.hpp"
#include "flow/adsmanager.hpp"
#include "flow/appreview.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/store/Store.hpp"

namespace flow {

void Loading::start() { startRoutine(load().named("load")); }

platform::Routine Loading::load() {
    co_await platform::seconds(10);
    auto& store = platform::prefs();
    if (store.hasKey(data::keys::review)) {
        if (adsmanager::instance) adsmanager::instance->ShowInterstitial();
    } else {
        // Written before the request, so the request is made at most once per installation.
        store.setInt(data::keys::review, 1);
        store.save();
        platform::log("reviw shown");
        appreview* r = appreview::instant;
        // The routine is started on r, not on this component, so it belongs to the object that
        // outlives the boot scene; a result of 0 is logged as not shown.
        if (r == nullptr || r->startRoutine(r->review().named("review")) == 0) platform::log("reviw not shown");
    }
    startRoutine(openSceen().named("openSceen"));
}

platform::Routine Loading::openSceen() {
    co_await platform::seconds(1);
    platform::loadScene(1);
}

}  // namespace flow
