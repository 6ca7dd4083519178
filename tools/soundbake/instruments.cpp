/*
 * Synthesizes single notes and hits from decaying partials, FM pairs, a plucked delay line,
 * filtered saws or shaped noise. Struck sounds go through `struck`, may get a noise tick from
 * `add_tick`, are scaled by the strike strength and end in `finished`; sounds built in one channel
 * are copied to the other before that fade. Oscillators and filters are made afresh in every call,
 * so only the caller's `Rng` carries state from one note to the next. Noise is drawn per frame, so
 * changing a length also changes what later sounds draw from the same generator.
 */
#include "tools/soundbake/instruments.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/soundbake/dsp.hpp"
#include "tools/soundbake/envelope.hpp"
#include "tools/soundbake/filter.hpp"
#include "tools/soundbake/one_pole.hpp"
#include "tools/soundbake/phasor.hpp"
#include "tools/soundbake/saw.hpp"

namespace soundbake {

namespace {

// Renders the partials one after another into the left channel, then applies one shared attack and
// copies the result to the right. A level falls by a constant factor per frame that adds up to 1/e
// over `tau` seconds, which spares an exponential per frame.
Buffer struck(double freq, const std::vector<Partial>& parts, double attack, double length) {
    Buffer out(to_frames(length));
    for (const Partial& p : parts) {
        const double f = freq * p.ratio;
        // Partials close to or past half the rate would fold back as false pitches, so high notes
        // lose their upper overtones first.
        if (f > kRate * 0.45 || p.amp <= 0) continue;
        Phasor osc(f);
        const double fall = std::exp(-1.0 / (p.tau * kRate));
        double env = p.amp;
        for (std::size_t i = 0; i < out.size(); ++i) {
            out.left[i] += static_cast<float>(osc.next() * env);
            env *= fall;
            // By now the partial is inaudible; short-lived overtones need not run through the
            // whole buffer.
            if (env < 1e-5) break;
        }
    }
    const std::size_t a = to_frames(attack);
    // A smoothstep from 0 towards 1; an attack of zero frames skips the loop and with it the
    // division by `a`.
    for (std::size_t i = 0; i < std::min(a, out.size()); ++i) {
        const double x = static_cast<double>(i) / a;
        out.left[i] *= static_cast<float>(x * x * (3.0 - 2.0 * x));
    }
    out.right = out.left;
    return out;
}

// Adds a filtered noise tick to the front of a note, the sound of the mallet or pick.
void add_tick(Buffer& out, double centre, double q, double amp, double tau, Rng& rng) {
    Svf band(Svf::Mode::Band, centre, q);
    // Eight time constants take the tick down to about 0.0003 of its peak; a shorter buffer cuts
    // it off earlier.
    const std::size_t n = std::min(out.size(), to_frames(tau * 8));
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const auto s = static_cast<float>(band.process(rng.noise()) * amp * strike(t, 0.0005, tau));
        out.left[i] += s;
        out.right[i] += s;
    }
}

// Ends every note with a few milliseconds of fade, so no note can end on a click.
Buffer finished(Buffer b) {
    // The fade takes half the note at most: a 10 ms note fades over 5 ms and keeps its first half
    // as it was.
    b.fade_out(std::min(0.008, b.seconds() * 0.5));
    return b;
}

}  // namespace

// Returns the raw sum without the closing fade the instruments add, so partials still ringing at
// `length` stop abruptly unless the caller fades them.
Buffer partials(double freq, const std::vector<Partial>& parts, double attack, double length) {
    return struck(freq, parts, attack, length);
}

Buffer marimba(double freq, double vel, Rng& rng) {
    // Higher bars ring shorter: 330 Hz gives 0.42 s and 1320 Hz gives 0.21 s, with the clamp
    // holding the extremes.
    const double tau = std::clamp(0.42 * std::sqrt(330.0 / freq), 0.12, 0.9);
    // The overtones take the square of the strength before the whole note is scaled by it, so soft
    // strikes are duller as well as quieter: at 0.5 the 3.93 partial starts at 0.055 instead of
    // 0.22.
    const double v2 = vel * vel;
    Buffer out = struck(
        freq, {{1.0, 1.0, tau}, {3.93, 0.22 * v2, tau * 0.22}, {9.6, 0.06 * v2, tau * 0.07}, {2.0, 0.04, tau * 0.5}},
        0.0012, tau * 5.5);
    add_tick(out, std::min(freq * 4.0, 5000.0), 1.2, 0.25 * vel, 0.0012, rng);
    out.scale(vel);
    return finished(std::move(out));
}

