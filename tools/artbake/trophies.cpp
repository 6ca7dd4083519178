// Trophy cabinet: 60 varied trophies (cups, medals, stars, shields, crowns) and a coin pile.
//
// Variety comes from the trophy number: the kind cycles every trophy (so neighbours always
// differ), the material steps every five, and a per-number generator picks trims.
#include <cmath>
#include <string>

#include "tools/artbake/pictures.hpp"
#include "tools/artbake/scenery.hpp"

namespace art {
namespace {

// The kinds take all their metal shading from these three tones. Outlines use a darkened deep, so
// deep must stay the darkest of the three.
struct Metal {
  Color light, base, deep;
};

// trophy() picks from this table by computed index, so reordering the rows recolours existing
// trophies.
const Metal kMetals[] = {
    {hex(0xFFF4B0), hex(0xFFC53A), hex(0xB97A04)},  // gold
    {hex(0xFFFFFF), hex(0xC9D2DE), hex(0x6F7B8E)},  // silver
    {hex(0xFFD9B0), hex(0xD4894A), hex(0x84461A)},  // bronze
    {hex(0xFFB8C0), hex(0xE8394D), hex(0x8E1024)},  // ruby
    {hex(0xC0F7D8), hex(0x2DBE77), hex(0x0E6B40)},  // emerald
    {hex(0xC4E2FF), hex(0x3A86F0), hex(0x173F96)},  // sapphire
    {hex(0xE8D2FF), hex(0x9A5CF0), hex(0x4F2299)},  // amethyst
    {hex(0xFFDCD3), hex(0xEE9C88), hex(0x9A4E40)},  // rose gold
    {hex(0xBDF6F2), hex(0x1EC0B4), hex(0x0B6E6A)},  // turquoise
    {hex(0xFFE2B8), hex(0xFF9A2E), hex(0xA04C06)},  // amber
    {hex(0x9AA6C8), hex(0x3C4770), hex(0x151B36)},  // onyx
    {hex(0xFFF9D8), hex(0xF2E3A8), hex(0xA8924A)},  // champagne
};
constexpr int kMetalCount = sizeof(kMetals) / sizeof(kMetals[0]);

// The seven entries are assumed by the callers, which use irange(0, 6) or % 7. Adding or removing
// a colour means updating each of those places.
const Color kGems[] = {hex(0xE8394D), hex(0x3A86F0), hex(0x2DBE77), hex(0x9A5CF0),
                       hex(0xFFC53A), hex(0x1EC0B4), hex(0xFF6FA8)};

// Only sets the source, so the caller still has to fill. x0 and x1 should be the left and right
// edges of the shape: on a bowl from 34 to 126 the highlight falls at about 69, left of the
// middle, and beyond the edges the deep tone continues.
void metal_fill(cairo_t* cr, const Metal& m, double x0, double x1) {
  // horizontal sweep reads as polished metal
  linear(cr, x0, 0, x1, 0,
         {{0, m.deep}, {0.18, m.base}, {0.38, m.light}, {0.55, m.base}, {0.85, mix(m.base, m.deep, 0.5)},
          {1, m.deep}});
}

// Strokes the current path and uses it up, which is why callers fill with cairo_fill_preserve
// first. A plain fill would leave nothing to outline.
void outline(cairo_t* cr, const Metal& m, double w = 2.2) {
  cairo_set_line_width(cr, w);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set(cr, alpha(darken(m.deep, 0.35), 0.9));
  cairo_stroke(cr);
}

void gem(cairo_t* cr, double cx, double cy, double r, Color c, int facets) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < facets; ++i) {
    // The first corner points straight up, so 4 facets give a diamond standing on its tip, while 6
    // or 8 come closer to a round stone.
    const double a = -kPi / 2 + i * 2 * kPi / facets;
    pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  round_poly(cr, pts, r * 0.15);
  // The gradient starts from a point up and to the left, which puts the light on the same side as
  // the white glint below.
  radial(cr, cx - r * 0.3, cy - r * 0.35, 0, cx, cy, r * 1.1,
         {{0, lighten(c, 0.7)}, {0.4, lighten(c, 0.1)}, {1, darken(c, 0.35)}});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.4);
  set(cr, darken(c, 0.5));
  cairo_stroke(cr);
  circle(cr, cx - r * 0.3, cy - r * 0.3, r * 0.22);
  set(cr, alpha(kWhite, 0.85));
  cairo_fill(cr);
}

