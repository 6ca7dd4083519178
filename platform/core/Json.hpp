#pragma once

#include <cstddef>
#include <string>

namespace platform {

// How deep the brackets of a JSON text nest, outside its strings: read before the text is parsed,
// so that a hostile text is refused before the parser builds anything from it.
size_t jsonNestingDepth(const std::string& text);

}  // namespace platform
