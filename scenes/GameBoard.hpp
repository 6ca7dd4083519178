#pragma once

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/ui/Text.hpp"

// The game board's building blocks, used by the game scene: the token row with its ball caller,
// and the cards with their cells and claim buttons.
namespace scenes {

// Builds the token row (a tray with the token places, the live and retired holders, the
// ballsArrane and the BingoBallsManager calling a ball every secondsBetweenBalls) centred at pos under
// parent; returns the row's object. Without a caller the row shows the five latest calls of the
// automatic card's own draw.
platform::Object& buildTokenRow(platform::Engine& e, platform::Object* parent, platform::Vec3 pos,
                                float secondsBetweenBalls, bool withCaller = true);

// Builds card number index (0-based) as the content of a card panel: the card picture, its 25
// cells tagged "card<index>" (row by row, B to O), the NewGametest and the claim button bound to
// that card's Bingo. Returns the card's object (carrying the NewGametest), centred at pos.
platform::Object& buildCard(platform::Engine& e, platform::Object* parent, int index, platform::Vec3 pos);

// Builds the automatic card of the classic game as the content of a card panel: the card picture,
// its 25 cells (row by row, B to O) wired to the GameManager's manual daub, the free centre, and
// the claim button. Returns the card's object (carrying the GameManager), centred at pos.
platform::Object& buildAutoCard(platform::Engine& e, platform::Object* parent, platform::Vec3 pos,
                                float secondsBetweenBalls);

// Template path of the sparkle made where a daub lands (it removes itself).
inline constexpr const char* kDaubSparkle = "effects/sparkle";

// Writes the column letter on a ball picture size canvas units across, on its rim over the number
// disc, large enough to read on the smallest ball of the tray (the pictures carry no letter).
platform::Text& ballLetter(platform::Engine& e, platform::Object& ball, char letter, float size);

// Registers the board's templates: "game/ball" (a ball token) and "game/daub" (the daub marker).
void registerBoardTemplates(platform::Engine& e);

}  // namespace scenes
