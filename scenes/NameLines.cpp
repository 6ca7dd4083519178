#include "scenes/NameLines.hpp"

#include "platform/ui/Text.hpp"

namespace scenes {

// The lines are written as the scene starts too, so they are there (and their letters made) before
// its first frame.
void NameLines::start() { update(); }

void NameLines::update() {
    if (!name || name->text() == shown_) return;
    shown_ = name->text();
    // The tag keeps its "#"; a name without one shows whole on the first line.
    const size_t cut = shown_.find('#');
    const size_t split = cut == std::string::npos ? shown_.size() : cut + 1;
    if (tag) tag->setText(shown_.substr(0, split));
    if (number) number->setText(shown_.substr(split));
}

void NameLines::describe(platform::Describer& d) {
    d.field("name", name);
    d.field("tag", tag);
    d.field("number", number);
}

}  // namespace scenes
