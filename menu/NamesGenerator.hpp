#pragma once

#include <string>

namespace menu {

// Makes the invented names of the ranking's computer players.
class NamesGenerator {
public:
    // A new name: "Player#" and five random digits from 0 to 8, for example "Player#40817".
    static std::string RandomSequenceGeneratore();
};

}  // namespace menu
