// The world map: nine landscape previews and six islands.
#include <cmath>
#include <string>

#include "tools/artbake/pictures.hpp"
#include "tools/artbake/scenery.hpp"

namespace art {
namespace {

// A rolling ridge from x=0 to x=W filled down to the bottom.
void ridge(cairo_t* cr, int W, int H, double base, double amp, double freq, double phase,
           Color top, Color bottom) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, H);
  // A second, faster wave of 35 percent height breaks up the regular hills. The surface stays
  // within 1.35 * amp of base: for base 320 and amp 24, between 287.6 and 352.4.
  for (int x = 0; x <= W; x += 4)
    cairo_line_to(cr, x, base - amp * std::sin(x * freq + phase) -
                             amp * 0.35 * std::sin(x * freq * 2.7 + phase * 1.7));
  cairo_line_to(cr, W, H);
  cairo_close_path(cr);
  linear(cr, 0, base - amp, 0, H, {{0, top}, {1, bottom}});
  cairo_fill(cr);
}

// Repeats the curve used in ridge so that things can be planted on a hill. The two formulas must
// change together, and callers must pass the same base, amp, freq and phase they gave to ridge.
// With 320, 24, 0.016 and 2.5, x = 0 gives about 313.2.
double ridge_y(double x, double base, double amp, double freq, double phase) {
  return base - amp * std::sin(x * freq + phase) - amp * 0.35 * std::sin(x * freq * 2.7 + phase * 1.7);
}

// Paints the whole surface, so it has to come first in a scene. The gradient ends at 70 percent of
// the height, where the hills usually take over.
void sky(cairo_t* cr, int W, int H, Color top, Color bottom) {
  linear(cr, 0, 0, 0, H * 0.7, {{0, top}, {1, bottom}});
  cairo_paint(cr);
  (void)W;
}

// The halo is a paint over the whole surface that fades to nothing at 3.2 radii, 89.6 pixels for r
// = 28. It tints whatever is already there, so it must follow the sky and precede the land.
void sun(cairo_t* cr, double x, double y, double r, Color c) {
  radial(cr, x, y, r * 3.2, {{0, alpha(c, 0.6)}, {1, alpha(c, 0)}});
  cairo_paint(cr);
  circle(cr, x, y, r);
  radial(cr, x, y, r, {{0, lighten(c, 0.6)}, {1, c}});
  cairo_fill(cr);
}

// x and y are the foot of the trunk, and everything else scales with s. The crown's top is 1.1 * s
// above the foot, 55 pixels for s = 50, so callers place trees by the ground and not by their
// middle.
void round_tree(cairo_t* cr, double x, double y, double s, Color leaf) {
  rrect(cr, x - s * 0.08, y - s * 0.5, s * 0.16, s * 0.5, s * 0.04);
  set(cr, hex(0x8A5A30));
  cairo_fill(cr);
  circle(cr, x, y - s * 0.72, s * 0.38);
  circle(cr, x - s * 0.22, y - s * 0.55, s * 0.26);
  circle(cr, x + s * 0.22, y - s * 0.55, s * 0.26);
  // The three crown circles are shaded by one gradient and filled together, so they read as a
  // single mass of leaves.
  linear(cr, 0, y - s * 1.1, 0, y - s * 0.3, {{0, lighten(leaf, 0.25)}, {1, darken(leaf, 0.15)}});
  cairo_fill(cr);
  circle(cr, x - s * 0.12, y - s * 0.85, s * 0.1);
  set(cr, alpha(kWhite, 0.3));
  cairo_fill(cr);
}

// Stacks three tiers from the bottom up on a foot at x, y. For s = 50 their lower edges are 7.5,
// 21.5 and 35.5 above the foot, their half widths 21, 16 and 11, and the tip is 56.5 up.
void pine(cairo_t* cr, double x, double y, double s, Color leaf, bool snow) {
  cairo_rectangle(cr, x - s * 0.06, y - s * 0.2, s * 0.12, s * 0.2);
  set(cr, hex(0x6A4424));
  cairo_fill(cr);
  for (int k = 0; k < 3; ++k) {
    const double ty = y - s * 0.15 - k * s * 0.28, w = s * (0.42 - k * 0.1);
    round_poly(cr, {{x, ty - s * 0.42}, {x + w, ty}, {x - w, ty}}, s * 0.03);
    set(cr, darken(leaf, k * 0.05));
    cairo_fill(cr);
    // The cap shares the tier's tip and covers its upper 45 percent in height and width, so its
    // sides run along the tier's. It is drawn inside the loop so that the next tier overlaps it;
    // in a loop of its own it would lie on top of the tiers above.
    if (snow) {
      round_poly(cr, {{x, ty - s * 0.42}, {x + w * 0.45, ty - s * 0.23}, {x - w * 0.45, ty - s * 0.23}}, s * 0.02);
      set(cr, alpha(kWhite, 0.9));
      cairo_fill(cr);
    }
  }
}

