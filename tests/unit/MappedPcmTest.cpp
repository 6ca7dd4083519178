// A WAV baked in the mixer's own format is played from its mapped file: its header is walked
// chunk by chunk (odd chunks padded, other chunks skipped), only 16-bit PCM at the asked rate in
// one or two channels maps, a header that claims more than the file holds maps the whole frames there,
// and a damaged, empty or missing file maps nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/MappedPcm.hpp"
#include "platform/core/Resources.hpp"
#include "support/TestSupport.hpp"

namespace {

// Builds WAV files as byte strings, writes them to a temporary folder and opens them through the
// platform's audio code. Numbers go in lowest byte first, so 44100 (0xAC44) in two bytes is 44 AC;
// chunk, fmt and riff stack their layers on that. One test compares what MappedPcm::open maps with
// the bytes that went in, the other asks audioFileLength for seconds.
std::string le(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}

// A claimed size lets the header lie about its body; the default UINT32_MAX means the true size.
// The pad byte is not counted: "abc" states 3 but takes 4 + 4 + 3 + 1 = 12 bytes.
std::string chunk(const std::string& id, const std::string& body, uint32_t claimed = UINT32_MAX) {
    std::string c = id + le(claimed == UINT32_MAX ? static_cast<uint32_t>(body.size()) : claimed, 4) + body;
    if (body.size() & 1) c += '\0';
    return c;
}

std::string fmt(int format, int channels, int rate, int bits) {
    // Bytes in one frame: 2 channels of 16 bits give 4, and at 44100 frames a second a byte rate
    // of 176400.
    const int block = channels * bits / 8;
    return chunk("fmt ",
                 le(format, 2) + le(channels, 2) + le(rate, 4) + le(rate * block, 4) + le(block, 2) + le(bits, 2));
}

std::string riff(const std::string& chunks) {
    // The RIFF size covers the "WAVE" tag and the chunks, but not its own 8 bytes of tag and size.
    return "RIFF" + le(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// Stereo frames counting up, so a wrong offset or length shows.
std::string samples(int frames) {
    std::string s;
    // Two values a frame, 1, 8, 15 and so on. For 4410 frames the last is 8819 * 7 + 1 = 61734,
    // still within 16 bits, so no value comes twice.
    for (int i = 0; i < frames * 2; ++i) s += le(static_cast<uint32_t>(i * 7 + 1), 2);
    return s;
}

TEST(MappedPcmTest, OnlySixteenBitSamplesInTheMixersLayoutMapAndOnlyTheBytesThere) {
    const std::string root = testing_support::makeTempDir("bingo-pcm");
    const std::string sound = samples(100);  // 400 bytes
    struct Case {
        const char* name;
        std::string bytes;
        size_t mapped;  // bytes of samples mapped; 0: none
        int channels = 2;
    };
    // Some sizes worked out: 398 bytes hold 99 whole frames of 4, hence 396. The cut at 30 leaves
    // 10 of the format's 16 bytes after 12 of RIFF header and 8 of chunk header. A chunk size of
    // 0xfffffff0 added to position 20 would wrap to 4 in 32 bits and send a careless walk
    // backwards.
    const Case cases[] = {
        {"plain", riff(fmt(1, 2, 44100, 16) + chunk("data", sound)), 400},
        {"after an odd-sized list chunk", riff(chunk("LIST", "abc") + fmt(1, 2, 44100, 16) + chunk("data", sound)),
         400},
        {"a claim past the end keeps the whole frames there",
         riff(fmt(1, 2, 44100, 16) + chunk("data", sound.substr(0, 398), 4000)), 396},
        {"mono", riff(fmt(1, 1, 44100, 16) + chunk("data", sound)), 400, 1},
        {"three channels", riff(fmt(1, 3, 44100, 16) + chunk("data", sound)), 0},
        {"another rate", riff(fmt(1, 2, 22050, 16) + chunk("data", sound)), 0},
        {"8-bit", riff(fmt(1, 2, 44100, 8) + chunk("data", sound)), 0},
        {"floating point", riff(fmt(3, 2, 44100, 32) + chunk("data", sound)), 0},
        {"samples before their format", riff(chunk("data", sound) + fmt(1, 2, 44100, 16)), 0},
        {"no samples", riff(fmt(1, 2, 44100, 16) + chunk("data", "")), 0},
        {"less than a frame", riff(fmt(1, 2, 44100, 16) + chunk("data", "ab")), 0},
        {"a format chunk too short", riff(chunk("fmt ", le(1, 2) + le(2, 2)) + chunk("data", sound)), 0},
        {"cut short in its header", riff(fmt(1, 2, 44100, 16)).substr(0, 30), 0},
        {"a chunk size past the end", riff(chunk("LIST", "", 0xfffffff0u) + fmt(1, 2, 44100, 16)), 0},
        {"not a WAV", "OggS and more", 0},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = root + "/sound.wav";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before open looks at it. Truncating matters because the cases share one file
        // name.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        const auto pcm = platform::MappedPcm::open(file, 44100);
        if (c.mapped == 0) {
            EXPECT_EQ(pcm, nullptr);
            continue;
        }
        ASSERT_NE(pcm, nullptr);
        // Must stop the test on a mismatch, as the memcmp below reads c.mapped bytes from the
        // mapping.
        ASSERT_EQ(pcm->size(), c.mapped);
        EXPECT_EQ(pcm->channels(), c.channels);
        EXPECT_EQ(std::memcmp(pcm->data(), sound.data(), c.mapped), 0) << "the samples, from their first byte";
    }
    EXPECT_EQ(platform::MappedPcm::open(root + "/none.wav", 44100), nullptr);
    EXPECT_EQ(platform::MappedPcm::open(root, 44100), nullptr) << "a folder";
    std::filesystem::remove_all(root);
}

TEST(MappedPcmTest, TheLengthOfAWavComesFromTheSameHeaderWalk) {
    const std::string root = testing_support::makeTempDir("bingo-pcm-length");
    const std::string file = root + "/sound.wav";
    std::ofstream(file, std::ios::binary)
        << riff(chunk("LIST", "abc") + fmt(1, 2, 44100, 16) + chunk("data", samples(4410)));
    // 4410 frames at 44100 a second last 0.1 seconds; the padded list chunk in front must not
    // shift or lengthen that.
    EXPECT_DOUBLE_EQ(platform::audioFileLength(file), 0.1);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << riff(chunk("data", samples(10)) + fmt(1, 2, 44100, 16));
    EXPECT_EQ(platform::audioFileLength(file), 0) << "no format before the samples";
    std::filesystem::remove_all(root);
}

}  // namespace
