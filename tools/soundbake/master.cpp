#include "tools/soundbake/master.hpp"

#include <algorithm>
#include <cmath>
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

void finish(Buffer& b, double target_db, double window, double ceiling_db) {
  b.scale(db_gain(target_db - loudness_db(b, window)));
  const double ceiling = db_gain(ceiling_db);
  const double knee = ceiling * 0.75;
  const double room = ceiling - knee;
  for (std::vector<float>* ch : {&b.left, &b.right}) {
    for (float& s : *ch) {
      const double a = std::fabs(s);
      if (a <= knee) continue;
      const double y = knee + room * std::tanh((a - knee) / room);
      s = static_cast<float>(s < 0 ? -y : y);
    }
  }
}

}  // namespace soundbake