Buffer kalimba(double freq, double vel, Rng& rng) {
    const double tau = std::clamp(0.8 * std::sqrt(330.0 / freq), 0.25, 1.4);
    // The 5.95 overtone follows `vel` and not its square, so a soft note keeps more of its
    // metallic edge than a soft marimba note does.
    Buffer out =
        struck(freq, {{1.0, 1.0, tau}, {5.95, 0.12 * vel, tau * 0.12}, {2.0, 0.05, tau * 0.4}}, 0.002, tau * 5.0);
    add_tick(out, std::min(freq * 6.0, 7000.0), 2.0, 0.12 * vel, 0.001, rng);
    out.scale(vel);
    return finished(std::move(out));
}

// The ring time comes from the caller and not from the pitch. The upper partials last only 0.35,
// 0.16 and 0.08 of `decay`, so the strike is bright while the tail is nearly a pure sine.
Buffer glockenspiel(double freq, double vel, double decay) {
    Buffer out = struck(freq,
                        {{1.0, 1.0, decay},
                         {2.76, 0.32 * vel, decay * 0.35},
                         {5.40, 0.14 * vel, decay * 0.16},
                         {8.93, 0.06 * vel, decay * 0.08}},
                        0.0006, decay * 5.0);
    out.scale(vel);
    return finished(std::move(out));
}

Buffer fm_bell(double freq, double vel, double decay, double ratio, double index) {
    // After 5.5 time constants the level is about 0.004 of its start, little enough for the
    // closing fade to hide.
    Buffer out(to_frames(decay * 5.5));
    // The two channels are detuned by a few cents; their slow beating is the shimmer.
    const std::array<double, 2> detune = {std::pow(2.0, -2.5 / 1200.0), std::pow(2.0, 2.5 / 1200.0)};
    for (int ch = 0; ch < 2; ++ch) {
        std::vector<float>& dst = ch == 0 ? out.left : out.right;
        const double fc = freq * detune[ch];
        const double wc = kTwoPi * fc / kRate;
        // The modulator follows the detuned carrier, so both channels keep the same frequency
        // ratio and timbre. At 880 Hz the five cents between them make about 2.5 beats per second.
        Phasor mod(fc * ratio);
        // The FM index and the level both fall exponentially: step them by recurrence.
        const double idx_fall = std::exp(-1.0 / (decay * 0.25 * kRate));
        const double amp_fall = std::exp(-1.0 / (decay * kRate));
        const std::size_t attack = to_frames(0.001);
        double idx = index * vel, amp = vel;
        for (std::size_t i = 0; i < out.size(); ++i) {
            // The added 0.15 keeps a little modulation after the index has died away, so the tail
            // does not thin out to a bare sine.
            const double s = std::sin(wc * static_cast<double>(i) + (idx + 0.15) * mod.next());
            const double a = i < attack ? amp * static_cast<double>(i) / attack : amp;
            dst[i] = static_cast<float>(s * a);
            idx *= idx_fall;
            // The fall waits for the attack to finish, so the ramp climbs to the full `vel`.
            if (i >= attack) amp *= amp_fall;
        }
    }
    return finished(std::move(out));
}

