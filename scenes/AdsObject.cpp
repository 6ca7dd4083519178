/*
 * Creates the ad and review objects on demand, using their names in the engine to tell whether
 * they already exist. The ad object is built through a template that copies the ad settings into
 * its component; the review object is built directly.
 */
#include "flow/adsmanager.hpp"
#include "flow/appreview.hpp"
#include "platform/services/AdService.hpp"
#include "platform/core/Object.hpp"
#include "scenes/Services.hpp"
#include "scenes/Ui.hpp"

namespace scenes {

namespace {
constexpr const char* kAdsTemplate = "import/adsmanager";
}  // namespace

void registerServiceTemplates(platform::Engine& e) {
    // The ad object: one wrapper for the whole program, so every copy is kept across scenes.
    e.registerTemplate(kAdsTemplate, [](platform::Engine& eng, platform::Object* parent) -> platform::Object& {
        platform::Object& o = eng.createObject("adsmanager", parent);
        auto& ads = o.add<flow::adsmanager>();
        const platform::AdSettings& s = platform::adSettings();
        ads.sdkKey = s.sdkKey;
        ads.adUnitId = s.adUnitId;
        ads.rewardAdUnitId = s.rewardAdUnitId;
        ads.banner = s.banner;
        ads.bg = ui::palette::ink;
        // Only a copy made without a parent is marked to outlive its scene.
        if (parent == nullptr) o.keepAcrossScenes();
        return o;
    });
}

void ensureAdsObject(platform::Engine& e) {
    // This name must match the one the template gives its object, or each call would create
    // another.
    if (e.find("adsmanager") != nullptr) return;
    if (!e.hasTemplate(kAdsTemplate)) registerServiceTemplates(e);
    e.instantiate(kAdsTemplate, {0, 0, 0});
}

void ensureReviewObject(platform::Engine& e) {
    if (e.find("appreview") != nullptr) return;
    platform::Object& o = e.createObject("appreview");
    o.add<flow::appreview>();
    o.keepAcrossScenes();
}

}  // namespace scenes
