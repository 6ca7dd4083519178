// The list of pictures the baker writes, and the palette every picture shares.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/artbake/draw.hpp"

namespace art {

struct Picture {
  std::string path;  // resource path without extension, e.g. "trophy/trophy (7)"
  int w = 0, h = 0;
  std::function<void(cairo_t*, int w, int h)> draw;
};
using Pictures = std::vector<Picture>;

// ---------------------------------------------------------------- palette
namespace pal {
// Ball columns B I N G O: an Okabe-Ito based, colour-blind-safe set with spread lightness.
inline const Color kColumn[5] = {hex(0x0072B2), hex(0xD55E00), hex(0xE69F00), hex(0x009E73),
                                 hex(0xCC79A7)};
inline const char* const kLetter[5] = {"B", "I", "N", "G", "O"};

inline const Color kInk = hex(0x2B3350);        // dark text / outlines
inline const Color kCream = hex(0xFFFCF5);      // panel bodies
inline const Color kPaper = hex(0xF4F7FC);      // cool light fill
inline const Color kAccent = hex(0xFF7A3D);     // warm accent (pattern cells)
inline const Color kAccentDeep = hex(0xE8482C);
inline const Color kDaub = hex(0xD6246E);       // warm magenta ink
inline const Color kGold = hex(0xFFC93C);
inline const Color kGoldDeep = hex(0xD98E04);
inline const Color kViolet = hex(0x6C5CE7);
inline const Color kSky = hex(0x5EC8FF);
inline const Color kTeal = hex(0x17B7B0);

// Glossy button families: {light top, base, deep lip}
struct Trio {
  Color top, base, deep;
};
inline const Trio kGreen{hex(0x8BEA5C), hex(0x3CC449), hex(0x1F8E35)};
inline const Trio kBlue{hex(0x6FD0FF), hex(0x2C8DF0), hex(0x1A5CB8)};
inline const Trio kOrange{hex(0xFFD25A), hex(0xFF9A1F), hex(0xD0620A)};
inline const Trio kRed{hex(0xFF8A7A), hex(0xF0443C), hex(0xB02029)};
inline const Trio kPurple{hex(0xB99BFF), hex(0x7C5CF0), hex(0x5036B8)};
inline const Trio kGoldTrio{hex(0xFFF0A0), hex(0xFFC53A), hex(0xC98A06)};
}  // namespace pal

// Which of the 25 cells (index row*5+col) pattern `id` (1..13) covers.
bool pattern_cell(int id, int col, int row);

// ---------------------------------------------------------------- shared pieces
// A glossy pill/rounded button face inside the box (shadow included in the box).
void glossy_button(cairo_t* cr, double x, double y, double w, double h, double radius,
                   const pal::Trio& t);
// A glossy round button.
void glossy_round(cairo_t* cr, double cx, double cy, double r, const pal::Trio& t);
// A glossy bingo ball of radius r at (cx, cy) with its letter on the rim (no disc number).
void mini_ball(cairo_t* cr, double cx, double cy, double r, int column);
// A gold coin of radius r.
void coin(cairo_t* cr, double cx, double cy, double r);
// Trophy n as the collection draws it, in a 160x160 box at the origin.
void trophy_picture(cairo_t* cr, int n);
// Icon glyph (white) drawn in a 64x64 box scaled to `size` at (x, y).
void icon_glyph(cairo_t* cr, const std::string& name, double x, double y, double size, Color c);

// ---------------------------------------------------------------- registries
void add_game_pieces(Pictures& out);   // balls, patterns, card, cell, daub
void add_ui(Pictures& out);            // buttons, panels, bars
void add_icons(Pictures& out);         // 64x64 white glyphs
void add_scenes(Pictures& out);        // game backgrounds, bingo banners
void add_trophies(Pictures& out);
void add_avatars(Pictures& out);
void add_menu(Pictures& out);          // wheel, logo, menu backgrounds, misc
void add_ads(Pictures& out);
void add_world(Pictures& out);         // maps, islands
void add_app_icons(Pictures& out);
void add_daily(Pictures& out);         // the daily calendar's tiles and glow, calendar and chart glyphs     // the desktop and window icon at every theme size

}  // namespace art
