// Player avatars: 14 cartoon characters as tiles and as round head portraits, a neutral
// default head and the "+" purchase tile. Characters come from one hand-written table.
#include <cmath>
#include <string>

#include "tools/artbake/pictures.hpp"

namespace art {
namespace {

// Long, Bob, Ponytail and Curly are drawn in two layers, one behind the head and one in front.
// Short, Bun and Spiky exist in front alone, and Bald gets a scalp highlight instead.
enum Hair { Short, Long, Bun, Curly, Spiky, Bald, Ponytail, Bob };
// StrawHat is the one extra split in two: its brim goes behind the head and its crown in front.
// Shades also switch off the drawing of the eyes.
enum Extra { None, Glasses, Shades, Cap, Flower, Headband, Earrings, Bow, Beanie, Headphones, StrawHat };

// One row of the cast table. The rows are filled by position, so a field that is moved or inserted
// shifts the meaning of the values after it. Colours are 0xRRGGBB and go through hex() when drawn.
struct Character {
  uint32_t skin, hair_color;
  Hair hair;
  Extra extra;
  uint32_t shirt, backdrop, extra_color;
  int mouth;   // 0 smile, 1 grin, 2 small smile
  // Besides adding the beard shape and a moustache, this turns the line of a closed mouth light,
  // because that line then lies on the beard and not on skin.
  bool beard;
};

// Varied skin tones, hair and accessories; index 0 is avatar 1.
const Character kCast[14] = {
    {0xF6CBA4, 0x6B3F22, Short, None, 0x3A86F0, 0xBFE3FF, 0, 0, false},
    {0xFFE0C4, 0xF2C14E, Long, Flower, 0xFF6FA8, 0xFFD6E8, 0xFF5A8A, 1, false},
    {0x9A5E36, 0x2B2220, Curly, Earrings, 0xFFC53A, 0xFFF0C2, 0xFFC53A, 0, false},
    {0xC68654, 0x3D2416, Spiky, Shades, 0x2DBE77, 0xC9F5DC, 0x1E2440, 1, false},
    {0xE3A878, 0xB9BCC4, Bald, Glasses, 0x8E5CF0, 0xE4D6FF, 0x3B3F55, 2, true},
    {0x6E4124, 0x2B2220, Bun, Headband, 0xE8394D, 0xFFD3D8, 0x1EC0B4, 0, false},
    {0xFFE0C4, 0xC8552A, Ponytail, Bow, 0x1EC0B4, 0xC6F4F0, 0x3A86F0, 1, false},
    {0xF6CBA4, 0x2B2220, Short, Cap, 0xFF9A2E, 0xFFE2C0, 0xE8394D, 0, false},
    {0xC68654, 0x6B3F22, Bob, Glasses, 0x3C4770, 0xD8DEF2, 0xE8394D, 2, false},
    {0x9A5E36, 0x2B2220, Short, Headphones, 0xFF6FA8, 0xFFE0EE, 0x3A86F0, 1, true},
    {0xE3A878, 0x4A7BE0, Short, Beanie, 0x2DBE77, 0xD2F2FF, 0xFFC53A, 0, false},
    {0xFFE0C4, 0x6B3F22, Long, StrawHat, 0xFFFFFF, 0xFFF4C8, 0xE8C07A, 0, false},
    {0x6E4124, 0xFF7FB0, Curly, None, 0x9A5CF0, 0xF0DCFF, 0, 1, false},
    {0xF6CBA4, 0xD9DCE4, Bun, Glasses, 0x2DBE77, 0xE0F5E6, 0x8A5A30, 0, false},
};

// Appends the front hair as one closed outline and paints nothing, so the caller can add a bun or
// spikes to the same path before filling. The arc runs over the skull from left to right, and the
// chosen fringe leads back across the forehead to the left.
void hair_cap(cairo_t* cr, double hx, double hy, double R, int fringe) {
  const double r = R * 1.06, cy = hy - R * 0.06;
  cairo_new_sub_path(cr);
  // With y pointing down, angles from pi to 2 pi cover the upper half. The extra 0.02 pi at both
  // ends carries the hair 3.6 degrees below the arc's centre, so it reaches down the temples.
  cairo_arc(cr, hx, cy, r, kPi * 0.98, kPi * 2.02);
  if (fringe == 0) {  // soft wave
    cairo_curve_to(cr, hx + R * 0.8, hy - R * 0.5, hx + R * 0.2, hy - R * 0.55, hx - R * 0.05, hy - R * 0.35);
    cairo_curve_to(cr, hx - R * 0.35, hy - R * 0.6, hx - R * 0.85, hy - R * 0.45, hx - r, cy + R * 0.1);
  } else if (fringe == 1) {  // side swept
    cairo_curve_to(cr, hx + R * 0.7, hy - R * 0.2, hx + R * 0.1, hy - R * 0.5, hx - R * 0.6, hy - R * 0.25);
    cairo_curve_to(cr, hx - R * 0.85, hy - R * 0.15, hx - R * 0.95, hy, hx - r, cy + R * 0.2);
  } else {  // straight fringe
    // The straight cut lies 0.3 R above the head centre, which leaves the eyes and brows in view.
    cairo_line_to(cr, hx + r, hy - R * 0.3);
    cairo_line_to(cr, hx - r, hy - R * 0.3);
  }
  cairo_close_path(cr);
}

// Paints the current path with a vertical gradient and a darker outline. Outside y0 to y1 the end
// colours continue, so the range need not match the shape exactly. The final stroke consumes the
// path, so a caller that needs the shape again has to rebuild it.
void shade_fill(cairo_t* cr, Color c, double y0, double y1) {
  linear(cr, 0, y0, 0, y1, {{0, lighten(c, 0.15)}, {1, darken(c, 0.12)}});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  set(cr, darken(c, 0.35));
  cairo_stroke(cr);
}

// Paints from back to front, so the order of the blocks is what hides the inner parts of ears,
// hair and hats. Positions and sizes are multiples of R around the head centre (hx, hy), while a
// few outline widths are fixed. The line join and cap set here stay on the context afterwards.
void draw_character(cairo_t* cr, const Character& ch, double hx, double hy, double R) {
  const Color skin = hex(ch.skin), hair = hex(ch.hair_color), shirt = hex(ch.shirt);
  const Color ex = hex(ch.extra_color);
  const Color skin_line = darken(skin, 0.3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

  // ---- behind the head
  if (ch.hair == Long) {
    // The block is 2.24 R wide and the head 2 R, so about 0.12 R of hair shows on both sides once
    // the face is painted over it.
    rrect(cr, hx - R * 1.12, hy - R * 0.6, R * 2.24, R * 2.0, R * 0.6);
    shade_fill(cr, hair, hy - R, hy + R * 1.4);
    cairo_new_path(cr);
  } else if (ch.hair == Bob) {
    rrect(cr, hx - R * 1.15, hy - R * 0.7, R * 2.3, R * 1.45, R * 0.45);
    shade_fill(cr, hair, hy - R, hy + R * 0.8);
    cairo_new_path(cr);
  } else if (ch.hair == Ponytail) {
    // The negative angle swings the lower end of the tail outwards to the right, away from the
    // neck.
    ellipse(cr, hx + R * 1.05, hy + R * 0.1, R * 0.35, R * 0.75, -0.35);
    shade_fill(cr, hair, hy - R * 0.6, hy + R * 0.9);
    cairo_new_path(cr);
  } else if (ch.hair == Curly) {
    // Thirteen circles in steps of 21 degrees run from below the left ear over the top to below
    // the right one. The head later covers their inner parts, and a row of smaller curls is added
    // in front.
    for (int i = 0; i <= 12; ++i) {
      const double a = kPi * 0.8 + i * kPi * 1.4 / 12;
      circle(cr, hx + R * 1.0 * std::cos(a), hy - R * 0.05 + R * 0.95 * std::sin(a), R * 0.36);
    }
    shade_fill(cr, hair, hy - R * 1.4, hy + R * 0.6);
    cairo_new_path(cr);
  }
  if (ch.extra == StrawHat) {
    // The brim has to come before the head, so that the face covers its middle and it seems to
    // pass behind. The crown follows with the accessories.
    ellipse(cr, hx, hy - R * 0.55, R * 1.75, R * 0.5);
    shade_fill(cr, ex, hy - R, hy - R * 0.1);
    cairo_new_path(cr);
  }

  // ---- shoulders and neck
  rrect(cr, hx - R * 0.32, hy + R * 0.7, R * 0.64, R * 0.7, R * 0.2);
  set(cr, darken(skin, 0.12));
  cairo_fill(cr);
  cairo_new_path(cr);
  // The shoulders end 2.3 R below the head centre on purpose. In a tile that is 58 + 71.3 = 129.3,
  // past the 128 pixel edge, so the clip cuts them off and the bottom outline never shows.
  cairo_move_to(cr, hx - R * 1.45, hy + R * 2.3);
  cairo_curve_to(cr, hx - R * 1.45, hy + R * 1.4, hx - R * 0.9, hy + R * 1.15, hx, hy + R * 1.15);
  cairo_curve_to(cr, hx + R * 0.9, hy + R * 1.15, hx + R * 1.45, hy + R * 1.4, hx + R * 1.45, hy + R * 2.3);
  cairo_close_path(cr);
  shade_fill(cr, shirt, hy + R * 1.1, hy + R * 2.2);
  cairo_new_path(cr);
  // collar
  cairo_move_to(cr, hx - R * 0.34, hy + R * 1.16);
  // The V uses the same darkened skin tone as the neck, so it reads as an open collar cut into the
  // shirt.
  cairo_line_to(cr, hx, hy + R * 1.5);
  cairo_line_to(cr, hx + R * 0.34, hy + R * 1.16);
  cairo_close_path(cr);
  set(cr, darken(skin, 0.12));
  cairo_fill(cr);

  // ---- ears and head
  for (int s = -1; s <= 1; s += 2) {
    circle(cr, hx + s * R * 0.95, hy + R * 0.12, R * 0.2);
    set(cr, skin);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.8);
    set(cr, skin_line);
    cairo_stroke(cr);
  }
  ellipse(cr, hx, hy, R, R * 1.04);
  // The gradient starts from a point up and to the left of the centre, which places the highlight
  // there. It ends at 1.1 R, a little beyond the head's edge, so the darkest tone is not quite
  // reached inside.
  radial(cr, hx - R * 0.3, hy - R * 0.35, 0, hx, hy, R * 1.1,
         {{0, lighten(skin, 0.25)}, {0.7, skin}, {1, darken(skin, 0.08)}});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  set(cr, skin_line);
  cairo_stroke(cr);

  // ---- beard (under the mouth)
  if (ch.beard) {
    cairo_new_path(cr);
    // The beard runs from ear to ear, down around the chin and back along a wavy upper edge. That
    // edge is at 0.35 R in the middle and the mouth at 0.5 R, so the mouth must be painted after
    // it.
    cairo_move_to(cr, hx - R * 0.95, hy + R * 0.05);
    cairo_curve_to(cr, hx - R * 0.9, hy + R * 1.2, hx + R * 0.9, hy + R * 1.2, hx + R * 0.95, hy + R * 0.05);
    cairo_curve_to(cr, hx + R * 0.7, hy + R * 0.5, hx + R * 0.4, hy + R * 0.3, hx, hy + R * 0.35);
    cairo_curve_to(cr, hx - R * 0.4, hy + R * 0.3, hx - R * 0.7, hy + R * 0.5, hx - R * 0.95, hy + R * 0.05);
    cairo_close_path(cr);
    shade_fill(cr, hair, hy, hy + R * 1.1);
    cairo_new_path(cr);
  }

  // ---- face
  const double ey = hy + R * 0.08;
  // s is -1 for the left side of the picture and +1 for the right one, and offsets multiplied by
  // it are mirrored.
  for (int s = -1; s <= 1; s += 2) {
    const double ex0 = hx + s * R * 0.38;
    // Dark lenses would hide the eyes, so they are left out. Brows and blush are still drawn.
    if (ch.extra != Shades) {
      ellipse(cr, ex0, ey, R * 0.11, R * 0.15);
      set(cr, hex(0x2A2233));
      cairo_fill(cr);
      // The highlight offset is not multiplied by s, so both eyes catch the light from the same
      // side.
      circle(cr, ex0 - R * 0.035, ey - R * 0.05, R * 0.04);
      set(cr, kWhite);
      cairo_fill(cr);
    }
    // brows
    cairo_new_path(cr);
    // Both brows are traced from left to right. The left one therefore starts at its outer end,
    // which is lowered by 0.02 R.
    cairo_move_to(cr, ex0 - R * 0.15, ey - R * 0.3 + (s < 0 ? 0.02 * R : 0));
    cairo_curve_to(cr, ex0 - R * 0.05, ey - R * 0.38, ex0 + R * 0.06, ey - R * 0.38, ex0 + R * 0.16, ey - R * 0.31);
    // A bald character gets a fixed grey for the brows, although a beard still uses its hair
    // colour.
    cairo_set_line_width(cr, R * 0.07);
    set(cr, darken(ch.hair == Bald ? hex(0x8A8C94) : hair, 0.2));
    cairo_stroke(cr);
    // blush
    ellipse(cr, hx + s * R * 0.58, hy + R * 0.4, R * 0.16, R * 0.09);
    set(cr, alpha(hex(0xFF6F8A), 0.35));
    cairo_fill(cr);
  }
  // nose
  cairo_new_path(cr);
  cairo_arc(cr, hx, hy + R * 0.26, R * 0.09, kPi * 0.15, kPi * 0.85);
  cairo_set_line_width(cr, R * 0.05);
  set(cr, skin_line);
  cairo_stroke(cr);
  // mouth
  const double my = hy + R * 0.5;
  cairo_new_path(cr);
  if (ch.mouth == 1) {
    cairo_move_to(cr, hx - R * 0.3, my - R * 0.04);
    cairo_curve_to(cr, hx - R * 0.25, my + R * 0.32, hx + R * 0.25, my + R * 0.32, hx + R * 0.3, my - R * 0.04);
    cairo_close_path(cr);
    set(cr, hex(0x7A2636));
    cairo_fill_preserve(cr);
    // The mouth outline becomes the clip, so tongue and teeth can be plain shapes that overlap its
    // edge. Without the save and restore, the rest of the character would be clipped to the mouth
    // too.
    cairo_save(cr);
    cairo_clip(cr);
    ellipse(cr, hx, my + R * 0.24, R * 0.16, R * 0.1);
    set(cr, hex(0xFF7A8A));
    cairo_fill(cr);
    // The mouth's top edge lies at my - 0.04 R, so the clip leaves just the lowest 0.04 R of this
    // rectangle visible as a thin row of teeth.
    cairo_rectangle(cr, hx - R * 0.3, my - R * 0.1, R * 0.6, R * 0.1);
    set(cr, kWhite);
    cairo_fill(cr);
    cairo_restore(cr);
  } else {
    // Half the mouth width in units of R. Value 2 gives the narrow smile, and values other than 1
    // and 2 fall back to the wide one.
    const double w = ch.mouth == 2 ? 0.16 : 0.26;
    cairo_move_to(cr, hx - R * w, my);
    cairo_curve_to(cr, hx - R * w * 0.5, my + R * 0.17, hx + R * w * 0.5, my + R * 0.17, hx + R * w, my);
    cairo_set_line_width(cr, R * 0.07);
    set(cr, ch.beard ? hex(0xFFF0F0) : hex(0x7A2636));
    cairo_stroke(cr);
  }
  if (ch.beard) {  // moustache
    cairo_new_path(cr);
    // The opposite tilts lower the inner ends and lift the outer ones.
    ellipse(cr, hx - R * 0.16, my - R * 0.09, R * 0.18, R * 0.08, 0.2);
    ellipse(cr, hx + R * 0.16, my - R * 0.09, R * 0.18, R * 0.08, -0.2);
    set(cr, darken(hair, 0.1));
    cairo_fill(cr);
  }

  // ---- hair in front
  cairo_new_path(cr);
  // These cases only build a path. The shared fill below paints cap, bun, spikes or curls together
  // in one gradient, and Bald leaves the path empty.
  switch (ch.hair) {
    case Short: hair_cap(cr, hx, hy, R, 0); break;
    case Long: hair_cap(cr, hx, hy, R, 1); break;
    case Bob: hair_cap(cr, hx, hy, R, 2); break;
    case Ponytail: hair_cap(cr, hx, hy, R, 1); break;
    case Bun:
      hair_cap(cr, hx, hy, R, 0);
      circle(cr, hx, hy - R * 1.12, R * 0.38);
      break;
    case Spiky: {
      hair_cap(cr, hx, hy, R, 0);
      std::vector<std::pair<double, double>> pts;
      // Eleven points alternate between 0.95 R and 1.28 R in steps of about 17 degrees. The five
      // odd ones become the spikes.
      for (int i = 0; i <= 10; ++i) {
        const double a = kPi * 1.02 + i * kPi * 0.96 / 10;
        const double rr = (i % 2 == 0) ? R * 0.95 : R * 1.28;
        pts.emplace_back(hx + rr * std::cos(a), hy - R * 0.1 + rr * std::sin(a));
      }
      // This point pulls the lower edge of the polygon up to 0.4 R above the centre, so the spikes
      // do not cover the forehead.
      pts.emplace_back(hx, hy - R * 0.4);
      round_poly(cr, pts, R * 0.06);
      break;
    }
    case Curly:
      for (int i = 0; i <= 8; ++i) {
        const double a = kPi * 1.08 + i * kPi * 0.84 / 8;
        circle(cr, hx + R * 0.82 * std::cos(a), hy - R * 0.15 + R * 0.82 * std::sin(a), R * 0.3);
      }
      break;
    case Bald:
      break;
  }
  if (ch.hair != Bald) {
    // The pieces of hair overlap inside one path and run in the same direction. Nonzero winding
    // fills the overlaps, where the even-odd rule would leave holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    shade_fill(cr, hair, hy - R * 1.4, hy);
    cairo_new_path(cr);
    // hair shine
    cairo_arc(cr, hx, hy - R * 0.06, R * 0.85, kPi * 1.2, kPi * 1.45);
    cairo_set_line_width(cr, R * 0.08);
    set(cr, alpha(kWhite, 0.35));
    cairo_stroke(cr);
  } else {
    ellipse(cr, hx - R * 0.3, hy - R * 0.65, R * 0.25, R * 0.12, -0.4);
    set(cr, alpha(kWhite, 0.4));
    cairo_fill(cr);
  }

  // ---- accessories
  cairo_new_path(cr);
  // Accessories come last so that caps, bands and frames lie over the hair.
  switch (ch.extra) {
    case Glasses:
      for (int s = -1; s <= 1; s += 2) circle(cr, hx + s * R * 0.38, ey, R * 0.22);
      // The bridge ends exactly at the inner rims: lens centre 0.38 R minus radius 0.22 R is 0.16
      // R.
      cairo_move_to(cr, hx - R * 0.16, ey);
      cairo_line_to(cr, hx + R * 0.16, ey);
      cairo_set_line_width(cr, R * 0.07);
      set(cr, ex);
      cairo_stroke(cr);
      break;
    case Shades:
      for (int s = -1; s <= 1; s += 2) rrect(cr, hx + s * R * 0.38 - R * 0.26, ey - R * 0.16, R * 0.52, R * 0.34, R * 0.14);
      set(cr, ex);
      cairo_fill(cr);
      // The lenses end 0.12 R from the middle, so a bridge reaching 0.14 R runs slightly into both
      // and leaves no gap.
      cairo_move_to(cr, hx - R * 0.14, ey - R * 0.05);
      cairo_line_to(cr, hx + R * 0.14, ey - R * 0.05);
      cairo_set_line_width(cr, R * 0.07);
      cairo_stroke(cr);
      for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, hx + s * R * 0.38 - R * 0.16, ey - R * 0.05);
        cairo_line_to(cr, hx + s * R * 0.38 - R * 0.02, ey - R * 0.12);
      }
      cairo_set_line_width(cr, R * 0.05);
      set(cr, alpha(kWhite, 0.6));
      cairo_stroke(cr);
      break;
    case Cap:
      cairo_new_sub_path(cr);
      cairo_arc(cr, hx, hy - R * 0.3, R * 1.02, kPi, 2 * kPi);
      cairo_close_path(cr);
      shade_fill(cr, ex, hy - R * 1.3, hy - R * 0.3);
      cairo_new_path(cr);
      // The visor is centred right of the head and spans from -0.2 R to 1.3 R, which makes the cap
      // look turned to that side.
      ellipse(cr, hx + R * 0.55, hy - R * 0.32, R * 0.75, R * 0.18, 0.08);
      shade_fill(cr, darken(ex, 0.1), hy - R * 0.5, hy - R * 0.15);
      cairo_new_path(cr);
      circle(cr, hx, hy - R * 1.3, R * 0.1);
      set(cr, darken(ex, 0.2));
      cairo_fill(cr);
      break;
    case Flower: {
      const double fx = hx + R * 0.72, fy = hy - R * 0.72;
      for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * kPi / 5;
        circle(cr, fx + R * 0.17 * std::cos(a), fy + R * 0.17 * std::sin(a), R * 0.15);
      }
      shade_fill(cr, ex, fy - R * 0.3, fy + R * 0.3);
      cairo_new_path(cr);
      circle(cr, fx, fy, R * 0.1);
      set(cr, hex(0xFFD23F));
      cairo_fill(cr);
      break;
    }
    case Headband:
      cairo_arc(cr, hx, hy - R * 0.05, R * 1.0, kPi * 1.1, kPi * 1.9);
      cairo_set_line_width(cr, R * 0.16);
      set(cr, ex);
      cairo_stroke(cr);
      break;
    case Earrings:
      for (int s = -1; s <= 1; s += 2) {
        // The earring's top is at 0.42 R - 0.1 R = 0.32 R, just where the ear circle ends, so it
        // hangs from the lobe.
        circle(cr, hx + s * R * 0.98, hy + R * 0.42, R * 0.1);
        set(cr, ex);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.2);
        set(cr, darken(ex, 0.4));
        cairo_stroke(cr);
      }
      break;
    case Bow: {
      const double bx = hx - R * 0.62, by = hy - R * 0.85;
      // Both loops start at the knot (bx, by), and the small disc painted afterwards hides where
      // their rounded tips meet.
      round_poly(cr, {{bx, by}, {bx - R * 0.38, by - R * 0.24}, {bx - R * 0.38, by + R * 0.24}}, R * 0.06);
      round_poly(cr, {{bx, by}, {bx + R * 0.38, by - R * 0.24}, {bx + R * 0.38, by + R * 0.24}}, R * 0.06);
      shade_fill(cr, ex, by - R * 0.25, by + R * 0.25);
      cairo_new_path(cr);
      circle(cr, bx, by, R * 0.1);
      set(cr, darken(ex, 0.15));
      cairo_fill(cr);
      break;
    }
    case Beanie:
      cairo_new_sub_path(cr);
      cairo_arc(cr, hx, hy - R * 0.25, R * 1.04, kPi, 2 * kPi);
      cairo_close_path(cr);
      shade_fill(cr, ex, hy - R * 1.3, hy - R * 0.25);
      cairo_new_path(cr);
      // The seven ribs draw together towards the top: the outermost goes from 0.78 R at the base
      // to 0.15 R. The folded band is painted after them and covers their lower ends.
      for (int i = -3; i <= 3; ++i) {  // knit ribs
        cairo_move_to(cr, hx + i * R * 0.26, hy - R * 0.3);
        cairo_curve_to(cr, hx + i * R * 0.24, hy - R * 0.8, hx + i * R * 0.12, hy - R * 1.1,
                       hx + i * R * 0.05, hy - R * 1.22);
      }
      cairo_set_line_width(cr, R * 0.05);
      set(cr, alpha(darken(ex, 0.25), 0.5));
      cairo_stroke(cr);
      rrect(cr, hx - R * 1.1, hy - R * 0.45, R * 2.2, R * 0.3, R * 0.12);
      shade_fill(cr, darken(ex, 0.12), hy - R * 0.45, hy - R * 0.15);
      cairo_new_path(cr);
      circle(cr, hx, hy - R * 1.32, R * 0.2);
      shade_fill(cr, kWhite, hy - R * 1.5, hy - R * 1.1);
      cairo_new_path(cr);
      break;
    case Headphones:
      cairo_arc(cr, hx, hy - R * 0.0, R * 1.1, kPi * 1.05, kPi * 1.95);
      cairo_set_line_width(cr, R * 0.13);
      set(cr, darken(ex, 0.2));
      cairo_stroke(cr);
      // The cups follow the band so that they cover its ends beside the ears.
      for (int s = -1; s <= 1; s += 2) rrect(cr, hx + s * R * 1.0 - R * 0.16, hy - R * 0.15, R * 0.32, R * 0.5, R * 0.14);
      shade_fill(cr, ex, hy - R * 0.2, hy + R * 0.4);
      cairo_new_path(cr);
      break;
    case StrawHat:
      cairo_new_sub_path(cr);
      cairo_arc(cr, hx, hy - R * 0.5, R * 0.85, kPi, 2 * kPi);
      cairo_close_path(cr);
      shade_fill(cr, ex, hy - R * 1.4, hy - R * 0.5);
      cairo_new_path(cr);
      cairo_rectangle(cr, hx - R * 0.85, hy - R * 0.72, R * 1.7, R * 0.2);
      set(cr, hex(0xE8394D));
      cairo_fill(cr);
      break;
    case None:
      break;
  }
}

