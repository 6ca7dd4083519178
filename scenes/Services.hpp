#pragma once

#include "platform/core/Engine.hpp"

// The objects every scene needs: the audio object and the ad object. Each scene builder calls
// these first; a second copy removes itself, so the first one made lives on across scenes.
namespace scenes {

// Makes the audio object (AudioManager with its effects and music players, clips and playlist).
void ensureAudioObject(platform::Engine& e);
// Makes the ad object from the template "import/adsmanager" when no object named "adsmanager" is shown.
void ensureAdsObject(platform::Engine& e);
// Makes the review object (appreview), which outlives the boot scene.
void ensureReviewObject(platform::Engine& e);
// Registers "import/adsmanager" and the other service templates.
void registerServiceTemplates(platform::Engine& e);

}  // namespace scenes
