// Pictures and clips found by path: a damaged or missing file and a picture too large to decode
// (on a side or in all) give an empty handle and one log line, so the game draws nothing there
// instead of failing; a clip reads its file only once its length is asked for.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/Resources.hpp"
#include "support/TestSupport.hpp"

namespace {

namespace fs = std::filesystem;

// The first bytes of a PNG file whose header claims the given size.
std::string pngHeader(uint32_t width, uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xff);
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

TEST(ResourcesTest, PicturesThatCannotBeShownGiveAnEmptyHandleAndOneLogLine) {
    const std::string root = testing_support::makeTempDir("bingo-res");
    struct Case {
        const char* name;
        std::string bytes;
        int width, height;  // 0: no picture
    };
    const Case cases[] = {
        {"fine", pngHeader(64, 32), 64, 32},
        {"the largest side allowed", pngHeader(8192, 8), 8192, 8},
        {"a huge claim", pngHeader(65535, 65535), 0, 0},
        {"the most pixels allowed", pngHeader(4096, 4096), 4096, 4096},
        {"every side allowed but a quarter of a gigabyte in all", pngHeader(8192, 8192), 0, 0},
        {"one row past the most pixels", pngHeader(4096, 4097), 0, 0},
        {"one side too long", pngHeader(8193, 1), 0, 0},
        {"a side past 31 bits", pngHeader(0xffffffffu, 16), 0, 0},
        {"no size", pngHeader(0, 10), 0, 0},
        {"cut short", pngHeader(64, 32).substr(0, 20), 0, 0},
        {"not a picture", "hello", 0, 0},
    };
    platform::Events::setRecording(true);
    platform::Events::take();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(root + "/" + c.name + ".png", std::ios::binary) << c.bytes;
        platform::Resources res(root);
        const platform::Sprite s = res.sprite(c.name);
        const platform::Sprite again = res.sprite(c.name);
        const nlohmann::json events = platform::Events::take();
        if (c.width == 0) {
            EXPECT_EQ(s, nullptr);
            EXPECT_EQ(testing_support::logLines(events, c.name), 1) << events.dump();
        } else {
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->width, c.width);
            EXPECT_EQ(s->height, c.height);
            EXPECT_EQ(testing_support::logLines(events, c.name), 0);
        }
        EXPECT_EQ(again, s) << "asked again, the same answer without a new log line";
    }
    platform::Events::setRecording(false);
    fs::remove_all(root);
}

}  // namespace

TEST(ResourcesTest, FilesThatArriveLaterAreFoundOnceTheMissingAreForgotten) {
    // The browser fetches most pictures and sounds after the first frame.
    const std::string root = testing_support::makeTempDir("bingo-res-later");
    fs::create_directories(root + "/ui");
    std::ofstream(root + "/ui/here.png", std::ios::binary) << pngHeader(8, 8);
    platform::Resources res(root);
    const platform::Sprite here = res.sprite("ui/here");
    ASSERT_NE(here, nullptr);
    EXPECT_EQ(res.sprite("ui/late"), nullptr);
    EXPECT_EQ(res.clip("sfx/late"), nullptr);
    EXPECT_EQ(res.countSprites("ui"), 1);

    std::ofstream(root + "/ui/late.png", std::ios::binary) << pngHeader(4, 2);
    fs::create_directories(root + "/sfx");
    std::ofstream(root + "/sfx/late.ogg", std::ios::binary) << "OggS";
    EXPECT_EQ(res.sprite("ui/late"), nullptr) << "a lookup that found nothing is kept until told";
    res.forgetMissing();
    const platform::Sprite late = res.sprite("ui/late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->width, 4);
    EXPECT_NE(res.clip("sfx/late"), nullptr);
    EXPECT_EQ(res.countSprites("ui"), 2);
    EXPECT_EQ(res.sprite("ui/here"), here) << "what was found stays the same handle";
    fs::remove_all(root);
}

namespace {

// Only the header of a 16-bit mono WAV at 8 kHz said to hold seconds of sound: a clip's length is
// read from its header.
std::string wavHeader(double seconds) {
    auto le = [](uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
        return s;
    };
    const auto data = static_cast<uint32_t>(seconds * 16000);
    return "RIFF" + le(36 + data, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) +
           le(16000, 4) + le(2, 2) + le(16, 2) + "data" + le(data, 4);
}

}  // namespace

TEST(ResourcesTest, AClipIsLookedUpWithoutReadingItsFileAndItsLengthIsReadWhenFirstAskedFor) {
    const std::string root = testing_support::makeTempDir("bingo-res-clips");
    fs::create_directories(root + "/sfx");
    auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(root + "/sfx/" + name, std::ios::binary) << bytes;
    };
    write("ding.wav", wavHeader(1.5));
    write("noise.wav", "not a sound");
    platform::Events::setRecording(true);
    platform::Events::take();
    platform::Resources res(root);
    const platform::Clip ding = res.clip("sfx/ding");
    ASSERT_NE(ding, nullptr);
    // The file changes after the lookup: what the clip answers is what the file holds when asked.
    write("ding.wav", wavHeader(2.25));
    EXPECT_DOUBLE_EQ(ding->length(), 2.25);
    write("ding.wav", wavHeader(4));
    EXPECT_DOUBLE_EQ(ding->length(), 2.25) << "read once, then kept";
    EXPECT_EQ(res.clip("sfx/ding"), ding);

    const platform::Clip noise = res.clip("sfx/noise");
    ASSERT_NE(noise, nullptr) << "a file is there, so the clip is; it just has no length";
    EXPECT_EQ(noise->length(), 0);
    EXPECT_EQ(testing_support::logLines(platform::Events::take(), "sfx/"), 0);

    EXPECT_EQ(res.clip("sfx/gone"), nullptr);
    EXPECT_EQ(res.clip("sfx/gone"), nullptr);
    EXPECT_EQ(testing_support::logLines(platform::Events::take(), "sfx/gone"), 1) << "a missing clip warns once";
    platform::Events::setRecording(false);
    fs::remove_all(root);
}