// Here y is the top edge, not the centre. The metal m is used only when metal_trim is set, and the
// pale gloss goes on last so that it also lies over the trim.
void base_block(cairo_t* cr, double cx, double y, double w, double h, Color c, bool metal_trim,
                const Metal& m) {
  rrect(cr, cx - w / 2, y, w, h, 5);
  linear(cr, 0, y, 0, y + h, {{0, lighten(c, 0.2)}, {1, darken(c, 0.25)}});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  set(cr, darken(c, 0.5));
  cairo_stroke(cr);
  if (metal_trim) {
    rrect(cr, cx - w * 0.32, y + h * 0.3, w * 0.64, h * 0.4, 3);
    metal_fill(cr, m, cx - w * 0.32, cx + w * 0.32);
    cairo_fill(cr);
  }
  rrect(cr, cx - w / 2 + 4, y + 2, w - 8, h * 0.3, 3);
  set(cr, alpha(kWhite, 0.25));
  cairo_fill(cr);
}

// Draws the star twice, first a dark copy 1.2 lower, so the pale one looks raised from the metal.
void emblem_star(cairo_t* cr, double cx, double cy, double r, const Metal& m) {
  round_star(cr, cx, cy + 1.2, r, r * 0.45, r * 0.1);
  set(cr, alpha(darken(m.deep, 0.3), 0.6));
  cairo_fill(cr);
  round_star(cr, cx, cy, r, r * 0.45, r * 0.1);
  linear(cr, 0, cy - r, 0, cy + r, {{0, kWhite}, {1, m.light}});
  cairo_fill(cr);
}

