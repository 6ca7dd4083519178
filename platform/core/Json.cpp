/*
 * Scans a text once, character by character, and tracks bracket depth without checking that
 * openers and closers match.
 */
#include "platform/core/Json.hpp"

#include <algorithm>

namespace platform {

size_t jsonNestingDepth(const std::string& text) {
    size_t depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Reached only above depth 0, so a stray closer cannot wrap the unsigned count.
            --depth;
        }
    }
    return deepest;
}

}  // namespace platform