// Trunk, two arms and two elbows are gathered in one path and filled once. The elbows reach into
// both the trunk and the arms, so the parts merge into one outline. The foot is at x, y and the
// height is s.
void cactus(cairo_t* cr, double x, double y, double s) {
  const Color c = hex(0x3FAE5A);
  rrect(cr, x - s * 0.1, y - s, s * 0.2, s, s * 0.1);
  rrect(cr, x - s * 0.38, y - s * 0.7, s * 0.16, s * 0.4, s * 0.08);
  rrect(cr, x - s * 0.38, y - s * 0.4, s * 0.34, s * 0.14, s * 0.07);
  rrect(cr, x + s * 0.22, y - s * 0.85, s * 0.16, s * 0.45, s * 0.08);
  rrect(cr, x + s * 0.04, y - s * 0.5, s * 0.34, s * 0.14, s * 0.07);
  set(cr, c);
  cairo_fill(cr);
  cairo_move_to(cr, x, y - s * 0.92);
  cairo_line_to(cr, x, y - s * 0.1);
  cairo_set_line_width(cr, s * 0.03);
  set(cr, alpha(darken(c, 0.3), 0.6));
  cairo_stroke(cr);
}

void lollipop(cairo_t* cr, double x, double y, double s, Color c) {
  cairo_rectangle(cr, x - s * 0.04, y - s * 0.7, s * 0.08, s * 0.7);
  set(cr, kWhite);
  cairo_fill(cr);
  circle(cr, x, y - s * 0.85, s * 0.3);
  set(cr, c);
  cairo_fill(cr);
  cairo_new_path(cr);
  // With no current point the first cairo_line_to acts as a move, so the spiral starts at the
  // centre. The radius grows with t while the angle reaches 59 * 0.35 = 20.65, about 3.3 turns,
  // ending just inside the candy's edge.
  for (int t = 0; t < 60; ++t) {
    const double a = t * 0.35, r = s * 0.3 * t / 60.0;
    cairo_line_to(cr, x + r * std::cos(a), y - s * 0.85 + r * std::sin(a));
  }
  cairo_set_line_width(cr, s * 0.05);
  set(cr, alpha(kWhite, 0.8));
  cairo_stroke(cr);
}

// Stays fully clear up to 70 percent of the radius and then darkens. On the 270 by 480 grid that
// is 235 of 336 pixels; the bottom corners are about 296 away and get an opacity near 0.13, the
// top corners, about 255 away, near 0.04.
void vignette(cairo_t* cr, int W, int H) {
  radial(cr, W / 2.0, H * 0.45, 0.0, W / 2.0, H * 0.45, H * 0.7,
         {{0, alpha(hex(0x000000), 0)}, {0.7, alpha(hex(0x000000), 0)}, {1, alpha(hex(0x0A1030), 0.22)}});
  cairo_paint(cr);
}

