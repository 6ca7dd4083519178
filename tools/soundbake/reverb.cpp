/*
 * Builds the delay lines for two channels and runs a mono sum of the input through both sets. In
 * each channel the combs run in parallel and are summed, then the all-passes blur that sum in
 * series. Line contents and positions live in the object, so a later call continues from the tail
 * of the one before.
 */
#include "tools/soundbake/reverb.hpp"

#include "tools/soundbake/filter.hpp"

namespace soundbake {

namespace {
// Comb and all-pass lengths in frames at 44.1 kHz: mutually prime-ish so the echoes never
// line up into a pitched ring.
constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kPasses[] = {556, 441, 341, 225};
constexpr int kSpread = 23;
constexpr float kInputGain = 0.015f;
}  // namespace

// Room 0..1 maps to a feedback of 0.70..0.98; staying below 1 is what makes the tail die away.
Reverb::Reverb(double room, double damp, double width, double predelay)
    : feedback_(0.70 + 0.28 * room), damp_(0.4 * damp), width_(width), predelay_(predelay) {
    for (int ch = 0; ch < 2; ++ch) {
        for (int len : kCombs) combs_[ch].push_back({std::vector<float>(len + ch * kSpread, 0.0f)});
        // The second channel's lines are 23 frames longer, 579 against 556 for the first all-pass,
        // so the two sides differ although their input is the same.
        for (int len : kPasses) passes_[ch].push_back({std::vector<float>(len + ch * kSpread, 0.0f)});
    }
}

Buffer Reverb::process(const Buffer& in) {
    const std::size_t n = in.size();
    Buffer out(n);
    const std::size_t pre = to_frames(predelay_);
    Svf low_cut(Svf::Mode::High, 180.0, 0.6);
    const auto fb = static_cast<float>(feedback_);
    const auto d1 = static_cast<float>(damp_);
    const float d2 = 1.0f - d1;
    float wet[2];
    for (std::size_t i = 0; i < n; ++i) {
        float x = 0;
        if (i >= pre) {
            const std::size_t j = i - pre;
            x = static_cast<float>(low_cut.process(0.5 * (in.left[j] + in.right[j]))) * kInputGain;
        }
        for (int ch = 0; ch < 2; ++ch) {
            float acc = 0;
            for (Comb& c : combs_[ch]) {
                const float y = c.line[c.pos];
                // The low-pass sits inside the loop, so highs lose more on every pass than lows
                // do.
                c.store = y * d2 + c.store * d1;
                c.line[c.pos] = x + c.store * fb;
                if (++c.pos == c.line.size()) c.pos = 0;
                acc += y;
            }
            for (Allpass& a : passes_[ch]) {
                const float b = a.line[a.pos];
                a.line[a.pos] = acc + b * 0.5f;
                acc = b - acc;
                if (++a.pos == a.line.size()) a.pos = 0;
            }
            wet[ch] = acc;
        }
        const auto w1 = static_cast<float>(0.5 * (1.0 + width_));
        const auto w2 = static_cast<float>(0.5 * (1.0 - width_));
        out.left[i] = (wet[0] * w1 + wet[1] * w2) * 3.0f;
        out.right[i] = (wet[1] * w1 + wet[0] * w2) * 3.0f;
    }
    return out;
}

}  // namespace soundbake