Buffer electric_piano(double freq, double gate, double vel) {
    // With a sustain of zero a held note dies away by itself, and the gate only decides when the
    // quicker release takes over. The decay is 2.8 s at 262 Hz and 1.4 s at 1048 Hz.
    const Adsr env(0.002, std::clamp(2.8 * std::sqrt(262.0 / freq), 0.8, 4.0), 0.0, 0.18);
    Buffer out(to_frames(env.length(gate)));
    const double wc = kTwoPi * freq / kRate;
    const std::vector<float> level = env.curve(gate, out.size());
    Phasor mod(freq), tine(freq * 7.0), trem(4.2);
    const double idx_fall = std::exp(-1.0 / (0.35 * kRate));
    const double tine_fall = std::exp(-1.0 / (0.025 * kRate));
    // Brings a full-scale input back to 1 after the saturation, so the drive of 1.2 changes the
    // colour and not the peak.
    const double norm = 1.0 / soft_clip(1.2);
    double idx = 0.5 + 1.1 * vel, bark = 0.06 * vel;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double s = std::sin(wc * static_cast<double>(i) + (idx + 0.12) * mod.next());
        // A faint, fast-dying high tine gives the attack its bell-like bark.
        s += bark * tine.next();
        s = soft_clip(1.2 * s) * norm;
        const double v = s * level[i] * vel;
        // One channel gains what the other loses, so the tremolo moves the note from side to side
        // while the sum of both stays steady.
        const double wobble = 0.18 * trem.next();
        out.left[i] = static_cast<float>(v * (1.0 + wobble));
        out.right[i] = static_cast<float>(v * (1.0 - wobble));
        idx *= idx_fall;
        bark *= tine_fall;
    }
    return finished(std::move(out));
}

Buffer pluck(double freq, double gate, double vel, double brightness, Rng& rng) {
    const double sustain = std::clamp(1.6 * std::sqrt(220.0 / freq), 0.5, 3.0);
    const double release = 0.12;
    // Past 1.2 times its 60 dB fall the string is silent anyway, so a long gate adds no more
    // frames.
    const double held = std::min(gate, sustain * 1.2);
    Buffer out(to_frames(held + release + 0.01));
    // The loop filter averages two neighbours, which delays half a frame.
    const double period = kRate / freq - 0.5;
    // The spare cells make the line longer than the period, so the oldest values still to be read
    // are not yet overwritten.
    const std::size_t size = static_cast<std::size_t>(period) + 4;
    std::vector<double> line(size, 0.0);
    // Excite with low-passed noise; the softer the pluck, the darker the noise.
    OnePole tone(std::clamp(freq * (2.0 + 10.0 * brightness * vel), 200.0, 12000.0));
    const std::size_t burst = static_cast<std::size_t>(period);
    for (std::size_t i = 0; i < burst; ++i) line[i] = tone.process(rng.noise());
    // However dark the burst, start the string at the same strength.
    double power = 0;
    for (std::size_t i = 0; i < burst; ++i) power += line[i] * line[i];
    // Brings the burst to an RMS of 0.6; the floor keeps a burst without power from dividing by
    // zero.
    const double norm = 0.6 / std::sqrt(std::max(power / static_cast<double>(burst), 1e-12));
    // Round off the burst's tallest spikes: they would only be a click, not a tone.
    for (std::size_t i = 0; i < burst; ++i) line[i] = 0.5 * soft_clip(line[i] * norm * 2.0);
    // Picking away from the bridge cancels some harmonics: subtract a delayed copy.
    const std::size_t pick = std::max<std::size_t>(1, static_cast<std::size_t>(period * 0.18));
    // Runs from the end down so that `line[i - pick]` still holds the original burst; going up
    // would subtract values that were already changed.
    for (std::size_t i = burst; i-- > pick;) line[i] -= 0.7 * line[i - pick];
    // The gain of one trip round the line, chosen so that `freq * sustain` trips fall by 60 dB. At
    // 220 Hz and 1.6 s that is 352 trips at about 0.981; the release of 0.12 s has 26.4 trips at
    // about 0.770.
    const double rho = std::pow(10.0, -3.0 / (freq * sustain));
    const double rho_release = std::pow(10.0, -3.0 / (freq * release));
    const double s_mix = 0.5 - 0.25 * brightness;  // more averaging is a darker string
    std::size_t w = burst % size;
    double prev = 0.0, dc_x = 0.0, dc_y = 0.0;
    const std::size_t gate_end = to_frames(held);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The delay is fractional, since whole frames would put high notes out of tune. With a
        // period of 100.3 the line has 104 cells and writing starts at cell 100: the first read
        // position is -0.3, wraps to 103.7 and blends 0.3 of the empty cell 103 with 0.7 of cell
        // 0.
        const double read = static_cast<double>(w) - period;
        const double pos = read < 0 ? read + static_cast<double>(size) : read;
        const auto i0 = static_cast<std::size_t>(pos);
        const double frac = pos - static_cast<double>(i0);
        const double a = line[i0 % size];
        const double b = line[(i0 + 1) % size];
        const double y = a + (b - a) * frac;
        const double filtered = (1.0 - s_mix) * y + s_mix * prev;
        prev = y;
        const double damping = i < gate_end ? rho : rho_release;
        line[w] = filtered * damping;
        w = (w + 1) % size;
        // Block any offset the noise burst left behind.
        const double dc = y - dc_x + 0.995 * dc_y;
        dc_x = y;
        dc_y = dc;
        out.left[i] = static_cast<float>(soft_clip(dc * 2.4) * vel * 0.8);
    }
    out.right = out.left;
    Buffer done = finished(std::move(out));
    // The burst would otherwise enter at full strength in the first frame.
    done.fade_in(0.0015);
    return done;
}

