// Game backgrounds (free game, challenge, island) and the BINGO! celebration banners.
#include <cmath>
#include <string>

#include "tools/artbake/pictures.hpp"
#include "tools/artbake/scenery.hpp"

namespace art {

// ---------------------------------------------------------------- shared scenery
void bokeh(cairo_t* cr, Rng& rng, int n, double x0, double y0, double x1, double y1,
           double rmin, double rmax, Color c, double amin, double amax) {
  // One blur layer holds the whole scatter, so the blur runs once however large n is. The discs
  // draw on l, not cr; drawing on cr here would leave them sharp.
  blurred(cr, 1.6, 1.0, [&](cairo_t* l) {
    for (int i = 0; i < n; ++i) {
      const double x = rng.range(x0, x1), y = rng.range(y0, y1), r = rng.range(rmin, rmax);
      const double a = rng.range(amin, amax);
      circle(l, x, y, r);
      // Opacity climbs from 0.55a at the centre to a at the rim, so a disc reads as a defocused
      // light with a bright edge instead of a plain soft dot.
      radial(l, x, y, r, {{0, alpha(c, a * 0.55)}, {0.8, alpha(c, a * 0.8)}, {1, alpha(c, a)}});
      cairo_fill(l);
    }
  });
}

void soft_clouds(cairo_t* cr, Rng& rng, int n, double x0, double y0, double x1, double y1,
                 double wmin, double wmax, double amin, double amax) {
  for (int i = 0; i < n; ++i) {
    const double w = rng.range(wmin, wmax);
    const double x = rng.range(x0, x1), y = rng.range(y0, y1);
    const double a = rng.range(amin, amax);
    // Each cloud needs its own blur call because the blur amount follows its width and the opacity
    // is its own random draw. A cloud 300 wide is blurred by 5.4, so large and small clouds look
    // equally soft.
    blurred(cr, w * 0.018, a, [&](cairo_t* l) {
      cloud(l, x, y, w, w * 0.42);
      linear(l, 0, y - w * 0.45, 0, y, {{0, kWhite}, {1, hex(0xEAF4FF)}});
      cairo_fill(l);
    });
  }
}

void sparkles(cairo_t* cr, Rng& rng, int n, double x0, double y0, double x1, double y1,
              double smin, double smax, Color c) {
  for (int i = 0; i < n; ++i) {
    // A sparkle uses four draws, three here and one for its opacity. Changing n therefore shifts
    // whatever the caller draws next from the same generator.
    const double x = rng.range(x0, x1), y = rng.range(y0, y1), s = rng.range(smin, smax);
    star(cr, x, y, s, s * 0.22, 4);
    set(cr, alpha(c, rng.range(0.35, 0.85)));
    cairo_fill(cr);
  }
}

// Collects the wedges as subpaths of one path and fills them once with a radial fade. No new path
// is started here, so the caller must arrive with an empty one or its leftovers are filled as
// well.
void light_rays(cairo_t* cr, double cx, double cy, int n, double len, double width_frac,
                Color c, double a, double rot) {
  for (int i = 0; i < n; ++i) {
    const double t = rot + i * 2 * kPi / n;
    // Half the angle of one wedge. Rays sit 2*pi/n apart, so width_frac is the share of the circle
    // they cover: with n = 22 and 0.45, wedges about 7.4 degrees wide repeat every 16.4 degrees,
    // and 1 would close the gaps.
    const double dt = kPi / n * width_frac;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + len * std::cos(t - dt), cy + len * std::sin(t - dt));
    cairo_line_to(cr, cx + len * std::cos(t + dt), cy + len * std::sin(t + dt));
    cairo_close_path(cr);
  }
  // The fade reaches zero at len, which hides the straight outer edges of the wedges.
  radial(cr, cx, cy, len, {{0, alpha(c, a)}, {0.6, alpha(c, a * 0.45)}, {1, alpha(c, 0)}});
  cairo_fill(cr);
}

