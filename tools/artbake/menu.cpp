// Menu pictures: prize wheel, logo, menu/boot/transition backgrounds and small pieces.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/artbake/pictures.hpp"
#include "tools/artbake/scenery.hpp"

namespace art {
namespace {

// Draws the menu artwork with cairo: the wheel and its pointer, the logo, full-screen backgrounds
// and small interface pieces. add_menu registers a path, a pixel size and a draw function per
// picture; the baker later calls that function on a fresh surface of that size. Drawing runs back
// to front, so the order of calls decides what covers what. Baking runs on several threads, so the
// draw functions share only constants and keep their Rng and scratch surfaces local. Fixed Rng
// seeds make the output repeatable.
const Color kBright[8] = {hex(0x3A86F0), hex(0xFF9A2E), hex(0x2DBE77), hex(0xE8394D),
                          hex(0x9A5CF0), hex(0xFFC53A), hex(0x1EC0B4), hex(0xFF6FA8)};

// ---------------------------------------------------------------- wheel
void wheel(cairo_t* cr, int W, int H) {
  // At 520x520 the centre is (260, 258), so the rim spans y 10 to 506 and leaves a little more
  // room below than above for the drop shadow. The coloured segments end at inner, which leaves a
  // gold band 30 px wide.
  const double cx = W / 2.0, cy = H / 2.0 - 2, R = 248, inner = 218;
  with_shadow(cr, {0, 4, 4, alpha(kShadow, 0.45)}, [&](cairo_t* l) {
    circle(l, cx, cy, R);
    radial(l, cx - 60, cy - 80, 0, cx, cy, R,
           {{0, hex(0xFFF3B0)}, {0.8, hex(0xFFC53A)}, {0.93, hex(0xF2A516)}, {1, hex(0xB97A04)}});
    cairo_fill(l);
  });
  circle(cr, cx, cy, R - 1);
  cairo_set_line_width(cr, 2);
  set(cr, hex(0x9A6204));
  cairo_stroke(cr);
  // segments
  for (int i = 0; i < 8; ++i) {
    // Angles grow clockwise because y points down. The extra eighth turn centres segment 0 on the
    // top: it runs from -112.5 to -67.5 degrees. The separators and trophies below repeat this
    // layout, so change the three together.
    const double a0 = -kPi / 2 - kPi / 8 + i * kPi / 4, a1 = a0 + kPi / 4;
    cairo_move_to(cr, cx, cy);
    // With a current point at the centre, cairo_arc first adds a straight line to the start of the
    // arc. That line and the close form the two sides of the slice.
    cairo_arc(cr, cx, cy, inner, a0, a1);
    cairo_close_path(cr);
    const Color c = kBright[i];
    radial(cr, cx, cy, 0, cx, cy, inner, {{0, lighten(c, 0.35)}, {0.6, c}, {1, darken(c, 0.15)}});
    cairo_fill(cr);
  }
  // inner edge shadow of the rim
  circle(cr, cx, cy, inner);
  cairo_set_line_width(cr, 10);
  // The gradient spans exactly the 10 px stroke, from radius 213 to 223, so the shade fades in
  // from nothing on the segments and is darkest under the gold.
  radial(cr, cx, cy, inner - 5, cx, cy, inner + 5,
         {{0, alpha(hex(0x000000), 0)}, {1, alpha(hex(0x000000), 0.25)}});
  cairo_stroke(cr);
  // separators
  for (int i = 0; i < 8; ++i) {
    const double a = -kPi / 2 - kPi / 8 + i * kPi / 4;
    // Lines start at radius 40 because the hub, drawn later with radius 46, hides their inner
    // ends. The eight lines gather in one path and are stroked once, after the loop.
    cairo_move_to(cr, cx + 40 * std::cos(a), cy + 40 * std::sin(a));
    cairo_line_to(cr, cx + inner * std::cos(a), cy + inner * std::sin(a));
  }
  cairo_set_line_width(cr, 5);
  set(cr, alpha(kWhite, 0.9));
  cairo_stroke(cr);
  // a trophy in every segment, upright toward the rim: every spin pays a trophy, so the wheel
  // shows nothing else
  for (int i = 0; i < 8; ++i) {
    const double a = -kPi / 2 + i * kPi / 4;
    cairo_save(cr);
    cairo_translate(cr, cx + 148 * std::cos(a), cy + 148 * std::sin(a));
    // The quarter turn makes the picture's up direction point outward: the top trophy (a = -90
    // degrees) is not rotated, and the one on the right (a = 0) is turned by 90 degrees.
    cairo_rotate(cr, a + kPi / 2);
    circle(cr, 0, 0, 44);
    set(cr, alpha(kWhite, 0.28));
    cairo_fill(cr);
    cairo_scale(cr, 0.5, 0.5);
    // Moves the point (80, 80) of the trophy drawing onto the segment's anchor. At half scale the
    // clip circle of radius 80 becomes 40 px, which leaves a 4 px ring of the pale disc visible
    // around it.
    cairo_translate(cr, -80, -80);
    circle(cr, 80, 80, 80);
    cairo_clip(cr);
    // Picks numbers 1, 4, 7 and so on up to 22, so the eight segments show different trophies.
    trophy_picture(cr, 1 + i * 3);
    // Drops the clip as well as the rotation and scale. Without it the dot below would be cut off
    // and misplaced, and the next trophy would be clipped to the overlap of both circles.
    cairo_restore(cr);
    // small dots toward the hub
    const double dx = cx + 85 * std::cos(a), dy = cy + 85 * std::sin(a);
    // The dot covers radius 79 to 91, in the gap between the hub (46) and the trophy disc, which
    // begins at 148 - 44 = 104.
    circle(cr, dx, dy, 6);
    set(cr, alpha(kWhite, 0.55));
    cairo_fill(cr);
  }
  // light bulbs on the rim
  for (int i = 0; i < 16; ++i) {
    // Sixteen bulbs sit 22.5 degrees apart on the middle of the gold band, radius 233. Even ones
    // line up with segment centres and odd ones with separators; the even count lets the two tints
    // alternate all the way round.
    const double a = -kPi / 2 + i * kPi / 8;
    const double bx = cx + (R + inner) / 2 * std::cos(a), by = cy + (R + inner) / 2 * std::sin(a);
    circle(cr, bx, by, 11);
    radial(cr, bx, by, 11, {{0, alpha(hex(0xFFFFE0), 0.9)}, {1, alpha(hex(0xFFF2A0), 0)}});
    cairo_fill(cr);
    circle(cr, bx, by, 6.5);
    radial(cr, bx - 2, by - 2, 0, bx, by, 7, {{0, kWhite}, {1, i % 2 ? hex(0xFFE680) : hex(0xFFF6D0)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    set(cr, hex(0xC98A06));
    cairo_stroke(cr);
  }
  // hub
  with_shadow(cr, {0, 3, 3, alpha(kShadow, 0.5)}, [&](cairo_t* l) {
    circle(l, cx, cy, 46);
    radial(l, cx - 14, cy - 16, 0, cx, cy, 48, {{0, hex(0xFFF6C8)}, {0.6, hex(0xFFC53A)}, {1, hex(0xC98A06)}});
    cairo_fill(l);
  });
  circle(cr, cx, cy, 34);
  radial(cr, cx, cy, 34, {{0, hex(0xFF7A5A)}, {1, hex(0xD0302A)}});
  cairo_fill(cr);
  round_star(cr, cx, cy + 1, 22, 10, 2);
  set(cr, hex(0xFFF3C0));
  cairo_fill(cr);
  ellipse(cr, cx - 10, cy - 22, 18, 8, -0.3);
  set(cr, alpha(kWhite, 0.5));
  cairo_fill(cr);
  // overall gloss
  gloss(cr, [&](cairo_t* c) { ellipse(c, cx, cy - 110, 190, 120); }, cy - 230, cy, 0.22);
}

// Builds a drop shape twice, a gold one and a smaller red one inside it, so the gold remains as a
// border. The point faces down, 6 px above the bottom edge.
void wheel_pointer(cairo_t* cr, int W, int H) {
  const double cx = W / 2.0, cy = 36, r = 28, tip = H - 6;
  auto shape = [&](cairo_t* c, double inset) {
    // a circle cap flowing into a point: two tangents from the tip to the circle
    const double rr = r - inset, ty = tip - inset * 1.8;
    // Angle at the circle's centre between straight down and a tangent point. For inset 0 it is
    // acos(28 / 58), about 61 degrees. The tip must stay farther from the centre than the radius,
    // or acos has no valid result.
    const double th = std::acos(rr / (ty - cy));
    cairo_new_path(c);
    cairo_move_to(c, cx, ty);
    // Goes the long way over the top, from about 151 to 389 degrees. The added full turn keeps the
    // end above the start; the line from the tip and the closing line are the two tangents.
    cairo_arc(c, cx, cy, rr, kPi / 2 + th, kPi / 2 - th + 2 * kPi);
    cairo_close_path(c);
  };
  with_shadow(cr, {0, 3, 2.5, alpha(kShadow, 0.5)}, [&](cairo_t* l) {
    shape(l, 0);
    linear(l, 0, 0, 0, H, {{0, hex(0xFFF3B0)}, {0.5, hex(0xFFC53A)}, {1, hex(0xC98A06)}});
    cairo_fill_preserve(l);
    cairo_set_line_width(l, 1.5);
    set(l, hex(0x9A6204));
    cairo_stroke(l);
    // The inner tip rises by 5 * 1.8 = 9 px, more than the radius shrinks, because the sides meet
    // at a sharp angle. The border is then about 4.3 px at the tip, close to the 5 px round the
    // cap.
    shape(l, 5);
    linear(l, 0, 0, 0, H, {{0, hex(0xFF8A7A)}, {0.5, hex(0xF0443C)}, {1, hex(0xB02029)}});
    cairo_fill(l);
  });
  circle(cr, cx, cy, 9);
  radial(cr, cx - 3, cy - 3, 0, cx, cy, 10, {{0, kWhite}, {1, hex(0xFFE27A)}});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  set(cr, hex(0xC98A06));
  cairo_stroke(cr);
  ellipse(cr, cx - 9, cy - 14, 9, 4.5, -0.5);
  set(cr, alpha(kWhite, 0.55));
  cairo_fill(cr);
}

// ---------------------------------------------------------------- logo
void logo(cairo_t* cr, int W, int H) {
  const double cx = W / 2.0;
  // balls scattered around the word
  struct B {
    double x, y, r;
    int col;
  };
  const B back[] = {{62, 92, 40, 0}, {542, 96, 42, 4}, {140, 36, 22, 2}, {470, 30, 20, 3}};
  // Drawn before the word so the letters overlap these balls; the front array is drawn after the
  // word and sits on top of it.
  for (const B& b : back) mini_ball(cr, b.x, b.y, b.r, b.col);
  // the word, one letter per column colour
  const char* letters[5] = {"B", "I", "N", "G", "O"};
  const double size = 150;
  font(cr, Font::Sans, size);
  double widths[5], total = 0;
  const double spacing = -4;
  for (int i = 0; i < 5; ++i) {
    cairo_text_extents_t e = text_ink(cr, letters[i]);
    widths[i] = e.x_advance;
    // The spacing is added only between letters, four times for five letters. It is negative, so
    // the letters move closer together.
    total += e.x_advance + (i ? spacing : 0);
  }
  // Shrinks the word to at most 430 px and never enlarges it. Widths, spacing and font size must
  // use the same factor, or the centred start x would be wrong; the outline widths below stay
  // unscaled.
  const double scale = std::min(1.0, 430 / total);
  double x = cx - total * scale / 2;
  const double bounce[5] = {6, -4, 4, -6, 2};
  const double tilt[5] = {-0.08, 0.03, -0.02, 0.05, 0.08};
  with_shadow(cr, {0, 6, 5, alpha(hex(0x0E1640), 0.45)}, [&](cairo_t* l) {
    // Runs through the whole word once per layer. Finishing one letter at a time would let a
    // letter's thick dark outline cover the face of the letter before it.
    for (int pass = 0; pass < 3; ++pass) {
      // Restarts at the same x on each pass so the outlines and the coloured faces line up.
      double xx = x;
      for (int i = 0; i < 5; ++i) {
        const double w = widths[i] * scale;
        const double lx = xx + w / 2, ly = 132 + bounce[i];
        cairo_save(l);
        cairo_translate(l, lx, ly);
        cairo_rotate(l, tilt[i]);
        TextStyle st;
        st.size = size * scale;
        const Color c = pal::kColumn[i];
        if (pass == 0) {  // dark outer outline
          st.fill = {{0, hex(0x1E2A5A)}};
          st.outline = hex(0x1E2A5A);
          st.outline_w = 28;
        } else if (pass == 1) {  // white inner outline
          st.fill = {{0, kWhite}};
          st.outline = kWhite;
          st.outline_w = 14;
        } else {
          st.fill = {{0, lighten(c, 0.45)}, {0.5, c}, {1, darken(c, 0.2)}};
          st.shine = true;
        }
        fancy_text(l, letters[i], 0, 0, st);
        cairo_restore(l);
        xx += w + spacing * scale;
      }
    }
  });
  // front balls
  const B front[] = {{96, 214, 26, 1}, {512, 212, 28, 2}};
  for (const B& b : front) mini_ball(cr, b.x, b.y, b.r, b.col);
  // subtitle ribbon
  const double ry = 248;
  with_shadow(cr, {0, 3, 3, alpha(kShadow, 0.45)}, [&](cairo_t* l) {
    pill(l, cx - 150, ry - 28, 300, 56);
    linear(l, 0, ry - 28, 0, ry + 28, {{0, hex(0x5FE3D6)}, {0.5, hex(0x17B7B0)}, {1, hex(0x0E8A86)}});
    cairo_fill(l);
    // The pill is built again because cairo_fill consumed the path.
    pill(l, cx - 150, ry - 28, 300, 56);
    cairo_set_line_width(l, 4);
    set(l, kWhite);
    cairo_stroke(l);
  });
  pill(cr, cx - 136, ry - 22, 272, 20);
  set(cr, alpha(kWhite, 0.3));
  cairo_fill(cr);
  TextStyle sub;
  sub.font = Font::Round;
  sub.size = fit_size(cr, Font::Round, "Island Party", 250, 40);
  sub.fill = {{0, kWhite}, {1, hex(0xFFF6D0)}};
  sub.outline = hex(0x0A5E5A);
  sub.outline_w = 5;
  fancy_text(cr, "Island Party", cx, ry + 1, sub);
  // palm leaves peeking at the ribbon ends
  for (int s = -1; s <= 1; s += 2) {
    cairo_save(cr);
    cairo_translate(cr, cx + s * 150, ry - 8);
    // For s = -1 this mirrors the leaves, which are drawn toward positive x, so they point outward
    // at the left end of the ribbon too.
    cairo_scale(cr, s, 1);
    for (int k = 0; k < 3; ++k) {
      cairo_save(cr);
      cairo_rotate(cr, -0.7 + k * 0.45);
      ellipse(cr, 22, 0, 22, 7);
      linear(cr, 0, -7, 0, 7, {{0, hex(0x7EE06A)}, {1, hex(0x2E9E3E)}});
      cairo_fill(cr);
      cairo_restore(cr);
    }
    cairo_restore(cr);
  }
  (void)H;
}

// ---------------------------------------------------------------- backgrounds
void menu_bg(cairo_t* cr, int W, int H) {
  linear(cr, 0, 0, 0, H * 0.62,
         {{0, hex(0x2FA4F2)}, {0.6, hex(0x7FD4FA)}, {1, hex(0xC8F1FF)}});
  cairo_paint(cr);
  // Clouds, waves, bokeh and sparkles draw from this one generator in turn. Adding, removing or
  // reordering a draw changes the random layout of what follows it.
  Rng rng(505);
  radial(cr, W * 0.5, H * 0.2, W, {{0, alpha(hex(0xFFFBE0), 0.7)}, {0.3, alpha(hex(0xFFF6C8), 0.25)},
                                   {1, alpha(kWhite, 0)}});
  cairo_paint(cr);
  light_rays(cr, W * 0.5, H * 0.2, 24, H * 0.7, 0.5, kWhite, 0.14, 0.0);
  soft_clouds(cr, rng, 5, -60, 120, W + 60, 520, 180, 300, 0.6, 0.85);
  // sea
  const double horizon = H * 0.64;
  cairo_rectangle(cr, 0, horizon, W, H - horizon);
  linear(cr, 0, horizon, 0, H, {{0, hex(0x3FD8D0)}, {0.5, hex(0x17B7B0)}, {1, hex(0x0E8F9C)}});
  cairo_fill(cr);
  for (int i = 0; i < 60; ++i) {
    // Keeps the wave strokes inside the sea: a uni() of 0 gives 8 px below the horizon, and 1
    // gives 12 px above the bottom edge.
    const double y = horizon + 8 + rng.uni() * (H - horizon - 20);
    const double x = rng.range(0, W), len = rng.range(10, 40);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + len, y);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set(cr, alpha(kWhite, rng.range(0.1, 0.3)));
    cairo_stroke(cr);
  }
  // haze along the horizon and a faint far island
  set(cr, alpha(hex(0x2FA8A8), 0.35));
  {
    // A separate generator, so changing the far island leaves the waves, bokeh and sparkles where
    // they are.
    Rng far(77);
    island_silhouette(cr, W * 0.62, horizon + 1, 200, 30, far, 1);
  }
  cairo_rectangle(cr, 0, horizon - 30, W, 70);
  linear(cr, 0, horizon - 30, 0, horizon + 40,
         {{0, alpha(kWhite, 0)}, {0.45, alpha(kWhite, 0.4)}, {1, alpha(kWhite, 0)}});
  cairo_fill(cr);
  // islands left and right with sand and palms
  for (int s = 0; s < 2; ++s) {
    // At 720x1280 the left island is centred at (90, 1190) and the right one at (650, 1220). Their
    // sand spans x -90 to 270 and 500 to 800, so both run off the picture and leave open water
    // between them.
    const double ix = s == 0 ? 90 : W - 70, base = H - 90 + s * 30, iw = s == 0 ? 360 : 300;
    // The pale foam is wider than the sand and 14 px lower, so a rim of it shows once the sand is
    // painted over.
    ellipse(cr, ix, base + 14, iw * 0.55, 46);
    set(cr, alpha(kWhite, 0.35));
    cairo_fill(cr);
    ellipse(cr, ix, base, iw * 0.5, 60);
    linear(cr, 0, base - 60, 0, base + 60, {{0, hex(0xFFE7A8)}, {1, hex(0xF2C26B)}});
    cairo_fill(cr);
    ellipse(cr, ix - 10, base - 24, iw * 0.36, 34);
    linear(cr, 0, base - 60, 0, base, {{0, hex(0x7EE06A)}, {1, hex(0x3CB44A)}});
    cairo_fill(cr);
    set(cr, hex(0x2E8A3E));
    palm(cr, ix - 30 + s * 20, base - 30, 190 - s * 30, s == 0 ? 0.35 : -0.35);
    set(cr, hex(0x3DA24A));
    palm(cr, ix + 40 - s * 70, base - 20, 130, s == 0 ? -0.2 : 0.25);
  }
  bokeh(cr, rng, 24, 0, 0, W, H * 0.6, 10, 40, kWhite, 0.06, 0.15);
  sparkles(cr, rng, 16, 20, 40, W - 20, H * 0.55, 5, 11, kWhite);
}

void boot_bg(cairo_t* cr, int W, int H) {
  // The gradient radius of 960 px exceeds the distance to the farthest corner, about 825 px, so
  // the corners stop short of the last colour.
  radial(cr, W / 2.0, H * 0.42, H * 0.75,
         {{0, hex(0x8FE0FF)}, {0.35, hex(0x3FA4F2)}, {0.75, hex(0x2C5FD0)}, {1, hex(0x27329A)}});
  cairo_paint(cr);
  light_rays(cr, W / 2.0, H * 0.42, 28, H * 0.8, 0.5, kWhite, 0.16, 0.05);
  radial(cr, W / 2.0, H * 0.42, 330, {{0, alpha(kWhite, 0.5)}, {1, alpha(kWhite, 0)}});
  cairo_paint(cr);
  Rng rng(606);
  // out-of-focus balls around the edges
  struct P {
    double x, y, r;
  };
  const P balls[] = {{90, 170, 60}, {640, 250, 46}, {80, 1050, 52}, {630, 1120, 70},
                     {600, 860, 30}, {140, 760, 28}, {360, 1180, 36}};
  int k = 0;
  for (const P& p : balls) {
    // Larger balls get the stronger blur and so seem nearer to the viewer; here those are the ones
    // with radius 60, 52 and 70.
    const double blur = p.r > 50 ? 4 : 1.5;
    blurred(cr, blur, 0.9, [&](cairo_t* l) { mini_ball(l, p.x, p.y, p.r, k % 5); });
    ++k;
  }
  sparkles(cr, rng, 26, 20, 20, W - 20, H - 20, 4, 10, kWhite);
  bokeh(cr, rng, 30, 0, 0, W, H, 8, 40, kWhite, 0.05, 0.14);
}

void transition_bg(cairo_t* cr, int W, int H) {
  linear(cr, 0, 0, W * 0.3, H,
         {{0, hex(0x5B3FD0)}, {0.5, hex(0x3A6CF0)}, {1, hex(0x19B6C8)}});
  cairo_paint(cr);
  // swirl of light from the centre
  const double cx = W / 2.0, cy = H / 2.0;
  for (int i = 0; i < 12; ++i) {
    const double a0 = i * kPi / 6;
    cairo_new_path(cr);
    for (int t = 0; t <= 40; ++t) {
      // Each arm runs from radius 20 to 900 while turning 2.4 radians, about 137 degrees. The
      // corners are about 734 px from the centre, so the arms leave the picture before they end.
      const double r = 20 + t * 22, a = a0 + t * 0.06;
      // After cairo_new_path there is no current point, so the first cairo_line_to acts as a move
      // and no line is drawn from elsewhere.
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_set_line_width(cr, 36);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set(cr, alpha(kWhite, 0.05));
    cairo_stroke(cr);
  }
  radial(cr, cx, cy, 420, {{0, alpha(kWhite, 0.35)}, {1, alpha(kWhite, 0)}});
  cairo_paint(cr);
  Rng rng(707);
  // floating balls around the calm centre, some in focus, some soft
  for (int i = 0; i < 14; ++i) {
    // The balls are about 0.45 radians apart and the jitter is at most 0.15 either way, so
    // neighbours cannot swap places.
    const double a = i * 2 * kPi / 14 + rng.range(-0.15, 0.15);
    // Places balls on a ring of an ellipse with half-axes 320 and 570. The lower bound keeps the
    // centre clear, and even at 0.95 a ball of radius 46 stays inside the picture.
    const double d = rng.range(0.62, 0.95);
    const double x = cx + std::cos(a) * (W / 2.0 - 40) * d;
    const double y = cy + std::sin(a) * (H / 2.0 - 70) * d;
    const double r = rng.range(18, 46);
    const int col = i % 5;
    // Only odd balls take an extra random number for their blur, so changing this condition also
    // shifts the balls, bokeh and sparkles that follow.
    if (i % 2)
      blurred(cr, rng.range(2, 5), 0.75, [&](cairo_t* l) { mini_ball(l, x, y, r, col); });
    else
      mini_ball(cr, x, y, r, col);
  }
  bokeh(cr, rng, 40, 0, 0, W, H, 6, 30, kWhite, 0.05, 0.16);
  sparkles(cr, rng, 30, 20, 20, W - 20, H - 20, 4, 10, kWhite);
}

// ---------------------------------------------------------------- small pieces
void spinner(cairo_t* cr, int W, int H) {
  const double cx = W / 2.0, cy = H / 2.0, r = 44;
  const double sweep = kPi * 1.5, start = -kPi / 2;
  with_shadow(cr, {0, 2, 2, alpha(hex(0x101838), 0.3)}, [&](cairo_t* l) {
    // a solid ring segment whose opacity then fades toward its tail, pixel by pixel
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    // The arc gets its own surface because the fade edits raw pixels; the result is then painted
    // into the shadow layer.
    cairo_t* c = cairo_create(s);
    cairo_arc(c, cx, cy, r, start, start + sweep);
    cairo_set_line_width(c, 13);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    set(c, kWhite);
    cairo_stroke(c);
    cairo_destroy(c);
    // Cairo must finish pending drawing before the pixels are accessed directly; the
    // cairo_surface_mark_dirty call after the loop tells it that they have changed.
    cairo_surface_flush(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        // Angle of the pixel centre measured from the tail. The round cap reaches about 0.15
        // radians behind the tail, so values down to -0.35 stay negative and clamp to the faint
        // end. Wrapping them would give nearly a full turn and a bright spot at the tail.
        double a = std::atan2(y + 0.5 - cy, x + 0.5 - cx) - start;
        while (a < -0.35) a += 2 * kPi;
        const double t = std::clamp(a / sweep, 0.0, 1.0);
        // Opacity rises with the square, from 0.06 at the tail to 1 at the head. Halfway it is
        // 0.06 + 0.94 * 0.25 = 0.295, which turns a channel of 255 into 75.
        const double k = 0.06 + 0.94 * t * t;
        auto* px = reinterpret_cast<uint32_t*>(d + y * stride) + x;
        const uint32_t v = *px;
        // ARGB32 stores colour already multiplied by alpha, so the four channels must shrink by
        // the same factor. Scaling alpha alone would leave colour values larger than their alpha.
        const auto scale = [&](uint32_t ch) { return static_cast<uint32_t>(std::lround(ch * k)); };
        *px = (scale(v >> 24) << 24) | (scale((v >> 16) & 255) << 16) | (scale((v >> 8) & 255) << 8) |
              scale(v & 255);
      }
    cairo_surface_mark_dirty(s);
    cairo_save(l);
    // Maps the scratch surface one to one onto the layer's pixels, whatever transform is set; the
    // restore brings the old one back.
    cairo_identity_matrix(l);
    cairo_set_source_surface(l, s, 0, 0);
    cairo_paint(l);
    cairo_restore(l);
    cairo_surface_destroy(s);
    const double ha = start + sweep;
    // The head ends three quarters of a turn from the top, at the left. A radius of 9 makes it
    // thicker than the 13 px wide ring.
    circle(l, cx + r * std::cos(ha), cy + r * std::sin(ha), 9);
    set(l, kWhite);
    cairo_fill(l);
  });
}

void ticket(cairo_t* cr, int W, int H) {
  with_shadow(cr, {0, 2.5, 2, alpha(kShadow, 0.4)}, [&](cairo_t* l) {
    rrect(l, 4, 5, W - 8, H - 13, 8);
    linear(l, 0, 5, 0, H - 8, {{0, hex(0xFFD25A)}, {0.5, hex(0xFF9A1F)}, {1, hex(0xE0700E)}});
    cairo_fill(l);
    // Cuts the two side notches out of the ticket body. This must happen in the layer, since
    // clearing on the final picture would also erase what lies behind; the operator is set back to
    // OVER so that later shapes paint again.
    cairo_set_operator(l, CAIRO_OPERATOR_CLEAR);
    circle(l, 4, H / 2.0 - 4, 8);
    circle(l, W - 4, H / 2.0 - 4, 8);
    cairo_fill(l);
    cairo_set_operator(l, CAIRO_OPERATOR_OVER);
    rrect(l, 12, 11, W - 24, H - 25, 5);
    cairo_set_line_width(l, 2);
    set(l, alpha(kWhite, 0.6));
    cairo_stroke(l);
    const double dash[] = {3, 3};
    cairo_set_dash(l, dash, 2, 0);
    cairo_move_to(l, W - 28, 12);
    cairo_line_to(l, W - 28, H - 14);
    cairo_set_line_width(l, 2);
    set(l, alpha(hex(0xA04C06), 0.6));
    cairo_stroke(l);
    // A dash count of 0 returns to solid lines, so later strokes in this layer are not dashed.
    cairo_set_dash(l, nullptr, 0, 0);
    round_star(l, 38, H / 2.0 - 4, 15, 7, 2);
    set(l, hex(0xFFF6D0));
    cairo_fill(l);
    gloss(l, [&](cairo_t* c) { rrect(c, 8, 7, W - 16, (H - 13) * 0.42, 6); }, 7, 7 + (H - 13) * 0.42, 0.5);
  });
}

void level_badge(cairo_t* cr, int W, int H) {
  const double cx = W / 2.0, cy = H / 2.0;
  with_shadow(cr, {0, 3, 3, alpha(kShadow, 0.45)}, [&](cairo_t* l) {
    round_star(l, cx, cy + 2, 57, 40, 7, 5);
    linear(l, 0, cy - 57, 0, cy + 57, {{0, hex(0xFFF3B0)}, {0.5, hex(0xFFC53A)}, {1, hex(0xC98A06)}});
    cairo_fill_preserve(l);
    cairo_set_line_width(l, 2);
    set(l, hex(0x9A6204));
    cairo_stroke(l);
  });
  // With its outline the disc reaches radius 34.5, inside the star's inner radius of 40, so gold
  // stays visible around it.
  circle(cr, cx, cy + 2, 33);
  linear(cr, 0, cy - 31, 0, cy + 35, {{0, hex(0x8F7CFF)}, {1, hex(0x4F36C0)}});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 3);
  set(cr, hex(0xFFF3C0));
  cairo_stroke(cr);
  ellipse(cr, cx, cy - 14, 24, 12);
  set(cr, alpha(kWhite, 0.25));
  cairo_fill(cr);
}

void rays(cairo_t* cr, int W, int H) {
  const double cx = W / 2.0, cy = H / 2.0;
  radial(cr, cx, cy, W / 2.0, {{0, alpha(hex(0xFFFBE0), 0.75)}, {0.3, alpha(hex(0xFFF0B0), 0.3)},
                               {1, alpha(hex(0xFFF0B0), 0)}});
  cairo_paint(cr);
  blurred(cr, 3, 1.0, [&](cairo_t* l) {
    // The rays stop 4 px short of the edge to leave room for the blur.
    light_rays(l, cx, cy, 16, W / 2.0 - 4, 0.5, hex(0xFFFBE6), 0.75, 0.0);
  });
}

// Both states use the same star outline, 36 by 17 at the same centre, so swapping the two pictures
// does not move the shape.
void star_rating(cairo_t* cr, int W, int H, bool on) {
  const double cx = W / 2.0, cy = H / 2.0 + 1;
  if (on) {
    with_shadow(cr, {0, 2.5, 2.5, alpha(hex(0x8A5A00), 0.45)}, [&](cairo_t* l) {
      round_star(l, cx, cy, 36, 17, 4);
      linear(l, 0, cy - 36, 0, cy + 30, {{0, hex(0xFFF3A0)}, {0.5, hex(0xFFC93C)}, {1, hex(0xF29A0E)}});
      cairo_fill_preserve(l);
      cairo_set_line_width(l, 2.5);
      set(l, hex(0xC27A06));
      cairo_stroke(l);
    });
    gloss(cr, [&](cairo_t* c) { round_star(c, cx, cy, 32, 15, 3); }, cy - 34, cy + 4, 0.65);
  } else {
    // The shadow colour is fully transparent, so nothing is cast here; the call provides a
    // separate layer in which inner_shadow can work on the star.
    with_shadow(cr, {0, 0, 0, {0, 0, 0, 0}}, [&](cairo_t* l) {
      round_star(l, cx, cy, 36, 17, 4);
      set(l, hex(0xC9D2E0));
      cairo_fill(l);
      inner_shadow(l, 0, 2.5, 2.5, alpha(hex(0x3A4766), 0.45));
    });
    round_star(cr, cx, cy, 36, 17, 4);
    cairo_set_line_width(cr, 2);
    set(cr, hex(0xA6B1C4));
    cairo_stroke(cr);
  }
}

void card_small(cairo_t* cr, int W, int H) {
  const double x = 4, y = 3, w = W - 8, h = H - 10;
  auto shape = [&](cairo_t* c) { rrect(c, x, y, w, h, 12); };
  with_shadow(cr, {0, 2.5, 2.5, alpha(kShadow, 0.4)}, [&](cairo_t* l) {
    shape(l);
    set(l, kWhite);
    cairo_fill(l);
  });
  // The header is a plain rectangle; clipping it to the card's shape gives it the rounded top
  // corners.
  clipped(cr, shape, [&](cairo_t* c) {
    cairo_rectangle(c, 0, 0, W, y + 24);
    linear(c, 0, y, 0, y + 24, {{0, hex(0x5B5FD0)}, {1, hex(0x3F42A6)}});
    cairo_fill(c);
  });
  // The grid is 5 * 17 + 4 * 2.5 = 95 px wide, so at width 110 it starts at x 7.5. The header
  // balls use the same step and stay centred over their columns.
  const double cell = 17, gap = 2.5, x0 = W / 2.0 - (5 * cell + 4 * gap) / 2;
  for (int c = 0; c < 5; ++c) {
    circle(cr, x0 + c * (cell + gap) + cell / 2, y + 13, 7.5);
    set(cr, pal::kColumn[c]);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    set(cr, kWhite);
    cairo_stroke(cr);
  }
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      // Here cx and cy are the top left corner of the cell, not its centre.
      const double cx = x0 + c * (cell + gap), cy = y + 31 + r * (cell + gap);
      rrect(cr, cx, cy, cell, cell, 4);
      set(cr, hex(0xEEF2F9));
      cairo_fill(cr);
      // The formula marks columns 0, 2 and 4 in rows 0 and 4, and columns 1 and 3 in row 2. The
      // centre gives 10 % 4 = 2, so it needs its own test; nine cells are marked in total. The
      // others get a short grey bar.
      if ((r * 3 + c * 2) % 4 == 0 || (r == 2 && c == 2)) {
        circle(cr, cx + cell / 2, cy + cell / 2, cell * 0.36);
        set(cr, alpha(pal::kDaub, 0.8));
        cairo_fill(cr);
      } else {
        rrect(cr, cx + 5.5, cy + 7.5, cell - 11, 2.2, 1);
        set(cr, hex(0xB5C0D4));
        cairo_fill(cr);
      }
    }
}

// The height is ignored: the y positions are fixed for a 120 px tall picture, where the string
// ends at 118. The string is drawn first so that the knot covers its upper end.
void balloon(cairo_t* cr, int W, int) {
  const double cx = W / 2.0, cy = 44;
  const Color c = hex(0xFF4D6D);
  cairo_new_path(cr);
  cairo_move_to(cr, cx, 88);
  cairo_curve_to(cr, cx - 8, 98, cx + 8, 106, cx - 2, 118);
  cairo_set_line_width(cr, 1.6);
  set(cr, hex(0x9AA3B5));
  cairo_stroke(cr);
  with_shadow(cr, {0, 2, 2, alpha(kShadow, 0.3)}, [&](cairo_t* l) {
    cairo_new_path(l);
    cairo_move_to(l, cx, 86);
    cairo_curve_to(l, cx - 40, 70, cx - 36, 6, cx, 5);
    cairo_curve_to(l, cx + 36, 6, cx + 40, 70, cx, 86);
    cairo_close_path(l);
    radial(l, cx - 10, cy - 16, 2, cx, cy, 44, {{0, lighten(c, 0.5)}, {0.5, c}, {1, darken(c, 0.3)}});
    cairo_fill(l);
    round_poly(l, {{cx - 6, 92}, {cx + 6, 92}, {cx, 84}}, 1.5);
    set(l, darken(c, 0.2));
    cairo_fill(l);
  });
  ellipse(cr, cx - 13, 24, 6, 12, 0.4);
  set(cr, alpha(kWhite, 0.6));
  cairo_fill(cr);
}

void map_pointer(cairo_t* cr, int W, int H) {
  const double cx = W / 2.0, cy = 30;
  ellipse(cr, cx, H - 6, 14, 4.5);
  radial(cr, cx, H - 6, 14, {{0, alpha(hex(0x000000), 0.35)}, {1, alpha(hex(0x000000), 0)}});
  cairo_fill(cr);
  with_shadow(cr, {0, 2, 2, alpha(kShadow, 0.35)}, [&](cairo_t* l) {
    cairo_new_path(l);
    cairo_move_to(l, cx, H - 7);
    // The last control point lies straight below the left end of the arc, so the curve arrives
    // vertically and joins the half circle without a corner. The curve on the right mirrors it.
    cairo_curve_to(l, cx - 10, 62, cx - 27, 50, cx - 27, cy);
    cairo_arc(l, cx, cy, 27, kPi, 2 * kPi);
    cairo_curve_to(l, cx + 27, 50, cx + 10, 62, cx, H - 7);
    cairo_close_path(l);
    linear(l, 0, 0, 0, H, {{0, hex(0xFF8A7A)}, {0.5, hex(0xF0443C)}, {1, hex(0xB02029)}});
    cairo_fill_preserve(l);
    cairo_set_line_width(l, 2);
    set(l, hex(0x8E1420));
    cairo_stroke(l);
  });
  circle(cr, cx, cy, 12);
  set(cr, kWhite);
  cairo_fill(cr);
  ellipse(cr, cx - 12, cy - 13, 7, 4, -0.6);
  set(cr, alpha(kWhite, 0.5));
  cairo_fill(cr);
}

void waypoint(cairo_t* cr, int W, int H) {
  const int n = 7;
  const double step = W / double(n);
  for (int i = 0; i < n; ++i) {
    // Half a step of margin at both ends gives x from about 14.3 to 185.7 at width 200, so strips
    // laid end to end keep an even dot spacing.
    const double x = step * (i + 0.5), y = H / 2.0 - 1;
    with_shadow(cr, {0, 1.5, 1.2, alpha(kShadow, 0.45)}, [&](cairo_t* l) {
      circle(l, x, y, 6.5);
      set(l, kWhite);
      cairo_fill_preserve(l);
      cairo_set_line_width(l, 1.5);
      set(l, hex(0xE0B870));
      cairo_stroke(l);
    });
  }
}

}  // namespace

// Paths have no extension, since the baker appends .png, and must be unique across the whole
// program, or the run stops before drawing. Many functions use fixed pixel positions, so changing
// a size here usually means adjusting the drawing too.
void add_menu(Pictures& out) {
  out.push_back({"ui/wheel", 520, 520, wheel});
  out.push_back({"ui/wheel_pointer", 80, 100, wheel_pointer});
  out.push_back({"ui/logo", 600, 300, logo});
  out.push_back({"ui/menu_bg", 720, 1280, menu_bg});
  // Uses the same function and size as ui/menu_bg, so an edit to menu_bg changes both pictures.
  out.push_back({"maps/maps (0)", 720, 1280, menu_bg});
  out.push_back({"ui/boot_bg", 720, 1280, boot_bg});
  out.push_back({"ui/transition_bg", 720, 1280, transition_bg});
  out.push_back({"ui/spinner", 120, 120, spinner});
  out.push_back({"ui/ticket", 96, 64, ticket});
  out.push_back({"ui/level_badge", 120, 120, level_badge});
  out.push_back({"ui/rays", 600, 600, rays});
  out.push_back({"ui/star_on", 80, 80, [](cairo_t* cr, int w, int h) { star_rating(cr, w, h, true); }});
  out.push_back({"ui/star_off", 80, 80, [](cairo_t* cr, int w, int h) { star_rating(cr, w, h, false); }});
  out.push_back({"ui/card_small", 110, 140, card_small});
  out.push_back({"effects/balloon", 80, 120, balloon});
  out.push_back({"ui/pointer", 64, 84, map_pointer});
  out.push_back({"ui/waypoint", 200, 24, waypoint});
}

}  // namespace art
