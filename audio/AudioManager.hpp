#pragma once

#include <array>
#include <vector>

#include "platform/Audio.hpp"
#include "platform/Component.hpp"
#include "platform/Slider.hpp"

namespace audio {

// The one audio object of the program: effects, spoken ball numbers, the music playlist and the
// two stored volumes. It survives scene changes so music plays on from the menu into the game.
class AudioManager : public platform::Component {
public:
    BINGO_COMPONENT(AudioManager)

    // The registered single instance, or nullptr.
    static AudioManager* instance;

    platform::AudioSource* ads = nullptr;  // the effects player, taken from this object at start
    platform::Clip click, unlock, reward, swipe, win;
    std::array<platform::Clip, 75> numbers;
    platform::AudioSource* musicPlayer = nullptr;
    platform::Clip wrong, bingo, over, nice, coin;
    std::vector<platform::Clip> playlist;
    platform::Ref<platform::Slider> musicTogle;
    platform::Ref<platform::Slider> muteTogle;
    float musicVolume = 0;
    float audioVolume = 0;
    bool GameStarts = false;

    // Speaks ball x (1..75) on the effects player.
    void ballsCall(int x);
    void Click();
    void Unock();
    void Rewad();
    void Swipe();
    void Win();
    void Bingo();
    void Wrong();
    // Cuts every effect that is sounding, then plays the loss sound.
    void Over();
    void Nice();
    // Does nothing: the card calls it after an accepted daub.
    void check();
    // Plays the coin sound only into silence.
    void coinSound();
    // Seeds and applies both volumes and starts the playlist.
    void musics();
    // Sets both sliders from the stored volumes.
    void toggleState();
    // Takes, stores and applies the effects volume from its slider.
    void muteEffects();
    // Takes, stores and applies the music volume from its slider.
    void muteMusic();

    void awake() override;
    void update() override;
    void onDestroy() override;
    void describe(platform::Describer& d) override;
};

}  // namespace audio
