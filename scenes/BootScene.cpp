#include <algorithm>

#include "flow/Loading.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "scenes/Scenes.hpp"
#include "scenes/SaveNotice.hpp"
#include "scenes/Services.hpp"
#include "scenes/Ui.hpp"

namespace scenes {

namespace {

// Fills the boot screen's bar over the time the screen stands, in step with game time.
class ProgressFill : public platform::Component {
public:
    BINGO_COMPONENT(ProgressFill)
    // The filled picture and how long it takes to fill.
    platform::Image* fill = nullptr;
    float duration = 11.0f;

    void update() override {
        elapsed_ += platform::deltaTime();
        if (fill) fill->fillAmount = std::clamp(elapsed_ / duration, 0.0f, 1.0f);
    }
    void describe(platform::Describer& d) override {
        d.field("duration", duration);
        d.field("elapsed", elapsed_);
    }

private:
    float elapsed_ = 0;
};

// The boot screen stands this long before the menu opens (10 seconds, then 1 more).
constexpr float kBootSeconds = 11.0f;

}  // namespace

void buildBoot(platform::Engine& e) {
    ensureAudioObject(e);
    ensureAdsObject(e);
    ensureReviewObject(e);
    ensureSaveNotice(e);

    auto& bg = ui::image(e, nullptr, "Boot", "ui/boot_bg", {0, 0, 0}, {720, 1280});
    bg.object().anchor = platform::Anchor::stretch;
    platform::Object& root = bg.object();

    auto& logo = ui::image(e, &root, "Logo", "ui/logo", {0, 200, 0}, {600, 300});
    logo.preserveAspect = true;
    logo.object().add<platform::Animator>().setAppearance({{0.6f, 0.6f, 1}, {0, 40, 0}}, 0.6f);

    platform::Object& bar = ui::node(e, &root, "Progress", {0, -430, 0}, {420, 30});
    ui::image(e, &bar, "Track", "ui/progress_bg", {0, 0, 0}, {420, 30});
    auto& fill = ui::image(e, &bar, "Fill", "ui/progress_fill", {0, 0, 0}, {420, 30});
    fill.type = platform::Image::Type::Filled;
    fill.fillAmount = 0;
    auto& progress = bar.add<ProgressFill>();
    progress.fill = &fill;
    progress.duration = kBootSeconds;
    auto& caption = ui::text(e, &root, "Caption", "Loading...", {0, -385, 0}, {420, 44}, 28);
    caption.shadow = true;

    root.add<flow::Loading>();
}

}  // namespace scenes
