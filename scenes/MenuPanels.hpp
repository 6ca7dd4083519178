#pragma once

#include "platform/core/Engine.hpp"

// Content of the menu's game-entry and shop panels, used by the menu scene: each fills a panel
// object the menu scene made (already sized and titled) with its selector or shop.
namespace scenes {

// Free game panel: a card selector with FreeMode on its play button.
void buildFreeGamePanel(platform::Engine& e, platform::Object& panel);
// Challenge game panel: a challenge-drawing selector with EnterGame on its play button.
void buildChallengePanel(platform::Engine& e, platform::Object& panel);
// Island panel: the level table and an island selector with IslandEnter on its play button.
// The Classic game: one card on the automatic card, an "Auto-daub" switch and PLAY for one ticket.
void buildClassicPanel(platform::Engine& e, platform::Object& panel);
void buildIslandPanel(platform::Engine& e, platform::Object& panel);
// Power-up shop panel: one row for each kind of power-up, bought with PowerShop.Buy.
void buildPowerShopPanel(platform::Engine& e, platform::Object& panel);
// Ticket shop panel: the ticket packs bought with TicketBuy.
void buildShopPanel(platform::Engine& e, platform::Object& panel);

}  // namespace scenes