// Fills the trunk first and then the fronds, both in whatever source the caller has set. Since y
// grows downward, the foot is at y and the crown at y - h; lean moves the crown sideways by 0.3 *
// lean * h, so lean 0.4 on a palm 100 high shifts it by 12.
void palm(cairo_t* cr, double x, double y, double h, double lean) {
  // trunk
  cairo_new_path(cr);
  cairo_move_to(cr, x - h * 0.035, y);
  cairo_curve_to(cr, x, y - h * 0.4, x + lean * h * 0.2, y - h * 0.75, x + lean * h * 0.3, y - h);
  cairo_line_to(cr, x + lean * h * 0.3 + h * 0.03, y - h + h * 0.02);
  cairo_curve_to(cr, x + lean * h * 0.22 + h * 0.04, y - h * 0.72, x + h * 0.05, y - h * 0.4,
                 x + h * 0.045, y);
  cairo_close_path(cr);
  cairo_fill(cr);
  // fronds
  const double tx = x + lean * h * 0.3 + h * 0.015, ty = y - h;
  for (int i = 0; i < 6; ++i) {
    // The base angles run from -180 to 0 degrees in steps of 36. The extra 0.25 radians pushes the
    // left three and the right three apart, widening the gap at the top to about 65 degrees and
    // letting the outermost fronds start below the horizontal.
    const double a = -kPi + i * kPi / 5.0 + (i < 3 ? -0.25 : 0.25);
    const double L = h * 0.55;
    // The vertical reach is squashed to 0.55 and every tip drops by a quarter of L, which makes
    // the fronds droop instead of standing out like spokes.
    const double ex = tx + L * std::cos(a), ey = ty + L * std::sin(a) * 0.55 + L * 0.25;
    const double mx = tx + L * 0.5 * std::cos(a), my = ty + L * 0.5 * std::sin(a) * 0.6 - h * 0.06;
    cairo_move_to(cr, tx, ty);
    cairo_curve_to(cr, mx, my - h * 0.05, ex, ey - h * 0.04, ex, ey);
    cairo_curve_to(cr, ex, ey + h * 0.01, mx, my + h * 0.06, tx, ty + h * 0.03);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
}

void island_silhouette(cairo_t* cr, double cx, double base, double w, double h, Rng& rng,
                       int palms) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w / 2, base);
  // The control points lie above the curve, so the hump itself tops out at about 0.9h, a little
  // right of the centre.
  cairo_curve_to(cr, cx - w * 0.3, base - h * 0.9, cx + w * 0.1, base - h * 1.1, cx + w * 0.18,
                 base - h * 0.7);
  cairo_curve_to(cr, cx + w * 0.3, base - h * 0.5, cx + w * 0.4, base - h * 0.2, cx + w / 2, base);
  cairo_close_path(cr);
  cairo_fill(cr);
  for (int i = 0; i < palms; ++i) {
    // The range keeps each foot over the high part of the hump. The ground there is above 0.6h, so
    // a palm standing at 0.6h has its foot buried and never hangs in the air.
    const double px = cx + rng.range(-w * 0.25, w * 0.2);
    palm(cr, px, base - h * 0.6, h * rng.range(0.9, 1.3), rng.range(-0.4, 0.4));
  }
}

