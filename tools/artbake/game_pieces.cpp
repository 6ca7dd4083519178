// The bingo pieces: ball tokens, pattern tiles, the card, its cells, the daub, the coin.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/artbake/pictures.hpp"

namespace art {

// ---------------------------------------------------------------- patterns
namespace {
// The grid is packed row by row into the low 25 bits, so (col 2, row 1) is bit 7 and (4, 4) is bit
// 24. Both arguments must lie in 0..4: a col of 5 in row 0 would land on the bit of column 0 in
// row 1.
constexpr uint32_t bit(int col, int row) { return 1u << (row * 5 + col); }

constexpr uint32_t pattern_mask(int id) {
  uint32_t m = 0;
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 5; ++col) {
      bool on = false;
      // For id 3 only row 2 is on, which sets bits 10 to 14 and gives 0x7C00.
      if (id >= 1 && id <= 5) on = row == id - 1;                  // rows, top first
      else if (id >= 6 && id <= 10) on = col == id - 6;            // columns B..O
      else if (id == 11) on = col == row;                          // top-left to bottom-right
      else if (id == 12) on = col == 4 - row;                      // top-right to bottom-left
      else if (id == 13) on = (col == 0 || col == 4) && (row == 0 || row == 4);  // corners
      if (on) m |= bit(col, row);
    }
  return m;
}

// The one table of winning patterns, index = pattern id (0 unused).
constexpr std::array<uint32_t, 14> kPatterns = [] {
  std::array<uint32_t, 14> t{};
  // Slot 0 keeps the zero from the initialiser, so the public 1-based ids index the table without
  // an offset.
  for (int id = 1; id <= 13; ++id) t[static_cast<size_t>(id)] = pattern_mask(id);
  return t;
}();
// These checks fix the bit layout and the id order during compilation; swapping rows with columns,
// or renumbering the ids they cover, stops the build.
static_assert(kPatterns[1] == 0x1Fu, "row 0 is the top row");
static_assert(kPatterns[6] == (bit(0, 0) | bit(0, 1) | bit(0, 2) | bit(0, 3) | bit(0, 4)));
static_assert(kPatterns[13] == (bit(0, 0) | bit(4, 0) | bit(0, 4) | bit(4, 4)));
}  // namespace

bool pattern_cell(int id, int col, int row) {
  // Only the id is range-checked here. The caller must keep col and row in 0..4, as the loops of
  // pattern_tile do.
  if (id < 1 || id > 13) return false;
  return (kPatterns[static_cast<size_t>(id)] & bit(col, row)) != 0;
}

