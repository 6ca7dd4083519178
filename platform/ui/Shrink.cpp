/*
 * Shrinks by area averaging in two passes that share one kind of weight table. taps works out, per
 * side, which old pixels each new pixel covers; shrink sums across each source row into a float
 * buffer, then sums those rows downwards. Colours stay multiplied by alpha until the last step
 * divides it out.
 */
#include "platform/ui/Shrink.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace platform {

namespace {
// For each of n new pixels along a side of src old ones: the old pixels it covers and how much.
struct Taps {
    std::vector<int> first, count;
    std::vector<float> weight;
};
// Weights lie in one flat list, count[x] of them per new pixel, and each pixel's share adds up to
// 1. For 5 old pixels onto 2, k is 2.5: the first takes pixels 0, 1, 2 at 0.4, 0.4, 0.2, the
// second 2, 3, 4 at 0.2, 0.4, 0.4.
Taps taps(int src, int n) {
    Taps t;
    const double k = static_cast<double>(src) / n;
    for (int x = 0; x < n; ++x) {
        const double x0 = x * k, x1 = x0 + k;
        t.first.push_back(static_cast<int>(x0));
        int c = 0;
        for (int ix = static_cast<int>(x0); ix < src && ix < x1; ++ix, ++c)
            t.weight.push_back(static_cast<float>((std::min<double>(ix + 1, x1) - std::max<double>(ix, x0)) / k));
        t.count.push_back(c);
    }
    return t;
}

}  // namespace

SDL_Surface* shrink(SDL_Surface* src, int w, int h) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    const int sw = src->w, sh = src->h;
    const Taps tx = taps(sw, w), ty = taps(sh, h);
    // Columns first (sw -> w for every source row), then rows.
    std::vector<float> cols(static_cast<size_t>(w) * sh * 4);
    for (int y = 0; y < sh; ++y) {
        const Uint8* row = static_cast<const Uint8*>(src->pixels) + static_cast<ptrdiff_t>(y) * src->pitch;
        float* dst = &cols[static_cast<size_t>(y) * w * 4];
        // Walks the flat weights in step with x, so it must restart for each row.
        size_t wi = 0;
        for (int x = 0; x < w; ++x, dst += 4) {
            float r = 0, g = 0, b = 0, a = 0;
            const Uint8* p = row + tx.first[static_cast<size_t>(x)] * 4;
            for (int k = 0; k < tx.count[static_cast<size_t>(x)]; ++k, p += 4) {
                const float wa = p[3] * tx.weight[wi++];
                r += p[0] * wa;
                g += p[1] * wa;
                b += p[2] * wa;
                a += wa;
            }
            dst[0] = r;
            dst[1] = g;
            dst[2] = b;
            dst[3] = a;
        }
    }
    std::vector<float> acc(static_cast<size_t>(w) * 4);
    size_t wi = 0;
    for (int y = 0; y < h; ++y) {
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (int k = 0; k < ty.count[static_cast<size_t>(y)]; ++k) {
            const float wgt = ty.weight[wi++];
            const float* p = &cols[static_cast<size_t>(ty.first[static_cast<size_t>(y)] + k) * w * 4];
            for (size_t i = 0; i < acc.size(); ++i) acc[i] += p[i] * wgt;
        }
        Uint8* row = static_cast<Uint8*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch;
        for (int x = 0; x < w; ++x) {
            const float* p = &acc[static_cast<size_t>(x) * 4];
            Uint8* q = row + x * 4;
            // Dividing by the summed alpha restores plain colour: opaque red averaged evenly with
            // a clear pixel stays 255 red at alpha 128. Zero alpha would divide by zero, so it
            // gives black.
            for (int k = 0; k < 3; ++k)
                q[k] = p[3] > 0 ? static_cast<Uint8>(std::clamp(std::lround(p[k] / p[3]), 0L, 255L)) : 0;
            q[3] = static_cast<Uint8>(std::clamp(std::lround(p[3]), 0L, 255L));
        }
    }
    return out;
}

int shrunkSide(int side, float scale) {
    // A side of 3 at scale 0.1 rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(side * scale)));
}

}  // namespace platform
