// Drawing helpers shared by every picture of the baker: colours, gradients,
// rounded paths, soft shadows (box-blurred alpha masks), gloss and text.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace art {

constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------- colour
struct Color {
  double r = 0, g = 0, b = 0, a = 1;
};

Color hex(uint32_t rgb, double a = 1.0);
Color mix(Color a, Color b, double t);
Color lighten(Color c, double t);  // toward white
Color darken(Color c, double t);   // toward black
Color desaturate(Color c, double t);
Color alpha(Color c, double a);
inline const Color kWhite{1, 1, 1, 1};
inline const Color kShadow{0.07, 0.09, 0.20, 0.35};

void set(cairo_t* cr, Color c);

using Stops = std::vector<std::pair<double, Color>>;
// Set the source to a gradient (the pattern is owned by the context afterwards).
void linear(cairo_t* cr, double x0, double y0, double x1, double y1, const Stops& stops);
void radial(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1, double r1,
            const Stops& stops);
inline void radial(cairo_t* cr, double cx, double cy, double r, const Stops& stops) {
  radial(cr, cx, cy, 0, cx, cy, r, stops);
}

// ---------------------------------------------------------------- random
// SplitMix64: the same sequence on every platform, so pictures are stable.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t next();
  double uni();                           // [0, 1)
  double range(double lo, double hi);     // [lo, hi)
  int irange(int lo, int hi);             // [lo, hi] inclusive
  bool chance(double p) { return uni() < p; }

 private:
  uint64_t s_;
};

// ---------------------------------------------------------------- paths
void rrect(cairo_t* cr, double x, double y, double w, double h, double r);
void pill(cairo_t* cr, double x, double y, double w, double h);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0);
// Star with n points, outer radius ro, inner ri, first point at angle rot (radians, 0 = up).
void star(cairo_t* cr, double cx, double cy, double ro, double ri, int n = 5, double rot = 0);
// Star whose corners are rounded by radius rr.
void round_star(cairo_t* cr, double cx, double cy, double ro, double ri, double rr, int n = 5,
                double rot = 0);
// Closed polygon through the points, corners rounded by radius rr.
void round_poly(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double rr);
// Wobbly closed blob around a circle.
void blob(cairo_t* cr, double cx, double cy, double r, double wobble, int lobes, Rng& rng);
// Cloud made of overlapping circles along a flat bottom.
void cloud(cairo_t* cr, double cx, double cy, double w, double h);
// Heart centred at (cx, cy) with total width w.
void heart(cairo_t* cr, double cx, double cy, double w);

// ---------------------------------------------------------------- layers
// A full-size ARGB layer drawn apart, then composited (optionally with a soft drop shadow).
struct Shadow {
  double dx = 0, dy = 3, blur = 4;
  Color color = kShadow;
};

// Blur an image surface in place (A8 or ARGB32); sigma is roughly the Gaussian sigma.
void blur_surface(cairo_surface_t* s, double sigma);

// Draw `body` on a fresh transparent layer that shares cr's transform; paint a blurred copy
// of its alpha as shadow first, then the layer itself.
void with_shadow(cairo_t* cr, const Shadow& sh, const std::function<void(cairo_t*)>& body);
// Draw `body` on a layer, blur it, then paint it with the given opacity.
void blurred(cairo_t* cr, double sigma, double opacity, const std::function<void(cairo_t*)>& body);
// Soft glow: blurred alpha of `body` painted in colour, then `body` itself on top (optional).
void glow(cairo_t* cr, double sigma, Color color, bool draw_body,
          const std::function<void(cairo_t*)>& body);
// Darken the inside edge of what is already on cr's target (keeps its alpha): the shadow
// falls inward from the side opposite (dx, dy).
void inner_shadow(cairo_t* cr, double dx, double dy, double blur, Color color);

// Fill the current path with gradient then keep it (helpers keep the calling code short).
void fill_keep_with(cairo_t* cr, Color c);

// Clip to the current path, run body, restore.
void clipped(cairo_t* cr, const std::function<void(cairo_t*)>& path,
             const std::function<void(cairo_t*)>& body);

// A soft white gloss over the upper part of a shape given by `path`: a vertical gradient
// from `top_alpha` at y0 to 0 at y1, clipped to the path.
void gloss(cairo_t* cr, const std::function<void(cairo_t*)>& path, double y0, double y1,
           double top_alpha);

// ---------------------------------------------------------------- text
enum class Font { Sans, Round };  // "DejaVu Sans" bold, "Comfortaa" bold
void font(cairo_t* cr, Font f, double size);
// Largest size <= max_size for which text fits max_w wide (ink width).
double fit_size(cairo_t* cr, Font f, std::string_view text, double max_w, double max_size);
// Append the text outline to the path, its ink box centred on (cx, cy).
void text_path(cairo_t* cr, std::string_view text, double cx, double cy);
// Ink centre of text placed with its baseline origin; returns the ink extents.
cairo_text_extents_t text_ink(cairo_t* cr, std::string_view text);

struct TextStyle {
  Font font = Font::Sans;
  double size = 40;
  Stops fill;                   // vertical gradient over the ink box (one stop = solid)
  Color outline{0, 0, 0, 0};    // drawn under the fill; a = 0 for none
  double outline_w = 0;
  Color outline2{0, 0, 0, 0};   // a second, wider outer outline
  double outline2_w = 0;
  Shadow shadow{0, 3, 3, {0, 0, 0, 0}};  // a = 0 for none
  bool shine = false;           // a white highlight over the upper half of the letters
};
void fancy_text(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& st);

}  // namespace art
