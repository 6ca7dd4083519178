/*
 * Stores the label's text and reports it with its colour.
 */
#include "platform/ui/Text.hpp"

namespace platform {

void Text::setText(const std::string& s) {
    if (s != text_) text_ = s;
}

void Text::describe(Describer& d) {
    d.field("text", text_);
    d.field("color", color);
}

}  // namespace platform