// ---- kinds
void cup(cairo_t* cr, const Metal& m, Rng& rng, int n) {
  const double cx = 80;
  const bool tall = rng.chance(0.5);
  // Both shapes end at the same height, 22 + 62 = 84 and 30 + 54 = 84, so the stem and foot below
  // fit either bowl. Changing one number of a pair breaks that.
  const double top = tall ? 22 : 30, bw = tall ? 78 : 92, bh = tall ? 62 : 54;
  // Cups come at n = 1, 6, 11 and so on, where n % 3 runs 1, 0, 2, so three cups in a row stand on
  // three different bases.
  const Color base_c = (n % 3 == 0) ? hex(0x7A4A2A) : (n % 3 == 1) ? hex(0x2E3A66) : hex(0x5B3A8A);
  base_block(cr, cx, 124, 84, 24, base_c, true, m);
  // stem and foot
  round_poly(cr, {{cx - 8, top + bh}, {cx + 8, top + bh}, {cx + 11, 112}, {cx - 11, 112}}, 2);
  metal_fill(cr, m, cx - 11, cx + 11);
  cairo_fill_preserve(cr);
  outline(cr, m, 1.8);
  ellipse(cr, cx, top + bh + 6, 14, 5);
  metal_fill(cr, m, cx - 14, cx + 14);
  cairo_fill_preserve(cr);
  outline(cr, m, 1.8);
  // The foot covers y 110 to 124: it hides the end of the stem at 112 and rests exactly on the top
  // of the base block.
  rrect(cr, cx - 26, 110, 52, 14, 5);
  metal_fill(cr, m, cx - 26, cx + 26);
  cairo_fill_preserve(cr);
  outline(cr, m, 1.8);
  // handles
  const int handle = rng.irange(0, 2);
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    if (handle == 0) {
      ellipse(cr, cx + s * bw * 0.5, top + bh * 0.33, 15, 17);
    } else if (handle == 1) {
      cairo_move_to(cr, cx + s * bw * 0.42, top + 8);
      cairo_curve_to(cr, cx + s * (bw * 0.5 + 26), top + 2, cx + s * (bw * 0.5 + 20), top + bh * 0.7,
                     cx + s * bw * 0.3, top + bh * 0.8);
    } else {
      cairo_move_to(cr, cx + s * bw * 0.45, top + 6);
      cairo_line_to(cr, cx + s * (bw * 0.5 + 16), top + 10);
      cairo_line_to(cr, cx + s * (bw * 0.5 + 10), top + bh * 0.55);
      cairo_line_to(cr, cx + s * bw * 0.36, top + bh * 0.7);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 9);
    set(cr, darken(m.deep, 0.3));
    // The path is stroked twice, 9 wide in a dark tone and then 6 wide in metal, which leaves a
    // dark rim of 1.5 on either side. The first stroke must preserve the path for the second.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 6);
    // The sweep spans both handles, not each one alone, so they are lit as parts of one object.
    metal_fill(cr, m, cx - bw * 0.8, cx + bw * 0.8);
    cairo_stroke(cr);
  }
  // bowl
  auto bowl = [&](cairo_t* c) {
    cairo_new_path(c);
    cairo_move_to(c, cx - bw / 2, top);
    cairo_line_to(c, cx + bw / 2, top);
    cairo_curve_to(c, cx + bw / 2, top + bh * 0.7, cx + bw * 0.25, top + bh, cx, top + bh);
    cairo_curve_to(c, cx - bw * 0.25, top + bh, cx - bw / 2, top + bh * 0.7, cx - bw / 2, top);
    cairo_close_path(c);
  };
  // The bowl is painted after the handles to cover their inner ends, and before the lip, which
  // closes its flat top.
  bowl(cr);
  metal_fill(cr, m, cx - bw / 2, cx + bw / 2);
  cairo_fill_preserve(cr);
  outline(cr, m);
  // lip
  ellipse(cr, cx, top, bw / 2 + 2, 6);
  metal_fill(cr, m, cx - bw / 2, cx + bw / 2);
  cairo_fill_preserve(cr);
  outline(cr, m, 1.8);
  // A smaller dark ellipse inside the lip reads as the opening of the cup.
  ellipse(cr, cx, top, bw / 2 - 4, 3.5);
  set(cr, darken(m.deep, 0.15));
  cairo_fill(cr);
  // decoration
  const int deco = rng.irange(0, 2);
  if (deco == 0) {
    emblem_star(cr, cx, top + bh * 0.42, 15, m);
  } else if (deco == 1) {
    gem(cr, cx, top + bh * 0.42, 11, kGems[rng.irange(0, 6)], 6);
  } else {
    // a coloured band with two gems
    clipped(cr, bowl, [&](cairo_t* c) {
      // The band runs across the full picture and depends on the clip to take on the outline of
      // the bowl.
      cairo_rectangle(c, 0, top + bh * 0.25, 160, 14);
      set(c, alpha(kGems[rng.irange(0, 6)], 0.85));
      cairo_fill(c);
    });
    emblem_star(cr, cx, top + bh * 0.32, 10, m);
  }
  // reflection
  cairo_save(cr);
  // The earlier stroke used up the bowl path, so it is built again for the clip. The restore
  // afterwards lifts the clip, which would otherwise cut off later drawing.
  bowl(cr);
  cairo_clip(cr);
  ellipse(cr, cx - bw * 0.28, top + bh * 0.35, 5, bh * 0.3, 0.15);
  set(cr, alpha(kWhite, 0.55));
  cairo_fill(cr);
  cairo_restore(cr);
}