// ---------------------------------------------------------------- ball
namespace {

// Glossy sphere body in colour c.
void ball_body(cairo_t* cr, double cx, double cy, double R, Color c, bool flat) {
  // Drops any path left on the context, which the fill would otherwise include.
  cairo_new_path(cr);
  circle(cr, cx, cy, R);
  if (flat) {
    // Both x values are 0 because only the y distance matters for a vertical gradient; the same
    // form recurs throughout the pictures.
    linear(cr, 0, cy - R, 0, cy + R,
           {{0, lighten(c, 0.18)}, {0.6, c}, {1, darken(c, 0.12)}});
  } else {
    // The bright inner circle sits up and to the left, so the sphere looks lit from there. For R =
    // 44 it is about 14 left of and 18.5 above the centre, and the outer circle reaches 45.8, so
    // the darkest stop falls just past the rim.
    radial(cr, cx - 0.32 * R, cy - 0.42 * R, 0.05 * R, cx, cy, R * 1.04,
           {{0, lighten(c, 0.5)}, {0.3, lighten(c, 0.12)}, {0.72, c}, {1, darken(c, 0.32)}});
  }
  cairo_fill(cr);
  // a thin darker edge keeps the silhouette crisp on light backgrounds
  circle(cr, cx, cy, R - 0.6);
  // The path radius is R - 0.6, half a line width inside, so the stroke ends exactly at R and does
  // not enlarge the ball.
  cairo_set_line_width(cr, 1.2);
  set(cr, alpha(darken(c, 0.45), flat ? 0.35 : 0.5));
  cairo_stroke(cr);
  if (!flat) {
    // bounce light along the lower edge
    cairo_save(cr);
    // The ring stroked next is shifted down by 0.06 R and runs past the ball, so this clip trims
    // it to the silhouette. The gradient stays transparent down to cy + 0.75 R, which leaves light
    // only near the bottom.
    circle(cr, cx, cy, R);
    cairo_clip(cr);
    circle(cr, cx, cy + 0.06 * R, R * 0.97);
    cairo_set_line_width(cr, R * 0.08);
    linear(cr, 0, cy, 0, cy + R,
           {{0, alpha(kWhite, 0)}, {0.75, alpha(kWhite, 0)}, {1, alpha(kWhite, 0.22)}});
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

void ball_gloss(cairo_t* cr, double cx, double cy, double R, double strength) {
  // soft sheen over the upper-left of the sphere
  cairo_save(cr);
  // Translate, rotate, then scale turns a unit circle into a tilted ellipse, 18.5 by 8.8 in
  // half-axes for R = 44. The gradient is set under the same transform, so it can use unit
  // coordinates too.
  cairo_translate(cr, cx - 0.34 * R, cy - 0.44 * R);
  cairo_rotate(cr, -0.7);
  cairo_scale(cr, 0.42 * R, 0.2 * R);
  circle(cr, 0, 0, 1);
  radial(cr, 0, -0.2, 1.0, {{0, alpha(kWhite, 0.7 * strength)}, {1, alpha(kWhite, 0)}});
  cairo_fill(cr);
  cairo_restore(cr);
  // crescent highlight hugging the upper-left rim
  cairo_new_path(cr);
  // Cairo angles grow clockwise on a y-down surface, so 1.08 pi to 1.42 pi runs from just above
  // the left point to just short of the top. The new path before it matters: an arc is joined by a
  // line to any existing current point.
  cairo_arc(cr, cx, cy, R * 0.86, kPi * 1.08, kPi * 1.42);
  cairo_set_line_width(cr, R * 0.1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  set(cr, alpha(kWhite, 0.55 * strength));
  cairo_stroke(cr);
}

// White number disc with a faint groove and an inner shadow at the top.
void number_disc(cairo_t* cr, double cx, double cy, double r, Color rim, bool pale) {
  // The white disc later covers all but the outer 2.2 units of this darker one, and what remains
  // is the groove.
  circle(cr, cx, cy, r + 2.2);
  set(cr, alpha(darken(rim, 0.35), pale ? 0.18 : 0.32));
  cairo_fill(cr);
  // The shadow colour has zero alpha; the call is used for its separate layer. inner_shadow works
  // on everything already on its target, so drawn straight on cr it would shade the ball as well.
  with_shadow(cr, {0, 0, 0, {0, 0, 0, 0}}, [&](cairo_t* l) {
    circle(l, cx, cy, r);
    if (pale)
      radial(l, cx, cy - r * 0.3, 0, cx, cy, r, {{0, hex(0xFBFBF9)}, {1, hex(0xEDEDEA)}});
    else
      radial(l, cx, cy - r * 0.3, 0, cx, cy, r, {{0, kWhite}, {0.7, hex(0xFBFCFE)}, {1, hex(0xE8EDF4)}});
    cairo_fill(l);
    inner_shadow(l, 0, 2.2, 2.0, alpha(hex(0x1A2440), pale ? 0.14 : 0.24));
  });
}

// Draws for a 96x96 picture: the ball spans 4 to 92 across and 3 to 91 down, leaving more room
// below for the shadow. col is 0-based, and retired selects the paler colour, flat shading and
// weaker gloss.
void ball_token(cairo_t* cr, int col, bool retired) {
  const double cx = 48, cy = 47, R = 44;
  const Color base = pal::kColumn[col];
  const Color c = retired ? mix(desaturate(base, 0.55), hex(0xF4F4F2), 0.42) : base;
  // soft contact shadow
  with_shadow(cr, {0, retired ? 1.5 : 2.5, 2.5, alpha(kShadow, retired ? 0.22 : 0.38)},
              [&](cairo_t* l) { ball_body(l, cx, cy, R, c, retired); });
  // Gloss and disc go on after the shadow layer, so only the ball body shapes the shadow.
  ball_gloss(cr, cx, cy, R, retired ? 0.35 : 1.0);
  // The disc sits 7 below the ball's centre. With its groove it starts at about y = 23, which
  // leaves some 20 units of coloured rim above it for the letter.
  number_disc(cr, cx, 54, 29, c, retired);
  // The column letter on the rim is drawn by the game over the picture, large enough to read on
  // the tray's smallest ball.
}

}  // namespace

// Unlike ball_token, this scales with R, centres the disc and draws the column letter itself,
// last, so that it lies on the disc. The groove width inside number_disc stays 2.2 at every size.
void mini_ball(cairo_t* cr, double cx, double cy, double R, int col) {
  const Color c = pal::kColumn[col];
  with_shadow(cr, {0, R * 0.07, R * 0.07, alpha(kShadow, 0.4)},
              [&](cairo_t* l) { ball_body(l, cx, cy, R, c, false); });
  ball_gloss(cr, cx, cy, R, 1.0);
  number_disc(cr, cx, cy, R * 0.56, c, false);
  TextStyle st;
  st.size = R * 0.72;
  st.fill = {{0, darken(c, 0.12)}};
  fancy_text(cr, pal::kLetter[col], cx, cy, st);
}

// ---------------------------------------------------------------- coin
void coin(cairo_t* cr, double cx, double cy, double r) {
  // Layers are painted back to front, and nearly all offsets are fractions of r so the coin
  // scales. The caller must leave 0.08 r below the face for the visible edge, about 1.6 units at r
  // = 20.5.
  const Color rim = hex(0xE9A21A), deep = hex(0xB8740A), face = hex(0xFFD54A);
  // edge (thickness shown below the face)
  circle(cr, cx, cy + r * 0.08, r);
  set(cr, deep);
  cairo_fill(cr);
  circle(cr, cx, cy, r);
  radial(cr, cx - r * 0.3, cy - r * 0.4, 0, cx, cy, r,
         {{0, hex(0xFFF1A8)}, {0.55, hex(0xFFC93C)}, {1, rim}});
  cairo_fill(cr);
  // inner face
  circle(cr, cx, cy, r * 0.76);
  // The light centre is at the lower right, opposite to that of the rim, which makes the inner
  // face look recessed.
  radial(cr, cx + r * 0.2, cy + r * 0.3, 0, cx, cy, r * 0.8,
         {{0, hex(0xFFE27A)}, {1, face}});
  cairo_fill_preserve(cr);
  // The minimum of 1.0 takes over below r of about 16.7, keeping the ring visible on small coins;
  // at r = 20.5 the width is 1.23.
  cairo_set_line_width(cr, std::max(1.0, r * 0.06));
  set(cr, alpha(deep, 0.55));
  cairo_stroke(cr);
  // embossed star: darker offset then light face
  round_star(cr, cx, cy + r * 0.04, r * 0.45, r * 0.2, r * 0.04);
  set(cr, alpha(deep, 0.6));
  cairo_fill(cr);
  // The light star sits 0.05 r above the dark one, so a thin dark lower edge remains visible and
  // the star looks raised.
  round_star(cr, cx, cy - r * 0.01, r * 0.45, r * 0.2, r * 0.04);
  linear(cr, 0, cy - r * 0.45, 0, cy + r * 0.4, {{0, hex(0xFFF8D0)}, {1, hex(0xFFD24A)}});
  cairo_fill(cr);
  // gloss
  cairo_save(cr);
  circle(cr, cx, cy, r);
  cairo_clip(cr);
  ellipse(cr, cx - r * 0.25, cy - r * 0.55, r * 0.7, r * 0.32, -0.35);
  linear(cr, 0, cy - r, 0, cy - r * 0.2, {{0, alpha(kWhite, 0.65)}, {1, alpha(kWhite, 0)}});
  cairo_fill(cr);
  cairo_restore(cr);
  // Drawn after the restore, so the gloss clip no longer applies. With radius r - 0.5 and width 1
  // the line ends exactly at r.
  circle(cr, cx, cy, r - 0.5);
  cairo_set_line_width(cr, 1.0);
  set(cr, alpha(deep, 0.7));
  cairo_stroke(cr);
}

// ---------------------------------------------------------------- pictures
namespace {

void pattern_tile(cairo_t* cr, int id) {
  const double x = 4, y = 3, s = 112;
  with_shadow(cr, {0, 3, 3.5, alpha(kShadow, 0.32)}, [&](cairo_t* l) {
    rrect(l, x, y, s, s, 20);
    linear(l, 0, y, 0, y + s, {{0, kWhite}, {1, hex(0xEEF2FA)}});
    cairo_fill_preserve(l);
    cairo_set_line_width(l, 2);
    set(l, hex(0xD3DCEC));
    cairo_stroke(l);
  });
  // Five cells and four gaps take 92 units, so x0 is 14. Rows start one unit higher, at 13,
  // because the tile runs from y = 3 to 115 and its centre is 59, not 60.
  const double cell = 16, gap = 3, x0 = 60 - (5 * cell + 4 * gap) / 2;
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 5; ++col) {
      const double cx = x0 + col * (cell + gap), cy = x0 + row * (cell + gap) - 1;
      if (pattern_cell(id, col, row)) {
        // Each lit cell gets its own layer, so its highlight is composited with it and its shadow
        // falls on the tile and on cells drawn earlier.
        with_shadow(cr, {0, 1.2, 1.0, alpha(pal::kAccentDeep, 0.45)}, [&](cairo_t* l) {
          rrect(l, cx, cy, cell, cell, 4.5);
          linear(l, 0, cy, 0, cy + cell, {{0, hex(0xFFA24D)}, {1, hex(0xF2542D)}});
          cairo_fill(l);
          rrect(l, cx + 2, cy + 1.5, cell - 4, cell * 0.42, 3);
          linear(l, 0, cy, 0, cy + cell * 0.5, {{0, alpha(kWhite, 0.55)}, {1, alpha(kWhite, 0.05)}});
          cairo_fill(l);
        });
      } else {
        rrect(cr, cx, cy, cell, cell, 4.5);
        linear(cr, 0, cy, 0, cy + cell, {{0, hex(0xDCE4F0)}, {1, hex(0xE8EEF6)}});
        cairo_fill(cr);
      }
    }
}

void letter_chip(cairo_t* cr, double cx, double cy, double r, int col) {
  const Color c = pal::kColumn[col];
  with_shadow(cr, {0, 2, 2, alpha(hex(0x0B1030), 0.45)}, [&](cairo_t* l) {
    circle(l, cx, cy, r + 2.5);
    set(l, kWhite);
    cairo_fill(l);
    // Covers the white disc except for its outer 2.5 units, which remain as a ring.
    circle(l, cx, cy, r);
    radial(l, cx - r * 0.3, cy - r * 0.45, 0, cx, cy, r * 1.05,
           {{0, lighten(c, 0.4)}, {0.45, c}, {1, darken(c, 0.22)}});
    cairo_fill(l);
  });
  gloss(cr, [&](cairo_t* c2) { ellipse(c2, cx, cy - r * 0.45, r * 0.7, r * 0.42); },
        cy - r, cy - r * 0.1, 0.5);
  TextStyle st;
  st.size = r * 1.12;
  st.fill = {{0, kWhite}};
  st.outline = alpha(darken(c, 0.5), 0.85);
  st.outline_w = 3;
  fancy_text(cr, pal::kLetter[col], cx, cy + 0.5, st);
}

void card(cairo_t* cr, int W, int H) {
  // At 340x420 the body spans 4 to 336 across and 4 to 412 down; the 8 units left below hold the
  // shadow.
  const double x = 4, y = 4, w = W - 8, h = H - 12, r = 24;
  // One shape serves as body, header clip and outline, so the three always share the same edge.
  auto shape = [&](cairo_t* c) { rrect(c, x, y, w, h, r); };
  with_shadow(cr, {0, 4, 5, alpha(kShadow, 0.38)}, [&](cairo_t* l) {
    shape(l);
    linear(l, 0, y, 0, y + h, {{0, kWhite}, {1, hex(0xF5F7FC)}});
    cairo_fill(l);
  });
  // header band, 64 px tall, chips centred on y = 36
  clipped(cr, shape, [&](cairo_t* c) {
    // The band is deliberately a plain rectangle across the whole picture; the clip gives it the
    // card's rounded top corners.
    cairo_rectangle(c, 0, 0, W, y + 64);
    linear(c, 0, y, 0, y + 64, {{0, hex(0x5B5FD0)}, {1, hex(0x3F42A6)}});
    cairo_fill(c);
    cairo_rectangle(c, 0, y, W, 26);
    linear(c, 0, y, 0, y + 26, {{0, alpha(kWhite, 0.22)}, {1, alpha(kWhite, 0)}});
    cairo_fill(c);
    cairo_rectangle(c, 0, y + 64, W, 3);
    linear(c, 0, y + 64, 0, y + 67, {{0, alpha(hex(0x1A1E60), 0.25)}, {1, alpha(hex(0x1A1E60), 0)}});
    cairo_fill(c);
  });
  // Chip centres are 42, 106, 170, 234 and 298, the same x values as the slot columns below.
  // Change the 64 pitch or the 42 offset in both places.
  for (int c = 0; c < 5; ++c) letter_chip(cr, 42 + 64 * c, 36, 22, c);
  // faint grid slots where the game places its 60x60 cells
  rrect(cr, 10, 68, W - 20, 64 * 5 + 2, 14);
  set(cr, hex(0xEEF2F9));
  cairo_fill(cr);
  for (int rr = 0; rr < 5; ++rr)
    for (int c = 0; c < 5; ++c) {
      // A pitch of 64 leaves 4 units between the 60-unit slots. The first slot starts at (12, 70)
      // and the last ends at (328, 386), inside the panel that covers 10 to 330 and 68 to 390.
      const double cx = 42 + 64 * c, cy = 100 + 64 * rr;
      rrect(cr, cx - 30, cy - 30, 60, 60, 11);
      set(cr, hex(0xE3E9F3));
      cairo_fill(cr);
      // The lighter fill is inset 1.5 at the top and 1 on the other sides, so the darker fill
      // beneath shows as a rim that is heavier on top.
      rrect(cr, cx - 29, cy - 28.5, 58, 57.5, 10);
      set(cr, hex(0xF9FAFD));
      cairo_fill(cr);
    }
  // outline of the card
  shape(cr);
  cairo_set_line_width(cr, 1.5);
  set(cr, alpha(hex(0x3F42A6), 0.25));
  cairo_stroke(cr);
}

void cell(cairo_t* cr, int W, int H) {
  with_shadow(cr, {0, 0, 0, {0, 0, 0, 0}}, [&](cairo_t* l) {
    rrect(l, 1, 1, W - 2, H - 2, 12);
    linear(l, 0, 0, 0, H, {{0, hex(0xFDFEFF)}, {1, hex(0xEEF3FA)}});
    cairo_fill(l);
    // Has to follow the fill, since the inner shadow takes its shape from the alpha already on the
    // layer.
    inner_shadow(l, 0, 2.5, 2.5, alpha(hex(0x24335C), 0.22));
  });
  rrect(cr, 1.5, 1.5, W - 3, H - 3, 11.5);
  cairo_set_line_width(cr, 1.5);
  set(cr, hex(0xD5DDEA));
  cairo_stroke(cr);
}

void daub(cairo_t* cr, int W, int H) {
  // The fixed seed gives the same blot on every bake.
  Rng rng(7);
  const double cx = W / 2.0, cy = H / 2.0;
  auto shape = [&](cairo_t* c) {
    // blob advances the generator it is given, so each call works on a copy. Without the copy, the
    // fill, the clip and the ring would get three different outlines.
    Rng r2 = rng;
    blob(c, cx, cy, 24.5, 1.6, 4, r2);
  };
  cairo_new_path(cr);
  shape(cr);
  // Alpha stays between 0.45 and 0.55, so whatever lies under the daub shows through.
  radial(cr, cx - 3, cy - 4, 0, cx, cy, 26,
         {{0, alpha(pal::kDaub, 0.45)}, {0.75, alpha(pal::kDaub, 0.49)}, {1, alpha(pal::kDaub, 0.55)}});
  cairo_fill(cr);
  // ink ring
  cairo_save(cr);
  cairo_new_path(cr);
  shape(cr);
  cairo_clip(cr);
  // cairo_clip consumed the path, so the same outline is built again. The stroke is 6 wide and
  // centred on the edge, and the clip keeps its inner 3 units.
  shape(cr);
  cairo_set_line_width(cr, 6);
  set(cr, alpha(darken(pal::kDaub, 0.1), 0.55));
  cairo_stroke(cr);
  cairo_restore(cr);
  // wet highlight
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, 19, kPi * 1.08, kPi * 1.42);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  set(cr, alpha(kWhite, 0.45));
  cairo_stroke(cr);
}

// A ring of twinkling four-point stars with a clear middle, so a sparkle over a daubed cell or the
// bingo banner leaves what it celebrates readable.
void sparkle(cairo_t* cr, int w, int) {
  // Everything derives from the width, so the picture is assumed square. At 160 the centre is 80
  // and the stars sit on a ring of radius 57.6.
  const double c = w / 2.0, ring = w * 0.36;
  // The halo is transparent out to radius 44 at size 160 and peaks at 0.72 * 80 = 57.6, exactly on
  // the ring of stars.
  radial(cr, c, c, w * 0.5, {{0, alpha(pal::kGold, 0)}, {0.55, alpha(pal::kGold, 0)},
                              {0.72, alpha(pal::kGold, 0.35)}, {1, alpha(pal::kGold, 0)}});
  cairo_paint(cr);
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4 + kPi / 8;
    const double x = c + ring * std::cos(a), y = c + ring * std::sin(a);
    const bool big = i % 2 == 0;
    // At size 160 the large stars reach 20.8 from their centres, so their tips end 78.4 from the
    // middle, just inside the edge at 80.
    const double ro = w * (big ? 0.13 : 0.085);
    round_star(cr, x, y, ro, ro * 0.32, 1.0, 4, big ? 0 : kPi / 4);
    set(cr, big ? pal::kGold : kWhite);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    set(cr, alpha(pal::kGoldDeep, 0.8));
    cairo_stroke(cr);
    // These dots lie midway between neighbouring stars and nearer the middle, about 41.5 from the
    // centre at size 160.
    circle(cr, c + ring * 0.72 * std::cos(a + kPi / 8), c + ring * 0.72 * std::sin(a + kPi / 8), w * 0.018);
    set(cr, alpha(kWhite, 0.9));
    cairo_fill(cr);
  }
}

}  // namespace

