#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Resources.hpp"

namespace platform {

// A picture drawn over its object's rectangle, tinted by colour; a filled image shows only the
// left part given by fillAmount (progress bars, path segments).
class Image : public Component {
public:
    BINGO_COMPONENT(Image)

    bool takesInput() const override { return raycastTarget; }
    enum class Type { Simple, Filled };

    Sprite sprite;
    Color color;
    Type type = Type::Simple;
    float fillAmount = 1.0f;
    // Draws a plain rectangle in colour when there is no picture (overlays, flat bars).
    bool solid = false;
    // Keeps the picture's proportions inside the rectangle.
    bool preserveAspect = false;
    // Catches taps so that what lies behind does not get them (panels, overlays).
    bool raycastTarget = false;

    // Sets the picture from a resource path; a missing one leaves the image empty.
    void setSprite(const std::string& path);
    void describe(Describer& d) override;
};

}  // namespace platform