void medal(cairo_t* cr, const Metal& m, Rng& rng, int) {
  const double cx = 80, cy = 98, r = 40;
  const Color ra = kGems[rng.irange(0, 6)], rb = rng.chance(0.5) ? kWhite : kGems[rng.irange(0, 6)];
  // ribbon: two straps meeting behind the medal
  for (int s = -1; s <= 1; s += 2) {
    // Each strap slants across the centre line, so the two cross. Their lower ends at y = 88
    // vanish under the disc, whose top edge is near 55, and so the disc has to be drawn later.
    round_poly(cr, {{cx + s * 8, 6}, {cx + s * 40, 6}, {cx + s * 10, cy - 10}, {cx - s * 14, cy - 10}}, 2);
    set(cr, ra);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    set(cr, darken(ra, 0.45));
    cairo_stroke(cr);
    // stripe
    cairo_move_to(cr, cx + s * 24, 6);
    cairo_line_to(cr, cx - s * 2, cy - 10);
    cairo_set_line_width(cr, 7);
    set(cr, alpha(rb, 0.9));
    cairo_stroke(cr);
  }
  // disc with scalloped rim for some
  const bool scallop = rng.chance(0.5);
  if (scallop) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 32; ++i) {
      const double a = i * 2 * kPi / 32;
      // Radii of 45 and 41 alternate over 32 points to make 16 bumps. The plain rim uses 43,
      // halfway between, so both versions look the same size.
      const double rr = (i % 2 == 0) ? r + 5 : r + 1;
      pts.emplace_back(cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    round_poly(cr, pts, 1.5);
  } else {
    circle(cr, cx, cy, r + 3);
  }
  metal_fill(cr, m, cx - r, cx + r);
  cairo_fill_preserve(cr);
  outline(cr, m);
  circle(cr, cx, cy, r * 0.74);
  radial(cr, cx - 8, cy - 10, 0, cx, cy, r * 0.8, {{0, m.light}, {0.6, m.base}, {1, mix(m.base, m.deep, 0.4)}});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  set(cr, alpha(m.deep, 0.7));
  cairo_stroke(cr);
  const int deco = rng.irange(0, 2);
  if (deco == 0) {
    emblem_star(cr, cx, cy, 18, m);
  } else if (deco == 1) {
    // laurel leaves around a small gem
    for (int s = -1; s <= 1; s += 2)
      for (int i = 0; i < 5; ++i) {
        // The angle starts at the bottom of the disc and climbs 29 to 125 degrees up each side,
        // which forms a wreath with an opening of about 110 degrees at the top.
        const double a = kPi / 2 + s * (0.5 + i * 0.42);
        ellipse(cr, cx + 20 * std::cos(a), cy + 20 * std::sin(a), 6, 3, a + s * 1.2);
        set(cr, alpha(darken(m.deep, 0.1), 0.75));
        cairo_fill(cr);
      }
    gem(cr, cx, cy, 9, kGems[rng.irange(0, 6)], 8);
  } else {
    heart(cr, cx, cy + 2, 30);
    set(cr, alpha(darken(m.deep, 0.2), 0.6));
    cairo_fill(cr);
    heart(cr, cx, cy, 30);
    linear(cr, 0, cy - 14, 0, cy + 14, {{0, kWhite}, {1, m.light}});
    cairo_fill(cr);
  }
  ellipse(cr, cx - 16, cy - 20, 12, 6, -0.6);
  set(cr, alpha(kWhite, 0.5));
  cairo_fill(cr);
}

void star_trophy(cairo_t* cr, const Metal& m, Rng& rng, int n) {
  const double cx = 80, cy = 68;
  // Star trophies come at n = 3, 8, 13, alternating odd and even, so neighbouring ones on a stand
  // never share a base colour.
  const Color base_c = (n % 2 == 0) ? hex(0x2E3A66) : hex(0x7A4A2A);
  if (rng.chance(0.5)) {
    // on a stand
    round_poly(cr, {{cx - 6, cy + 30}, {cx + 6, cy + 30}, {cx + 12, 120}, {cx - 12, 120}}, 2);
    metal_fill(cr, m, cx - 12, cx + 12);
    cairo_fill_preserve(cr);
    outline(cr, m, 1.8);
    base_block(cr, cx, 118, 76, 28, base_c, true, m);
  } else {
    // ribbon tails
    for (int s = -1; s <= 1; s += 2) {
      round_poly(cr, {{cx + s * 10, cy + 20}, {cx + s * 34, cy + 58}, {cx + s * 24, cy + 56},
                      {cx + s * 20, cy + 70}, {cx - s * 4, cy + 30}}, 2);
      // The colour follows from n and costs no random draw: n = 3 picks index 5.
      const Color rc = kGems[(n + 2) % 7];
      set(cr, rc);
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 2);
      set(cr, darken(rc, 0.45));
      cairo_stroke(cr);
    }
  }
  // One in four has six points. The count is kept because the outer and inner stars need the same
  // one for their edges to run parallel.
  const int points = rng.chance(0.25) ? 6 : 5;
  round_star(cr, cx, cy, 52, 24, 5, points);
  metal_fill(cr, m, cx - 52, cx + 52);
  cairo_fill_preserve(cr);
  outline(cr, m, 2.4);
  round_star(cr, cx, cy + 2, 32, 15, 3, points);
  radial(cr, cx - 6, cy - 8, 0, cx, cy, 34, {{0, m.light}, {1, m.base}});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.6);
  set(cr, alpha(m.deep, 0.7));
  cairo_stroke(cr);
  // The colour is drawn only when there is a gem, so the number of draws differs between trophies.
  if (rng.chance(0.5)) gem(cr, cx, cy + 2, 8, kGems[rng.irange(0, 6)], 6);
  ellipse(cr, cx - 14, cy - 18, 10, 4, -0.7);
  set(cr, alpha(kWhite, 0.6));
  cairo_fill(cr);
}

