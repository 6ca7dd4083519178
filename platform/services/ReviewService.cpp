/*
 * Imitates a store's review flow offline: a request completes after a random delay, with a one-use
 * ticket or an error, and launching with that ticket shows a five-star dialog. Both calls return a
 * shared operation at once; its done flag turns true later, when tick advances the clock and runs
 * the due calls. The dialog is built once, hidden, and reused by each launch. launch_ marks the
 * launch in progress: launch sets it, answer requires it, and closeDialog clears it and schedules
 * the completion.
 */
#include "platform/services/ReviewService.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/ui/Button.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/ServiceHost.hpp"
#include "platform/core/Resources.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

namespace {

constexpr double kThanksTime = 0.6;


// A client of the offline stand-in.
class OfflineReviewClient : public ReviewClient {
public:
    std::shared_ptr<const ReviewOperation> requestReviewFlow() override { return offlineReviews().request(); }
    std::shared_ptr<const ReviewOperation> launchReviewFlow(const ReviewTicket& ticket) override {
        return offlineReviews().launch(ticket);
    }
};

Object& child(Engine& e, Object& parent, const std::string& name, Vec3 pos, Vec2 size) {
    Object& o = e.createObject(name, &parent);
    o.localPosition = pos;
    o.size = size;
    return o;
}

Text& label(Engine& e, Object& parent, const std::string& name, const std::string& s, Vec3 pos, Vec2 size,
            int fontSize, const std::string& face) {
    auto& t = child(e, parent, name, pos, size).add<Text>();
    t.setText(s);
    t.fontSize = fontSize;
    t.face = face;
    t.color = rgb(255, 255, 255);
    t.shadow = true;
    return t;
}

}  // namespace

std::unique_ptr<ReviewClient> createReviewClient() {
    // Makes sure the service exists before the client's first request; the client holds no state
    // and looks the service up on each call.
    offlineReviews();
    return std::make_unique<OfflineReviewClient>();
}

OfflineReviewService& offlineReviews() { return ServiceHost<OfflineReviewService>::running(adSettings().review); }

// The seed is read only here, so changing it later through behaviour() does not restart the random
// sequence.
OfflineReviewService::OfflineReviewService(Engine& engine, Object& layer, OfflineReviewBehaviour behaviour)
    : engine_(engine), behaviour_(behaviour), random_(behaviour.seed) {
    buildDialog(layer);
}

void OfflineReviewService::buildDialog(Object& layer) {
    Engine& e = engine_;
    dialog_ = &child(e, layer, "RatingDialog", {0, 0, 0}, {720, 1280});
    dialog_->anchor = Anchor::stretch;
    auto& dim = dialog_->add<Image>();
    dim.solid = true;
    dim.color = rgb(10, 12, 30, 170);
    dim.raycastTarget = true;

    auto& panelObject = child(e, *dialog_, "Panel", {0, 0, 0}, {520, 360});
    auto& panel = panelObject.add<Image>();
    panel.sprite = e.resources().sprite("ui/panel_small");
    panel.raycastTarget = true;
    label(e, panelObject, "Title", "Enjoying the game?", {0, 144, 0}, {480, 60}, 34, "title");
    auto& hint = label(e, panelObject, "Hint", "Tap a star to rate it", {0, 76, 0}, {480, 40}, 26, "bold");
    hint.color = rgb(38, 40, 66);
    hint.shadow = false;

    for (int i = 1; i <= 5; ++i) {
        // Centres the row on the panel: star 1 sits at x -176, star 3 at 0 and star 5 at 176.
        Object& star = child(e, panelObject, "Star" + std::to_string(i), {-176.0f + 88.0f * (i - 1), -6, 0}, {80, 80});
        auto& img = star.add<Image>();
        img.sprite = e.resources().sprite("ui/star_off");
        star.add<Button>().onClick([this, i] { answer(i); });
        stars_.push_back(&img);
    }

    Object& notNow = child(e, panelObject, "NotNow", {0, -112, 0}, {240, 84});
    notNow.add<Image>().sprite = e.resources().sprite("ui/button_blue");
    notNow.add<Button>().onClick([this] { answer(0); });
    label(e, notNow, "Caption", "not now", {0, 3, 0}, {240, 84}, 30, "bold");

    dialog_->setActive(false);
}