// Paints one scene from back to front: sky, distant land, near land, loose details. Many positions
// are fixed numbers for a grid of 270 by 480, so other sizes must be reached by scaling the
// context, as add_world does. The generator is seeded by id, so adding or removing a random call
// shifts what is drawn after it in that scene but leaves the other maps alone.
void map_preview(cairo_t* cr, int W, int H, int id) {
  Rng rng(static_cast<uint64_t>(1000 + id));
  switch (id) {
    case 0: {  // green meadows
      sky(cr, W, H, hex(0x56BFF5), hex(0xC9F0FF));
      soft_clouds(cr, rng, 3, 0, 70, W, 160, 90, 140, 0.7, 0.9);
      ridge(cr, W, H, 250, 18, 0.02, 1.0, hex(0x9BE07A), hex(0x6CC45A));
      ridge(cr, W, H, 320, 24, 0.016, 2.5, hex(0x7ED35E), hex(0x4DAF48));
      for (int i = 0; i < 5; ++i) {
        const double x = rng.range(20, W - 20);
        // The four ridge numbers are those of the hill drawn just above. The extra 6 sets the foot
        // slightly below the crest, so the trunk stands in the grass instead of balancing on the
        // line.
        round_tree(cr, x, ridge_y(x, 320, 24, 0.016, 2.5) + 6, rng.range(36, 56), hex(0x3DA24A));
      }
      ridge(cr, W, H, 410, 16, 0.022, 0.3, hex(0x6CCB50), hex(0x3E9E3E));
      // winding path
      cairo_move_to(cr, W * 0.55, H);
      // Painted after all three ridges because it crosses from the near hill, whose line is around
      // 410, up to y = 330 on the hill behind it.
      cairo_curve_to(cr, W * 0.2, 440, W * 0.8, 380, W * 0.45, 330);
      cairo_set_line_width(cr, 16);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      set(cr, alpha(hex(0xF7E3A8), 0.9));
      cairo_stroke(cr);
      for (int i = 0; i < 30; ++i) {
        circle(cr, rng.range(0, W), rng.range(340, H), 2.5);
        set(cr, rng.chance(0.5) ? hex(0xFFF27A) : hex(0xFF8FC8));
        cairo_fill(cr);
      }
      break;
    }
    case 1: {  // sunny beach
      sky(cr, W, H, hex(0x3FB0F0), hex(0xBFEFFF));
      sun(cr, W * 0.75, 90, 28, hex(0xFFE680));
      soft_clouds(cr, rng, 2, 0, 120, W, 180, 90, 130, 0.7, 0.9);
      cairo_rectangle(cr, 0, 230, W, H - 230);
      linear(cr, 0, 230, 0, 380, {{0, hex(0x3FD8D0)}, {1, hex(0x129FAE)}});
      cairo_fill(cr);
      for (int i = 0; i < 24; ++i) {
        // These dashes go down to y = 360, past parts of the shoreline; the sand is filled
        // afterwards and hides the ones that would lie on the beach.
        const double y = rng.range(240, 360), x = rng.range(0, W);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(8, 24), y);
        cairo_set_line_width(cr, 1.6);
        set(cr, alpha(kWhite, 0.35));
        cairo_stroke(cr);
      }
      cairo_new_path(cr);
      cairo_move_to(cr, 0, 360);
      cairo_curve_to(cr, W * 0.4, 330, W * 0.7, 390, W, 350);
      cairo_line_to(cr, W, H);
      cairo_line_to(cr, 0, H);
      cairo_close_path(cr);
      linear(cr, 0, 340, 0, H, {{0, hex(0xFFE9B0)}, {1, hex(0xF2C26B)}});
      cairo_fill(cr);
      cairo_move_to(cr, 0, 360);
      // The same curve as the sand's upper edge, traced again as an open line so that the foam
      // follows the shore but not the picture's border. Change both curves together.
      cairo_curve_to(cr, W * 0.4, 330, W * 0.7, 390, W, 350);
      cairo_set_line_width(cr, 5);
      set(cr, alpha(kWhite, 0.8));
      cairo_stroke(cr);
      set(cr, hex(0x2E8A3E));
      // palm takes no colour argument, so the colour is set on the context just before each call.
      palm(cr, 60, 440, 170, 0.3);
      set(cr, hex(0x3DA24A));
      palm(cr, 250, 420, 120, -0.3);
      // beach umbrella
      cairo_move_to(cr, 175, 450);
      cairo_line_to(cr, 165, 380);
      cairo_set_line_width(cr, 3);
      set(cr, hex(0x8A5A30));
      cairo_stroke(cr);
      cairo_new_path(cr);
      // With y pointing down, angles grow clockwise, so going from 1.05 to 1.95 pi passes over the
      // top. That makes a dome of 162 degrees, and closing the path gives it a straight lower
      // edge.
      cairo_arc(cr, 165, 384, 42, kPi * 1.05, kPi * 1.95);
      cairo_close_path(cr);
      set(cr, hex(0xF0443C));
      cairo_fill(cr);
      break;
    }
    case 2: {  // desert dunes
      sky(cr, W, H, hex(0xFFB25A), hex(0xFFE9B8));
      sun(cr, W * 0.3, 110, 34, hex(0xFFF2B0));
      // mesa
      round_poly(cr, {{170, 250}, {190, 170}, {280, 170}, {300, 250}}, 6);
      set(cr, hex(0xD9774A));
      cairo_fill(cr);
      ridge(cr, W, H, 270, 20, 0.014, 0.5, hex(0xF7C27A), hex(0xE9A55A));
      ridge(cr, W, H, 350, 26, 0.012, 2.1, hex(0xF2B464), hex(0xDE8E44));
      for (int i = 0; i < 3; ++i) {
        // Even columns with a small random shift keep the plants apart: the second one lands
        // between 140 and 160.
        const double x = 40 + i * 110 + rng.range(-10, 10);
        cactus(cr, x, ridge_y(x, 350, 26, 0.012, 2.1) + 8, rng.range(50, 80));
      }
      ridge(cr, W, H, 430, 14, 0.02, 1.2, hex(0xEBA85A), hex(0xD08040));
      break;
    }
    case 3: {  // snowy peaks
      sky(cr, W, H, hex(0x7FB8F0), hex(0xE4F2FF));
      // The far row goes first and the near row, shifted 50 to the right and darker, covers part
      // of it. The near row stands 40 lower but is also 40 taller, so the peaks of both rows end
      // between y = 100 and 150.
      for (int k = 0; k < 2; ++k) {
        const double base = 280 + k * 40;
        for (int m = 0; m < 3; ++m) {
          const double px = (m + 0.5) * W / 3 + (k ? 50 : 0) - 25, ph = 130 + rng.range(0, 50) + k * 40;
          round_poly(cr, {{px - 120, base}, {px, base - ph}, {px + 120, base}}, 10);
          set(cr, k ? hex(0x8FA6CC) : hex(0xB2C4E4));
          cairo_fill(cr);
          // Starts with the mountain's own tip, while the last three points form the ragged lower
          // edge: 36, 50 and 36 below the tip, between outer corners at 44.
          round_poly(cr, {{px - 40, base - ph + 44}, {px, base - ph}, {px + 40, base - ph + 44},
                          {px + 14, base - ph + 36}, {px, base - ph + 50}, {px - 16, base - ph + 36}}, 3);
          set(cr, kWhite);
          cairo_fill(cr);
        }
      }
      ridge(cr, W, H, 370, 14, 0.02, 0.4, hex(0xFFFFFF), hex(0xDCE8F6));
      for (int i = 0; i < 6; ++i) pine(cr, rng.range(10, W - 10), rng.range(380, 450), rng.range(50, 80), hex(0x2F7A5A), true);
      // The flakes cover the whole height and are drawn last, so they fall in front of the trees
      // as well as the sky.
      for (int i = 0; i < 40; ++i) {
        circle(cr, rng.range(0, W), rng.range(0, H), rng.range(1, 2.5));
        set(cr, alpha(kWhite, 0.8));
        cairo_fill(cr);
      }
      break;
    }
    case 4: {  // jungle with waterfall
      sky(cr, W, H, hex(0x6FD0C8), hex(0xD8F7E6));
      ridge(cr, W, H, 200, 30, 0.02, 0.7, hex(0x3E9E5A), hex(0x2E7E4A));
      // waterfall
      cairo_rectangle(cr, 130, 170, 44, 230);
      // The gradient runs across the fall, not down it, with the brightest line at x = 152. That
      // is also the centre of the foam ellipse below.
      linear(cr, 130, 0, 174, 0, {{0, hex(0xBFF4FF)}, {0.5, kWhite}, {1, hex(0xA8E8FA)}});
      cairo_fill(cr);
      ellipse(cr, 152, 400, 70, 18);
      set(cr, alpha(kWhite, 0.8));
      cairo_fill(cr);
      // This ridge is the pool. It is drawn over the foam, so the spray seems to rise from behind
      // the water's edge.
      ridge(cr, W, H, 410, 10, 0.03, 0.2, hex(0x3FC7D0), hex(0x1E9EB0));
      for (int i = 0; i < 12; ++i) {
        const double x = rng.range(-10, W + 10), y = rng.range(260, 480);
        // Keeps leaves off the waterfall: one at 150, 300 is dropped, while one at 150, 450 stays
        // in the foreground. At most 12 leaves appear, and a dropped one uses no random numbers
        // for its angle and colour.
        if (x > 110 && x < 200 && y < 420) continue;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.range(-1.2, 1.2));
        // The leaf is centred 30 above the origin, so the rotation swings it around a point near
        // its lower end, like a leaf on a stem. The surrounding save and restore confine the move
        // and turn to this one leaf.
        ellipse(cr, 0, -30, 18, 38);
        const Color c = mix(hex(0x2DBE5A), hex(0x1E8A44), rng.uni());
        set(cr, c);
        cairo_fill(cr);
        cairo_move_to(cr, 0, 6);
        cairo_line_to(cr, 0, -62);
        cairo_set_line_width(cr, 2);
        set(cr, alpha(lighten(c, 0.4), 0.8));
        cairo_stroke(cr);
        cairo_restore(cr);
      }
      for (int i = 0; i < 8; ++i) {
        circle(cr, rng.range(0, W), rng.range(300, H), 5);
        set(cr, rng.chance(0.5) ? hex(0xFF6FA8) : hex(0xFFC53A));
        cairo_fill(cr);
      }
      break;
    }
    case 5: {  // volcano isle at sunset
      linear(cr, 0, 0, 0, 300, {{0, hex(0x6A3BA6)}, {0.6, hex(0xF0727A)}, {1, hex(0xFFC285)}});
      cairo_paint(cr);
      sun(cr, W * 0.2, 230, 30, hex(0xFFE0A0));
      // smoke
      blurred(cr, 6, 0.8, [&](cairo_t* l) {
        // The puffs rise from above the crater's middle at x = 180 and drift right as they grow,
        // from radius 22 at y = 120 to 42 at y = 30. One fill for the six keeps their overlaps
        // from showing up darker.
        for (int i = 0; i < 6; ++i) circle(l, 180 + i * 14, 120 - i * 18, 22 + i * 4);
        set(l, alpha(hex(0x8A7A90), 0.7));
        cairo_fill(l);
      });
      round_poly(cr, {{40, 300}, {150, 150}, {210, 150}, {300, 300}}, 12);
      linear(cr, 0, 150, 0, 300, {{0, hex(0x6E4A5A)}, {1, hex(0x3E2A3A)}});
      cairo_fill(cr);
      // lava
      round_poly(cr, {{158, 152}, {202, 152}, {196, 180}, {186, 220}, {178, 186}, {168, 210}, {162, 178}}, 3);
      linear(cr, 0, 150, 0, 220, {{0, hex(0xFFE066)}, {1, hex(0xFF5A2E)}});
      cairo_fill(cr);
      // The sea starts 4 pixels above the cone's base at 300, so it covers the rounded lower
      // corners and leaves a straight waterline.
      cairo_rectangle(cr, 0, 296, W, H - 296);
      linear(cr, 0, 296, 0, H, {{0, hex(0xE07A8A)}, {0.3, hex(0x5A5AA8)}, {1, hex(0x2E3A7A)}});
      cairo_fill(cr);
      for (int i = 0; i < 30; ++i) {
        const double y = rng.range(305, H), x = rng.range(0, W);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(8, 26), y);
        cairo_set_line_width(cr, 1.6);
        set(cr, alpha(hex(0xFFD0B0), 0.3));
        cairo_stroke(cr);
      }
      // The mound and the palm share one dark colour, and the palm's foot at y = 410 lies inside
      // the ellipse, so together they form a single silhouette against the sunset.
      ellipse(cr, 90, 420, 110, 30);
      set(cr, hex(0x2A2040));
      cairo_fill(cr);
      set(cr, hex(0x2A2040));
      palm(cr, 70, 410, 110, 0.3);
      break;
    }
    case 6: {  // autumn forest
      sky(cr, W, H, hex(0xFFB07A), hex(0xFFE8C8));
      ridge(cr, W, H, 250, 16, 0.02, 0.9, hex(0xE8A05A), hex(0xC8783A));
      ridge(cr, W, H, 330, 20, 0.018, 2.2, hex(0xD98A44), hex(0xA85A2A));
      const Color leaves[] = {hex(0xF0443C), hex(0xFF9A2E), hex(0xFFC53A), hex(0xC8552A)};
      for (int i = 0; i < 9; ++i) {
        // Five columns 57.5 apart, each tree shifted by up to 18. Trees 6 to 9 return to the first
        // four columns, and the random drop of 40 to 140 below the crest spreads them over the
        // slope.
        const double x = 20 + (i % 5) * (W - 40) / 4.0 + rng.range(-18, 18);
        round_tree(cr, x, ridge_y(x, 330, 20, 0.018, 2.2) + 40 + rng.range(0, 100), rng.range(50, 80),
                   leaves[rng.irange(0, 3)]);
      }
      for (int i = 0; i < 26; ++i) {
        // Half a turn covers every direction, because an ellipse looks the same after turning by
        // pi.
        ellipse(cr, rng.range(0, W), rng.range(0, H), 4, 2, rng.range(0, kPi));
        set(cr, alpha(leaves[rng.irange(0, 3)], 0.85));
        cairo_fill(cr);
      }
      break;
    }
    case 7: {  // moonlit lake
      linear(cr, 0, 0, 0, 290, {{0, hex(0x141A4A)}, {1, hex(0x3A4A9A)}});
      cairo_paint(cr);
      for (int i = 0; i < 70; ++i) {
        circle(cr, rng.range(0, W), rng.range(0, 260), rng.range(0.6, 1.8));
        set(cr, alpha(kWhite, rng.range(0.4, 0.9)));
        cairo_fill(cr);
      }
      // Here the pale colour turns the sun into a moon. Its x of W * 0.7 is repeated in the
      // reflection below, so move both together.
      sun(cr, W * 0.7, 90, 26, hex(0xFFF6D0));
      ridge(cr, W, H, 290, 30, 0.018, 0.6, hex(0x23306A), hex(0x1A2458));
      cairo_rectangle(cr, 0, 300, W, H - 300);
      linear(cr, 0, 300, 0, H, {{0, hex(0x3A4A9A)}, {1, hex(0x141A4A)}});
      cairo_fill(cr);
      // The reflection is a stack of shortening, fading lines: from half width 30 and opacity 0.55
      // at y = 310 to 13 and 0.125 at y = 463. More than 22 steps would make the opacity negative.
      for (int i = 0; i < 18; ++i) {
        const double y = 310 + i * 9, w = 30 - i;
        cairo_move_to(cr, W * 0.7 - w, y);
        cairo_line_to(cr, W * 0.7 + w, y);
        cairo_set_line_width(cr, 2.5);
        set(cr, alpha(hex(0xFFF6D0), 0.55 - i * 0.025));
        cairo_stroke(cr);
      }
      for (int i = 0; i < 5; ++i) pine(cr, 10 + i * 26, 300, rng.range(60, 90), hex(0x101838), false);
      for (int i = 0; i < 10; ++i) {
        circle(cr, rng.range(0, W), rng.range(320, H), 2.2);
        set(cr, alpha(hex(0xFFF27A), 0.8));
        cairo_fill(cr);
      }
      break;
    }
    // Reached by id 8, the last one add_world uses, and by any other id without a case of its own.
    default: {  // candy land
      sky(cr, W, H, hex(0xFF9AD0), hex(0xFFE6F4));
      soft_clouds(cr, rng, 3, 0, 80, W, 200, 90, 140, 0.8, 0.95);
      ridge(cr, W, H, 260, 22, 0.02, 0.4, hex(0xC8A8FF), hex(0xA88AF0));
      ridge(cr, W, H, 340, 20, 0.018, 2.0, hex(0xA8F0D8), hex(0x6FD8B8));
      const Color cc[] = {hex(0xFF6FA8), hex(0xFFC53A), hex(0x3A86F0), hex(0x9A5CF0)};
      for (int i = 0; i < 6; ++i) {
        const double x = 30 + i * (W - 60) / 5.0 + rng.range(-12, 12);
        lollipop(cr, x, ridge_y(x, 340, 20, 0.018, 2.0) + 30 + rng.range(0, 90), rng.range(50, 80), cc[i % 4]);
      }
      // Drawn after the lollipops, so sticks whose foot falls below this crest seem to stand
      // behind the hill.
      ridge(cr, W, H, 440, 12, 0.03, 0.2, hex(0xFFD0E8), hex(0xFFA8D0));
      break;
    }
  }
  vignette(cr, W, H);
}

