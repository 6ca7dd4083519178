#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace platform {

// A line (or wrapped block) of text drawn in its object's rectangle. The renderer rasterizes it
// once and again only when the text, face or size changes; colour is applied when drawing.
class Text : public Component {
public:
    BINGO_COMPONENT(Text)
    enum class Align { Left, Center, Right };

    Color color{0.1f, 0.1f, 0.15f, 1};
    int fontSize = 32;
    std::string face = "bold";
    Align align = Align::Center;
    // Wraps at the rectangle's width instead of running on in one line.
    bool wrap = false;
    // Draws a soft dark shadow under the letters, for text over pictures.
    bool shadow = false;

    // Texts this label is about to show (a card cell's numbers before the deal): the renderer
    // rasterizes them at this label's face and size while the scene loads unseen, so writing one
    // later costs a frame no rasterizing. Set by the scene that builds the label.
    std::vector<std::string> ahead;

    // The text shown.
    const std::string& text() const { return text_; }
    // Changes the text; the next draw finds it rasterized already (here or by another label showing
    // the same) or rasterizes it.
    void setText(const std::string& s);

    void describe(Describer& d) override;

    // Renderer cache: the rasterized text (shared by every label that shows the same) and what it
    // was made from.
    std::shared_ptr<void> cache;
    std::string cacheText;
    std::string cacheFace;
    int cacheSize = 0;
    int cacheWrap = -1;
    Align cacheAlign = Align::Center;
    bool cacheValid = false;
    int cacheWidth = 0;
    int cacheHeight = 0;
    uint64_t cacheSerial = 0;

private:
    std::string text_;
};

}  // namespace platform
