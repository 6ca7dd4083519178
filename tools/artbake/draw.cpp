/*
 * Wraps cairo in the drawing vocabulary the pictures are built from: colours and gradients,
 * repeatable random numbers, shapes, blur effects and styled text. Shape functions only append to
 * the current path, so the caller sets a source and then fills, strokes or clips. The effects run
 * a drawing callback on a transparent layer of the target's size, process its pixels and composite
 * the result back. They read the target's pixel size, so the context must draw to an image
 * surface. Offsets and blur radii there count in device pixels, whatever the current
 * transformation.
 */
#include "tools/artbake/draw.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace art {

// ---------------------------------------------------------------- colour
Color hex(uint32_t rgb, double a) {
  // Splits 0xRRGGBB into channels from 0 to 1. 0xFF8000 gives 1.0, 128 / 255 = 0.502 and 0.
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}

// Interpolates the four channels linearly, alpha included: t = 0 gives a and t = 1 gives b. t is
// not clamped.
Color mix(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Color lighten(Color c, double t) { return mix(c, {1, 1, 1, c.a}, t); }
Color darken(Color c, double t) { return mix(c, {0, 0, 0, c.a}, t); }

Color desaturate(Color c, double t) {
  // The weights follow the eye's sensitivity, with green counting most, so the grey looks about as
  // bright as the colour it replaces.
  const double l = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
  return mix(c, {l, l, l, c.a}, t);
}

// Replaces the alpha and does not multiply it, so a colour that was already translucent loses its
// old value.
Color alpha(Color c, double a) {
  c.a = a;
  return c;
}

void set(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

static void add_stops(cairo_pattern_t* p, const Stops& stops) {
  for (const auto& [o, c] : stops) cairo_pattern_add_color_stop_rgba(p, o, c.r, c.g, c.b, c.a);
}

// Makes a gradient the current source. The points are in the user space in force at this call, so
// a transformation changed later does not move it. The context keeps its own reference, which is
// why the pattern can be released at once.
void linear(cairo_t* cr, double x0, double y0, double x1, double y1, const Stops& stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  add_stops(p, stops);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void radial(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1, double r1,
            const Stops& stops) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1);
  add_stops(p, stops);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

// ---------------------------------------------------------------- random
uint64_t Rng::next() {
  // A splitmix64 step: the state advances by a constant and the result is a scrambled copy. The
  // same seed gives the same sequence, so random details come out alike on each run.
  uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result is at
// least 0 and below 1.
double Rng::uni() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * uni(); }
int Rng::irange(int lo, int hi) {
  // Both ends are included: irange(0, 9) takes the remainder by 10. hi must not be below lo, since
  // hi = lo - 1 would divide by zero.
  return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
}

// ---------------------------------------------------------------- paths
void rrect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limiting the radius to half the shorter side keeps the corner arcs from crossing. A 40 by 10
  // box asked for radius 22 gets 5 and becomes a pill.
  r = std::min({r, w / 2, h / 2});
  // Starting a new subpath stops cairo from drawing a line from the previous point to the first
  // arc, so shapes can be collected in one path.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr);
}

void pill(cairo_t* cr, double x, double y, double w, double h) { rrect(cr, x, y, w, h, h / 2); }

void circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
  // Scales a unit circle into the ellipse. Restoring the matrix keeps the path but undoes the
  // scale, so a later stroke has an even width. rx and ry must not be zero, because cairo rejects
  // a matrix it cannot invert.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

static std::vector<std::pair<double, double>> star_points(double cx, double cy, double ro,
                                                          double ri, int n, double rot) {
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i < 2 * n; ++i) {
    // Using sine for x and minus cosine for y puts the first tip straight up and makes a positive
    // rot turn clockwise. With n = 5 the points are 36 degrees apart.
    const double a = rot + i * kPi / n;
    const double r = (i % 2 == 0) ? ro : ri;
    pts.emplace_back(cx + r * std::sin(a), cy - r * std::cos(a));
  }
  return pts;
}

void star(cairo_t* cr, double cx, double cy, double ro, double ri, int n, double rot) {
  const auto pts = star_points(cx, cy, ro, ri, n, rot);
  cairo_new_sub_path(cr);
  for (const auto& [x, y] : pts) cairo_line_to(cr, x, y);
  cairo_close_path(cr);
}

void round_star(cairo_t* cr, double cx, double cy, double ro, double ri, double rr, int n,
                double rot) {
  round_poly(cr, star_points(cx, cy, ro, ri, n, rot), rr);
}

