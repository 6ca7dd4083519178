#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Routine.hpp"

namespace platform {
class Object;
class Text;
}  // namespace platform

namespace game {

// One ball token of the token row: shows a called number in its column's colour and eases from
// place to place, shrinking and spinning, as newer balls arrive.
// Its class and member names are the game's own and stay as they are.
class ballsID : public platform::Component {
public:
    BINGO_COMPONENT(ballsID)

    // The token's number label, set in the template.
    platform::Text* text = nullptr;
    // The token's column letter label, set in the template; may be null.
    platform::Text* letter = nullptr;
    // The world position the token slides to.
    platform::Vec3 temp;
    // The index of the place the token stands at or slides to; 0 for the newest token.
    int Id = 0;
    // The column letter of the token's number, 1 (B) to 5 (O); 0 until set.
    int color = 0;
    // True while the token slides.
    bool move = false;
    // The fraction of the remaining way covered in the current step.
    float speed = 0;
    // The rotation the token turns towards while sliding: its start rotation plus 359 about z.
    platform::Vec3 test;
    // The token's local rotation when it started.
    platform::Vec3 firstlocaleurl;

    // Labels the token with x, puts it at z's position at once and colours it by x's column.
    void setText(int x, platform::Object* z, int id);
    // Starts the slide to z's current position, which becomes place index id.
    void ChangePosition(platform::Object* z, int id);
    // Gives the token its retired look: the plain sprite of its column at full size.
    void ChangeImage();
    // The index of the place the token stands at or slides to.
    int positionId() const { return Id; }

    void start() override;
    void fixedUpdate() override;
    void describe(platform::Describer& d) override;
    // A resize moved the token row: a sliding token slides on to where its place stands now.
    void onCanvasChanged() override;

private:
    platform::Routine StopMove();
    // The place the token slides to, so its position can be taken again when the canvas changes.
    platform::Ref<platform::Object> goal_;
};

}  // namespace game
