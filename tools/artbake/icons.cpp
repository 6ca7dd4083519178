// Flat icon glyphs on a 64x64 design grid, drawn in one colour (white for the game's icons).
#include <cmath>
#include <map>
#include <string>

#include "tools/artbake/pictures.hpp"

namespace art {
namespace {

using Glyph = void (*)(cairo_t*);

// Strokes and consumes the path the glyph has just built. Width, caps and joins stay set on the
// context afterwards. Round caps add w / 2 beyond each open end, so glyphs keep their end points
// away from the grid border.
void stroke_w(cairo_t* cr, double w) {
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// CLEAR stays in force until the operator is changed or the state restored, so a glyph either cuts
// last or brackets the cut. It erases whatever is on the target, which is why icon_glyph gives
// each glyph its own layer.
void cut(cairo_t* cr) {  // the following fills/strokes erase
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
}

void g_pause(cairo_t* cr) {
  rrect(cr, 16, 12, 12, 40, 4.5);
  rrect(cr, 36, 12, 12, 40, 4.5);
  cairo_fill(cr);
}

void g_play(cairo_t* cr) {
  round_poly(cr, {{20, 11}, {52, 32}, {20, 53}}, 6);
  cairo_fill(cr);
}

void g_home(cairo_t* cr) {
  round_poly(cr, {{32, 8}, {58, 31}, {51, 31}, {51, 55}, {13, 55}, {13, 31}, {6, 31}}, 3);
  cairo_fill(cr);
  cut(cr);
  // The door ends at 55.5, just past the wall's bottom at 55, so it opens through the lower edge.
  rrect(cr, 26, 38, 12, 17.5, 4);
  cairo_fill(cr);
}

void g_replay(cairo_t* cr) {
  const double cx = 32, cy = 34, r = 17;
  // The arc leaves a gap of 1.3 radians around the top, from 0.75 before it to 0.55 after it.
  // Adding 2 pi keeps a2 above a1, the direction in which cairo_arc sweeps.
  const double a1 = -kPi / 2 + 0.55, a2 = -kPi / 2 - 0.75 + 2 * kPi;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, a1, a2);
  stroke_w(cr, 7.5);
  // arrow head at the end of the arc, pointing along the clockwise tangent
  const double px = cx + r * std::cos(a2), py = cy + r * std::sin(a2);
  // (tx, ty) is the direction of travel at the arc's end, and (nx, ny) points outward from the
  // centre. The head's tip lies 11 ahead along the first, and its base is 20 wide along the second
  // against a stroke of 7.5.
  const double tx = -std::sin(a2), ty = std::cos(a2);
  const double nx = std::cos(a2), ny = std::sin(a2);
  round_poly(cr,
             {{px + tx * 11, py + ty * 11},
              {px - tx * 2 + nx * 10, py - ty * 2 + ny * 10},
              {px - tx * 2 - nx * 10, py - ty * 2 - ny * 10}},
             2);
  cairo_fill(cr);
}

void g_settings(cairo_t* cr) {
  std::vector<std::pair<double, double>> pts;
  const double cx = 32, cy = 32, ro = 26, ri = 19;
  for (int i = 0; i < 8; ++i) {
    const double t = i * 2 * kPi / 8;
    // Each tooth adds four points in angular order: root, tip, tip, root. Teeth are 0.785 radians
    // apart and a root reaches 0.36 from its middle, less than half that spacing, so neighbours do
    // not cross and the polygon stays simple.
    for (auto [rad, da] : {std::pair{ri, -0.36}, {ro, -0.2}, {ro, 0.2}, {ri, 0.36}})
      pts.emplace_back(cx + rad * std::cos(t + da), cy + rad * std::sin(t + da));
  }
  round_poly(cr, pts, 2);
  cairo_fill(cr);
  cut(cr);
  circle(cr, cx, cy, 8.5);
  cairo_fill(cr);
}

void g_close(cairo_t* cr) {
  // The second move_to starts a separate subpath, so both bars are drawn by one stroke without a
  // line joining them.
  cairo_move_to(cr, 17, 17);
  cairo_line_to(cr, 47, 47);
  cairo_move_to(cr, 47, 17);
  cairo_line_to(cr, 17, 47);
  stroke_w(cr, 10);
}

void g_plus(cairo_t* cr) {
  cairo_move_to(cr, 32, 12);
  cairo_line_to(cr, 32, 52);
  cairo_move_to(cr, 12, 32);
  cairo_line_to(cr, 52, 32);
  stroke_w(cr, 11);
}

void g_minus(cairo_t* cr) {
  cairo_move_to(cr, 12, 32);
  cairo_line_to(cr, 52, 32);
  stroke_w(cr, 11);
}

void g_left(cairo_t* cr) {
  cairo_move_to(cr, 39, 12);
  cairo_line_to(cr, 20, 32);
  cairo_line_to(cr, 39, 52);
  stroke_w(cr, 10);
}

// Mirror image of g_left, with each x replaced by 64 - x; change the two together.
void g_right(cairo_t* cr) {
  cairo_move_to(cr, 25, 12);
  cairo_line_to(cr, 44, 32);
  cairo_line_to(cr, 25, 52);
  stroke_w(cr, 10);
}

void g_patterns(cairo_t* cr) {
  // Three squares and two gaps take 47 units, so x0 is 8.5 and the block is centred on 32.
  const double s = 13, gap = 4, x0 = 32 - (3 * s + 2 * gap) / 2;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      rrect(cr, x0 + c * (s + gap), x0 + r * (s + gap), s, s, 3.5);
      // The restore brings back the original source for the next square. Without it, the halved
      // alpha would be read again and fade further with each dim square.
      cairo_save(cr);
      // The pattern belongs to the context and must not be destroyed here. The source has to be a
      // solid colour, because cairo_pattern_get_rgba fills in no values for a gradient; icon_glyph
      // sets one before the call.
      cairo_pattern_t* src = cairo_get_source(cr);
      double R, G, B, A;
      cairo_pattern_get_rgba(src, &R, &G, &B, &A);
      cairo_set_source_rgba(cr, R, G, B, r == c ? A : A * 0.5);
      cairo_fill(cr);
      cairo_restore(cr);
    }
}

void g_video(cairo_t* cr) {
  rrect(cr, 6, 18, 36, 28, 7);
  cairo_fill(cr);
  // The lens starts at x = 40, inside the body that ends at 42, so the two merge into one
  // silhouette.
  round_poly(cr, {{40, 28}, {58, 17}, {58, 47}, {40, 36}}, 3);
  cairo_fill(cr);
  cut(cr);
  round_poly(cr, {{19, 24.5}, {31, 32}, {19, 39.5}}, 2);
  cairo_fill(cr);
}

void g_gift(cairo_t* cr) {
  rrect(cr, 12, 31, 40, 25, 4);
  cairo_fill(cr);
  rrect(cr, 8, 21, 48, 12, 3.5);
  cairo_fill(cr);
  // bow loops
  cairo_new_path(cr);
  ellipse(cr, 24.5, 15.5, 8, 5, 0.45);
  ellipse(cr, 39.5, 15.5, 8, 5, -0.45);
  stroke_w(cr, 4.5);
  cut(cr);
  // Lid and box overlap between y = 31 and 33, so this cut from 32.5 to 35 is what separates them.
  cairo_rectangle(cr, 0, 32.5, 64, 2.5);  // gap between lid and box
  cairo_fill(cr);
  // The two slits leave a ribbon 6.6 wide, centred on x = 32. They run to y = 61, past the box
  // bottom at 56, so they cut all the way through.
  cairo_rectangle(cr, 26.5, 21, 2.2, 40);   // ribbon edges
  cairo_rectangle(cr, 35.3, 21, 2.2, 40);
  cairo_fill(cr);
}

void g_shop(cairo_t* cr) {
  round_poly(cr, {{13, 24}, {51, 24}, {55, 56}, {9, 56}}, 5);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 32, 24, 10.5, kPi, 2 * kPi);
  stroke_w(cr, 5);
  cut(cr);
  circle(cr, 23, 32, 3);
  circle(cr, 41, 32, 3);
  cairo_fill(cr);
}