// Replaces each corner by an arc that touches both of its edges. Fewer than three points add
// nothing. Neighbouring points must differ, since the edge vectors are divided by their lengths.
void round_poly(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double rr) {
  const size_t n = pts.size();
  if (n < 3) return;
  cairo_new_sub_path(cr);
  for (size_t i = 0; i < n; ++i) {
    const auto [px, py] = pts[(i + n - 1) % n];
    const auto [x, y] = pts[i];
    const auto [nx, ny] = pts[(i + 1) % n];
    // unit vectors toward neighbours
    double ax = px - x, ay = py - y, bx = nx - x, by = ny - y;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    ax /= la, ay /= la, bx /= lb, by /= lb;
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    const double cosang = std::clamp(ax * bx + ay * by, -1.0, 1.0);
    const double ang = std::acos(cosang);  // interior angle
    double r = rr;
    double t = r / std::tan(ang / 2);      // distance from corner to tangent points
    // Two corners share an edge, so each may use at most 45 percent of its shorter one. With edges
    // of 10 and a right angle, rr = 8 would need t = 8. It is cut to 4.5, and the radius shrinks
    // to 4.5 with it.
    const double tmax = 0.45 * std::min(la, lb);
    if (t > tmax) {
      t = tmax;
      r = t * std::tan(ang / 2);
    }
    const double sx = x + ax * t, sy = y + ay * t;  // tangent on incoming edge
    const double ex = x + bx * t, ey = y + by * t;  // tangent on outgoing edge
    // centre along the bisector
    double bisx = ax + bx, bisy = ay + by;
    const double lbis = std::hypot(bisx, bisy);
    // The two unit vectors cancel when the point lies on a straight line. There is no corner to
    // round, so the point is used as it is.
    if (lbis < 1e-9) {
      cairo_line_to(cr, x, y);
      continue;
    }
    bisx /= lbis, bisy /= lbis;
    // The centre is r / sin(half the angle) from the corner, or 1.41 r for a right angle.
    const double d = r / std::sin(ang / 2);
    const double ccx = x + bisx * d, ccy = y + bisy * d;
    const double a0 = std::atan2(sy - ccy, sx - ccx);
    const double a1 = std::atan2(ey - ccy, ex - ccx);
    // direction: the cross product of incoming and outgoing edge decides the turn
    const double cross = (x - px) * (ny - y) - (y - py) * (nx - x);
    // This line draws the straight edge from the previous arc. For the first corner there is no
    // current point, so it only moves there.
    cairo_line_to(cr, sx, sy);
    // With y pointing down, a positive value is a clockwise turn, the direction of cairo_arc. The
    // inner corners of a star turn the other way, and the wrong call would sweep the long way
    // round.
    if (cross > 0)
      cairo_arc(cr, ccx, ccy, r, a0, a1);
    else
      cairo_arc_negative(cr, ccx, ccy, r, a0, a1);
  }
  cairo_close_path(cr);
}

