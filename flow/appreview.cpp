/*
 * Requests a review ticket from the store and launches the review flow with it. start registers
 * the component and creates the client only while the review key is absent. flow::Loading writes
 * that key and starts review() through instant after its 10-second wait, so start has to run
 * before then.
 */
#include "flow/appreview.hpp"

#include "data/Keys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"

namespace flow {

appreview* appreview::instant = nullptr;

void appreview::start() {
    platform::log("ok");
    if (platform::prefs().hasKey(data::keys::review)) return;
    if (instant != nullptr) {
        object().destroy();
        return;
    }
    instant = this;
    client_ = platform::createReviewClient();
}

void appreview::onDestroy() {
    if (instant == this) instant = nullptr;
}

platform::Routine appreview::review() {
    co_await platform::seconds(1);
    // client_ stays empty if start returned early because the key was already stored, so
    // showReview then ends here with a warning.
    if (!client_) {
        platform::warn("flow", "review: no review client");
        co_return;
    }
    auto request = client_->requestReviewFlow();
    while (!request->done) co_await platform::nextFrame();
    if (request->error != 0) co_return;
    // Kept in a member until the launch finishes, which lets describe report a pending ticket.
    ticket_ = request->ticket;
    auto launch = client_->launchReviewFlow(*ticket_);
    while (!launch->done) co_await platform::nextFrame();
    ticket_.reset();
}

void appreview::showReview() { startRoutine(review().named("review")); }

void appreview::describe(platform::Describer& d) {
    d.field("registered", instant == this);
    d.field("ticket", ticket_.has_value());
    d.method("showReview", [this](const platform::MethodArgs&) { showReview(); });
}

}  // namespace flow
