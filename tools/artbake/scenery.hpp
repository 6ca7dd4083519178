// Scenery helpers shared by the backgrounds, maps, islands and adverts.
#pragma once

#include <cairo.h>

#include "tools/artbake/draw.hpp"

namespace art {

// Soft out-of-focus light discs scattered over a box.
void bokeh(cairo_t* cr, Rng& rng, int n, double x0, double y0, double x1, double y1,
           double rmin, double rmax, Color c, double amin, double amax);
// Blurred white clouds whose bottoms lie in the box.
void soft_clouds(cairo_t* cr, Rng& rng, int n, double x0, double y0, double x1, double y1,
                 double wmin, double wmax, double amin, double amax);
// Four-pointed twinkles.
void sparkles(cairo_t* cr, Rng& rng, int n, double x0, double y0, double x1, double y1,
              double smin, double smax, Color c);
// Radial wedge rays from (cx, cy) fading out at len.
void light_rays(cairo_t* cr, double cx, double cy, int n, double len, double width_frac,
                Color c, double a, double rot);
// A palm tree of height h standing at (x, y) in the current source colour.
void palm(cairo_t* cr, double x, double y, double h, double lean);
// A hump of land with palms, in the current source colour.
void island_silhouette(cairo_t* cr, double cx, double base, double w, double h, Rng& rng,
                       int palms);

}  // namespace art
