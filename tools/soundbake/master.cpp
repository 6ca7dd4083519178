#include "tools/soundbake/master.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "tools/soundbake/dsp.hpp"
#include "tools/soundbake/filter.hpp"

namespace soundbake {

namespace {

// The weighted power of each frame (both channels summed).
std::vector<double> weighted_power(const Buffer& b) {
    std::vector<double> p(b.size(), 0.0);
    for (int ch = 0; ch < 2; ++ch) {
        const std::vector<float>& src = ch == 0 ? b.left : b.right;
        Svf low_cut(Svf::Mode::High, 60.0, 0.5);
        Svf presence(Svf::Mode::High, 1700.0, 0.7);
        for (std::size_t i = 0; i < src.size(); ++i) {
            const double x = low_cut.process(src[i]);
            const double y = x + 0.585 * presence.process(x);  // about +4 dB above 2 kHz
            p[i] += y * y;
        }
    }
    return p;
}

}  // namespace

double loudness_db(const Buffer& b, double window) {
    if (b.size() == 0) return -200.0;
    const std::vector<double> p = weighted_power(b);
    const std::size_t w = std::clamp<std::size_t>(to_frames(window), 1, p.size());
    double sum = 0;
    for (std::size_t i = 0; i < w; ++i) sum += p[i];
    double best = sum;
    for (std::size_t i = w; i < p.size(); ++i) {
        sum += p[i] - p[i - w];
        best = std::max(best, sum);
    }
    return 10.0 * std::log10(std::max(best / static_cast<double>(w), 1e-20) / 2.0);
}

void limit(Buffer& b, double ceiling_db) {
    const std::size_t n = b.size();
    if (n == 0) return;
    const double ceiling = db_gain(ceiling_db);
    const std::size_t ahead = std::max<std::size_t>(1, to_frames(0.003));
    // The gain each frame needs so that it alone stays under the ceiling.
    std::vector<double> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double a = std::max(std::fabs(b.left[i]), std::fabs(b.right[i]));
        need[i] = a > ceiling ? ceiling / a : 1.0;
    }
    // Look ahead: the least gain needed anywhere in the next 2 * ahead frames (sliding
    // minimum over a monotonic queue), then smoothed over `ahead`, so the gain has already
    // eased down when a peak arrives and never steps.
    std::vector<double> low(n);
    std::deque<std::size_t> q;
    const std::size_t span = 2 * ahead;
    for (std::size_t j = 0; j < n + span; ++j) {
        if (j < n) {
            while (!q.empty() && need[q.back()] >= need[j]) q.pop_back();
            q.push_back(j);
        }
        if (j >= span) {
            const std::size_t i = j - span;
            while (!q.empty() && q.front() < i) q.pop_front();
            low[i] = q.empty() ? 1.0 : need[q.front()];
        }
    }
    std::vector<double> smooth(n);
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // The average of low[i - ahead .. i], padded with 1 before the start.
        sum += low[i] - (i >= ahead ? low[i - ahead] : 1.0);
        smooth[i] = (sum + static_cast<double>(ahead)) / static_cast<double>(ahead);
    }
    // Recover slowly after a peak, but never above what the look-ahead allows.
    const double recover = 1.0 - std::exp(-1.0 / (0.08 * kRate));
    double g = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        g = std::min(smooth[i], g + (1.0 - g) * recover);
        const auto gf = static_cast<float>(g);
        b.left[i] = std::clamp(b.left[i] * gf, static_cast<float>(-ceiling), static_cast<float>(ceiling));
        b.right[i] = std::clamp(b.right[i] * gf, static_cast<float>(-ceiling), static_cast<float>(ceiling));
    }
}

void finish(Buffer& b, double target_db, double window, double ceiling_db) {
    b.scale(db_gain(target_db - loudness_db(b, window)));
    limit(b, ceiling_db);
}

}  // namespace soundbake
