#pragma once

// Every key of the player's save, in one place: what it holds, who writes it and who reads it.
// The names are the stored names, so a save written by any earlier build reads the same.
namespace data::keys {

// Counters of the menu's top bar. Written by the first run (MenuManager::seed), the shop, the game
// entries (tickets spent), a won game (tickets, coins) and the wheel (coins, trophies).
inline constexpr const char* ticket = "ticket";
inline constexpr const char* coin = "coin";
inline constexpr const char* trophy = "trophy";
// Score of the last game and the best one; written by the game at its end and the first run.
inline constexpr const char* score = "score";
inline constexpr const char* highScore = "highScore";
// The island the player has reached (levels 1 to 30; 0 before the first island win), the step
// towards the next level, and the island picture; written by a won island game and the first run.
inline constexpr const char* level = "level";
inline constexpr const char* levelProgress = "level_progress";
inline constexpr const char* island = "island";
// Seconds of a game's countdown (120); written by the first run, read by the game scene.
inline constexpr const char* time = "time";
// The game the menu's entry asked for, read by the game scene: its mode (0 free, 1 challenge,
// 3 island), its number of cards, its background, and whether the automatic card plays ("classic":
// 1 from the Classic entry, 0 from the others) and daubs by itself ("automatic": the Classic
// panel's "Auto-daub" switch, 1 on, 0 off).
inline constexpr const char* gamemode = "gamemode";
inline constexpr const char* ticketnumebr = "ticketnumebr";
inline constexpr const char* bg = "bg";
// 1: the game scene holds the automatic card with its own draw in place of the cards and the ball
// caller (written 1 by the menu's Classic entry and 0 by the other entries; read by the game scene).
inline constexpr const char* classic = "classic";
// 1: the automatic card daubs by itself (written by the Classic panel's "Auto-daub" switch; read by
// the game controller, which hands it to the card).
inline constexpr const char* automatic = "automatic";
// The challenge list and island patterns the menu hands the game (JSON); written by the game panels.
inline constexpr const char* data = "data";
// 1 from a won game until the wheel has paid its trophy, which clears it in the same group.
inline constexpr const char* gift = "gift";
// Games started, for the advert network's frequency cap; written by the game at its start.
inline constexpr const char* gamesplayed = "gamesplayed";
// Volumes of the music and of the sounds (the sound slider is stored as "mute"), and whether the
// caller speaks the balls ("voice": 1 or absent on, 0 off; the settings panel's "Voice" switch);
// written by the settings panel, read by the audio object.
inline constexpr const char* music = "music";
inline constexpr const char* mute = "mute";
inline constexpr const char* voice = "voice";
// 1 or absent: the next game shows the first-game hints; the game writes 0 when a game ends, and
// the settings panel's "Hints" switch writes 1 (on) or 0 (off).
inline constexpr const char* hints = "hints";
// The map shop: the applied background map (0, the default map, when absent) and, under "map"
// followed by N, 1 once map N is bought; written by MapSelect.
inline constexpr const char* mapID = "mapID";
inline constexpr const char* mapPrefix = "map";
// The player's head, the avatar number chosen in the collection panel; written by ButtonsID.
// "avatar" above is the number of avatars owned, raised by the collection's buy entry.
inline constexpr const char* avatarID = "avatarID";
// The gift countdown: seconds left at the calendar moment stored beside them (whole seconds since
// 1970, as text); written by TimerForReward when the menu starts and when a gift is paid.
inline constexpr const char* timeleft = "timeleft";
inline constexpr const char* timeclock = "timeclock";
// Present once the player was asked for a review; written by the loading flow.
inline constexpr const char* review = "review";
// The number of avatars owned: 5 from the first run, one more per avatar bought in the collection
// panel (AvatarHandeler); the collection list shows that many.
inline constexpr const char* avatar = "avatar";
// Power-ups the player holds, as counts: bought with coins in the menu's power-up shop, paid by the
// daily bonus, spent from the bar of a game. "powerdaub" daubs a called number on a card,
// "powertime" adds time to the countdown, "powercoins" doubles the bingo coins of one game.
inline constexpr const char* powerdaub = "powerdaub";
inline constexpr const char* powertime = "powertime";
inline constexpr const char* powercoins = "powercoins";
// The daily bonus: the day of the seven-day calendar last claimed (1 to 7) and the calendar day it
// was claimed on (days since 1970 in the player's time zone); written together, with the reward, by
// DailyBonus when the player claims, and read by it when the menu starts.
inline constexpr const char* dailyday = "dailyday";
inline constexpr const char* dailydate = "dailydate";
// The player's statistics: a JSON record of the games played (counts by mode and cards, bingos,
// times to a win, streaks, the last 20 games), written by the game when a game ends; and the game
// in play, written when a game starts and folded into the record when it ends, or as a lost game
// by the next start when the program was killed or closed during it (data::Statistics).
inline constexpr const char* stats = "stats";
inline constexpr const char* statsgame = "statsgame";
// Coins received in all (bingos, bonuses, rewards) and spent in all (every coin purchase: tickets,
// maps, avatars, power-ups); written with "coin" in the same group by data::Wallet.
inline constexpr const char* coinsearned = "coinsearned";
inline constexpr const char* coinsspent = "coinsspent";
// First-run values nothing else reads yet.
inline constexpr const char* userName = "userName";
inline constexpr const char* bingos = "bingos";
inline constexpr const char* pryze = "pryze";

}  // namespace data::keys
