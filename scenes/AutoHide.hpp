#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace scenes {

// Hides its object a set time after each time it is shown, for short popups.
class AutoHide : public platform::Component {
public:
    BINGO_COMPONENT(AutoHide)

    // Seconds of game time the object stays shown.
    double after = 1.2;

    void onEnable() override;

private:
    platform::Routine HideLater();
};

}  // namespace scenes