Buffer pad(double freq, double gate, double vel, double brightness, Rng& rng) {
    const Adsr env(0.45, 2.0, 0.78, 1.1);
    Buffer out(to_frames(env.length(gate)));
    // The right channel's detuning mirrors the left's, so the two sides differ but balance around
    // the true pitch.
    const std::array<std::array<double, 3>, 2> cents = {{{-11.0, -2.0, 6.0}, {-6.0, 2.0, 11.0}}};
    const double lfo_rate = rng.range(0.12, 0.22);
    const double lfo_phase = rng.range(0.0, kTwoPi);
    const double base_cut = std::clamp(freq * (1.6 + 3.0 * brightness), 350.0, 5000.0);
    const std::vector<float> level = env.curve(gate, out.size());
    for (int ch = 0; ch < 2; ++ch) {
        std::vector<float>& dst = ch == 0 ? out.left : out.right;
        std::array<Saw, 3> saws = {Saw(rng.uni()), Saw(rng.uni()), Saw(rng.uni())};
        std::array<double, 3> f{};
        for (int k = 0; k < 3; ++k) f[k] = freq * std::pow(2.0, cents[ch][k] / 1200.0);
        Phasor body(freq, rng.range(0.0, kTwoPi));
        Svf low(Svf::Mode::Low, base_cut, 0.8);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // A new cutoff costs a tangent, so it moves only every 32 frames. A base of 812 Hz
            // swings between 609 and 1015 Hz, and adding `ch` sets the right side one radian ahead
            // so the channels breathe apart.
            if (i % 32 == 0) low.set_cutoff(base_cut * (1.0 + 0.25 * std::sin(kTwoPi * lfo_rate * t + lfo_phase + ch)));
            const double s = (saws[0].next(f[0]) + saws[1].next(f[1]) + saws[2].next(f[2])) / 3.0;
            const double y = low.process(s) + 0.35 * body.next();
            dst[i] = static_cast<float>(y * level[i] * vel);
        }
    }
    return finished(std::move(out));
}

Buffer bass(double freq, double gate, double vel) {
    const Adsr env(0.005, 0.6, 0.55, 0.07);
    Buffer out(to_frames(env.length(gate)));
    Saw saw;
    Phasor sub(freq);
    Svf low(Svf::Mode::Low, freq * 4.0, 0.9);
    const std::vector<float> level = env.curve(gate, out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The filter snaps shut after the onset: at 55 Hz and full strength the cutoff falls from
        // 374 Hz towards 99 Hz. The sine at the note's own pitch keeps the weight when the saw has
        // gone dull.
        if (i % 16 == 0) low.set_cutoff(freq * (1.8 + 5.0 * vel * std::exp(-t / 0.07)));
        const double s = 0.55 * low.process(saw.next(freq)) + 0.75 * sub.next();
        out.left[i] = static_cast<float>(soft_clip(1.4 * s) * level[i] * vel * 0.8);
    }
    out.right = out.left;
    return finished(std::move(out));
}

