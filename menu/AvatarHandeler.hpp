#pragma once

#include <string>

#include "platform/core/Component.hpp"

namespace platform {
class Object;
}

namespace menu {

class ButtonsID;

// A collection list of the menu (the avatars or the trophies): one entry per item owned, built
// from a template under a container when the list starts; an avatar list ends with the buy entry,
// which sells the next avatar for coins.
// Its class and member names are the game's own and stay as they are.
class AvatarHandeler : public platform::Component {
public:
    BINGO_COMPONENT(AvatarHandeler)

    // The first collection list registered, or nullptr.
    static AvatarHandeler* instance;

    // The highest count the list shows: for avatars, the number of pictures the build has.
    int maxavatarNumber = 0;
    // Template path of an entry; the copy carries a ButtonsID and an image.
    std::string avatarIcon;
    // The container that receives the entries.
    platform::Object* parent = nullptr;
    // Name of the store key that holds this list's count.
    std::string playerpref_tag;
    // True for an avatar list: the buy entry at the end, no carousel scaling.
    bool isAvatar = false;
    // The count in use: the stored count, at most maxavatarNumber.
    int avatarNumber = 0;
    // Coins the buy entry asks for the next avatar; set by the scene and shown on the entry.
    int price = 0;

    // Creates the entry of item xs under the container.
    void AddAvatar(int xs);
    // The buy entry was pressed: the next avatar for price coins, or the menu's refusal.
    void BuyAvatar();

    void awake() override;
    void start() override;
    void onDestroy() override;
    void describe(platform::Describer& d) override;

private:
    // The stored count of the list's key, within 0 and maxavatarNumber.
    int storedCount() const;
    ButtonsID* makeEntry();
    void addBuyEntry();
    platform::Object* buy_ = nullptr;
};

}  // namespace menu