// Draws a white card with a coloured panel 3 pixels inside it and the character clipped to that
// panel. The head position and radius are fixed pixel values chosen for the 128 pixel size, so
// another size needs them adjusted.
void avatar_tile(cairo_t* cr, int W, int H, const Character& ch) {
  const Color bg = hex(ch.backdrop);
  with_shadow(cr, {0, 2, 2, alpha(kShadow, 0.35)}, [&](cairo_t* l) {
    rrect(l, 3, 2, W - 6, H - 7, 22);
    set(l, kWhite);
    cairo_fill(l);
  });
  clipped(cr, [&](cairo_t* c) { rrect(c, 6, 5, W - 12, H - 13, 19); }, [&](cairo_t* c) {
    radial(c, W * 0.5, H * 0.35, W * 0.75, {{0, lighten(bg, 0.5)}, {1, bg}});
    cairo_paint(c);
    draw_character(c, ch, W / 2.0, 58, 31);
  });
}

// Draws a round portrait, or the neutral silhouette when ch is null. At 128 pixels r is 59: the
// white disc reaches 60, the picture 56, and the ring covers 56 to 59, which hides the clip edge
// and leaves one pixel of white outside.
void head_portrait(cairo_t* cr, int W, int H, const Character* ch) {
  const double cx = W / 2.0, cy = H / 2.0 - 1, r = W / 2.0 - 5;
  const Color bg = ch ? hex(ch->backdrop) : hex(0xDDE3EC);
  with_shadow(cr, {0, 2, 2, alpha(kShadow, 0.35)}, [&](cairo_t* l) {
    circle(l, cx, cy, r + 1);
    set(l, kWhite);
    cairo_fill(l);
  });
  clipped(cr, [&](cairo_t* c) { circle(c, cx, cy, r - 3); }, [&](cairo_t* c) {
    radial(c, cx, cy - 20, r * 1.2, {{0, lighten(bg, 0.55)}, {1, bg}});
    cairo_paint(c);
    if (ch) {
      draw_character(c, *ch, cx, cy + 4, 34);
    } else {
      // neutral default: soft silhouette
      circle(c, cx, cy - 8, 27);
      set(c, hex(0xF6F8FB));
      cairo_fill(c);
      // The shoulders run down to the bottom of the picture, and the round clip trims them.
      cairo_move_to(c, cx - 50, H);
      cairo_curve_to(c, cx - 48, cy + 30, cx - 20, cy + 24, cx, cy + 24);
      cairo_curve_to(c, cx + 20, cy + 24, cx + 48, cy + 30, cx + 50, H);
      cairo_close_path(c);
      cairo_fill(c);
    }
  });
  circle(cr, cx, cy, r - 1.5);
  cairo_set_line_width(cr, 3);
  set(cr, ch ? darken(bg, 0.25) : hex(0xB5BECC));
  cairo_stroke(cr);
}