Buffer brass(double freq, double gate, double vel, Rng& rng) {
    const Adsr env(0.025, 0.35, 0.8, 0.25);
    Buffer out(to_frames(env.length(gate)));
    const std::array<std::array<double, 3>, 2> cents = {{{-8.0, 0.0, 5.0}, {-5.0, 0.0, 8.0}}};
    const std::vector<float> level = env.curve(gate, out.size());
    for (int ch = 0; ch < 2; ++ch) {
        std::vector<float>& dst = ch == 0 ? out.left : out.right;
        std::array<Saw, 3> saws = {Saw(rng.uni()), Saw(rng.uni()), Saw(rng.uni())};
        Svf low(Svf::Mode::Low, freq, 1.1);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // Bends are in semitones: the note starts 0.7 below pitch and closes most of that
            // within 0.1 s. Vibrato sets in at 0.25 s and is full at 0.55 s, so short notes stay
            // straight.
            const double scoop = -0.7 * std::exp(-t / 0.03);
            const double vib_depth = 0.14 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0);
            const double bend = scoop + vib_depth * std::sin(kTwoPi * 5.3 * t);
            const double f = freq * std::pow(2.0, bend / 12.0);
            if (i % 16 == 0) {
                const double open = std::min(1.0, t / 0.06);
                // At full strength the cutoff opens from 3.2 times the pitch to about 9.9 times at
                // 0.06 s, then sinks back towards 3.2. It follows the bent pitch, so the colour
                // does not shift with the scoop.
                const double bright = 3.2 + (3.0 + 5.0 * vel) * open * std::exp(-t / 0.35);
                low.set_cutoff(f * bright);
            }
            double s = 0;
            for (int k = 0; k < 3; ++k) s += saws[k].next(f * std::pow(2.0, cents[ch][k] / 1200.0));
            s = low.process(s / 3.0);
            dst[i] = static_cast<float>(soft_clip(1.6 * s) * level[i] * vel * 0.8);
        }
    }
    return finished(std::move(out));
}

Buffer kick(double vel) {
    Buffer out(to_frames(0.42));
    double phase = 0;
    OnePole soft(2500.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 46.0 + 105.0 * std::exp(-t / 0.032);
        // The phase is summed frame by frame because the pitch drops from 151 Hz towards 46 Hz;
        // multiplying the current frequency by the time would bend the sweep wrongly.
        phase += kTwoPi * f / kRate;
        const double body = std::sin(phase) * strike(t, 0.0015, 0.13);
        const double knock = soft.process(std::sin(phase * 3.1) * std::exp(-t / 0.006)) * 0.35;
        out.left[i] = static_cast<float>(soft_clip(1.3 * (body + knock)) * vel);
    }
    out.right = out.left;
    // The body is still at about 0.04 of its peak when the buffer ends, so this fade is needed to
    // avoid a click.
    return finished(std::move(out));
}

Buffer rim(double vel, Rng& rng) {
    // The ratios apply to 1000 Hz, so the two partials ring at 820 and 1710 Hz and are gone within
    // a few hundredths of a second.
    Buffer out = struck(1000.0, {{0.82, 0.6, 0.012}, {1.71, 0.35, 0.008}}, 0.0004, 0.09);
    add_tick(out, 2600.0, 1.4, 0.9, 0.006, rng);
    out.scale(vel);
    return finished(std::move(out));
}

Buffer clap(double vel, Rng& rng) {
    Buffer out(to_frames(0.32));
    Svf band(Svf::Mode::Band, 1250.0, 1.1);
    Svf air(Svf::Mode::High, 600.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double env = 0;
        // Taking the maximum and not the sum keeps overlapping bursts from exceeding 1, and
        // `strike` returns 0 for a burst that has not begun. The first burst is down to about 0.09
        // when the second starts at 9 ms, which makes the claps separate.
        for (double at : {0.0, 0.009, 0.019}) env = std::max(env, strike(t - at, 0.0006, 0.0035));
        env = std::max(env, 0.55 * strike(t - 0.026, 0.001, 0.055));
        const double n = air.process(band.process(rng.noise()));
        out.left[i] = static_cast<float>(n * env * vel * 2.2);
    }
    out.right = out.left;
    return finished(std::move(out));
}

Buffer shaker(double vel, Rng& rng) {
    Buffer out(to_frames(0.13));
    Svf high(Svf::Mode::High, 5200.0, 0.7);
    Svf band(Svf::Mode::Band, 8500.0, 0.9);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The same shape as `strike(t, 0.008, 0.024)`: the slow 8 ms rise is what softens the
        // front.
        const double env = t < 0.008 ? t / 0.008 : std::exp(-(t - 0.008) / 0.024);
        out.left[i] = static_cast<float>(band.process(high.process(rng.noise())) * env * vel);
    }
    out.right = out.left;
    return finished(std::move(out));
}

