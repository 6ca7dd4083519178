#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/audio/Audio.hpp"
#include "platform/core/Component.hpp"
#include "platform/ui/Slider.hpp"

namespace audio {

// The one audio object of the program: effects, spoken ball numbers, the music playlist and the
// two stored volumes. It survives scene changes so music plays on from the menu into the game.
// Its class and member names are the game's own and stay as they are.
class AudioManager : public platform::Component {
public:
    BINGO_COMPONENT(AudioManager)

    // The registered single instance, or nullptr.
    static AudioManager* instance;

    // The effects player every effect and spoken number plays on, taken from this object at start.
    platform::AudioSource* ads = nullptr;
    // Menu and game effects, set by the scene.
    platform::Clip click, unlock, reward, swipe, win;
    // The spoken ball numbers: element n-1 is the voice of ball n.
    std::array<platform::Clip, 75> numbers;
    // The music player (a second player, never looping), set by the scene.
    platform::AudioSource* musicPlayer = nullptr;
    // More game and menu effects, set by the scene.
    platform::Clip wrong, bingo, over, nice, coin;
    // The music tracks the playlist draws from, set by the scene.
    std::vector<platform::Clip> playlist;
    // Looks up the effects and tracks the scene gives this object, those not found yet; set by the
    // scene, and run again whenever files arrive (the browser's sounds come after its first scene).
    std::function<void(AudioManager&)> findClips;
    // The music volume slider on the menu's settings panel; empty once that menu is gone.
    platform::Ref<platform::Slider> musicTogle;
    // The effects volume slider on the menu's settings panel; empty once that menu is gone.
    platform::Ref<platform::Slider> muteTogle;
    // The current music volume, 0..1.
    float musicVolume = 0;
    // The current effects volume, 0..1.
    float audioVolume = 0;
    // Set by the first musics(); from then on the playlist step runs every frame.
    bool GameStarts = false;

    // Speaks ball x (1..75) on the effects player, unless the stored "voice" switch is off.
    void ballsCall(int x);
    // Plays the button click.
    void Click();
    // Plays the unlock sound (tickets granted, a map applied).
    void Unock();
    // Plays the reward sound.
    void Rewad();
    // Plays the swipe sound (a panel opened, another map shown).
    void Swipe();
    // Plays the win sound.
    void Win();
    // Plays the bingo sound.
    void Bingo();
    // Plays the refusal sound.
    void Wrong();
    // Cuts every effect that is sounding, then plays the loss sound.
    void Over();
    // Plays the sound of an automatic daub.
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
    double secondsToNextWake() const override;
    void onDestroy() override;
    void describe(platform::Describer& d) override;

private:
    // Decodes the effects and the spoken numbers over the first frames.
    platform::Routine preloadClips();
    void playEffect(const platform::Clip& c);
    void playlistStep();
    void findSliders();
    // Looks up the voices, effects and tracks not found yet, and decodes the effects found.
    void findMissing();
    // The resources' arrivals count when clips were last looked up.
    int arrivalsSeen_ = 0;
    // Starts the voice asked for once the device has it decoded.
    void startReadyVoice();
    // The balls spoken last whose decoded voices are held, let go at the next call once over.
    std::vector<int> recentVoices_;
    // The ball whose voice waits for its decoding to finish, or 0.
    int pendingVoice_ = 0;
};

}  // namespace audio
