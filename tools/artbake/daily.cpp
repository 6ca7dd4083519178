// The daily bonus calendar and the statistics panel: day tiles, the glow of today's tile and the
// two menu glyphs (a calendar page, a bar chart).
#include <string>

#include "tools/artbake/pictures.hpp"

namespace art {

namespace {

// A day of the calendar: a cream card with a coloured band at the top for its "Day N" caption.
void day_tile(cairo_t* cr, int w, int h, const pal::Trio& band) {
  const double r = 18, band_h = h * 0.22;
  with_shadow(cr, {0, 3, 3, alpha(kShadow, 0.35)}, [&](cairo_t* l) {
    rrect(l, 3, 2, w - 6, h - 8, r);
    linear(l, 0, 2, 0, h - 6, {{0, pal::kCream}, {1, hex(0xF3E9D6)}});
    cairo_fill(l);
  });
  clipped(
      cr, [&](cairo_t* l) { rrect(l, 3, 2, w - 6, h - 8, r); },
      [&](cairo_t* l) {
        cairo_rectangle(l, 0, 0, w, band_h);
        linear(l, 0, 0, 0, band_h, {{0, band.top}, {1, band.base}});
        cairo_fill(l);
      });
  rrect(cr, 3.75, 2.75, w - 7.5, h - 9.5, r);
  cairo_set_line_width(cr, 1.5);
  set(cr, alpha(darken(band.deep, 0.2), 0.6));
  cairo_stroke(cr);
}

// A soft gold halo with a bright rim, drawn behind today's tile.
void day_glow(cairo_t* cr, int w, int h) {
  glow(cr, 9, alpha(pal::kGold, 0.95), false, [&](cairo_t* l) {
    rrect(l, 16, 16, w - 32, h - 32, 24);
    cairo_set_line_width(l, 10);
    set(l, kWhite);
    cairo_stroke(l);
  });
  rrect(cr, 17, 17, w - 34, h - 34, 22);
  cairo_set_line_width(cr, 5);
  linear(cr, 0, 0, 0, h, {{0, hex(0xFFF4B0)}, {1, pal::kGoldDeep}});
  cairo_stroke(cr);
}

// A white calendar page with two rings and a grid of days.
void calendar_glyph(cairo_t* cr) {
  rrect(cr, 9, 13, 46, 42, 7);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, 9, 24, 46, 3);
  cairo_fill(cr);
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col) {
      rrect(cr, 15 + col * 12.5, 31 + row * 10, 8, 7, 1.5);
      cairo_fill(cr);
    }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  set(cr, kWhite);
  for (double x : {21.0, 43.0}) {
    rrect(cr, x - 3, 7, 6, 12, 3);
    cairo_fill(cr);
  }
}

// Three white bars on a base line.
void chart_glyph(cairo_t* cr) {
  const double heights[] = {18, 34, 26};
  for (int i = 0; i < 3; ++i) {
    rrect(cr, 12 + i * 15, 50 - heights[i], 11, heights[i], 2.5);
    cairo_fill(cr);
  }
  rrect(cr, 8, 51, 48, 5, 2.5);
  cairo_fill(cr);
}

void glyph(Pictures& out, const std::string& name, void (*draw)(cairo_t*)) {
  out.push_back({"ui/icon_" + name, 64, 64, [draw](cairo_t* cr, int, int) {
                   with_shadow(cr, {0, 2, 1.5, alpha(hex(0x101838), 0.35)}, [&](cairo_t* l) {
                     set(l, kWhite);
                     draw(l);
                   });
                 }});
}

}  // namespace

void add_daily(Pictures& out) {
  out.push_back({"ui/day_tile", 150, 190, [](cairo_t* cr, int w, int h) { day_tile(cr, w, h, pal::kBlue); }});
  out.push_back({"ui/day_tile_big", 300, 190, [](cairo_t* cr, int w, int h) { day_tile(cr, w, h, pal::kPurple); }});
  out.push_back({"ui/day_glow", 190, 230, day_glow});
  glyph(out, "calendar", calendar_glyph);
  glyph(out, "chart", chart_glyph);
}

}  // namespace art