void g_ticket(cairo_t* cr) {
  // Brackets the rotation, the CLEAR operator and the dash pattern, so none of them outlasts the
  // glyph. With the origin at the centre, the ticket tilts about its middle.
  cairo_save(cr);
  cairo_translate(cr, 32, 32);
  cairo_rotate(cr, -0.35);
  rrect(cr, -25, -15, 50, 30, 4);
  cairo_fill(cr);
  cut(cr);
  circle(cr, -25, 0, 6);
  circle(cr, 25, 0, 6);
  cairo_fill(cr);
  const double dash[] = {3.5, 3.0};
  // Still under CLEAR, so the dashes are punched out as a perforated tear line.
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, 11, -13);
  cairo_line_to(cr, 11, 13);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Erases nothing and leaves the operator alone, which lets g_moretime draw a plus after it.
void g_clock(cairo_t* cr) {
  circle(cr, 32, 32, 22);
  cairo_set_line_width(cr, 6.5);
  cairo_stroke(cr);
  cairo_move_to(cr, 32, 32);
  cairo_line_to(cr, 32, 18);
  cairo_move_to(cr, 32, 32);
  cairo_line_to(cr, 42, 38);
  stroke_w(cr, 5);
  circle(cr, 32, 32, 4);
  cairo_fill(cr);
}