// Bends a circle with a few sine waves of random strength and phase. Two numbers are drawn from
// rng per lobe, strength first, so a changed order or count alters this shape and whatever uses
// the same rng afterwards.
void blob(cairo_t* cr, double cx, double cy, double r, double wobble, int lobes, Rng& rng) {
  std::vector<double> amp(static_cast<size_t>(lobes)), ph(static_cast<size_t>(lobes));
  for (int k = 0; k < lobes; ++k) {
    // Higher waves are weaker, which keeps the outline soft: with wobble 4 the third wave reaches
    // at most 4 / 2.2 = 1.8.
    amp[static_cast<size_t>(k)] = rng.range(0.3, 1.0) * wobble / (1 + k * 0.6);
    ph[static_cast<size_t>(k)] = rng.range(0, 2 * kPi);
  }
  cairo_new_sub_path(cr);
  const int steps = 96;
  for (int i = 0; i < steps; ++i) {
    const double a = 2 * kPi * i / steps;
    double rr = r;
    for (int k = 0; k < lobes; ++k)
      rr += amp[static_cast<size_t>(k)] * std::sin((k + 2) * a + ph[static_cast<size_t>(k)]);
    cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
}

void cloud(cairo_t* cr, double cx, double cy, double w, double h) {
  // cy is the flat bottom line; puffs rise above it.
  const double base_r = h * 0.42;
  // The slab and three puffs are separate overlapping subpaths, meant for a nonzero fill. A stroke
  // would show the seams. The puffs end above cy, so the bottom stays flat.
  rrect(cr, cx - w / 2, cy - base_r * 1.2, w, base_r * 1.2, base_r * 0.6);
  circle(cr, cx - w * 0.28, cy - base_r * 0.9, base_r * 0.85);
  circle(cr, cx - w * 0.02, cy - h * 0.62, h * 0.5);
  circle(cr, cx + w * 0.26, cy - base_r * 1.0, base_r * 0.95);
}

void heart(cairo_t* cr, double cx, double cy, double w) {
  const double s = w / 2;
  cairo_new_sub_path(cr);
  // Starts at the tip, climbs the left side to the notch and returns down the right. For w = 40
  // the tip is 19 below cy and the notch 9 above it.
  cairo_move_to(cr, cx, cy + s * 0.95);
  cairo_curve_to(cr, cx - s * 0.2, cy + s * 0.7, cx - s * 1.05, cy + s * 0.25, cx - s * 1.0,
                 cy - s * 0.3);
  cairo_curve_to(cr, cx - s * 0.95, cy - s * 0.95, cx - s * 0.15, cy - s * 1.0, cx,
                 cy - s * 0.45);
  cairo_curve_to(cr, cx + s * 0.15, cy - s * 1.0, cx + s * 0.95, cy - s * 0.95, cx + s * 1.0,
                 cy - s * 0.3);
  cairo_curve_to(cr, cx + s * 1.05, cy + s * 0.25, cx + s * 0.2, cy + s * 0.7, cx,
                 cy + s * 0.95);
  cairo_close_path(cr);
}

// ---------------------------------------------------------------- blur
static void box_pass(uint8_t* base, int n, int count, std::ptrdiff_t step, std::ptrdiff_t line_step,
                     int r, int channels, std::vector<int>& tmp) {
  // One routine serves rows and columns: step is the byte distance between neighbours in a line of
  // n pixels, and line_step the distance between lines.
  if (r <= 0) return;
  const int w = 2 * r + 1;
  tmp.resize(static_cast<size_t>(n));
  for (int line = 0; line < count; ++line) {
    uint8_t* p = base + line * line_step;
    for (int ch = 0; ch < channels; ++ch) {
      // The result overwrites the input, so the sums must read from a copy of the line.
      for (int i = 0; i < n; ++i) tmp[static_cast<size_t>(i)] = p[i * step + ch];
      int sum = 0;
      // The first window covers pixels 0 to r. Whatever lies outside the line counts as zero, so
      // shapes fade out towards the picture's border.
      for (int k = 0; k <= r && k < n; ++k) sum += tmp[static_cast<size_t>(k)];
      for (int i = 0; i < n; ++i) {
        // Divides by the full window width, even at the edges, and rounds to nearest. With r = 1,
        // a single 255 between zeros becomes 85 on three pixels.
        p[i * step + ch] = static_cast<uint8_t>((sum + w / 2) / w);
        const int add = i + r + 1;
        if (add < n) sum += tmp[static_cast<size_t>(add)];
        const int rem = i - r;
        if (rem >= 0) sum -= tmp[static_cast<size_t>(rem)];
      }
    }
  }
}

void blur_surface(cairo_surface_t* s, double sigma) {
  if (sigma < 0.3) return;
  // Flushing before the direct pixel access and marking the surface dirty after it keep cairo's
  // view of the data in step with the bytes.
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s);
  const int h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const int bpp = cairo_image_surface_get_format(s) == CAIRO_FORMAT_A8 ? 1 : 4;
  uint8_t* data = cairo_image_surface_get_data(s);
  // three box passes of width d approximate a Gaussian with variance 3(d^2-1)/12
  const double d = std::sqrt(4 * sigma * sigma + 1);
  // The window is 2 r + 1 wide, so r comes from the odd width nearest to d. Sigma 4 gives d = 8.06
  // and r = 4. The minimum of 1 keeps small sigmas from doing nothing.
  const int r = std::max(1, static_cast<int>(std::lround((d - 1) / 2)));
  std::vector<int> tmp;
  for (int pass = 0; pass < 3; ++pass) box_pass(data, w, h, bpp, stride, r, bpp, tmp);
  // The same routine runs down the columns once pixel step and line step are swapped.
  for (int pass = 0; pass < 3; ++pass) box_pass(data, h, w, stride, bpp, r, bpp, tmp);
  cairo_surface_mark_dirty(s);
}

