// The game's own icon for the desktop and the window: a glossy B ball in front of an island
// lagoon on a rounded tile, baked at every size the desktop's icon theme looks for. Below 48
// pixels the scenery gives way to a plain lagoon so the ball stays readable.
#include <algorithm>
#include <string>

#include "tools/artbake/pictures.hpp"
#include "tools/artbake/scenery.hpp"

namespace art {
namespace {

void app_icon(cairo_t* cr, int W, int) {
  const double w = W;
  const bool detailed = W >= 48;
  const double inset = w * 0.04, side = w - 2 * inset, radius = w * 0.22;
  auto tile = [&](cairo_t* c) { rrect(c, inset, inset, side, side, radius); };

  with_shadow(cr, {0, w * 0.012, w * 0.016, alpha(kShadow, 0.45)}, [&](cairo_t* l) {
    tile(l);
    linear(l, 0, inset, 0, inset + side,
           {{0, hex(0x2FA4F2)}, {0.55, hex(0x7FD4FA)}, {0.7, hex(0x3CCFC4)}, {1, hex(0x0E8A86)}});
    cairo_fill(l);
  });
  clipped(cr, tile, [&](cairo_t* c) {
    // sun glow in the upper right
    radial(c, w * 0.8, w * 0.14, w * 0.6,
           {{0, alpha(kWhite, 0.6)}, {0.4, alpha(kWhite, 0.15)}, {1, alpha(kWhite, 0)}});
    cairo_paint(c);
    if (detailed) {
      light_rays(c, w * 0.8, w * 0.14, 14, w * 0.75, 0.45, kWhite, 0.12, 0.2);
      // a sandy island with one palm on the horizon at the left
      Rng rng(12);
      set(c, hex(0xF6D58E));
      island_silhouette(c, w * 0.2, w * 0.72, w * 0.5, w * 0.12, rng, 0);
      set(c, hex(0x1F8E35));
      palm(c, w * 0.16, w * 0.68, w * 0.26, -0.3);
      // glints on the water
      for (int i = 0; i < 3; ++i) {
        pill(c, w * (0.58 + 0.1 * i), w * (0.8 + 0.05 * (i % 2)), w * 0.12, w * 0.018);
        set(c, alpha(kWhite, 0.45));
        cairo_fill(c);
      }
    }
  });
  // a white rim keeps the tile crisp on dark panels
  tile(cr);
  cairo_set_line_width(cr, std::max(1.0, w * 0.02));
  set(cr, alpha(kWhite, 0.85));
  cairo_stroke(cr);

  if (detailed) mini_ball(cr, w * 0.74, w * 0.3, w * 0.13, 4);
  mini_ball(cr, w * 0.5, w * 0.55, w * (detailed ? 0.29 : 0.33), 0);
}

}  // namespace

void add_app_icons(Pictures& out) {
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512})
    out.push_back({"appicon/" + std::to_string(size), size, size, app_icon});
}

}  // namespace art
