// Interface pieces: glossy buttons, popup panels, bars, trays, counters, sliders.
#include <cmath>
#include <string>

#include "tools/artbake/pictures.hpp"

namespace art {

// Stacks four layers that share one set of measures: a deep-coloured lip, the face on top of it
// shifted up, a white gloss cap and two outlines. Face plus lip end at y + h - 5, so the last 5
// pixels are left for the shadow. The caller's w and h must therefore cover the shadow, not just
// the button.
void glossy_button(cairo_t* cr, double x, double y, double w, double h, double radius,
                   const pal::Trio& t) {
  // For h = 84 the lip is 6.3 and the face 84 - 6.3 - 6 = 71.7 high. The floor of 3 keeps a
  // visible side on buttons lower than 40.
  const double lip = std::max(3.0, h * 0.075);
  const double fx = x + 2, fy = y + 1, fw = w - 4, fh = h - lip - 6;
  // Capping at half the face height lets callers pass h / 2 for fully round ends: 42 at h = 84
  // becomes 35.85.
  const double r = std::min(radius, fh / 2);
  with_shadow(cr, {0, 3, 2.5, alpha(kShadow, 0.4)}, [&](cairo_t* l) {
    // lip (the button's side)
    rrect(l, fx, fy + lip, fw, fh, r);
    set(l, t.deep);
    cairo_fill(l);
    // face
    rrect(l, fx, fy, fw, fh, r);
    linear(l, 0, fy, 0, fy + fh, {{0, t.top}, {0.55, t.base}, {1, mix(t.base, t.deep, 0.35)}});
    cairo_fill(l);
  });
  // gloss cap over the upper half
  const double inset = std::min(10.0, r * 0.45);
  // The cap's corner radius shrinks along with its inset so that it follows the face's curve. With
  // r = 35.85 the inset stops at 10 and the cap's radius is 27.85.
  rrect(cr, fx + inset, fy + 3, fw - 2 * inset, fh * 0.46, std::max(2.0, r - inset * 0.8));
  linear(cr, 0, fy + 3, 0, fy + 3 + fh * 0.46,
         {{0, alpha(kWhite, 0.6)}, {1, alpha(kWhite, 0.08)}});
  cairo_fill(cr);
  // crisp outline of face + lip
  rrect(cr, fx + 0.75, fy + 0.75, fw - 1.5, fh + lip - 1.5, r);
  // The path is pulled in by 0.75, half of this width, so the stroke's outer edge lies on the edge
  // of face and lip instead of spilling over the shadow.
  cairo_set_line_width(cr, 1.5);
  set(cr, alpha(darken(t.deep, 0.25), 0.7));
  cairo_stroke(cr);
  // bottom inner rim light
  rrect(cr, fx + 3, fy + 2, fw - 6, fh - 3, std::max(1.0, r - 2));
  cairo_set_line_width(cr, 1.5);
  // The gradient makes one stroke look like two separate lights: bright at the top, gone between
  // 0.3 and 0.85, then faint again at the bottom edge.
  linear(cr, 0, fy, 0, fy + fh,
         {{0, alpha(kWhite, 0.55)}, {0.3, alpha(kWhite, 0)}, {0.85, alpha(kWhite, 0)},
          {1, alpha(kWhite, 0.25)}});
  cairo_stroke(cr);
}

// The round version of glossy_button, with the same shading but with r covering face and lip
// together. The face is moved up and the lip down by half the lip, so the pair spans exactly cy -
// r to cy + r; the shadow falls outside that, and the caller must leave room for it.
void glossy_round(cairo_t* cr, double cx, double cy, double r, const pal::Trio& t) {
  const double lip = std::max(2.5, r * 0.09);
  const double fr = r - lip / 2, fcy = cy - lip / 2;
  with_shadow(cr, {0, 3, 2.5, alpha(kShadow, 0.4)}, [&](cairo_t* l) {
    circle(l, cx, fcy + lip, fr);
    set(l, t.deep);
    cairo_fill(l);
    circle(l, cx, fcy, fr);
    linear(l, 0, fcy - fr, 0, fcy + fr, {{0, t.top}, {0.55, t.base}, {1, mix(t.base, t.deep, 0.35)}});
    cairo_fill(l);
  });
  ellipse(cr, cx, fcy - fr * 0.45, fr * 0.72, fr * 0.42);
  linear(cr, 0, fcy - fr * 0.9, 0, fcy, {{0, alpha(kWhite, 0.6)}, {1, alpha(kWhite, 0.06)}});
  cairo_fill(cr);
  // The centre works out to cy and the radius to r - 0.75, so this single ring encloses both the
  // face and the lip.
  circle(cr, cx, fcy + lip / 2, fr + lip / 2 - 0.75);
  cairo_set_line_width(cr, 1.5);
  set(cr, alpha(darken(t.deep, 0.25), 0.7));
  cairo_stroke(cr);
}

namespace {

// The band height is the only layout input besides the size; the content well below is computed
// from it. The frame stands 4 pixels from the top but 10 from the bottom, because the shadow is
// thrown downwards.
void panel(cairo_t* cr, int W, int H, double band) {
  const double x = 6, y = 4, w = W - 12, h = H - 14, r = 34;
  // Shared by the white base and the final rim, so the two cannot drift apart. The body is inset
  // by 4 with a radius 4 smaller, which leaves an even white border between them.
  auto shape = [&](cairo_t* c) { rrect(c, x, y, w, h, r); };
  with_shadow(cr, {0, 5, 6, alpha(kShadow, 0.45)}, [&](cairo_t* l) {
    shape(l);
    set(l, kWhite);
    cairo_fill(l);
  });
  // body
  rrect(cr, x + 4, y + 4, w - 8, h - 8, r - 4);
  linear(cr, 0, y, 0, y + h, {{0, pal::kCream}, {1, hex(0xF3EEE4)}});
  cairo_fill(cr);
  // title band
  clipped(cr, [&](cairo_t* c) { rrect(c, x + 4, y + 4, w - 8, h - 8, r - 4); },
          [&](cairo_t* c) {
            // Plain rectangles are enough here: the clip gives the band its rounded top corners
            // and keeps it off the white border.
            cairo_rectangle(c, 0, 0, W, y + band);
            linear(c, 0, y, 0, y + band,
                   {{0, hex(0x8F7CFF)}, {0.55, pal::kPurple.base}, {1, hex(0x6548DE)}});
            cairo_fill(c);
            cairo_rectangle(c, 0, y + 4, W, band * 0.42);
            linear(c, 0, y + 4, 0, y + 4 + band * 0.42,
                   {{0, alpha(kWhite, 0.35)}, {1, alpha(kWhite, 0.04)}});
            cairo_fill(c);
            // A short fade just below the band makes it seem to cast a shade on the cream body.
            cairo_rectangle(c, 0, y + band, W, 6);
            linear(c, 0, y + band, 0, y + band + 6,
                   {{0, alpha(hex(0x3A2A8A), 0.22)}, {1, alpha(hex(0x3A2A8A), 0)}});
            cairo_fill(c);
            // faint confetti dots in the band
            Rng rng(static_cast<uint64_t>(W * 31 + H));
            // The generator is seeded from W and H alone, so each panel size gets its own pattern:
            // 600 by 760 gives seed 19360, 520 by 360 gives 16480.
            for (int i = 0; i < 18; ++i) {
              circle(c, rng.range(x + 20, x + w - 20), rng.range(y + 10, y + band - 8),
                     rng.range(1.5, 3.5));
              set(c, alpha(kWhite, rng.range(0.08, 0.2)));
              cairo_fill(c);
            }
          });
  // inner content well
  rrect(cr, x + 22, y + band + 18, w - 44, h - band - 40, 22);
  set(cr, alpha(hex(0xE9E1D2), 0.45));
  // The well ends 22 pixels above the frame's bottom, equal to its side margins, whatever the band
  // is: band + 18 down from the top plus h - band - 40 of height makes h - 22.
  cairo_fill(cr);
  // rim
  shape(cr);
  cairo_set_line_width(cr, 2);
  set(cr, alpha(hex(0x4B3AA8), 0.35));
  cairo_stroke(cr);
}

void claim(cairo_t* cr, int W, int H) {
  const pal::Trio t{hex(0xFFC14D), hex(0xFF5A2E), hex(0xB8281C)};
  glossy_button(cr, 0, 0, W, H, H / 2.0, t);
  TextStyle st;
  st.size = fit_size(cr, Font::Sans, "BINGO!", W - 90, 38);
  st.fill = {{0, kWhite}, {1, hex(0xFFF1C9)}};
  st.outline = hex(0x9A1E12);
  st.outline_w = 5;
  st.shadow = {0, 2, 1.5, alpha(hex(0x6A0E06), 0.55)};
  // The text is placed by the button's face, not by the picture. At H = 72 this y is 31.5, close
  // to the face's middle at 1 + 60.6 / 2 = 31.3, while the picture's middle is 36.
  fancy_text(cr, "BINGO!", W / 2.0, (H - 9) / 2.0, st);
  // sparkles
  for (auto [sx, sy, s] : {std::tuple{34.0, 18.0, 6.0}, {W - 36.0, 44.0, 5.0}, {W - 52.0, 16.0, 3.5}}) {
    star(cr, sx, sy, s, s * 0.28, 4);
    set(cr, alpha(kWhite, 0.9));
    cairo_fill(cr);
  }
}

void topbar(cairo_t* cr, int W, int H) {
  // The bar is 98 high in a 120 high picture; the 22 pixels below hold the shadow, which is offset
  // by 4 and blurred by 6.
  const double bh = H - 22;
  with_shadow(cr, {0, 4, 6, alpha(hex(0x0A1030), 0.25)}, [&](cairo_t* l) {
    cairo_new_path(l);
    cairo_move_to(l, 0, 0);
    cairo_line_to(l, W, 0);
    cairo_line_to(l, W, bh - 30);
    // cairo_arc joins the current point to the start of the arc with a line, so the right side and
    // the bottom edge need no calls of their own, and closing the path draws the left side.
    cairo_arc(l, W - 30, bh - 30, 30, 0, kPi / 2);
    cairo_arc(l, 30, bh - 30, 30, kPi / 2, kPi);
    cairo_close_path(l);
    linear(l, 0, 0, 0, bh, {{0, alpha(hex(0x141C44), 0.72)}, {1, alpha(hex(0x26306A), 0.5)}});
    cairo_fill(l);
  });
  // highlight line along the lower edge
  cairo_new_path(cr);
  // Runs only along the straight stretch between the two corners of radius 30, and the gradient
  // fades it to nothing at both ends.
  cairo_move_to(cr, 30, bh - 1.5);
  cairo_line_to(cr, W - 30, bh - 1.5);
  cairo_set_line_width(cr, 2);
  linear(cr, 0, 0, W, 0,
         {{0, alpha(kWhite, 0)}, {0.5, alpha(kWhite, 0.35)}, {1, alpha(kWhite, 0)}});
  cairo_stroke(cr);
}

void counter(cairo_t* cr, int W, int H) {
  // This shadow has no offset, no blur and no opacity. The call is there for the layer it hands to
  // the lambda, on which the pill is filled before inner_shadow darkens it; tray and bar_bg do the
  // same.
  with_shadow(cr, {0, 0, 0, {0, 0, 0, 0}}, [&](cairo_t* l) {
    pill(l, 2, 3, W - 4, H - 6);
    set(l, alpha(hex(0x121A3E), 0.6));
    cairo_fill(l);
    inner_shadow(l, 0, 3, 3, alpha(hex(0x000000), 0.35));
  });
  pill(cr, 3, 4, W - 6, H - 8);
  cairo_set_line_width(cr, 2);
  linear(cr, 0, 4, 0, H - 4, {{0, alpha(kWhite, 0.12)}, {1, alpha(kWhite, 0.4)}});
  cairo_stroke(cr);
}

// The time bonus and penalty bubble: it stands beside the countdown, its tail pointing left at it.
void popup_time(cairo_t* cr, int W, int H) {
  const double bx = 16, by = 5, bw = W - 22, bh = H - 12;
  with_shadow(cr, {0, 3, 3, alpha(kShadow, 0.4)}, [&](cairo_t* l) {
    rrect(l, bx, by, bw, bh, 24);
    // Body and tail go into one path and one fill, overlapping by 6 pixels, so no seam shows
    // between them. The inner face drawn next is inset by 4 and leaves the tail orange.
    round_poly(l, {{bx + 6, H / 2.0 - 12}, {bx + 6, H / 2.0 + 10}, {4, H / 2.0 - 2}}, 3);
    set(l, hex(0xFF9A1F));
    cairo_fill(l);
    rrect(l, bx + 4, by + 4, bw - 8, bh - 8, 20);
    linear(l, 0, by, 0, by + bh, {{0, kWhite}, {1, hex(0xFFF4E0)}});
    cairo_fill(l);
  });
  gloss(cr, [&](cairo_t* c) { rrect(c, bx + 12, by + 6, bw - 24, bh * 0.35, 10); }, by + 6,
        by + 6 + bh * 0.35, 0.7);
}

// A first-game hint: a bright bubble whose tail points down at what it names (turned over when
// the hint stands below its target).
void hint_bubble(cairo_t* cr, int W, int H) {
  // The tail's height is taken out of the body: at H = 120 the body is 88 high and ends at y = 93,
  // and the tip reaches 114, leaving 6 pixels for the shadow.
  const double tail = 22, bx = 6, by = 5, bw = W - 12, bh = H - tail - 10;
  with_shadow(cr, {0, 3, 4, alpha(kShadow, 0.45)}, [&](cairo_t* l) {
    rrect(l, bx, by, bw, bh, 26);
    round_poly(l, {{W / 2.0 - 20, by + bh - 2}, {W / 2.0 + 20, by + bh - 2}, {W / 2.0, H - 6.0}}, 3);
    set(l, hex(0xFFB020));
    cairo_fill(l);
    rrect(l, bx + 5, by + 5, bw - 10, bh - 10, 21);
    linear(l, 0, by, 0, by + bh, {{0, hex(0x7B4DFF)}, {1, hex(0x5A2FD6)}});
    cairo_fill(l);
  });
  gloss(cr, [&](cairo_t* c) { rrect(c, bx + 14, by + 8, bw - 28, bh * 0.32, 12); }, by + 8,
        by + 8 + bh * 0.32, 0.45);
}

// Both gradient stops are translucent, so the background stays visible through the tray. The tint
// colours only this outer plate; the recessed well and the rim are the same for each caller.
void tray(cairo_t* cr, int W, int H, Color tint) {
  const double x = 8, y = 8, w = W - 16, h = H - 16, r = 30;
  with_shadow(cr, {0, 3, 5, alpha(hex(0x0A1030), 0.2)}, [&](cairo_t* l) {
    rrect(l, x, y, w, h, r);
    linear(l, 0, y, 0, y + h, {{0, alpha(tint, 0.42)}, {1, alpha(tint, 0.28)}});
    cairo_fill(l);
  });
  with_shadow(cr, {0, 0, 0, {0, 0, 0, 0}}, [&](cairo_t* l) {
    rrect(l, x + 10, y + 10, w - 20, h - 20, r - 10);
    set(l, alpha(hex(0x1A2450), 0.18));
    cairo_fill(l);
    inner_shadow(l, 0, 3, 3, alpha(hex(0x0A1030), 0.3));
  });
  rrect(cr, x + 1, y + 1, w - 2, h - 2, r - 1);
  cairo_set_line_width(cr, 2);
  linear(cr, 0, y, 0, y + h, {{0, alpha(kWhite, 0.7)}, {1, alpha(kWhite, 0.25)}});
  cairo_stroke(cr);
}

void bar_bg(cairo_t* cr, int W, int H) {
  with_shadow(cr, {0, 0, 0, {0, 0, 0, 0}}, [&](cairo_t* l) {
    pill(l, 1, 1, W - 2, H - 2);
    set(l, alpha(hex(0x18204A), 0.55));
    cairo_fill(l);
    inner_shadow(l, 0, 2.5, 2.5, alpha(hex(0x000000), 0.4));
  });
  pill(cr, 1.5, 1.5, W - 3, H - 3);
  cairo_set_line_width(cr, 1.5);
  linear(cr, 0, 0, 0, H, {{0, alpha(kWhite, 0.1)}, {1, alpha(kWhite, 0.45)}});
  cairo_stroke(cr);
}

// Meant to lie on a bar_bg picture of equal size: the fill is inset by 3 and the background by 1,
// so a 2 pixel edge of the background stays visible around it.
void bar_fill(cairo_t* cr, int W, int H, const pal::Trio& t) {
  const double x = 3, y = 3, w = W - 6, h = H - 6;
  pill(cr, x, y, w, h);
  linear(cr, 0, y, 0, y + h, {{0, t.top}, {0.5, t.base}, {1, mix(t.base, t.deep, 0.5)}});
  cairo_fill(cr);
  // diagonal soft stripes
  clipped(cr, [&](cairo_t* c) { pill(c, x, y, w, h); }, [&](cairo_t* c) {
    // Each stripe is 12 wide, followed by a gap of 14, and leans right by h over a height of h,
    // which is 45 degrees. Starting at -H covers the left end: at H = 30 the first stripe's top
    // runs from -6 to 6. The clip trims the rest.
    for (double sx = -H; sx < W + H; sx += 26) {
      cairo_move_to(c, sx, y + h);
      cairo_line_to(c, sx + 12, y + h);
      cairo_line_to(c, sx + 12 + h, y);
      cairo_line_to(c, sx + h, y);
      cairo_close_path(c);
    }
    set(c, alpha(kWhite, 0.13));
    cairo_fill(c);
  });
  pill(cr, x + h * 0.3, y + 2, w - h * 0.6, h * 0.38);
  set(cr, alpha(kWhite, 0.45));
  cairo_fill(cr);
  pill(cr, x + 0.5, y + 0.5, w - 1, h - 1);
  cairo_set_line_width(cr, 1);
  set(cr, alpha(t.deep, 0.6));
  cairo_stroke(cr);
}

void slider_knob(cairo_t* cr, int W, int H) {
  // The radius comes from W alone, so the picture should be square. At 52 by 52 the knob has
  // radius 21 and sits 1.5 above the middle, leaving more room under it for the shadow.
  const double cx = W / 2.0, cy = H / 2.0 - 1.5, r = W / 2.0 - 5;
  with_shadow(cr, {0, 2.5, 2.5, alpha(kShadow, 0.45)}, [&](cairo_t* l) {
    circle(l, cx, cy, r);
    linear(l, 0, cy - r, 0, cy + r, {{0, kWhite}, {1, hex(0xDDE4F0)}});
    cairo_fill(l);
  });
  circle(cr, cx, cy, r * 0.45);
  linear(cr, 0, cy - r * 0.45, 0, cy + r * 0.45, {{0, pal::kBlue.top}, {1, pal::kBlue.deep}});
  cairo_fill(cr);
  ellipse(cr, cx, cy - r * 0.5, r * 0.62, r * 0.32);
  set(cr, alpha(kWhite, 0.55));
  cairo_fill(cr);
  circle(cr, cx, cy, r - 0.5);
  cairo_set_line_width(cr, 1);
  set(cr, alpha(hex(0x8A96B0), 0.8));
  cairo_stroke(cr);
}

}  // namespace

// Adds name, size and drawing function for each interface picture; the drawing happens when the
// stored function is called. Painters taking just a context and a size are passed as they are, and
// a lambda supplies the extra radius, tint, band or colours to the others.
void add_ui(Pictures& out) {
  struct B {
    const char* name;
    const pal::Trio* t;
  };
  for (const B& b : {B{"green", &pal::kGreen}, B{"blue", &pal::kBlue}, B{"orange", &pal::kOrange},
                     B{"red", &pal::kRed}}) {
    // Copied so that the lambda can hold the colours by value. The loop's B entries are gone once
    // the loop ends, but the stored functions live on in out.
    const pal::Trio t = *b.t;
    out.push_back({std::string("ui/button_") + b.name, 240, 84,
                   [t](cairo_t* cr, int w, int h) { glossy_button(cr, 0, 0, w, h, h / 2.0, t); }});
  }
  out.push_back({"ui/button_round", 88, 88,
                 [](cairo_t* cr, int w, int h) { glossy_round(cr, w / 2.0, h / 2.0 - 1, w / 2.0 - 4, pal::kBlue); }});
  out.push_back({"ui/panel", 600, 760, [](cairo_t* cr, int w, int h) { panel(cr, w, h, 70); }});
  out.push_back({"ui/panel_small", 520, 360, [](cairo_t* cr, int w, int h) { panel(cr, w, h, 70); }});
  out.push_back({"ui/panel_wide", 704, 400, [](cairo_t* cr, int w, int h) { panel(cr, w, h, 70); }});
  out.push_back({"ui/claim", 300, 72, claim});
  out.push_back({"ui/topbar", 720, 120, topbar});
  out.push_back({"ui/counter", 220, 64, counter});
  out.push_back({"ui/popup_time", 124, 66, popup_time});
  out.push_back({"ui/hint", 260, 120, hint_bubble});
  out.push_back({"ui/tokenrow", 720, 130,
                 [](cairo_t* cr, int w, int h) { tray(cr, w, h, hex(0xFFFFFF)); }});
  out.push_back({"ui/strip", 720, 120,
                 [](cairo_t* cr, int w, int h) { tray(cr, w, h, hex(0xFFF1D6)); }});
  // Background and fill must keep the same size, here 420 by 30 and for the slider 420 by 26, or
  // the fill's inset no longer matches its trough.
  out.push_back({"ui/progress_bg", 420, 30, bar_bg});
  out.push_back({"ui/progress_fill", 420, 30,
                 [](cairo_t* cr, int w, int h) { bar_fill(cr, w, h, pal::kGreen); }});
  out.push_back({"ui/slider_bg", 420, 26, bar_bg});
  out.push_back({"ui/slider_fill", 420, 26,
                 [](cairo_t* cr, int w, int h) { bar_fill(cr, w, h, pal::kBlue); }});
  out.push_back({"ui/slider_knob", 52, 52, slider_knob});
}

}  // namespace art