// ---------------------------------------------------------------- layers
namespace {
// An offscreen canvas as large as the parent's target, freed by its destructor. Copying is
// disabled because two owners would release the same cairo objects twice.
struct Layer {
  cairo_surface_t* surf = nullptr;
  cairo_t* cr = nullptr;
  int w = 0, h = 0;
  Layer(cairo_t* parent, cairo_format_t fmt) {
    cairo_surface_t* target = cairo_get_target(parent);
    w = cairo_image_surface_get_width(target);
    h = cairo_image_surface_get_height(target);
    surf = cairo_image_surface_create(fmt, w, h);
    cr = cairo_create(surf);
    cairo_matrix_t m;
    // With the parent's matrix, the callback can draw in its usual coordinates. Other state, such
    // as font, line width and clip, starts from cairo's defaults.
    cairo_get_matrix(parent, &m);
    cairo_set_matrix(cr, &m);
  }
  ~Layer() {
    cairo_destroy(cr);
    cairo_surface_destroy(surf);
  }
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;
};

// A8 copy of the alpha of an ARGB surface.
cairo_surface_t* alpha_of(cairo_surface_t* src) {
  // The caller owns the returned surface and has to destroy it.
  const int w = cairo_image_surface_get_width(src);
  const int h = cairo_image_surface_get_height(src);
  cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* c = cairo_create(m);
  cairo_set_source_surface(c, src, 0, 0);
  cairo_paint(c);
  cairo_destroy(c);
  return m;
}
}  // namespace

void with_shadow(cairo_t* cr, const Shadow& sh, const std::function<void(cairo_t*)>& body) {
  Layer layer(cr, CAIRO_FORMAT_ARGB32);
  body(layer.cr);
  cairo_surface_flush(layer.surf);
  cairo_save(cr);
  // The layer already contains the transformed drawing, so it must go back pixel for pixel.
  // Keeping the matrix would apply the transformation twice.
  cairo_identity_matrix(cr);
  // A shadow colour with zero alpha skips the blur, and the layer is simply painted.
  if (sh.color.a > 0) {
    cairo_surface_t* m = alpha_of(layer.surf);
    blur_surface(m, sh.blur);
    set(cr, sh.color);
    cairo_mask_surface(cr, m, sh.dx, sh.dy);
    cairo_surface_destroy(m);
  }
  cairo_set_source_surface(cr, layer.surf, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

void blurred(cairo_t* cr, double sigma, double opacity,
             const std::function<void(cairo_t*)>& body) {
  // Here the drawing itself is blurred, with its colours, and nothing sharp is painted over it.
  Layer layer(cr, CAIRO_FORMAT_ARGB32);
  body(layer.cr);
  blur_surface(layer.surf, sigma);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, layer.surf, 0, 0);
  cairo_paint_with_alpha(cr, opacity);
  cairo_restore(cr);
}

void glow(cairo_t* cr, double sigma, Color color, bool draw_body,
          const std::function<void(cairo_t*)>& body) {
  Layer layer(cr, CAIRO_FORMAT_ARGB32);
  body(layer.cr);
  cairo_surface_flush(layer.surf);
  cairo_surface_t* m = alpha_of(layer.surf);
  blur_surface(m, sigma);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  set(cr, color);
  // The blurred alpha acts as a stencil for one flat colour, so the colours used in the callback
  // do not affect the halo. With draw_body false, the halo is all that appears.
  cairo_mask_surface(cr, m, 0, 0);
  if (draw_body) {
    cairo_set_source_surface(cr, layer.surf, 0, 0);
    cairo_paint(cr);
  }
  cairo_restore(cr);
  cairo_surface_destroy(m);
}

void inner_shadow(cairo_t* cr, double dx, double dy, double blur, Color color) {
  cairo_surface_t* target = cairo_get_target(cr);
  cairo_surface_flush(target);
  // The shape is whatever is already opaque on the entire target, so this belongs on a layer that
  // holds just that shape. On a fully opaque picture the inverted mask would be empty.
  cairo_surface_t* inv = alpha_of(target);
  // invert the alpha: the outside becomes the shadow caster
  {
    const int w = cairo_image_surface_get_width(inv);
    const int h = cairo_image_surface_get_height(inv);
    const int stride = cairo_image_surface_get_stride(inv);
    uint8_t* d = cairo_image_surface_get_data(inv);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) d[y * stride + x] = static_cast<uint8_t>(255 - d[y * stride + x]);
    cairo_surface_mark_dirty(inv);
  }
  blur_surface(inv, blur);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  // ATOP paints where the target has pixels and leaves its alpha unchanged, so the shadow cannot
  // spill past the shape.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  set(cr, color);
  // outside the surface counts as "outside the shape" too: pad by painting the
  // offset mask, whose uncovered border stays transparent (an acceptable, slight lightening)
  cairo_mask_surface(cr, inv, dx, dy);
  cairo_restore(cr);
  cairo_surface_destroy(inv);
}

