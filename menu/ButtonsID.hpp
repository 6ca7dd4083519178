#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Resources.hpp"

namespace menu {

class AvatarHandeler;

// One entry of a collection list: the picture of its item, or the list's buy picture. Entries of a
// trophy list grow as they near the marker "anchrMax" (a carousel); pressing an avatar entry makes
// it the player's head.
// Its class and member names are the game's own and stay as they are.
class ButtonsID : public platform::Component {
public:
    BINGO_COMPONENT(ButtonsID)

    // Folder of the list's pictures; set on the template.
    std::string folderName;
    // Base name of the list's pictures; set on the template.
    std::string fileName;
    // True for the entries of an avatar list; set on the template.
    bool isAvatar = false;
    // Horizontal world positions of the markers "anchrMax" and "anchrMin", and their distance,
    // taken by the first trophy entry of the run.
    static float anchorPmax;
    static float anchorPmin;
    static float dist;
    // The entry's item number.
    int ID = 0;
    // The picture the entry shows.
    platform::Sprite sprite;
    // True once the marker positions have been taken.
    static bool isSet;

    // Set by the list that made the entry; the buy entry sells through it.
    AvatarHandeler* list = nullptr;
    // True for the buy entry.
    bool buy = false;

    // Sets the item number and shows its picture.
    void setID(int x);
    // Turns the entry into the buy entry.
    void SetBuy();
    // The entry was pressed: an avatar becomes the player's head, the buy entry sells the next one.
    void pressed();

    void start() override;
    // Carousel scaling by the distance from "anchrMax" (trophy entries).
    void update() override;
    void describe(platform::Describer& d) override;

private:
    void show(const std::string& path);
};

}  // namespace menu
