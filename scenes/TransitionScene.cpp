#include <string>

#include "flow/LoadingToGame.hpp"
#include "platform/core/Engine.hpp"
#include "scenes/Scenes.hpp"
#include "scenes/SaveNotice.hpp"
#include "scenes/Services.hpp"
#include "scenes/Ui.hpp"

namespace scenes {

namespace {

// Turns the spinner and counts the dots after the caption while the game is being made ready.
class GettingReady : public platform::Component {
public:
    BINGO_COMPONENT(GettingReady)
    // The turning picture and the caption the dots follow.
    platform::Object* spinner = nullptr;
    platform::Text* caption = nullptr;
    std::string words = "getting ready";
    float degreesPerSecond = 270.0f;

    void update() override {
        const float dt = platform::deltaTime();
        elapsed_ += dt;
        if (spinner) spinner->localEuler.z -= degreesPerSecond * dt;
        // Trailing blanks keep the centred words still while the dots come and go.
        const size_t dots = static_cast<size_t>(elapsed_ * 2.0f) % 4;
        if (caption) caption->setText(words + std::string(dots, '.') + std::string(3 - dots, ' '));
    }
    void describe(platform::Describer& d) override {
        d.field("words", words);
        d.field("degreesPerSecond", degreesPerSecond);
    }

private:
    float elapsed_ = 0;
};

}  // namespace

void buildTransition(platform::Engine& e) {
    ensureAudioObject(e);
    ensureAdsObject(e);
    ensureSaveNotice(e);

    auto& bg = ui::image(e, nullptr, "Transition", "ui/transition_bg", {0, 0, 0}, {720, 1280});
    bg.object().anchor = platform::Anchor::stretch;
    platform::Object& root = bg.object();

    auto& spinner = ui::image(e, &root, "Spinner", "ui/spinner", {0, -40, 0}, {120, 120});
    auto& caption = ui::text(e, &root, "Caption", "getting ready", {0, -150, 0}, {480, 56}, 36,
                             ui::palette::white, "title");
    caption.shadow = true;
    auto& ready = root.add<GettingReady>();
    ready.spinner = &spinner.object();
    ready.caption = &caption;

    root.add<flow::LoadingToGame>();
}

}  // namespace scenes