void fill_keep_with(cairo_t* cr, Color c) {
  set(cr, c);
  cairo_fill_preserve(cr);
}

void clipped(cairo_t* cr, const std::function<void(cairo_t*)>& path,
             const std::function<void(cairo_t*)>& body) {
  cairo_save(cr);
  // Drops a leftover path that would otherwise become part of the clip. The clip then consumes the
  // new path, so the body starts with an empty one.
  cairo_new_path(cr);
  path(cr);
  cairo_clip(cr);
  body(cr);
  cairo_restore(cr);
}

void gloss(cairo_t* cr, const std::function<void(cairo_t*)>& path, double y0, double y1,
           double top_alpha) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  // White fades from top_alpha at y0 to nothing at y1, and below y1 the fill stays transparent, so
  // the path may cover the whole shape.
  linear(cr, 0, y0, 0, y1, {{0, alpha(kWhite, top_alpha)}, {1, alpha(kWhite, 0)}});
  cairo_fill(cr);
  cairo_restore(cr);
}

// ---------------------------------------------------------------- text
void font(cairo_t* cr, Font f, double size) {
  cairo_select_font_face(cr, f == Font::Sans ? "DejaVu Sans" : "Comfortaa",
                         CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
}

cairo_text_extents_t text_ink(cairo_t* cr, std::string_view text) {
  // A string_view need not end in a zero byte, which cairo's text calls require, hence the copy.
  const std::string s(text);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  return e;
}

double fit_size(cairo_t* cr, Font f, std::string_view text, double max_w, double max_size) {
  // Measures once at size 100 and scales: ink 250 wide with max_w 100 gives 40. Text without ink
  // returns max_size. The context is left at size 100, so the caller must set the returned size.
  font(cr, f, 100);
  const cairo_text_extents_t e = text_ink(cr, text);
  const double size = e.width > 0 ? 100 * max_w / e.width : max_size;
  return std::min(size, max_size);
}

void text_path(cairo_t* cr, std::string_view text, double cx, double cy) {
  const std::string s(text);
  const cairo_text_extents_t e = text_ink(cr, text);
  // Centres the visible ink, not the advance box. With x_bearing 2, width 40 and cx 100, the pen
  // starts at 78 and the ink covers 80 to 120. The font has to be set beforehand.
  cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
  cairo_text_path(cr, s.c_str());
}

void fancy_text(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& st) {
  auto body = [&](cairo_t* c) {
    font(c, st.font, st.size);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
    const cairo_text_extents_t e = text_ink(c, text);
    const double top = cy - e.height / 2, bottom = cy + e.height / 2;
    cairo_new_path(c);
    text_path(c, text, cx, cy);
    // Layers go from widest to narrowest over the same path. A stroke is centred on the glyph edge
    // and the fill covers its inner half, so a width of 8 shows 4. The second outline shows only
    // where it is wider than the first.
    if (st.outline2.a > 0 && st.outline2_w > 0) {
      cairo_set_line_width(c, st.outline2_w);
      set(c, st.outline2);
      cairo_stroke_preserve(c);
    }
    if (st.outline.a > 0 && st.outline_w > 0) {
      cairo_set_line_width(c, st.outline_w);
      set(c, st.outline);
      cairo_stroke_preserve(c);
    }
    if (st.fill.size() == 1) {
      set(c, st.fill[0].second);
    } else if (!st.fill.empty()) {
      linear(c, 0, top, 0, bottom, st.fill);
    } else {
      set(c, kWhite);
    }
    cairo_fill_preserve(c);
    if (st.shine) {
      cairo_save(c);
      // Clipping to the glyphs lets the shine be a plain rectangle over their upper part. The clip
      // is undone by the restore that follows.
      cairo_clip(c);
      linear(c, 0, top, 0, cy + 0.05 * e.height,
             {{0, alpha(kWhite, 0.55)}, {0.85, alpha(kWhite, 0.15)}, {1, alpha(kWhite, 0)}});
      cairo_rectangle(c, cx - e.width, top - 4, e.width * 2, e.height * 0.55 + 4);
      cairo_fill(c);
      cairo_restore(c);
    }
    cairo_new_path(c);
  };
  // Without a shadow the body draws straight on the caller's context, where its font and line
  // settings then remain.
  if (st.shadow.color.a > 0)
    with_shadow(cr, st.shadow, body);
  else
    body(cr);
}

}  // namespace art
