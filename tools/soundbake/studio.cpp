#include "tools/soundbake/studio.hpp"

#include <fluidsynth.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <fstream>
#include <utility>
#include <vector>

namespace soundbake {

namespace {

// The synthesizer's gain while recording: low enough that the densest mix stays inside full
// scale (sox clips a raw float input there); the float file keeps the detail of the quiet ones.
constexpr double kRecordGain = 0.1;
// FluidSynth renders and runs its sequencer in blocks of this many frames.
constexpr int kBlock = 64;

int blocks_for(double seconds) {
    return std::max(1, static_cast<int>(std::ceil(seconds * kRate / kBlock)));
}

unsigned int ms(double seconds) {
    return static_cast<unsigned int>(std::lround(std::max(0.0, seconds) * 1000.0));
}

// Returns the score's notes with every note let go before the next one on its key and channel
// starts: a note-off arriving after that onset would silence the new note instead. Of two
// notes that start together on one key, the stronger one stays.
std::vector<Note> untangled(const std::vector<Note>& notes) {
    std::vector<Note> v = notes;
    std::stable_sort(v.begin(), v.end(), [](const Note& a, const Note& b) {
        if (a.channel != b.channel) return a.channel < b.channel;
        if (a.key != b.key) return a.key < b.key;
        return ms(a.at) < ms(b.at);
    });
    std::vector<Note> out;
    for (const Note& n : v) {
        if (!out.empty() && out.back().channel == n.channel && out.back().key == n.key) {
            Note& prev = out.back();
            if (ms(prev.at) == ms(n.at)) {
                if (n.velocity > prev.velocity) prev = n;
                continue;
            }
            prev.length = std::min(prev.length, n.at - prev.at - 0.002);
        }
        out.push_back(n);
    }
    return out;
}

// One synthesizer with the SoundFont loaded, the score's channels set up and every note
// queued on a sequencer that the synthesizer's own sample clock drives.
class Session {
public:
    Session(const std::filesystem::path& soundfont, const Score& score, const std::filesystem::path& file) {
        settings_ = new_fluid_settings();
        if (!settings_) {
            error_ = "cannot create FluidSynth settings";
            return;
        }
        const Room& r = score.room;
        fluid_settings_setnum(settings_, "synth.sample-rate", kRate);
        fluid_settings_setnum(settings_, "synth.gain", kRecordGain);
        fluid_settings_setint(settings_, "synth.polyphony", 512);
        fluid_settings_setint(settings_, "synth.cpu-cores", 1);
        fluid_settings_setint(settings_, "synth.reverb.active", 1);
        fluid_settings_setnum(settings_, "synth.reverb.room-size", r.size);
        fluid_settings_setnum(settings_, "synth.reverb.damp", r.damp);
        fluid_settings_setnum(settings_, "synth.reverb.width", r.width);
        fluid_settings_setnum(settings_, "synth.reverb.level", r.level);
        fluid_settings_setint(settings_, "synth.chorus.active", 1);
        fluid_settings_setint(settings_, "synth.chorus.nr", r.chorus_voices);
        fluid_settings_setnum(settings_, "synth.chorus.level", r.chorus_level);
        fluid_settings_setnum(settings_, "synth.chorus.speed", r.chorus_speed);
        fluid_settings_setnum(settings_, "synth.chorus.depth", r.chorus_depth);
        fluid_settings_setstr(settings_, "audio.file.name", file.c_str());
        fluid_settings_setstr(settings_, "audio.file.type", "raw");
        fluid_settings_setstr(settings_, "audio.file.format", "float");
        fluid_settings_setstr(settings_, "audio.file.endian", "little");
        fluid_settings_setint(settings_, "audio.period-size", kBlock);
        synth_ = new_fluid_synth(settings_);
        if (!synth_) {
            error_ = "cannot create the FluidSynth synthesizer";
            return;
        }
        const int font = fluid_synth_sfload(synth_, soundfont.c_str(), 1);
        if (font == FLUID_FAILED) {
            error_ = "cannot load the SoundFont " + soundfont.string();
            return;
        }
        for (int ch = 0; ch < Score::kChannels; ++ch) {
            const Part& p = score.parts()[static_cast<std::size_t>(ch)];
            if (!p.used) continue;
            fluid_synth_set_channel_type(synth_, ch, p.drums ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
            if (fluid_synth_program_select(synth_, ch, font, p.drums ? 128 : 0, p.program) != FLUID_OK) {
                error_ = "the SoundFont has no " + std::string(p.drums ? "kit " : "program ") +
                         std::to_string(p.program);
                return;
            }
            fluid_synth_cc(synth_, ch, 7, p.volume);
            fluid_synth_cc(synth_, ch, 10, p.pan);
            fluid_synth_cc(synth_, ch, 91, p.reverb);
            fluid_synth_cc(synth_, ch, 93, p.chorus);
        }
        sequencer_ = new_fluid_sequencer2(0);
        if (!sequencer_) {
            error_ = "cannot create the FluidSynth sequencer";
            return;
        }
        const fluid_seq_id_t dest = fluid_sequencer_register_fluidsynth(sequencer_, synth_);
        fluid_event_t* ev = new_fluid_event();
        fluid_event_set_source(ev, -1);
        fluid_event_set_dest(ev, dest);
        const unsigned int start = fluid_sequencer_get_tick(sequencer_);
        for (const Bend& b : score.bends()) {
            fluid_event_pitch_bend(ev, b.channel, b.value);
            fluid_sequencer_send_at(sequencer_, ev, start + ms(b.at), 1);
        }
        for (const Note& n : untangled(score.notes())) {
            fluid_event_note(ev, n.channel, static_cast<short>(n.key), static_cast<short>(n.velocity),
                             std::max(1u, ms(n.length)));
            fluid_sequencer_send_at(sequencer_, ev, start + ms(n.at), 1);
        }
        delete_fluid_event(ev);
        renderer_ = new_fluid_file_renderer(synth_);
        if (!renderer_) error_ = "cannot open " + file.string() + " for writing";
    }

    ~Session() {
        if (renderer_) delete_fluid_file_renderer(renderer_);
        if (sequencer_) delete_fluid_sequencer(sequencer_);
        if (synth_) delete_fluid_synth(synth_);
        if (settings_) delete_fluid_settings(settings_);
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    const std::string& error() const { return error_; }
    fluid_file_renderer_t* renderer() const { return renderer_; }

private:
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_sequencer_t* sequencer_ = nullptr;
    fluid_file_renderer_t* renderer_ = nullptr;
    std::string error_;
};

// Readies the library once, before any thread uses it: its informational chatter stays out
// of the build log (warnings and errors stay in), and a first synthesizer fills the tables
// every synthesizer shares, which the library does not guard against threads doing together.
void ready_library() {
    static const bool once = [] {
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
        fluid_settings_t* settings = new_fluid_settings();
        if (settings) {
            if (fluid_synth_t* synth = new_fluid_synth(settings)) delete_fluid_synth(synth);
            delete_fluid_settings(settings);
        }
        return true;
    }();
    (void)once;
}

}  // namespace

Studio::Studio(std::filesystem::path soundfont) : soundfont_(std::move(soundfont)) {
    ready_library();
}

std::string Studio::record(const Score& score, const std::filesystem::path& file) const {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return "cannot create folder " + file.parent_path().string() + ": " + ec.message();
    Session s(soundfont_, score, file);
    if (!s.error().empty()) return s.error();
    for (int b = 0, n = blocks_for(score.length); b < n; ++b)
        if (fluid_file_renderer_process_block(s.renderer()) != FLUID_OK) return "cannot write " + file.string();
    return {};
}

std::vector<std::string> raw_format() {
    return {"-t", "f32", "-L", "-r", std::to_string(kRate), "-c", "2"};
}

bool read_levels(const std::filesystem::path& raw, double window, Levels& levels) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(raw, ec);
    std::ifstream in(raw, std::ios::binary);
    if (ec || !in) return false;
    const std::size_t frames = static_cast<std::size_t>(bytes / 8);
    // A clip shorter than the window is measured over its whole length.
    const std::size_t span =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::lround(window * kRate)), 1, std::max<std::size_t>(frames, 1));
    // The energy of each frame inside the window; a window over the whole clip needs none.
    std::vector<double> ring(span < frames ? span : 0, 0.0);
    double sum = 0, best = 0, peak = 0;
    unsigned char frame[8];
    for (std::size_t f = 0; f < frames && in.read(reinterpret_cast<char*>(frame), sizeof frame); ++f) {
        double energy = 0;
        for (int c = 0; c < 2; ++c) {
            const unsigned char* b = frame + 4 * c;
            const std::uint32_t bits = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
            float v;
            std::memcpy(&v, &bits, sizeof v);
            peak = std::max(peak, static_cast<double>(std::fabs(v)));
            energy += 0.5 * static_cast<double>(v) * v;
        }
        sum += energy;
        if (!ring.empty()) {
            double& slot = ring[f % span];
            sum -= slot;
            slot = energy;
        }
        best = std::max(best, sum);
    }
    levels.peak = peak;
    levels.loudness_db = 10.0 * std::log10(std::max(best / static_cast<double>(span), 1e-20));
    return true;
}

}  // namespace soundbake
