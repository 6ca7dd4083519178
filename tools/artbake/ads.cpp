// House adverts for invented games and an invented drink. Every name here is made up:
// "Puzzle Lagoon" by "Tidewater Games", "Sky Bakery" by "Pebble Owl Studio", "Fizzberry Pop".
#include <cmath>
#include <string>

#include "tools/artbake/pictures.hpp"
#include "tools/artbake/scenery.hpp"

namespace art {
namespace {

// The corner (x, y) is the top left of a 54 by 28 plate, so the text centre is half of that
// further on, at x + 27 and y + 14. Resizing the plate means moving the text with it.
void ad_badge(cairo_t* cr, double x, double y) {
  rrect(cr, x, y, 54, 28, 8);
  set(cr, alpha(hex(0x000000), 0.45));
  cairo_fill(cr);
  TextStyle st;
  st.size = 16;
  st.fill = {{0, kWhite}};
  fancy_text(cr, "AD", x + 27, y + 14, st);
}

// Both outline widths grow with the letters: size 100 gives 16 for the coloured outline and 28 for
// the white one, which must stay the wider of the two to show around it. The shadow is a fixed
// offset and does not scale.
TextStyle title_style(double size, Stops fill, Color outline) {
  TextStyle st;
  st.font = Font::Round;
  st.size = size;
  st.fill = std::move(fill);
  st.outline = outline;
  st.outline_w = size * 0.16;
  st.outline2 = kWhite;
  st.outline2_w = size * 0.28;
  st.shadow = {0, 5, 4, alpha(hex(0x0A1030), 0.4)};
  st.shine = true;
  return st;
}

void label(cairo_t* cr, const char* text, double cx, double cy, double size, Color c,
           Font f = Font::Sans) {
  TextStyle st;
  st.font = f;
  st.size = size;
  st.fill = {{0, c}};
  fancy_text(cr, text, cx, cy, st);
}

// Takes the button's centre, while glossy_button gets the top left corner and a radius of h / 2
// for fully round ends. The text is offered the width less 70 and a size of 0.42 h: a 400 by 100
// button leaves 330 and 42. It sits 0.06 h above the middle, and its outline and shadow come from
// the button's own deep colour, so another trio needs no other change.
void cta_button(cairo_t* cr, double cx, double cy, double w, double h, const char* text,
                const pal::Trio& t) {
  glossy_button(cr, cx - w / 2, cy - h / 2, w, h, h / 2, t);
  TextStyle st;
  st.size = fit_size(cr, Font::Sans, text, w - 70, h * 0.42);
  st.fill = {{0, kWhite}};
  st.outline = darken(t.deep, 0.25);
  st.outline_w = 5;
  st.shadow = {0, 2, 1.5, alpha(darken(t.deep, 0.5), 0.5)};
  fancy_text(cr, text, cx, cy - h * 0.06, st);
}

// The middle star stands on cx and the rest step 2.3 s to each side: with s = 15 they lie at -69,
// -34.5, 0, 34.5 and 69. The fifth is mixed towards white, so the row reads as four full stars and
// a faint one.
void rating(cairo_t* cr, double cx, double cy, double s) {
  for (int i = 0; i < 5; ++i) {
    round_star(cr, cx + (i - 2) * s * 2.3, cy, s, s * 0.46, s * 0.12);
    set(cr, i < 4 ? hex(0xFFC93C) : mix(hex(0xFFC93C), kWhite, 0.55));
    // The fill keeps the path so that the stroke below can outline the same star; a plain
    // cairo_fill would clear it and leave nothing to stroke. The stroke then empties the path for
    // the next star.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    set(cr, hex(0xC27A06));
    cairo_stroke(cr);
  }
}

// ---------------------------------------------------------------- Puzzle Lagoon
void shell_tile(cairo_t* cr, double x, double y, double s, int kind) {
  // The remainder of kind by 5 picks both the colour here and the symbol in the switch, so the two
  // lists must stay in step: kinds 4 and 9 are both a green scallop. kind must not be negative,
  // since % would then give a negative index.
  const Color cols[5] = {hex(0xFF6F91), hex(0xFFC93C), hex(0x3FD0C8), hex(0x8E6CF0), hex(0x4CD964)};
  const Color c = cols[kind % 5];
  with_shadow(cr, {0, 3, 2, alpha(hex(0x06304A), 0.4)}, [&](cairo_t* l) {
    rrect(l, x + 3, y + 3, s - 6, s - 6, s * 0.22);
    linear(l, 0, y, 0, y + s, {{0, lighten(c, 0.45)}, {0.5, c}, {1, darken(c, 0.2)}});
    cairo_fill(l);
    const double cx = x + s / 2, cy = y + s / 2, r = s * 0.28;
    cairo_new_path(l);
    switch (kind % 5) {
      case 0: heart(l, cx, cy, r * 2); break;
      case 1: round_star(l, cx, cy, r * 1.15, r * 0.5, r * 0.15); break;
      case 2: circle(l, cx, cy, r); break;
      case 3: round_poly(l, {{cx, cy - r * 1.15}, {cx + r, cy}, {cx, cy + r * 1.15}, {cx - r, cy}}, r * 0.2); break;
      default: {  // scallop shell
        // cairo_arc joins the current point to the start of the arc with a line. From the bottom
        // point the outline therefore runs to 189 degrees, over the top to 351 degrees and back
        // down when closed, which makes a fan.
        cairo_move_to(l, cx, cy + r);
        cairo_arc(l, cx, cy + r * 0.1, r * 1.05, kPi * 1.05, kPi * 1.95);
        cairo_close_path(l);
        break;
      }
    }
    set(l, alpha(kWhite, 0.92));
    cairo_fill(l);
    rrect(l, x + 8, y + 6, s - 16, s * 0.3, s * 0.14);
    set(l, alpha(kWhite, 0.3));
    cairo_fill(l);
  });
}

// Paints from back to front, so the order of the blocks decides what covers what. The background
// follows W and H, but the title, board and button use fixed heights that suit the 720 by 1280
// size given in add_ads.
void interstitial(cairo_t* cr, int W, int H) {
  linear(cr, 0, 0, 0, H, {{0, hex(0x4FE0E0)}, {0.35, hex(0x1AAFC8)}, {0.75, hex(0x0E6FA8)}, {1, hex(0x0A3F7A)}});
  cairo_paint(cr);
  light_rays(cr, W * 0.5, -80, 14, H * 0.9, 0.45, kWhite, 0.16, 1.2);
  // One generator serves the bubbles, the seaweed and the sparkles in turn. Adding a bubble or one
  // more draw shifts every random value after it and so changes the later parts too.
  Rng rng(4242);
  // bubbles
  for (int i = 0; i < 40; ++i) {
    const double x = rng.range(0, W), y = rng.range(0, H), r = rng.range(3, 14);
    circle(cr, x, y, r);
    cairo_set_line_width(cr, 1.5);
    set(cr, alpha(kWhite, 0.45));
    cairo_stroke(cr);
    circle(cr, x - r * 0.35, y - r * 0.35, r * 0.25);
    set(cr, alpha(kWhite, 0.6));
    cairo_fill(cr);
  }
  // seaweed and sand
  for (int i = 0; i < 9; ++i) {
    // Nine stems step by 85 from x = 20 to 700, and the jitter of 20 either way keeps their bases
    // between 0 and 720. Each is a line of 21 points rising from the bottom edge, with i shifting
    // the sine so that neighbours sway differently.
    const double x = 20 + i * 85 + rng.range(-20, 20), h = rng.range(120, 240);
    cairo_move_to(cr, x, H);
    for (int t = 0; t <= 20; ++t)
      cairo_line_to(cr, x + 14 * std::sin(t * 0.5 + i), H - h * t / 20.0);
    cairo_set_line_width(cr, 14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set(cr, alpha(i % 2 ? hex(0x2DBE77) : hex(0x1E9E6A), 0.8));
    cairo_stroke(cr);
  }
  // The sand comes after the seaweed to bury the foot of each stem. Its gradient starts at H -
  // 100, the height of the highest control point, so the whole curved edge lies within it.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, H - 70);
  cairo_curve_to(cr, W * 0.3, H - 100, W * 0.7, H - 50, W, H - 86);
  cairo_line_to(cr, W, H);
  cairo_line_to(cr, 0, H);
  cairo_close_path(cr);
  linear(cr, 0, H - 100, 0, H, {{0, hex(0xF7DFA0)}, {1, hex(0xE0B870)}});
  cairo_fill(cr);

  ad_badge(cr, 24, 24);
  // title
  fancy_text(cr, "Puzzle", W / 2.0, 190, title_style(104, {{0, kWhite}, {1, hex(0xD8FBFF)}}, hex(0x0A4F7A)));
  fancy_text(cr, "Lagoon", W / 2.0, 310,
             title_style(118, {{0, hex(0xFFF6B0)}, {0.5, hex(0xFFC93C)}, {1, hex(0xFF8A1C)}}, hex(0x0A4F7A)));
  // board
  const double bs = 100, bx = W / 2.0 - 2.5 * bs - 12, by = 420;
  // With W = 720, bx is 98: the tiles run from x = 110 to 610 and the panel from 86 to 634, which
  // leaves 24 on each side and centres both on 360. The 48 added to the panel size is those two
  // margins.
  with_shadow(cr, {0, 8, 8, alpha(hex(0x052040), 0.45)}, [&](cairo_t* l) {
    rrect(l, bx - 12, by - 12, 5 * bs + 48, 5 * bs + 48, 36);
    linear(l, 0, by, 0, by + 5 * bs, {{0, alpha(hex(0xFFFFFF), 0.5)}, {1, alpha(hex(0xBFF4FF), 0.35)}});
    cairo_fill(l);
  });
  // The panel's fill used up its path, so the same rectangle is traced again for the rim. Both
  // calls must keep the same numbers or the rim comes off the panel.
  rrect(cr, bx - 12, by - 12, 5 * bs + 48, 5 * bs + 48, 36);
  cairo_set_line_width(cr, 4);
  set(cr, alpha(kWhite, 0.8));
  cairo_stroke(cr);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      // The forced cells give row 2 the kinds 4 4 4 3 3, so the run ends after three tiles. The
      // formula yields no other run of three in a row or column; for example r = 1, c = 2 gives (2
      // + 6 + 2) % 5 = 0. Check this again after changing it.
      const int kind = (r == 2 && c < 3) ? 4 : (r * 2 + c * 3 + (r * c) % 3) % 5;  // a matched row
      shell_tile(cr, bx + 12 + c * bs, by + 12 + r * bs, bs, kind);
    }
  // a matched row glowing
  rrect(cr, bx + 10, by + 10 + 2 * bs, 3 * bs + 4, bs + 4, 26);
  // The glow frames the three forced tiles with 2 to spare on each side, 304 by 104 around 300 by
  // 100. It follows the tile loop so that no tile covers it, and must move if the matched cells
  // do.
  cairo_set_line_width(cr, 6);
  set(cr, alpha(hex(0xFFF6B0), 0.95));
  cairo_stroke(cr);
  sparkles(cr, rng, 8, bx, by, bx + 5 * bs, by + 5 * bs, 8, 16, kWhite);
  // tagline, rating, call to action
  label(cr, "Match shells. Splash combos. Relax!", W / 2.0, 1000, 30, kWhite);
  rating(cr, W / 2.0 - 120, 1052, 15);
  label(cr, "4.8  Free to play", W / 2.0 + 90, 1052, 24, alpha(kWhite, 0.95));
  cta_button(cr, W / 2.0, 1132, 400, 100, "PLAY FREE", pal::kGreen);
  label(cr, "by Tidewater Games", W / 2.0, H - 36, 22, hex(0x5A4A2A), Font::Round);
}

// ---------------------------------------------------------------- Sky Bakery
void cupcake(cairo_t* cr, double cx, double cy, double s, Color frosting) {
  // The point (cx, cy) is where wrapper and frosting meet, not the middle of the cake. It reaches
  // 0.66 s above to the top of the cherry and 0.5 s below: with s = 200, 132 up and 100 down.
  with_shadow(cr, {0, s * 0.05, s * 0.04, alpha(kShadow, 0.35)}, [&](cairo_t* l) {
    // wrapper
    round_poly(l, {{cx - s * 0.42, cy}, {cx + s * 0.42, cy}, {cx + s * 0.32, cy + s * 0.5}, {cx - s * 0.32, cy + s * 0.5}}, s * 0.05);
    linear(l, 0, cy, 0, cy + s * 0.5, {{0, hex(0x5FC8F0)}, {1, hex(0x2E8ED0)}});
    cairo_fill(l);
    // The folds are 0.11 s apart at the top and 0.085 s at the bottom, so they lean inwards with
    // the tapering wrapper. All seven lines form one path and are stroked together.
    for (int i = -3; i <= 3; ++i) {
      cairo_move_to(l, cx + i * s * 0.11, cy + 2);
      cairo_line_to(l, cx + i * s * 0.085, cy + s * 0.48);
    }
    cairo_set_line_width(l, s * 0.025);
    set(l, alpha(kWhite, 0.5));
    cairo_stroke(l);
    // frosting swirl
    for (int k = 0; k < 3; ++k) {
      // The layers go from the bottom up, each overlapping the one below: half widths of 0.5, 0.37
      // and 0.24 s, each 0.17 s higher than the last.
      const double w = s * (0.5 - k * 0.13), y = cy - k * s * 0.17;
      ellipse(l, cx, y - s * 0.02, w, s * 0.16);
      linear(l, 0, y - s * 0.18, 0, y + s * 0.14, {{0, lighten(frosting, 0.45)}, {1, frosting}});
      cairo_fill(l);
    }
    circle(l, cx + s * 0.04, cy - s * 0.56, s * 0.1);
    radial(l, cx, cy - s * 0.6, 0, cx + s * 0.04, cy - s * 0.56, s * 0.11, {{0, hex(0xFF9AA0)}, {1, hex(0xD81E3C)}});
    cairo_fill(l);
    // sprinkles
    Rng rng(static_cast<uint64_t>(cx * 7 + cy));
    // The generator is seeded from the cake's position, so cakes in different places get their own
    // sprinkles without using up the caller's random numbers. cx * 7 + cy must not be negative, as
    // a negative value has no defined conversion to an unsigned type.
    for (int i = 0; i < 8; ++i) {
      const double a = rng.range(0, 2 * kPi), d = rng.range(0.1, 0.4) * s;
      // Save and restore keep each sprinkle's move and turn to itself; otherwise they would add up
      // from one to the next. The rectangle is centred on the origin so that it turns about its
      // own middle.
      cairo_save(l);
      cairo_translate(l, cx + d * std::cos(a), cy - s * 0.12 + d * 0.4 * std::sin(a));
      cairo_rotate(l, rng.range(0, kPi));
      rrect(l, -s * 0.04, -s * 0.012, s * 0.08, s * 0.024, s * 0.01);
      set(l, rng.chance(0.5) ? hex(0xFFFFFF) : hex(0xFFD23F));
      cairo_fill(l);
      cairo_restore(l);
    }
  });
}

// The clouds draw from the caller's generator, so whatever a frame scatters afterwards depends on
// this call coming first.
void bakery_sky(cairo_t* cr, int W, int H, Rng& rng) {
  linear(cr, 0, 0, 0, H, {{0, hex(0xFFB8D8)}, {0.5, hex(0xFFE0C8)}, {1, hex(0xFFF4D8)}});
  cairo_paint(cr);
  soft_clouds(cr, rng, 6, -40, 120, W + 40, H - 100, 180, 320, 0.6, 0.9);
}

// t is the played share from 0 to 1 and is not clamped: above 1 the bar would run past its track.
// At W = 720 the track is 660 wide, so a quarter fills 165.
void video_progress(cairo_t* cr, int W, int H, double t) {
  rrect(cr, 30, H - 26, W - 60, 8, 4);
  set(cr, alpha(hex(0x000000), 0.3));
  cairo_fill(cr);
  rrect(cr, 30, H - 26, (W - 60) * t, 8, 4);
  set(cr, alpha(kWhite, 0.95));
  cairo_fill(cr);
}

void bakery_title(cairo_t* cr, double cx, double cy, double size) {
  fancy_text(cr, "Sky Bakery", cx, cy,
             title_style(size, {{0, hex(0xFFF8E8)}, {0.5, hex(0xFFD8A8)}, {1, hex(0xFF9AA8)}}, hex(0x8A3A5A)));
}

void floating_shop(cairo_t* cr, double cx, double cy, double s) {
  with_shadow(cr, {0, 10, 8, alpha(hex(0x8A3A5A), 0.3)}, [&](cairo_t* l) {
    // island rock
    cairo_move_to(l, cx - s * 0.6, cy);
    cairo_curve_to(l, cx - s * 0.4, cy + s * 0.5, cx + s * 0.4, cy + s * 0.5, cx + s * 0.6, cy);
    cairo_close_path(l);
    linear(l, 0, cy, 0, cy + s * 0.4, {{0, hex(0xC89A7A)}, {1, hex(0x8A5A4A)}});
    cairo_fill(l);
    ellipse(l, cx, cy, s * 0.62, s * 0.1);
    set(l, hex(0x7EE06A));
    cairo_fill(l);
    // shop
    rrect(l, cx - s * 0.32, cy - s * 0.5, s * 0.64, s * 0.5, s * 0.04);
    set(l, hex(0xFFF4E8));
    cairo_fill(l);
    // Six stripes of 0.127 s cover about 0.76 s against a shop front of 0.64 s, so the awning
    // overhangs on both sides.
    for (int i = 0; i < 6; ++i) {
      cairo_rectangle(l, cx - s * 0.38 + i * s * 0.127, cy - s * 0.62, s * 0.127, s * 0.14);
      set(l, i % 2 ? kWhite : hex(0xFF6F91));
      cairo_fill(l);
    }
    round_poly(l, {{cx - s * 0.4, cy - s * 0.62}, {cx, cy - s * 0.85}, {cx + s * 0.4, cy - s * 0.62}}, s * 0.03);
    set(l, hex(0xFF8FA8));
    cairo_fill(l);
    rrect(l, cx - s * 0.08, cy - s * 0.3, s * 0.16, s * 0.3, s * 0.05);
    set(l, hex(0x8A5A30));
    cairo_fill(l);
    rrect(l, cx - s * 0.27, cy - s * 0.38, s * 0.14, s * 0.14, s * 0.03);
    rrect(l, cx + s * 0.13, cy - s * 0.38, s * 0.14, s * 0.14, s * 0.03);
    set(l, hex(0x9FE0FF));
    cairo_fill(l);
  });
  // Drawn outside the block above because cupcake casts its own shadow. With s = 380 the cake is
  // 114 in size and its base ends about 8 below the roof's peak, so it appears to rest on it.
  cupcake(cr, cx, cy - s * 0.98, s * 0.3, hex(0xFF8FC8));
}

void hand(cairo_t* cr, double x, double y, double s) {
  // a white cartoon glove pointing up, fingertip at (x, y): outer outline first, fill on top
  auto parts = [&](cairo_t* c) {
    // Only adds the five shapes to the path, without painting, so that the outline and the fill
    // below can share them.
    rrect(c, x - s * 0.1, y, s * 0.2, s * 0.6, s * 0.1);             // index finger
    rrect(c, x - s * 0.06, y + s * 0.36, s * 0.5, s * 0.52, s * 0.2);  // palm
    rrect(c, x + s * 0.12, y + s * 0.3, s * 0.16, s * 0.3, s * 0.08);  // curled fingers
    rrect(c, x + s * 0.26, y + s * 0.34, s * 0.16, s * 0.28, s * 0.08);
    rrect(c, x - s * 0.32, y + s * 0.5, s * 0.32, s * 0.18, s * 0.09); // thumb
  };
  with_shadow(cr, {0, 4, 3, alpha(kShadow, 0.4)}, [&](cairo_t* l) {
    cairo_new_path(l);
    parts(l);
    cairo_set_line_width(l, s * 0.06);
    cairo_set_line_join(l, CAIRO_LINE_JOIN_ROUND);
    set(l, hex(0x3A3F55));
    cairo_stroke(l);
    // The winding rule fills overlapping shapes as one; even-odd would leave holes where finger
    // and palm cross. This fill also hides the inner half of the stroke and the lines between
    // parts, so of a width of 0.06 s only 0.03 s shows around the glove.
    cairo_set_fill_rule(l, CAIRO_FILL_RULE_WINDING);
    parts(l);
    set(l, kWhite);
    cairo_fill(l);
    // crease lines between the curled fingers
    cairo_move_to(l, x + s * 0.12, y + s * 0.42);
    cairo_line_to(l, x + s * 0.12, y + s * 0.56);
    cairo_move_to(l, x + s * 0.27, y + s * 0.44);
    cairo_line_to(l, x + s * 0.27, y + s * 0.58);
    cairo_set_line_width(l, s * 0.02);
    set(l, hex(0xA8B0C4));
    cairo_stroke(l);
  });
}

void video_frame(cairo_t* cr, int W, int H, int frame) {
  // The seed differs by frame, so each has its own clouds and sparkles. Frames 1 to 3 have their
  // own branch below, and any other number gets the closing card.
  Rng rng(static_cast<uint64_t>(5100 + frame));
  bakery_sky(cr, W, H, rng);
  if (frame == 1) {
    radial(cr, W / 2.0, 640, 420, {{0, alpha(kWhite, 0.7)}, {1, alpha(kWhite, 0)}});
    cairo_paint(cr);
    floating_shop(cr, W / 2.0, 820, 380);
    bakery_title(cr, W / 2.0, 220, 110);
    label(cr, "Bake the fluffiest cakes in the clouds", W / 2.0, 330, 28, hex(0x8A3A5A), Font::Round);
    sparkles(cr, rng, 14, 40, 120, W - 40, 1100, 8, 16, kWhite);
  } else if (frame == 2) {
    fancy_text(cr, "Tap to bake!", W / 2.0, 200,
               title_style(80, {{0, hex(0xFFF8E8)}, {1, hex(0xFFB8C8)}}, hex(0x8A3A5A)));
    with_shadow(cr, {0, 8, 8, alpha(hex(0x8A3A5A), 0.3)}, [&](cairo_t* l) {
      rrect(l, 60, 300, W - 120, 640, 40);
      set(l, alpha(kWhite, 0.75));
      cairo_fill(l);
    });
    const Color fr[4] = {hex(0xFF8FC8), hex(0xFFE08A), hex(0xB8A0FF), hex(0x8FE8C8)};
    // The cakes stand at x = 190, 360, 530 and y = 420, 620, 820, centred in the panel. The colour
    // index (r + c * 2) % 4 gives rows 0 2 0, 1 3 1 and 2 0 2, so no two direct neighbours match.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) cupcake(cr, 190 + c * 170, 420 + r * 200, 130, fr[(r + c * 2) % 4]);
    hand(cr, 370, 640, 200);
    for (int k = 0; k < 3; ++k) {
      circle(cr, 360, 640, 30 + k * 22);
      cairo_set_line_width(cr, 5 - k);
      set(cr, alpha(kWhite, 0.8 - k * 0.2));
      cairo_stroke(cr);
    }
    fancy_text(cr, "+250", 540, 330, title_style(64, {{0, hex(0xFFF6B0)}, {1, hex(0xFFB03A)}}, hex(0x8A3A5A)));
    fancy_text(cr, "Combo x3", W / 2.0, 1050,
               title_style(60, {{0, hex(0xFFF6B0)}, {1, hex(0xFFB03A)}}, hex(0x8A3A5A)));
  } else if (frame == 3) {
    radial(cr, W / 2.0, 620, 520, {{0, alpha(hex(0xFFF8D0), 0.95)}, {1, alpha(hex(0xFFF0B0), 0)}});
    cairo_paint(cr);
    light_rays(cr, W / 2.0, 620, 20, 560, 0.5, kWhite, 0.5, 0.0);
    // three-tier cake
    with_shadow(cr, {0, 10, 8, alpha(hex(0x8A3A5A), 0.35)}, [&](cairo_t* l) {
      ellipse(l, W / 2.0, 860, 240, 40);
      set(l, hex(0xE8E8F4));
      cairo_fill(l);
      const Color tiers[3] = {hex(0xFF9AC0), hex(0xFFF0F6), hex(0xB8A0FF)};
      // Tiers of width 380, 280 and 180 stack upwards from y = 840, each 120 high, so the top one
      // ends at 480. The cupcake drawn later has its base at 485 and so just overlaps it.
      for (int k = 0; k < 3; ++k) {
        const double w = 380 - k * 100, y = 840 - k * 120, h = 120;
        rrect(l, W / 2.0 - w / 2, y - h, w, h, 24);
        linear(l, 0, y - h, 0, y, {{0, lighten(tiers[k], 0.3)}, {1, tiers[k]}});
        cairo_fill(l);
        cairo_new_path(l);
        // Thirteen half discs of radius w / 24 stand w / 12 apart, so they touch. An arc from 0 to
        // kPi bulges downwards here because y grows down the page, which makes the icing hang.
        for (int i = 0; i <= 12; ++i) {
          const double x = W / 2.0 - w / 2 + i * w / 12;
          cairo_arc(l, x, y - h + 6, w / 24, 0, kPi);
        }
        set(l, kWhite);
        cairo_fill(l);
      }
    });
    cupcake(cr, W / 2.0, 430, 110, hex(0xFF8FC8));
    fancy_text(cr, "Sweet combo!", W / 2.0, 220,
               title_style(84, {{0, hex(0xFFF6B0)}, {1, hex(0xFFB03A)}}, hex(0x8A3A5A)));
    for (int i = 0; i < 10; ++i) {
      // d is drawn before the test below, so a skipped coin still uses its random number and the
      // others keep their places. The test drops i = 6, 7 and 8, leaving seven coins.
      const double a = i * 2 * kPi / 10 + 0.3, d = rng.range(260, 330);
      if (std::sin(a) < -0.8) continue;  // keep the cupcake on top clear
      with_shadow(cr, {0, 2, 2, alpha(kShadow, 0.35)},
                  [&](cairo_t* l) { coin(l, W / 2.0 + d * std::cos(a), 640 + d * std::sin(a) * 0.9, 26); });
    }
    sparkles(cr, rng, 20, 40, 100, W - 40, 1150, 8, 18, kWhite);
  } else {
    radial(cr, W / 2.0, 560, 480, {{0, alpha(kWhite, 0.75)}, {1, alpha(kWhite, 0)}});
    cairo_paint(cr);
    // app icon
    with_shadow(cr, {0, 10, 10, alpha(hex(0x8A3A5A), 0.35)}, [&](cairo_t* l) {
      rrect(l, W / 2.0 - 150, 250, 300, 300, 70);
      linear(l, 0, 250, 0, 550, {{0, hex(0xFFD0E4)}, {1, hex(0xFF8FB8)}});
      cairo_fill(l);
    });
    cupcake(cr, W / 2.0, 420, 200, hex(0xFFF0F6));
    bakery_title(cr, W / 2.0, 680, 100);
    rating(cr, W / 2.0, 790, 22);
    label(cr, "Over 100 dreamy levels", W / 2.0, 860, 32, hex(0x8A3A5A), Font::Round);
    cta_button(cr, W / 2.0, 990, 440, 110, "DOWNLOAD FREE", pal::kOrange);
    label(cr, "Pebble Owl Studio", W / 2.0, 1140, 26, hex(0x8A3A5A), Font::Round);
    sparkles(cr, rng, 10, 40, 100, W - 40, 1100, 8, 14, kWhite);
  }
  // The badge and the bar go on last so that no scene covers them. Dividing by 4.0 matters:
  // whole-number division would give 0 for frames 1 to 3.
  ad_badge(cr, 24, 24);
  video_progress(cr, W, H, frame / 4.0);
}

// ---------------------------------------------------------------- banner
void soda_can(cairo_t* cr, double cx, double cy, double h) {
  const double w = h * 0.55;
  with_shadow(cr, {0, 3, 3, alpha(hex(0x300A30), 0.4)}, [&](cairo_t* l) {
    rrect(l, cx - w / 2, cy - h / 2, w, h, w * 0.18);
    // The gradient runs across the can, dark at both edges and bright near the middle, which makes
    // a flat rectangle look round. The lid below uses the same span so that its light agrees.
    linear(l, cx - w / 2, 0, cx + w / 2, 0,
           {{0, hex(0xA0145A)}, {0.35, hex(0xFF5FA8)}, {0.55, hex(0xFF8FC8)}, {1, hex(0xA0145A)}});
    cairo_fill(l);
    rrect(l, cx - w / 2 + 2, cy - h / 2, w - 4, h * 0.1, w * 0.1);
    linear(l, cx - w / 2, 0, cx + w / 2, 0, {{0, hex(0x8A94A8)}, {0.5, hex(0xF0F4FA)}, {1, hex(0x8A94A8)}});
    cairo_fill(l);
    circle(l, cx - w * 0.05, cy + h * 0.05, w * 0.22);
    set(l, hex(0x6A2AA8));
    cairo_fill(l);
    circle(l, cx + w * 0.15, cy - h * 0.05, w * 0.14);
    set(l, hex(0x8E4AD8));
    cairo_fill(l);
    ellipse(l, cx - w * 0.25, cy, w * 0.06, h * 0.32);
    set(l, alpha(kWhite, 0.45));
    cairo_fill(l);
  });
}

void banner_ad(cairo_t* cr, int W, int H) {
  linear(cr, 0, 0, W, 0, {{0, hex(0x7A2AB8)}, {0.5, hex(0xD83A8A)}, {1, hex(0xFF7A6A)}});
  cairo_paint(cr);
  Rng rng(8080);
  for (int i = 0; i < 30; ++i) {
    const double x = rng.range(0, W), y = rng.range(0, H), r = rng.range(2, 7);
    circle(cr, x, y, r);
    cairo_set_line_width(cr, 1.2);
    set(cr, alpha(kWhite, 0.35));
    cairo_stroke(cr);
  }
  // The heights and centres are paired so that both cans stand on one line: with H = 110, 57 + 43
  // and 63 + 37 both give 100.
  soda_can(cr, 84, H / 2.0 + 2, 86);
  soda_can(cr, 132, H / 2.0 + 8, 74);
  TextStyle t;
  t.font = Font::Round;
  t.size = 40;
  t.fill = {{0, kWhite}, {1, hex(0xFFE6F4)}};
  t.outline = hex(0x5A1A7A);
  t.outline_w = 5;
  t.shadow = {0, 2, 2, alpha(hex(0x300A30), 0.4)};
  fancy_text(cr, "Fizzberry Pop", 330, 42, t);
  label(cr, "Sparkling berry soda. Zero fuss.", 330, 82, 19, alpha(kWhite, 0.95));
  cta_button(cr, 610, H / 2.0 + 2, 170, 70, "TRY IT", pal::kGreen);
  // A smaller plate than ad_badge draws, to suit the low banner. The label's centre (24, 15) is
  // the middle of this 32 by 18 box at (8, 6).
  rrect(cr, 8, 6, 32, 18, 5);
  set(cr, alpha(hex(0x000000), 0.4));
  cairo_fill(cr);
  label(cr, "AD", 24, 15, 11, kWhite);
}

}  // namespace

// Appends to out and leaves what is already there. Each video entry captures i by value because
// its painter may run after the loop has ended, when a reference to i would no longer be valid.
void add_ads(Pictures& out) {
  out.push_back({"ads/interstitial", 720, 1280, interstitial});
  for (int i = 1; i <= 4; ++i)
    out.push_back({"ads/video" + std::to_string(i), 720, 1280,
                   [i](cairo_t* cr, int w, int h) { video_frame(cr, w, h, i); }});
  out.push_back({"ads/banner", 720, 110, banner_ad});
}

}  // namespace art
