#include "menu/NamesGenerator.hpp"

#include "platform/core/Random.hpp"

namespace menu {

std::string NamesGenerator::RandomSequenceGeneratore() {
    std::string digits;
    // The digit 9 never comes up: the draw stops at 8.
    for (int i = 0; i < 5; ++i) digits += static_cast<char>('0' + platform::Random::range(0, 8));
    return "Player#" + digits;
}

}  // namespace menu