namespace {

// ---------------------------------------------------------------- backgrounds
void bg_free(cairo_t* cr, int W, int H) {
  linear(cr, 0, 0, 0, H,
         {{0, hex(0x3FA9EE)}, {0.45, hex(0x7FCEF7)}, {0.8, hex(0xB7E6FC)}, {1, hex(0xDDF5FF)}});
  cairo_paint(cr);
  radial(cr, W * 0.82, H * 0.08, W * 0.9,
         {{0, alpha(kWhite, 0.55)}, {0.35, alpha(kWhite, 0.18)}, {1, alpha(kWhite, 0)}});
  cairo_paint(cr);
  light_rays(cr, W * 0.85, -40, 22, H * 0.9, 0.45, kWhite, 0.08, 0.2);
  // The fixed seed repeats the same scatter on each bake. The steps below share this generator, so
  // adding, removing or reordering one of them also moves everything drawn after it.
  Rng rng(101);
  soft_clouds(cr, rng, 4, -60, 90, W + 60, 260, 200, 330, 0.5, 0.75);
  bokeh(cr, rng, 38, 0, 0, W, H, 8, 46, kWhite, 0.06, 0.16);
  soft_clouds(cr, rng, 3, -80, H - 300, W + 80, H - 160, 260, 380, 0.45, 0.6);
  // a soft cloud bank along the bottom
  blurred(cr, 8, 0.9, [&](cairo_t* l) {
    // Centres are 130 apart with up to 20 of jitter each way, so neighbours are at most 170 apart
    // horizontally while the radii start at 85. Seven of them reach from about -40 to 740, which
    // covers a picture 720 wide.
    for (int i = 0; i < 7; ++i) {
      const double x = -40 + i * 130 + rng.range(-20, 20);
      circle(l, x, H - 20 + rng.range(-15, 15), rng.range(85, 120));
    }
    set(l, kWhite);
    cairo_fill(l);
  });
  sparkles(cr, rng, 14, 20, 20, W - 20, H * 0.4, 4, 9, kWhite);
}

void bg_challenge(cairo_t* cr, int W, int H) {
  linear(cr, 0, 0, 0, H,
         {{0, hex(0x2E2480)}, {0.3, hex(0x6A3BA6)}, {0.6, hex(0xC2508F)}, {0.82, hex(0xF5866E)},
          {1, hex(0xFFC285)}});
  cairo_paint(cr);
  Rng rng(202);
  // tiny stars in the upper violet
  for (int i = 0; i < 90; ++i) {
    // Stars stop at 0.45H while the fade below is measured against 0.5H, so the lowest ones keep a
    // tenth of their opacity and the factor cannot turn negative.
    const double x = rng.range(0, W), y = rng.range(0, H * 0.45), r = rng.range(0.8, 2.2);
    circle(cr, x, y, r);
    set(cr, alpha(kWhite, rng.range(0.25, 0.7) * (1 - y / (H * 0.5))));
    cairo_fill(cr);
  }
  sparkles(cr, rng, 10, 30, 30, W - 30, H * 0.35, 5, 11, kWhite);
  // low sun glow
  radial(cr, W * 0.5, H * 0.9, W * 0.95,
         {{0, alpha(hex(0xFFF3C4), 0.75)}, {0.25, alpha(hex(0xFFD59A), 0.35)},
          {1, alpha(hex(0xFFB07A), 0)}});
  cairo_paint(cr);
  // At H = 1280 the disc spans y 1032 to 1272. The hills are painted later and rise no higher than
  // 1072, so they hide the lower part and the sun seems to sit behind them.
  circle(cr, W * 0.5, H * 0.9, 120);
  radial(cr, W * 0.5, H * 0.9, 120, {{0, alpha(hex(0xFFF8DC), 0.85)}, {1, alpha(hex(0xFFE2A8), 0.5)}});
  cairo_fill(cr);
  light_rays(cr, W * 0.5, H * 0.9, 18, H * 0.75, 0.5, hex(0xFFE9C0), 0.09, 0.1);
  bokeh(cr, rng, 34, 0, H * 0.25, W, H, 10, 50, hex(0xFFE3F0), 0.05, 0.14);
  // layered hills
  const Color hills[3] = {hex(0xC0588E), hex(0x8E3A86), hex(0x5E2872)};
  for (int k = 0; k < 3; ++k) {
    // The hills go from back to front, with base lines at 1110, 1170 and 1230 for H = 1280. The
    // two waves add up to 38 at most, and each nearer hill paints over the foot of the one behind
    // it.
    const double base = H - 170 + k * 60;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, H);
    cairo_line_to(cr, 0, base);
    const double ph = rng.range(0, 2 * kPi);
    // A width of 720 is a multiple of 8, so the last ridge point falls exactly on the right edge.
    // Another width could stop up to 7 short and slant down to the corner.
    for (int x = 0; x <= W; x += 8)
      cairo_line_to(cr, x, base - 26 * std::sin(x / (140.0 + 40 * k) + ph) -
                               12 * std::sin(x / 57.0 + ph * 2));
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    set(cr, hills[k]);
    cairo_fill(cr);
  }
}