void buy_tile(cairo_t* cr, int W, int H) {
  with_shadow(cr, {0, 2, 2, alpha(kShadow, 0.3)}, [&](cairo_t* l) {
    rrect(l, 3, 2, W - 6, H - 7, 22);
    linear(l, 0, 0, 0, H, {{0, hex(0xF7FAFF)}, {1, hex(0xE3EBF7)}});
    cairo_fill(l);
  });
  const double dash[] = {8, 6};
  // The dash pattern is part of the saved state, so restoring it keeps later strokes solid.
  cairo_save(cr);
  cairo_set_dash(cr, dash, 2, 0);
  rrect(cr, 10, 9, W - 20, H - 21, 16);
  cairo_set_line_width(cr, 3);
  set(cr, hex(0x9FB2CF));
  cairo_stroke(cr);
  cairo_restore(cr);
  glossy_round(cr, W / 2.0, H / 2.0 - 2, 30, pal::kGreen);
  with_shadow(cr, {0, 1.5, 1, alpha(hex(0x0E5020), 0.4)},
              [&](cairo_t* l) { icon_glyph(l, "plus", W / 2.0 - 19, H / 2.0 - 23, 38, kWhite); });
}

}  // namespace

// Registers the pictures under numbers that start at 1, while the table starts at 0. Number 0 is
// the default head. Both loops run to 14 and must stay within the size of kCast.
void add_avatars(Pictures& out) {
  for (int i = 1; i <= 14; ++i) {
    const Character ch = kCast[i - 1];
    out.push_back({"avatar/avatar (" + std::to_string(i) + ")", 128, 128,
                   [ch](cairo_t* cr, int w, int h) { avatar_tile(cr, w, h, ch); }});
  }
  out.push_back({"avatar/head (0)", 128, 128,
                 [](cairo_t* cr, int w, int h) { head_portrait(cr, w, h, nullptr); }});
  for (int i = 1; i <= 14; ++i) {
    // The lambda holds its own copy of the row, because this local ends with the iteration. The
    // pointer passed to head_portrait refers to that copy and is valid during the call.
    const Character ch = kCast[i - 1];
    out.push_back({"avatar/head (" + std::to_string(i) + ")", 128, 128,
                   [ch](cairo_t* cr, int w, int h) { head_portrait(cr, w, h, &ch); }});
  }
  out.push_back({"avatar/buy", 128, 128, buy_tile});
}

}  // namespace art
