#pragma once

#include "platform/core/Component.hpp"

namespace menu {

// The player's head: its object's image shows "avatar/head (" + "avatarID" + ")". Every head on
// screen changes at once when the player picks another avatar.
// Its class and member names are the game's own and stay as they are.
class currentIAvatar : public platform::Component {
public:
    BINGO_COMPONENT(currentIAvatar)

    // Shows the stored head on every live head picture.
    static void refreshAll();
    // Shows the stored head on this one.
    void refresh();

    void start() override;
    void onDestroy() override;
    void describe(platform::Describer& d) override;
};

}  // namespace menu