void bg_island(cairo_t* cr, int W, int H) {
  // A fixed pixel position, not a share of H. The sea, haze and glints are all measured from it,
  // so moving the horizon means changing only this value.
  const double horizon = 380;
  linear(cr, 0, 0, 0, horizon,
         {{0, hex(0x4CC3E8)}, {0.7, hex(0x9BE4F0)}, {1, hex(0xD8F7F2)}});
  // The extra row of sky lies under the top of the sea, so no gap can open along the horizon.
  cairo_rectangle(cr, 0, 0, W, horizon + 1);
  cairo_fill(cr);
  Rng rng(303);
  radial(cr, W * 0.22, 110, 360,
         {{0, alpha(hex(0xFFFBE0), 0.8)}, {0.2, alpha(hex(0xFFF6C8), 0.35)}, {1, alpha(kWhite, 0)}});
  cairo_rectangle(cr, 0, 0, W, horizon);
  cairo_fill(cr);
  soft_clouds(cr, rng, 4, -40, 110, W + 40, 300, 170, 280, 0.45, 0.7);
  // sea
  linear(cr, 0, horizon, 0, H,
         {{0, hex(0x5ED8CF)}, {0.18, hex(0x2DBFBE)}, {0.6, hex(0x11A0A9)}, {1, hex(0x0A7486)}});
  cairo_rectangle(cr, 0, horizon, W, H - horizon);
  cairo_fill(cr);
  // faint islands on the horizon
  blurred(cr, 1.2, 1.0, [&](cairo_t* l) {
    set(l, alpha(hex(0x1F8C8A), 0.45));
    // island_silhouette fills in the current source, so each call needs its colour set first. The
    // three islands get smaller and paler to suggest distance, and the base 2 below the horizon
    // sets them into the water.
    island_silhouette(l, 120, horizon + 2, 230, 50, rng, 2);
    set(l, alpha(hex(0x2A9C98), 0.35));
    island_silhouette(l, 520, horizon + 2, 160, 34, rng, 1);
    set(l, alpha(hex(0x3AAAA4), 0.3));
    island_silhouette(l, 660, horizon + 2, 90, 20, rng, 0);
  });
  // horizon haze
  cairo_rectangle(cr, 0, horizon - 20, W, 60);
  linear(cr, 0, horizon - 20, 0, horizon + 40,
         {{0, alpha(kWhite, 0)}, {0.45, alpha(kWhite, 0.35)}, {1, alpha(kWhite, 0)}});
  cairo_fill(cr);
  // sun glitter and gentle wave lines
  for (int i = 0; i < 120; ++i) {
    // The power above 1 pulls values towards zero and crowds the waves near the horizon. With H =
    // 1280, a draw of 0.5 becomes 0.33 and lands at y = 680, not at the midpoint 830.
    const double y = horizon + 10 + std::pow(rng.uni(), 1.6) * (H - horizon - 20);
    // Runs from just above 0 at the horizon to just under 1 at the bottom, and drives length,
    // arch, line width and opacity together for perspective: waves are about 8 long far away and
    // 38 to 80 close up.
    const double depth = (y - horizon) / (H - horizon);
    const double x = rng.range(-20, W + 20);
    const double len = 8 + depth * 60 * rng.range(0.5, 1.2);
    cairo_move_to(cr, x - len / 2, y);
    cairo_curve_to(cr, x - len / 4, y - 2 - depth * 3, x + len / 4, y - 2 - depth * 3, x + len / 2, y);
    cairo_set_line_width(cr, 1.2 + depth * 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set(cr, alpha(kWhite, rng.range(0.08, 0.22) * (1.1 - depth * 0.6)));
    cairo_stroke(cr);
  }
  // sun path: a column of brighter glints under the sun
  for (int i = 0; i < 70; ++i) {
    const double y = horizon + 6 + std::pow(rng.uni(), 1.3) * 520;
    const double depth = (y - horizon) / 520;
    // W * 0.22 is also the centre of the sun glow, so the two must move together. The column
    // widens from about 19 either side at the horizon to about 129 at its near end.
    const double x = W * 0.22 + rng.range(-1, 1) * (18 + depth * 110);
    const double len = 6 + depth * 34 * rng.range(0.6, 1.2);
    cairo_move_to(cr, x - len / 2, y);
    cairo_line_to(cr, x + len / 2, y);
    // Only the width is set here; the round caps still apply from the wave loop above.
    cairo_set_line_width(cr, 1.5 + depth * 2);
    set(cr, alpha(hex(0xFFFDE8), rng.range(0.25, 0.55) * (1 - depth * 0.7)));
    cairo_stroke(cr);
  }
  bokeh(cr, rng, 20, 0, horizon, W, H, 8, 36, hex(0xD8FFF8), 0.05, 0.12);
}

// ---------------------------------------------------------------- banners
struct BannerTheme {
  const char* prefix;  // word on the ribbon, nullptr for plain BINGO!
  // The deep shade also tints the outlines of the ribbon word, the stars and the big BINGO!, so
  // changing it recolours more than the ribbon.
  pal::Trio ribbon;
  Color ray;
};

void confetti(cairo_t* cr, Rng& rng, int n, int W, int H, double keep_x0, double keep_y0,
              double keep_x1, double keep_y1) {
  const Color cols[] = {pal::kColumn[0], pal::kColumn[1], pal::kColumn[2], pal::kColumn[3],
                        pal::kColumn[4], hex(0xFFFFFF), hex(0xFF5A8A)};
  for (int i = 0; i < n; ++i) {
    double x = rng.range(6, W - 6), y = rng.range(6, H - 6);
    // A piece that lands in the keep-out box is dropped, not placed again, so n is an upper limit.
    // With the box that banner() passes, roughly a quarter of the 46 survive, all in the margins.
    if (x > keep_x0 && x < keep_x1 && y > keep_y0 && y < keep_y1) continue;
    // 6 is the last index of cols, so it has to change along with the array.
    const Color c = cols[rng.irange(0, 6)];
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rng.range(0, kPi));
    if (rng.chance(0.5))
      rrect(cr, -5, -2.5, 10, 5, 1.5);
    else
      circle(cr, 0, 0, rng.range(2.5, 4.5));
    set(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void ribbon(cairo_t* cr, double cx, double cy, double w, double h, const pal::Trio& t) {
  const double x0 = cx - w / 2, x1 = cx + w / 2, sag = 14;
  // Both long edges bend by the same amount, so the band keeps its height along its length.
  // Control points 14 lower make the middle hang 10.5 lower.
  auto band = [&](cairo_t* c) {
    cairo_new_path(c);
    cairo_move_to(c, x0, cy - h / 2);
    cairo_curve_to(c, x0 + w * 0.3, cy - h / 2 + sag, x1 - w * 0.3, cy - h / 2 + sag, x1, cy - h / 2);
    cairo_line_to(c, x1, cy + h / 2);
    cairo_curve_to(c, x1 - w * 0.3, cy + h / 2 + sag, x0 + w * 0.3, cy + h / 2 + sag, x0, cy + h / 2);
    cairo_close_path(c);
  };
  with_shadow(cr, {0, 3, 3, alpha(kShadow, 0.4)}, [&](cairo_t* l) {
    // tails
    for (int side = -1; side <= 1; side += 2) {
      const double ex = side < 0 ? x0 : x1;
      // With w = 300 centred at 300, the right tail starts under the band at 440, ends at 506 and
      // is notched back to 490. The tails are filled before the band so that it covers their inner
      // ends.
      const double out = ex + side * 56;
      cairo_new_path(l);
      cairo_move_to(l, ex - side * 10, cy - h / 2 + 14);
      cairo_line_to(l, out, cy - h / 2 + 10);
      cairo_line_to(l, out - side * 16, cy + 10);
      cairo_line_to(l, out, cy + h / 2 + 16);
      cairo_line_to(l, ex - side * 10, cy + h / 2 + 14);
      cairo_close_path(l);
      set(l, mix(t.base, t.deep, 0.55));
      cairo_fill(l);
      // fold
      cairo_move_to(l, ex, cy + h / 2);
      cairo_line_to(l, ex - side * 10, cy + h / 2 + 14);
      cairo_line_to(l, ex - side * 10, cy + h / 2 - 2);
      cairo_close_path(l);
      set(l, darken(t.deep, 0.3));
      cairo_fill(l);
    }
    band(l);
    linear(l, 0, cy - h / 2, 0, cy + h / 2 + sag,
           {{0, t.top}, {0.45, t.base}, {1, mix(t.base, t.deep, 0.6)}});
    cairo_fill(l);
  });
  // stitched edges
  const double dash[] = {5, 4};
  // Saving the state keeps the dash pattern from leaking into later strokes, such as the star
  // outlines in banner().
  cairo_save(cr);
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, 1.6);
  set(cr, alpha(kWhite, 0.55));
  for (int e = -1; e <= 1; e += 2) {
    const double yy = cy + e * (h / 2 - 6);
    cairo_move_to(cr, x0 + 6, yy);
    cairo_curve_to(cr, x0 + w * 0.3, yy + sag * 0.75, x1 - w * 0.3, yy + sag * 0.75, x1 - 6, yy);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void banner(cairo_t* cr, int W, int H, const BannerTheme& th, int level) {
  const double cx = W / 2.0, cy = H / 2.0 + 4, ry = 46, ty = 160;
  // glow + rays, squashed into an ellipse so they fade out before the edges
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Scaling after the move to (cx, cy) squashes around that centre. The glow of radius 290 becomes
  // about 128 high, which suits a 600 by 260 banner.
  cairo_scale(cr, 1.0, 0.44);
  radial(cr, 0, 0, 290, {{0, alpha(lighten(th.ray, 0.6), 0.95)}, {0.35, alpha(th.ray, 0.5)},
                         {1, alpha(th.ray, 0)}});
  cairo_paint(cr);
  light_rays(cr, 0, 0, 22, 295, 0.55, lighten(th.ray, 0.3), 0.8, 0.05);
  cairo_restore(cr);
  // Seeds 901 to 905 give each level its own scatter, repeated on each bake.
  Rng rng(static_cast<uint64_t>(900 + level));
  confetti(cr, rng, 46, W, H, 60, 16, W - 60, 246);
  sparkles(cr, rng, 8, 30, 20, W - 30, H - 20, 6, 13, kWhite);
  // ribbon with the multiplier word (or stars for a single bingo) reads first
  ribbon(cr, cx, ry, th.prefix ? 300 : 230, 46, th.ribbon);
  if (th.prefix) {
    TextStyle st;
    st.size = fit_size(cr, Font::Sans, th.prefix, 240, 32);
    st.fill = {{0, kWhite}};
    st.outline = alpha(darken(th.ribbon.deep, 0.3), 0.9);
    st.outline_w = 4;
    // The extra 5 lowers the word because the middle of the band hangs below its ends.
    fancy_text(cr, th.prefix, cx, ry + 5, st);
  } else {
    for (int i = -1; i <= 1; ++i) {
      round_star(cr, cx + i * 42, ry + 6 - (i == 0 ? 3 : 0), i == 0 ? 16 : 12, i == 0 ? 7.5 : 5.5, 2);
      set(cr, hex(0xFFE066));
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 2);
      set(cr, darken(th.ribbon.deep, 0.2));
      cairo_stroke(cr);
    }
  }
  // the big word
  TextStyle big;
  big.size = fit_size(cr, Font::Sans, "BINGO!", W - 110, 112);
  big.fill = {{0, hex(0xFFFBD0)}, {0.45, hex(0xFFD93D)}, {1, hex(0xFF9A1C)}};
  big.outline = darken(th.ribbon.deep, 0.35);
  big.outline_w = 10;
  // The second outline has to be wider than the first, or no white would show around the dark
  // edge.
  big.outline2 = kWhite;
  big.outline2_w = 20;
  big.shadow = {0, 5, 4, alpha(hex(0x1A0A30), 0.45)};
  big.shine = true;
  fancy_text(cr, "BINGO!", cx, ty, big);
}

}  // namespace

void add_scenes(Pictures& out) {
  out.push_back({"background/bg1", 720, 1280, bg_free});
  out.push_back({"background/bg2", 720, 1280, bg_challenge});
  out.push_back({"background/bg3", 720, 1280, bg_island});
  const BannerTheme themes[5] = {
      {nullptr, pal::kRed, hex(0xFFD23F)},
      {"DOUBLE", pal::kBlue, hex(0x7FD6FF)},
      {"TRIPLE", pal::kGreen, hex(0xB4F06A)},
      {"QUAD", pal::kPurple, hex(0xD6A8FF)},
      {"SUPER", {hex(0xFF8FC8), hex(0xE8338A), hex(0xA0145A)}, hex(0xFFB0E0)},
  };
  for (int i = 0; i < 5; ++i) {
    // The draw function outlives this loop and the themes array, so the lambda must hold its own
    // copy of the theme. The prefix inside is a pointer, which stays valid because it refers to a
    // string literal.
    const BannerTheme th = themes[i];
    out.push_back({"effects/bingo" + std::to_string(i + 1), 600, 260,
                   [th, i](cairo_t* cr, int w, int h) { banner(cr, w, h, th, i + 1); }});
  }
}

}  // namespace art