// Only registers names, pixel sizes and draw callbacks; no drawing happens here. Loop values are
// captured by copy because the callbacks outlive the iteration.
void add_game_pieces(Pictures& out) {
  for (int c = 0; c < 5; ++c) {
    // File names count from 1 while columns count from 0, so b1 and p1 both use column 0.
    out.push_back({"balls/b" + std::to_string(c + 1), 96, 96,
                   [c](cairo_t* cr, int, int) { ball_token(cr, c, false); }});
    out.push_back({"balls/p" + std::to_string(c + 1), 96, 96,
                   [c](cairo_t* cr, int, int) { ball_token(cr, c, true); }});
  }
  // The bounds must match the ids in kPatterns; an id beyond them would give a tile with no lit
  // cell.
  for (int id = 1; id <= 13; ++id)
    out.push_back({"paterns/br" + std::to_string(id), 120, 120,
                   [id](cairo_t* cr, int, int) { pattern_tile(cr, id); }});
  out.push_back({"ui/card", 340, 420, card});
  out.push_back({"ui/cell", 60, 60, cell});
  out.push_back({"ui/daub", 60, 60, daub});
  out.push_back({"effects/sparkle", 160, 160, sparkle});
  // The face spans y 2 to 43 and the coin's edge reaches about 44.6, leaving some 3 units of the
  // 48 for the shadow.
  out.push_back({"ui/coin", 48, 48, [](cairo_t* cr, int, int) {
                   with_shadow(cr, {0, 1.5, 1.5, alpha(kShadow, 0.35)},
                               [](cairo_t* l) { coin(l, 24, 22.5, 20.5); });
                 }});
  out.push_back({"ui/white", 8, 8, [](cairo_t* cr, int, int) {
                   set(cr, kWhite);
                   cairo_paint(cr);
                 }});
}

}  // namespace art
