#include "scenes/Services.hpp"

namespace scenes {

void ensureAdsObject(platform::Engine&) {}
void ensureReviewObject(platform::Engine&) {}
void registerServiceTemplates(platform::Engine&) {}

}  // namespace scenes
