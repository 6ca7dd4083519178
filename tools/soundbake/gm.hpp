#pragma once

// The General MIDI instruments and drum keys the game's music and effects are scored for.
namespace soundbake::gm {

// Melodic programs, counted from 0.
inline constexpr int kCelesta = 8;
inline constexpr int kGlockenspiel = 9;
inline constexpr int kMusicBox = 10;
inline constexpr int kVibraphone = 11;
inline constexpr int kMarimba = 12;
inline constexpr int kElectricPiano = 4;
inline constexpr int kNylonGuitar = 24;
inline constexpr int kSteelGuitar = 25;
inline constexpr int kAcousticBass = 32;
inline constexpr int kFingeredBass = 33;
inline constexpr int kTrumpet = 56;
inline constexpr int kBrassSection = 61;
inline constexpr int kWarmPad = 89;
inline constexpr int kKalimba = 108;
inline constexpr int kSteelDrums = 114;
inline constexpr int kWoodblock = 115;
inline constexpr int kReverseCymbal = 119;

// Kits on the drum channel.
inline constexpr int kStandardKit = 0;
inline constexpr int kRoomKit = 8;
inline constexpr int kBrushKit = 40;

// Drum keys.
inline constexpr int kKick = 36;
inline constexpr int kSideStick = 37;
inline constexpr int kSnare = 38;
inline constexpr int kClap = 39;
inline constexpr int kClosedHat = 42;
inline constexpr int kOpenHat = 46;
inline constexpr int kCrash = 49;
inline constexpr int kTriangle = 81;
inline constexpr int kCabasa = 69;
inline constexpr int kMaracas = 70;
inline constexpr int kClaves = 75;
inline constexpr int kHighWoodBlock = 76;

}  // namespace soundbake::gm