// ---------------------------------------------------------------- islands
void island(cairo_t* cr, int W, int H, int id) {
  Rng rng(static_cast<uint64_t>(2000 + id));
  // The features are placed relative to cy, which is 78 for H = 130. The lighthouse roof reaches
  // cy - 78, exactly the top of the picture, so raising the island would crop it.
  const double cx = W / 2.0, cy = H * 0.6;
  // water ripple
  ellipse(cr, cx, cy + 8, 80, 34);
  set(cr, alpha(hex(0xBFFFF8), 0.45));
  cairo_fill(cr);
  ellipse(cr, cx, cy + 8, 80, 34);
  cairo_set_line_width(cr, 2);
  set(cr, alpha(kWhite, 0.7));
  cairo_stroke(cr);
  struct Theme {
    uint32_t sand, grass, grass2;
  };
  const Theme themes[6] = {{0xFFE7A8, 0x7EE06A, 0x3CB44A}, {0xF2D39A, 0xF0A04A, 0xC8702E},
                           {0xE4EEF8, 0xFFFFFF, 0xC8D8EC}, {0x6E5A6A, 0x8A6A6A, 0x4A3A48},
                           {0xFFE0F0, 0xB8F0D8, 0x7FD8B8}, {0xF7D08A, 0xF2B464, 0xDE8E44}};
  // Ids start at 1: id 1 picks the first palette and id 6 the last. An id of 0 would give index
  // -1, outside the array.
  const Theme& t = themes[(id - 1) % 6];
  with_shadow(cr, {0, 3, 2.5, alpha(hex(0x0A4A5A), 0.35)}, [&](cairo_t* l) {
    ellipse(l, cx, cy, 72, 28);
    linear(l, 0, cy - 28, 0, cy + 28, {{0, hex(t.sand)}, {1, darken(hex(t.sand), 0.15)}});
    cairo_fill(l);
    // the grassy top: a wobbly blob squashed into perspective
    cairo_save(l);
    cairo_new_path(l);
    cairo_translate(l, cx, cy - 8);
    cairo_scale(l, 1.0, 0.42);
    // Moving to the pivot, scaling and moving back squashes the blob around y = cy - 8 without
    // displacing it. A radius of 52 keeps its width but becomes about 22 in height.
    cairo_translate(l, -cx, -(cy - 8));
    Rng r3(static_cast<uint64_t>(id));
    blob(l, cx - 4, cy - 8, 52, 5, 3, r3);
    // Cairo keeps the path already built when the transform is restored, so the blob stays
    // squashed while the gradient that follows is laid out in ordinary picture coordinates.
    cairo_restore(l);
    linear(l, 0, cy - 30, 0, cy + 14, {{0, hex(t.grass)}, {1, hex(t.grass2)}});
    cairo_fill(l);
    // features
    switch (id) {
      case 1:
        set(l, hex(0x2E8A3E));
        palm(l, cx - 18, cy - 6, 60, 0.3);
        set(l, hex(0x3DA24A));
        palm(l, cx + 24, cy - 2, 46, -0.25);
        break;
      case 2: {  // hut among autumn trees
        // This tree goes before the hut and the smaller one after it, so the hut stands between
        // them, with the right edge of its roof partly covered by leaves.
        round_tree(l, cx - 36, cy - 2, 44, hex(0xF0443C));
        rrect(l, cx - 6, cy - 34, 40, 28, 3);
        set(l, hex(0xC8884A));
        cairo_fill(l);
        round_poly(l, {{cx - 12, cy - 32}, {cx + 14, cy - 58}, {cx + 40, cy - 32}}, 3);
        set(l, hex(0xE8394D));
        cairo_fill(l);
        rrect(l, cx + 8, cy - 24, 10, 18, 2);
        set(l, hex(0x6A4424));
        cairo_fill(l);
        round_tree(l, cx + 48, cy + 2, 34, hex(0xFFC53A));
        break;
      }
      case 3:  // snowy with pines and igloo
        pine(l, cx - 34, cy - 2, 56, hex(0x2F7A5A), true);
        pine(l, cx - 12, cy + 4, 44, hex(0x2F7A5A), true);
        // A new sub path stops cairo from drawing a line from an earlier point to the start of the
        // arc. The sweep from pi to 2 * pi is the upper half, and closing it makes the flat floor.
        cairo_new_sub_path(l);
        cairo_arc(l, cx + 26, cy - 4, 22, kPi, 2 * kPi);
        cairo_close_path(l);
        set(l, hex(0xF4F8FF));
        // Preserving the path lets the outline below reuse the same dome.
        cairo_fill_preserve(l);
        cairo_set_line_width(l, 1.5);
        set(l, hex(0xA8BCD8));
        cairo_stroke(l);
        cairo_new_sub_path(l);
        // The doorway has the same centre as the dome, so its base rests on the same floor line.
        cairo_arc(l, cx + 26, cy - 4, 8, kPi, 2 * kPi);
        cairo_close_path(l);
        set(l, hex(0x5A6A8A));
        cairo_fill(l);
        break;
      case 4:  // volcano
        round_poly(l, {{cx - 50, cy - 4}, {cx - 12, cy - 66}, {cx + 14, cy - 66}, {cx + 50, cy - 4}}, 6);
        linear(l, 0, cy - 66, 0, cy, {{0, hex(0x8A6A6A)}, {1, hex(0x4A3A48)}});
        cairo_fill(l);
        round_poly(l, {{cx - 10, cy - 65}, {cx + 12, cy - 65}, {cx + 8, cy - 50}, {cx + 2, cy - 38},
                       {cx - 4, cy - 52}}, 2);
        set(l, hex(0xFF7A2E));
        cairo_fill(l);
        for (int i = 0; i < 3; ++i) {
          circle(l, cx + 4 + i * 8, cy - 78 - i * 10, 7 + i * 2);
          set(l, alpha(hex(0xB8AAC0), 0.8));
          cairo_fill(l);
        }
        break;
      case 5:  // candy
        lollipop(l, cx - 30, cy, 60, hex(0xFF6FA8));
        lollipop(l, cx + 6, cy - 4, 48, hex(0x9A5CF0));
        lollipop(l, cx + 36, cy + 2, 40, hex(0xFFC53A));
        break;
      default:  // desert with lighthouse
        cactus(l, cx - 36, cy, 40);
        rrect(l, cx + 6, cy - 66, 20, 62, 3);
        // Shading from left to right makes the flat rectangle look like a round tower.
        linear(l, cx + 6, 0, cx + 26, 0, {{0, kWhite}, {1, hex(0xDDE4F0)}});
        cairo_fill(l);
        for (int i = 0; i < 3; ++i) {
          cairo_rectangle(l, cx + 6, cy - 56 + i * 18, 20, 7);
          set(l, hex(0xE8394D));
          cairo_fill(l);
        }
        // The lantern room is 3 wider than the tower on each side and overlaps its top by 2, which
        // hides the tower's rounded corners. The lamp sits in its exact middle.
        rrect(l, cx + 3, cy - 78, 26, 14, 4);
        set(l, hex(0x3C4770));
        cairo_fill(l);
        circle(l, cx + 16, cy - 71, 5);
        set(l, hex(0xFFE066));
        cairo_fill(l);
        break;
    }
  });
  (void)H;
}

}  // namespace

void add_world(Pictures& out) {
  // Maps 1 to 9 are the landscapes the map shop sells; each fills the menu behind it, so it is
  // drawn on its 270x480 design grid scaled up to the full 9:16 screen. Map 0 is the menu's own sea.
  for (int i = 0; i <= 8; ++i)
    out.push_back({"maps/maps (" + std::to_string(i + 1) + ")", 720, 1280, [i](cairo_t* cr, int w, int) {
                     // For a width of 720 the factor is 720 / 270 = 2.667, and 480 times that is
                     // 1280, so the height needs no separate factor. A size with another ratio
                     // would be cropped or left partly unpainted.
                     const double k = w / 270.0;
                     cairo_scale(cr, k, k);
                     map_preview(cr, 270, 480, i);
                   }});
  // The range must match the cases and the six palettes in island. Capturing i by value gives each
  // stored function its own id after the loop has moved on.
  for (int i = 1; i <= 6; ++i)
    out.push_back({"ui/island" + std::to_string(i), 170, 130,
                   [i](cairo_t* cr, int w, int h) { island(cr, w, h, i); }});
}

}  // namespace art
