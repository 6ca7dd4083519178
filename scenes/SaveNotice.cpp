#include "scenes/SaveNotice.hpp"

#include <algorithm>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/store/Store.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/Ui.hpp"

namespace scenes {

namespace {
constexpr const char* kName = "SaveNotice";
// Just under the top bar of both the menu and the game.
constexpr float kToastY = 452;
}  // namespace

void SaveNotice::update() {
    clock_ += object().engine().unscaledDeltaTime();
    platform::Store& store = platform::prefs();
    if (!store.hasPending()) {
        retryWait_ = retryEvery;
        triedAt_ = clock_;
    } else if (clock_ - triedAt_ >= retryWait_) {
        triedAt_ = clock_;
        // A disk that stays full is asked less and less often, so the log does not fill up either.
        retryWait_ = store.retryPending() ? retryEvery : std::min<double>(retryWait_ * 2, retryAtMost);
    }
    const bool showing = toast && toast->activeSelf();
    if (!showing || clock_ - shownAt_ >= showAtLeast) {
        const std::string sentence = store.takeNotice();
        if (!sentence.empty() && toast && text) {
            text->setText(sentence);
            // Shown again so that its appearance plays for every notice.
            toast->setActive(false);
            toast->setActive(true);
            shownAt_ = clock_;
            platform::info("store", "told the player: " + sentence);
            return;
        }
    }
    if (showing && clock_ - shownAt_ >= showFor) toast->setActive(false);
}

double SaveNotice::secondsToNextWake() const {
    const platform::Store& store = platform::prefs();
    const bool showing = toast && toast->activeSelf();
    double soonest = kNever;
    if (store.hasNotice()) soonest = showing ? std::max(0.0, shownAt_ + showAtLeast - clock_) : 0.0;
    if (showing) soonest = std::min(soonest, std::max(0.0, shownAt_ + showFor - clock_));
    if (store.hasPending()) soonest = std::min(soonest, std::max(0.0, triedAt_ + retryWait_ - clock_));
    return soonest;
}

void SaveNotice::describe(platform::Describer& d) {
    d.field("toast", toast);
    d.field("text", text);
    d.field("showFor", showFor);
    d.field("showAtLeast", showAtLeast);
    d.field("retryEvery", retryEvery);
    d.field("retryAtMost", retryAtMost);
}

void ensureSaveNotice(platform::Engine& e) {
    if (e.findPath(kName)) return;
    platform::Object& root = e.createObject(kName);
    root.keepAcrossScenes();
    auto& notice = root.add<SaveNotice>();

    // A flat toast with a red edge, readable over whatever lies behind it; it takes no taps.
    auto& edge = ui::rect(e, &root, "Toast", ui::palette::bad, {0, kToastY, 0}, {652, 112});
    edge.object().anchor = platform::Anchor::top;
    ui::rect(e, &edge.object(), "Body", platform::rgb(44, 38, 96, 245), {0, 0, 0}, {644, 104});
    auto& t = ui::text(e, &edge.object(), "Text", "", {0, 2, 0}, {600, 96}, 26);
    t.wrap = true;
    ui::popIn(edge.object(), 0.85f, 0.25f);
    edge.object().setActive(false);

    notice.toast = &edge.object();
    notice.text = &t;
}

}  // namespace scenes
