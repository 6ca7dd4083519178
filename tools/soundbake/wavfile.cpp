/*
 * Builds the whole WAV in memory, header first and then interleaved samples, and writes it to disk
 * in one call. One dither generator serves both channels, so the order of samples decides which
 * draws each one gets. Failures come back as text.
 */
#include "tools/soundbake/wavfile.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "tools/soundbake/rng.hpp"

namespace soundbake {

namespace {

// Low byte first, as RIFF requires, whatever the byte order of the host.
void put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::vector<char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Copies exactly four characters, so `tag` must hold at least that many.
void put_tag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// An exact zero returns before drawing, so it does not advance the dither sequence.
std::int16_t quantise(float s, Rng& dither) {
    if (s == 0.0f) return 0;  // true silence stays silent
    // Triangular dither of one step, peak to peak.
    const double d = (dither.uni() - dither.uni());
    const double v = std::round(static_cast<double>(s) * 32767.0 + d);
    // Clamping must come before the cast, because converting an out-of-range double is undefined:
    // a sample of 1.2 scales to about 39320 and is stored as 32767.
    return static_cast<std::int16_t>(std::clamp(v, -32767.0, 32767.0));
}

}  // namespace

std::string write_wav(const std::filesystem::path& file, const Buffer& b, int channels) {
    if (channels != 1 && channels != 2) return "a WAV here has one or two channels";
    const auto frames = static_cast<std::uint32_t>(b.size());
    const auto ch = static_cast<std::uint16_t>(channels);
    const std::uint32_t data_bytes = frames * ch * 2u;
    std::vector<char> out;
    out.reserve(44 + data_bytes);
    put_tag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, so the 44-byte header counts as 36.
    put32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // integer PCM
    put16(out, ch);
    put32(out, kRate);
    put32(out, kRate * ch * 2u);
    put16(out, static_cast<std::uint16_t>(ch * 2u));
    put16(out, 16);
    put_tag(out, "data");
    put32(out, data_bytes);
    Rng dither(0xD17E5);
    for (std::size_t i = 0; i < b.size(); ++i) {
        put16(out, static_cast<std::uint16_t>(quantise(b.left[i], dither)));
        if (ch == 2) put16(out, static_cast<std::uint16_t>(quantise(b.right[i], dither)));
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return "cannot create folder " + file.parent_path().string() + ": " + ec.message();
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (!f) return "cannot open " + file.string() + " for writing";
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    f.close();
    // Closing flushes buffered bytes, so testing afterwards also catches errors that appear only
    // then.
    if (!f) return "cannot write " + file.string();
    return {};
}

}  // namespace soundbake