void shield(cairo_t* cr, const Metal& m, Rng& rng, int n) {
  const double cx = 80;
  const bool wings = rng.chance(0.5);
  if (wings) {
    for (int s = -1; s <= 1; s += 2)
      for (int i = 0; i < 4; ++i) {
        const double y = 48 + i * 15;
        // Feathers get shorter, move inward and tilt more from top to bottom. Their inner ends
        // reach under the shield, which is painted afterwards and hides them.
        ellipse(cr, cx + s * (48 + 10 - i * 3), y, 22 - i * 3, 7, s * (0.35 + i * 0.12));
        linear(cr, 0, y - 8, 0, y + 8, {{0, kWhite}, {1, hex(0xD5DEEE)}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        set(cr, hex(0x8893AE));
        cairo_stroke(cr);
      }
  }
  // Builds the same outline at any inset, so one function serves the rim, the coloured field and
  // the clips. The bottom tip moves by 1.6 times the inset because it is sharp: with inset 9 it
  // rises from 146 to 131.6, which keeps the rim from thinning out there.
  auto shape = [&](cairo_t* c, double inset) {
    round_poly(c,
               {{cx - 44 + inset, 20 + inset}, {cx, 12 + inset}, {cx + 44 - inset, 20 + inset},
                {cx + 40 - inset, 82}, {cx, 146 - inset * 1.6}, {cx - 40 + inset, 82}},
               8 - inset * 0.3);
  };
  shape(cr, 0);
  metal_fill(cr, m, cx - 44, cx + 44);
  cairo_fill_preserve(cr);
  outline(cr, m, 2.4);
  // Shields come every fifth n, and 5 * 3 = 15 leaves 1 after division by 7, so each shield takes
  // the next colour: n = 4, 9, 14 give indices 5, 6, 0.
  const Color field = kGems[(n * 3) % 7];
  shape(cr, 9);
  linear(cr, 0, 20, 0, 140, {{0, lighten(field, 0.25)}, {1, darken(field, 0.25)}});
  cairo_fill(cr);
  const int deco = rng.irange(0, 2);
  // Clipping to the inset shape keeps the stripe or cross on the field and off the metal rim. With
  // deco 2 nothing is drawn here, and the star below grows from 16 to 24 to fill the space.
  clipped(cr, [&](cairo_t* c) { shape(c, 9); }, [&](cairo_t* c) {
    if (deco == 0) {
      cairo_move_to(c, cx - 60, 30);
      cairo_line_to(c, cx - 40, 10);
      cairo_line_to(c, cx + 60, 110);
      cairo_line_to(c, cx + 40, 130);
      cairo_close_path(c);
      set(c, alpha(kWhite, 0.85));
      cairo_fill(c);
    } else if (deco == 1) {
      cairo_rectangle(c, cx - 8, 0, 16, 160);
      cairo_rectangle(c, 0, 58, 160, 16);
      set(c, alpha(kWhite, 0.85));
      cairo_fill(c);
    }
  });
  emblem_star(cr, cx, 68, deco == 2 ? 24 : 16, m);
  // top highlight
  clipped(cr, [&](cairo_t* c) { shape(c, 0); }, [&](cairo_t* c) {
    ellipse(c, cx - 20, 34, 22, 10, -0.3);
    set(c, alpha(kWhite, 0.35));
    cairo_fill(c);
  });
}

void crown(cairo_t* cr, const Metal& m, Rng& rng, int n) {
  const double cx = 80;
  const int peaks = rng.chance(0.5) ? 5 : 3;
  const bool cushion = rng.chance(0.5);
  if (cushion) {
    // The cushion goes first and starts at y = 112, so the crown, which ends at 116, appears to
    // press into it.
    rrect(cr, cx - 58, 112, 116, 30, 14);
    const Color cc = kGems[(n + 4) % 7];
    linear(cr, 0, 112, 0, 142, {{0, lighten(cc, 0.2)}, {1, darken(cc, 0.3)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    set(cr, darken(cc, 0.5));
    cairo_stroke(cr);
    for (int s = -1; s <= 1; s += 2) {
      circle(cr, cx + s * 56, 137, 6);
      set(cr, m.base);
      cairo_fill(cr);
    }
  }
  // The outline runs from the bottom left over the tips to the bottom right, and the polygon
  // closes along the base. The order of the points matters, both for the shape and for the index
  // test further down.
  std::vector<std::pair<double, double>> pts;
  const double left = cx - 56, right = cx + 56, bottom = 116, shoulder = 72;
  pts.emplace_back(left + 4, bottom);
  pts.emplace_back(left, shoulder - 30);
  for (int i = 0; i < peaks; ++i) {
    const double t = (i + 0.5) / peaks;
    const double x = left + (right - left) * t;
    pts.emplace_back(x - (right - left) / peaks * 0.5 + 6, shoulder);
    // This is a y position, so smaller means taller. The middle peak reaches 26, the outer ones of
    // five stop at 38 and the rest at 32, which gives the crown an arched top.
    const double peak_h = (peaks == 5 && (i == 0 || i == 4)) ? 38 : (i == peaks / 2 ? 26 : 32);
    pts.emplace_back(x, peak_h);
    pts.emplace_back(x + (right - left) / peaks * 0.5 - 6, shoulder);
  }
  pts.emplace_back(right, shoulder - 30);
  pts.emplace_back(right - 4, bottom);
  // remove the valley points at the ends that overlap the side tips
  std::vector<std::pair<double, double>> clean;
  // Index 2 is the left valley of the first peak and size - 3 the right valley of the last, for
  // example 2 and 10 of the 13 points with three peaks. Adding points at either end of the list
  // would make this drop the wrong ones.
  for (size_t i = 0; i < pts.size(); ++i)
    if (!(i == 2 || i == pts.size() - 3)) clean.push_back(pts[i]);
  round_poly(cr, clean, 4);
  metal_fill(cr, m, left, right);
  cairo_fill_preserve(cr);
  outline(cr, m, 2.4);
  // balls on peaks
  for (size_t i = 0; i < clean.size(); ++i) {
    // Separates tips from the other points by height: tips lie between 26 and 42, valleys at 72
    // and the base at 116. The two side tips count as well, so three peaks carry five balls and
    // five peaks carry seven.
    if (clean[i].second < 45) {
      circle(cr, clean[i].first, clean[i].second - 4, 6);
      radial(cr, clean[i].first - 2, clean[i].second - 6, 0, clean[i].first, clean[i].second - 4, 7,
             {{0, kWhite}, {1, m.base}});
      cairo_fill_preserve(cr);
      outline(cr, m, 1.5);
    }
  }
  // band
  rrect(cr, left + 2, 92, right - left - 4, 24, 6);
  linear(cr, 0, 92, 0, 116, {{0, m.light}, {0.5, m.base}, {1, m.deep}});
  cairo_fill_preserve(cr);
  outline(cr, m, 1.8);
  const int gems = peaks == 5 ? 5 : 3;
  for (int i = 0; i < gems; ++i) {
    // Spreads the gems evenly from 38 to 122, so three sit at 38, 80 and 122. The middle one is
    // always on the centre line because the count is odd.
    const double x = left + 14 + (right - left - 28) * (gems == 1 ? 0.5 : i / double(gems - 1));
    // Steps of 2 through seven colours do not repeat within five gems, so all gems on one crown
    // differ.
    gem(cr, x, 104, i == gems / 2 ? 8 : 6, kGems[(n + i * 2) % 7], i == gems / 2 ? 4 : 8);
  }
  ellipse(cr, cx - 26, 60, 8, 4, -0.4);
  set(cr, alpha(kWhite, 0.55));
  cairo_fill(cr);
}

void trophy(cairo_t* cr, int n) {
  // Seeding from n alone makes each trophy independent of the order or number of pictures drawn.
  Rng rng(static_cast<uint64_t>(n) * 7919u);
  // for one kind the twelve groups walk through all twelve metals; neighbours never match
  const Metal& m = kMetals[(5 * ((n - 1) / 5) + 3 * ((n - 1) % 5)) % kMetalCount];
  // Splits n into a group and a place in it. For n = 7 both are 1, so the metal index is 5 + 3 =
  // 8, turquoise, and the kind is a medal. Within a group the metal moves by 3, and from one group
  // to the next by 5 modulo 12, never by 0.
  const int kind = (n - 1) % 5;
  // soft halo behind
  radial(cr, 80, 78, 78, {{0, alpha(lighten(m.base, 0.5), 0.55)}, {1, alpha(m.base, 0)}});
  cairo_paint(cr);
  // The kind is drawn on one layer, so the shadow follows the outline of the whole trophy and not
  // of each piece.
  with_shadow(cr, {0, 3, 3, alpha(kShadow, 0.45)}, [&](cairo_t* l) {
    switch (kind) {
      case 0: cup(l, m, rng, n); break;
      case 1: medal(l, m, rng, n); break;
      case 2: star_trophy(l, m, rng, n); break;
      case 3: shield(l, m, rng, n); break;
      default: crown(l, m, rng, n); break;
    }
  });
  // A second generator keeps the sparkles in place however many draws the kind has used, so
  // changing a trim does not move them.
  Rng sp(static_cast<uint64_t>(n) * 31u + 5u);
  sparkles(cr, sp, 3, 14, 10, 146, 90, 4, 8, kWhite);
}

void coin_pile(cairo_t* cr) {
  with_shadow(cr, {0, 3, 3, alpha(kShadow, 0.4)}, [&](cairo_t* l) {
    // stacks of coin edges
    struct Stack {
      double x, y;
      int count;
    };
    // The stacks are listed from back to front by their y, so the nearest and tallest one overlaps
    // the other two.
    for (const Stack& s : {Stack{50, 128, 6}, Stack{108, 132, 4}, Stack{80, 140, 8}}) {
      for (int i = 0; i < s.count; ++i) {
        // Coins pile up from the bottom, 8 apart, so each covers most of the one below. The stack
        // of eight climbs from 140 to 84.
        const double y = s.y - i * 8;
        ellipse(l, s.x, y + 3, 30, 11);
        set(l, hex(0xB8740A));
        cairo_fill(l);
        ellipse(l, s.x, y, 30, 11);
        linear(l, s.x - 30, 0, s.x + 30, 0,
               {{0, hex(0xE9A21A)}, {0.4, hex(0xFFE27A)}, {1, hex(0xD08C10)}});
        cairo_fill_preserve(l);
        cairo_set_line_width(l, 1.2);
        set(l, hex(0x9A5E06));
        cairo_stroke(l);
      }
      const double ty = s.y - (s.count - 1) * 8;
      ellipse(l, s.x, ty, 21, 7.5);
      set(l, alpha(hex(0xB8740A), 0.5));
      cairo_set_line_width(l, 1.5);
      cairo_stroke(l);
    }
    coin(l, 40, 52, 22);
    coin(l, 118, 64, 20);
  });
  Rng rng(44);
  sparkles(cr, rng, 5, 20, 10, 140, 100, 5, 10, kWhite);
}

}  // namespace

// Passes n straight through, so it must be at least 1: with 0 the remainder in trophy() is
// negative and the metal index becomes -3.
void trophy_picture(cairo_t* cr, int n) { trophy(cr, n); }

void add_trophies(Pictures& out) {
  out.push_back({"trophy/coin", 160, 160, [](cairo_t* cr, int, int) { coin_pile(cr); }});
  // Trophy 0 opens the collection list; it is drawn as the cup after the last numbered one.
  out.push_back({"trophy/trophy (0)", 160, 160, [](cairo_t* cr, int, int) { trophy(cr, 61); }});
  // Twelve groups of five give 60 different pairs of kind and metal. Number 61, used for picture
  // 0, starts the cycle again as a gold cup, with trims from its own seed. Each lambda copies n
  // because it runs after the loop has moved on.
  for (int n = 1; n <= 60; ++n)
    out.push_back({"trophy/trophy (" + std::to_string(n) + ")", 160, 160,
                   [n](cairo_t* cr, int, int) { trophy(cr, n); }});
}

}  // namespace art