Buffer hihat(double vel, bool open, Rng& rng) {
    const double tau = open ? 0.16 : 0.022;
    // Six time constants and a little more: about 0.14 s closed and 0.97 s open.
    Buffer out(to_frames(tau * 6 + 0.01));
    Svf high(Svf::Mode::High, 7200.0, 0.8);
    // Inharmonic square partials under the noise give the hat a metallic edge.
    const std::array<double, 4> metal = {317.0, 476.0, 593.0, 845.0};
    std::array<double, 4> ph{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double m = 0;
        for (std::size_t k = 0; k < metal.size(); ++k) {
            // Phases count in cycles and grow by far less than 1 per frame, so one subtraction is
            // enough to wrap them.
            ph[k] += metal[k] * 2.7 / kRate;
            if (ph[k] >= 1) ph[k] -= 1;
            m += ph[k] < 0.5 ? 1.0 : -1.0;
        }
        // The squares run at about 856 to 2282 Hz, well below the cutoff, so mainly their upper
        // harmonics get through with the noise.
        const double s = high.process(rng.noise() * 0.8 + m * 0.08);
        out.left[i] = static_cast<float>(s * strike(t, 0.0007, tau) * vel);
    }
    out.right = out.left;
    return finished(std::move(out));
}

Buffer cymbal(double vel, double length, Rng& rng) {
    Buffer out(to_frames(length));
    Svf high_l(Svf::Mode::High, 3000.0, 0.6), high_r(Svf::Mode::High, 3000.0, 0.6);
    OnePole dark_l(9000.0), dark_r(9000.0);
    // Ties the fall to the length, so a wash of any duration ends near 0.7 percent of its body
    // level.
    const double tau = length / 5.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = strike(t, 0.002, tau) * (0.6 + 0.4 * std::exp(-t / 0.05));
        // Each side has its own noise and filter memory, so the wash sounds wide and not centred.
        out.left[i] = static_cast<float>(dark_l.process(high_l.process(rng.noise())) * env * vel);
        out.right[i] = static_cast<float>(dark_r.process(high_r.process(rng.noise())) * env * vel);
    }
    return finished(std::move(out));
}

Buffer riser(double vel, double length, Rng& rng) {
    Buffer out(to_frames(length));
    Svf band_l(Svf::Mode::Band, 800.0, 1.2), band_r(Svf::Mode::Band, 800.0, 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(out.size());
        if (i % 16 == 0) {
            // Rises by four octaves at an even musical pace: 500 Hz at the start, 2000 Hz halfway
            // and close to 8000 Hz at the end.
            const double f = 500.0 * std::pow(16.0, x);
            band_l.set_cutoff(f);
            band_r.set_cutoff(f * 1.08);
        }
        // The cube holds the swell back: halfway through it has reached only 0.125 of its final
        // level.
        const double env = x * x * x;
        out.left[i] = static_cast<float>(band_l.process(rng.noise()) * env * vel);
        out.right[i] = static_cast<float>(band_r.process(rng.noise()) * env * vel);
    }
    out.fade_in(0.01);
    // The swell is loudest in its last frames, so it gets a longer closing fade than the 8 ms of
    // `finished`.
    out.fade_out(0.015);
    return out;
}

Buffer sparkle(double length, double density, double vel, Rng& rng) {
    Buffer out(to_frames(length + 0.15));
    // A length of 1.5 s at 10 per second gives 15 pings; a product below 1 still gives one.
    const int count = std::max(1, static_cast<int>(length * density));
    for (int k = 0; k < count; ++k) {
        const double at = rng.range(0.0, length);
        const double f = rng.range(3200.0, 8200.0);
        const double tau = rng.range(0.015, 0.04);
        // Six time constants let a ping fall to about 0.0025 of its start, so it needs no fade of
        // its own.
        Buffer ping = struck(f, {{1.0, 1.0, tau}, {2.3, 0.2, tau * 0.5}}, 0.0008, tau * 6);
        out.place(ping, at, vel * rng.range(0.3, 1.0), rng.range(-0.8, 0.8));
    }
    return out;
}

}  // namespace soundbake