std::shared_ptr<const ReviewOperation> OfflineReviewService::request() {
    auto op = std::make_shared<ReviewOperation>();
    Events::push("review", {{"action", "request"}});
    // The distribution needs its upper bound no lower than its lower one; a minimum of 0.5 with a
    // maximum of 0.2 gives a fixed 0.5.
    std::uniform_real_distribution<double> wait(behaviour_.latencyMin, std::max(behaviour_.latencyMin, behaviour_.latencyMax));
    std::uniform_real_distribution<double> roll(0.0, 1.0);
    const double delay = wait(random_);
    // The outcome is settled now, not when the delay ends. Rates of 0 or less and 1 or more skip
    // the roll; at 0.1, a roll of 0.07 fails.
    const bool fails = behaviour_.failRate >= 1 || (behaviour_.failRate > 0 && roll(random_) < behaviour_.failRate);
    after(delay, [this, op, fails] {
        op->done = true;
        if (fails) {
            op->error = reviewerror::unavailable;
            Events::push("review", {{"action", "request_failed"}});
            return;
        }
        // Ids start at 1, so a default ticket, whose id is 0, is refused by launch.
        op->ticket.id = ++nextTicket_;
        tickets_.insert(op->ticket.id);
        Events::push("review", {{"action", "ticket"}});
    });
    return op;
}

std::shared_ptr<const ReviewOperation> OfflineReviewService::launch(const ReviewTicket& ticket) {
    auto op = std::make_shared<ReviewOperation>();
    Events::push("review", {{"action", "launch"}});
    int error = 0;
    // Checked before the ticket is erased, so a launch refused because another is in progress
    // leaves its ticket usable.
    if (launch_)
        error = reviewerror::dialogOpen;
    else if (tickets_.erase(ticket.id) == 0)
        error = reviewerror::invalidTicket;
    if (error) {
        // Even an immediate refusal completes on a later runDue, so the caller always gets back an
        // operation that is not yet done.
        after(0, [op, error] {
            op->done = true;
            op->error = error;
        });
        return op;
    }
    launch_ = op;
    answered_ = false;
    for (Image* s : stars_) s->setSprite("ui/star_off");
    dialog_->setActive(true);
    Events::push("review", {{"action", "dialog"}});
    return op;
}

void OfflineReviewService::answer(int stars) {
    // While the filled stars are still showing, launch_ remains set, so answered_ is what stops a
    // second tap or the back key from answering again.
    if (!launch_ || answered_) return;
    answered_ = true;
    // Out-of-range values can come in through describe: 9 counts as 5 stars, and -2 as "not now".
    stars = std::clamp(stars, 0, 5);
    Events::push("review", {{"action", stars ? "rated" : "not_now"}, {"stars", stars}});
    if (stars == 0) {
        closeDialog();
        return;
    }
    for (int i = 0; i < 5; ++i) stars_[static_cast<size_t>(i)]->setSprite(i < stars ? "ui/star_on" : "ui/star_off");
    after(kThanksTime, [this] { closeDialog(); });  // the player sees the stars fill before it goes
}

void OfflineReviewService::closeDialog() {
    dialog_->setActive(false);
    if (launch_) {
        // The local copy keeps the operation alive until it completes. The error stays 0 for a
        // rating and for "not now" alike, so the caller cannot tell them apart.
        auto op = launch_;
        launch_.reset();
        after(0, [op] { op->done = true; });
    }
}

bool OfflineReviewService::dialogShown() const { return dialog_->activeSelf(); }

void OfflineReviewService::after(double seconds, std::function<void()> run) {
    calls_.after(seconds, std::move(run));
}

void OfflineReviewService::tick(float dt) {
    calls_.advance(dt);
    calls_.runDue();
}

bool OfflineReviewService::back() {
    if (!dialogShown()) return false;
    // Ignored if a star was already tapped, yet the key still counts as used while the dialog is
    // visible.
    answer(0);
    return true;
}

void OfflineReviewService::describe(Describer& d) {
    d.field("dialogShown", dialogShown());
    d.field("failRate", behaviour_.failRate);
    d.field("latencyMin", behaviour_.latencyMin);
    d.field("latencyMax", behaviour_.latencyMax);
    d.method("answer", [this](const MethodArgs& a) { answer(a.i(0)); });
}

}  // namespace platform