void g_help(cairo_t* cr) {  // a question mark: a hook over a dot
  cairo_arc(cr, 32, 23, 12, M_PI * 1.05, M_PI * 2.25);
  // Continues from the end of the arc, near (40.5, 31.5), down to (32, 42), so hook and stem form
  // one stroke.
  cairo_curve_to(cr, 40, 33, 32, 34, 32, 42);
  stroke_w(cr, 9);
  circle(cr, 32, 53, 5.5);
  cairo_fill(cr);
}

// The board of called numbers: a stack of three called balls, each with its white number disc.
void g_board(cairo_t* cr) {
  const double balls[3][3] = {{19, 42, 13}, {45, 42, 13}, {32, 20, 13}};
  for (const auto& b : balls) {
    circle(cr, b[0], b[1], b[2]);
    cairo_fill(cr);
    // The restore ends the erasing, so the next ball can be filled again. The balls just touch or
    // slightly overlap, and none reaches another's hole.
    cairo_save(cr);
    cut(cr);
    circle(cr, b[0], b[1], b[2] * 0.48);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void g_star(cairo_t* cr) {
  round_star(cr, 32, 34, 28, 13, 3.5);
  cairo_fill(cr);
}

void g_lock(cairo_t* cr) {  // a padlock: a shackle over a body with a keyhole
  cairo_new_path(cr);
  cairo_arc(cr, 32, 26, 12, kPi, 2 * kPi);
  // Extends the right leg from the arc's end; the left leg is a subpath of its own. Both stop at y
  // = 32, where the body starting at 30 hides their round ends.
  cairo_line_to(cr, 44, 32);
  cairo_move_to(cr, 20, 32);
  cairo_line_to(cr, 20, 26);
  stroke_w(cr, 6.5);
  rrect(cr, 12, 30, 40, 28, 6);
  cairo_fill(cr);
  cut(cr);
  circle(cr, 32, 41, 4.5);
  cairo_fill(cr);
  rrect(cr, 30, 42, 4, 9, 1.5);
  cairo_fill(cr);
}

void g_check(cairo_t* cr) {
  cairo_move_to(cr, 13, 34);
  cairo_line_to(cr, 27, 47);
  cairo_line_to(cr, 51, 18);
  stroke_w(cr, 9);
}

void g_map(cairo_t* cr) {  // a folded map with three panels
  round_poly(cr, {{8, 14}, {24, 9}, {40, 15}, {56, 10}, {56, 50}, {40, 55}, {24, 49}, {8, 54}}, 2.5);
  cairo_fill(cr);
  cut(cr);
  // With round ends the folds cover y 11.5 to 47.5 and 17.5 to 52.5, stopping short of the map's
  // edges, so the three panels stay joined.
  cairo_move_to(cr, 24, 13);
  cairo_line_to(cr, 24, 46);
  cairo_move_to(cr, 40, 19);
  cairo_line_to(cr, 40, 51);
  stroke_w(cr, 3);
}

void g_person(cairo_t* cr) {  // a head and shoulders
  circle(cr, 32, 21, 11);
  cairo_fill(cr);
  cairo_new_path(cr);
  // The half disc peaks at y = 35 and the head ends at 32, leaving a gap of 3 between them.
  cairo_arc(cr, 32, 56, 21, kPi, 2 * kPi);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// Power-ups. Instant daub: a dauber's round blot with a spark at its edge.
void g_daub(cairo_t* cr) {
  circle(cr, 28, 36, 19);
  cairo_fill(cr);
  cut(cr);
  circle(cr, 28, 36, 8);
  cairo_fill(cr);
  // Back to normal painting; under CLEAR the spark would erase instead of draw.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  round_star(cr, 49, 15, 12, 5, 1.5);
  cairo_fill(cr);
}

// Extra time: the clock, a little smaller, with a plus at its top right.
void g_moretime(cairo_t* cr) {
  cairo_save(cr);
  // Reuses the clock glyph, whose centre lands near (25.5, 35.5). The scale also applies to its
  // line widths, so the 6.5 ring becomes about 5.6 wide.
  cairo_translate(cr, -2, 8);
  cairo_scale(cr, 0.86, 0.86);
  g_clock(cr);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 36, -2);
  cairo_scale(cr, 0.46, 0.46);
  g_plus(cr);
  cairo_restore(cr);
}

// Double coins: two stacked coins with a times sign.
void g_double(cairo_t* cr) {
  // The lower coin comes first so that the upper one overlaps it. Each pass restores the operator,
  // otherwise the second coin would be erased rather than filled.
  for (const double y : {40.0, 24.0}) {
    ellipse(cr, 26, y, 20, 10, 0);
    cairo_fill(cr);
    cairo_save(cr);
    cut(cr);
    ellipse(cr, 26, y, 13, 5.5, 0);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_move_to(cr, 47, 42);
  cairo_line_to(cr, 59, 54);
  cairo_move_to(cr, 59, 42);
  cairo_line_to(cr, 47, 54);
  stroke_w(cr, 5.5);
}

// The power-up shop: a lightning bolt.
void g_power(cairo_t* cr) {
  round_poly(cr, {{37, 5}, {14, 36}, {30, 36}, {25, 59}, {50, 26}, {34, 26}}, 2.5);
  cairo_fill(cr);
}

// The one list of icons: icon_glyph looks names up here and add_icons bakes each entry, so a new
// glyph needs only a new row. The map is built on the first call and iterates in name order.
const std::map<std::string, Glyph>& glyphs() {
  static const std::map<std::string, Glyph> m = {
      {"pause", g_pause}, {"play", g_play},       {"home", g_home},   {"replay", g_replay},
      {"settings", g_settings}, {"close", g_close}, {"plus", g_plus}, {"minus", g_minus},
      {"left", g_left},   {"right", g_right},     {"patterns", g_patterns},
      {"video", g_video}, {"gift", g_gift},       {"shop", g_shop},   {"ticket", g_ticket},
      {"clock", g_clock}, {"star", g_star},     {"help", g_help},   {"lock", g_lock},
      {"check", g_check}, {"map", g_map},         {"person", g_person}, {"board", g_board},
      {"daub", g_daub},   {"moretime", g_moretime}, {"double", g_double}, {"power", g_power}};
  return m;
}

}  // namespace

void icon_glyph(cairo_t* cr, const std::string& name, double x, double y, double size, Color c) {
  const auto& m = glyphs();
  const auto it = m.find(name);
  // An unknown name draws nothing and reports nothing, so a misspelled one shows up only as an
  // absent icon.
  if (it == m.end()) return;
  with_shadow(cr, {0, 0, 0, {0, 0, 0, 0}}, [&](cairo_t* l) {
    // Translate comes before scale, so x and y are in the caller's units and the 64-unit grid
    // shrinks or grows to size. With x = 1 and size 62, grid x = 64 lands on 63.
    cairo_translate(l, x, y);
    cairo_scale(l, size / 64.0, size / 64.0);
    set(l, c);
    it->second(l);
  });
}

void add_icons(Pictures& out) {
  for (const auto& [name, g] : glyphs()) {
    (void)g;
    // A named copy, because a structured binding cannot be captured by a lambda in C++17; the
    // callback then owns its string.
    const std::string n = name;
    out.push_back({"ui/icon_" + n, 64, 64, [n](cairo_t* cr, int, int) {
                     // The shadow is taken from the finished glyph, holes included. Drawing at
                     // size 62 from (1, 0) leaves 2 units at the bottom, matching the shadow's
                     // offset of 2.
                     with_shadow(cr, {0, 2, 1.5, alpha(hex(0x101838), 0.35)},
                                 [&](cairo_t* l) { icon_glyph(l, n, 1, 0, 62, kWhite); });
                   }});
  }
}

}  // namespace art
