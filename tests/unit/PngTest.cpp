// The game's own PNG reader and writer: every kind of PNG file comes out as the same RGBA pixels
// SDL_image gave (palettes and grey expanded, a transparent colour as alpha 0, 16 bits cut to 8,
// no gamma), and a missing, damaged or cut-short file fails cleanly with a reason.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ui/Png.hpp"
#include "support/TestSupport.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kW = 5, kH = 3;

struct Kind {
    const char* name;
    int colour;  // PNG_COLOR_TYPE_*
    int depth;   // bits a sample
    bool interlaced = false;
    // Palette entries' alpha (tRNS of a palette picture), or the transparent grey or RGB sample;
    // empty for none.
    std::vector<int> transparent = {};
    bool gamma = false;  // a gAMA chunk that the reader must not apply
    // SDL_image reads a grey picture with a transparent grey as other colours altogether (garbage
    // colours, the transparent pixels opaque); the bakers write none, and such a picture is
    // checked against its samples alone.
    bool sdlImageAgrees = true;
};

int channels(int colour) {
    switch (colour) {
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        default:
            return 1;
    }
}

// A sample of every pixel and channel, spread over the whole range of the depth so that high and
// low bits both matter; the last pixel repeats the first, so a transparent colour hits twice.
int sample(const Kind& k, int x, int y, int c) {
    const int top = (1 << k.depth) - 1;
    const int i = (x == kW - 1 && y == kH - 1) ? 0 : y * kW + x;
    if (k.colour == PNG_COLOR_TYPE_PALETTE) return i % (top < 7 ? top + 1 : 7);
    return static_cast<int>((static_cast<int64_t>(i) * 4099 + c * 7919 + 13) % (top + 1));
}

constexpr uint8_t kPalette[7][3] = {{255, 0, 0},    {0, 255, 0}, {0, 0, 255},    {10, 20, 30},
                                    {200, 100, 50}, {1, 2, 3},   {255, 255, 255}};

// What the pixel must read as, worked out from the samples alone.
SDL_Color expected(const Kind& k, int x, int y) {
    auto eight = [&](int v) {
        if (k.depth == 16) return static_cast<Uint8>(v >> 8);
        return static_cast<Uint8>(v * 255 / ((1 << k.depth) - 1));
    };
    const int n = channels(k.colour);
    int s[4] = {};
    for (int c = 0; c < n; ++c) s[c] = sample(k, x, y, c);
    switch (k.colour) {
        case PNG_COLOR_TYPE_PALETTE: {
            const uint8_t* rgb = kPalette[s[0]];
            const int alpha = s[0] < static_cast<int>(k.transparent.size()) ? k.transparent[s[0]] : 255;
            return {rgb[0], rgb[1], rgb[2], static_cast<Uint8>(alpha)};
        }
        case PNG_COLOR_TYPE_GRAY: {
            const Uint8 g = eight(s[0]);
            const bool clear = !k.transparent.empty() && s[0] == k.transparent[0];
            return {g, g, g, static_cast<Uint8>(clear ? 0 : 255)};
        }
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return {eight(s[0]), eight(s[0]), eight(s[0]), eight(s[1])};
        case PNG_COLOR_TYPE_RGB: {
            const bool clear = !k.transparent.empty() && s[0] == k.transparent[0] && s[1] == k.transparent[1] &&
                               s[2] == k.transparent[2];
            return {eight(s[0]), eight(s[1]), eight(s[2]), static_cast<Uint8>(clear ? 0 : 255)};
        }
        default:
            return {eight(s[0]), eight(s[1]), eight(s[2]), eight(s[3])};
    }
}

// Writes a kW x kH picture of the kind with libpng itself, as any PNG writer could have made it.
void writeKind(const Kind& k, const std::string& file) {
    FILE* fp = std::fopen(file.c_str(), "wb");
    ASSERT_NE(fp, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, fp);
    png_set_IHDR(png, info, kW, kH, k.depth, k.colour, k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (const auto& p : kPalette) palette.push_back({p[0], p[1], p[2]});
    if (k.colour == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette.data(), std::min(7, 1 << k.depth));
    std::vector<png_byte> alphas;
    png_color_16 colour{};
    if (!k.transparent.empty()) {
        if (k.colour == PNG_COLOR_TYPE_PALETTE) {
            for (int a : k.transparent) alphas.push_back(static_cast<png_byte>(a));
            png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
        } else {
            colour.gray = static_cast<png_uint_16>(k.transparent[0]);
            if (k.transparent.size() == 3) {
                colour.red = static_cast<png_uint_16>(k.transparent[0]);
                colour.green = static_cast<png_uint_16>(k.transparent[1]);
                colour.blue = static_cast<png_uint_16>(k.transparent[2]);
            }
            png_set_tRNS(png, info, nullptr, 0, &colour);
        }
    }
    if (k.gamma) png_set_gAMA(png, info, 1.0);
    png_write_info(png, info);
    if (k.depth < 8) png_set_packing(png);  // one sample a byte in the rows below
    const int n = channels(k.colour), bytes = k.depth == 16 ? 2 : 1;
    std::vector<std::vector<png_byte>> rows(kH, std::vector<png_byte>(static_cast<size_t>(kW * n * bytes)));
    std::vector<png_bytep> pointers;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x)
            for (int c = 0; c < n; ++c) {
                const int v = sample(k, x, y, c);
                png_byte* at = &rows[y][static_cast<size_t>((x * n + c) * bytes)];
                if (bytes == 2) {
                    at[0] = static_cast<png_byte>(v >> 8);
                    at[1] = static_cast<png_byte>(v & 0xff);
                } else {
                    at[0] = static_cast<png_byte>(v);
                }
            }
        pointers.push_back(rows[y].data());
    }
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(fp);
}

SDL_Color pixelAt(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::string describe(SDL_Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

// What SDL_image made of the same file, turned into RGBA32 as the game did with it.
SDL_Surface* throughSdlImage(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

std::string readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class PngTest : public testing::Test {
protected:
    void SetUp() override {
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG);
        root = testing_support::makeTempDir("bingo-png");
    }
    void TearDown() override { fs::remove_all(root); }
    std::string root;
};

TEST_F(PngTest, EveryKindReadsAsTheRgbaPixelsOfItsSamples) {
    const Kind kinds[] = {
        {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"rgb 8", PNG_COLOR_TYPE_RGB, 8},
        {"rgb 8 with a transparent colour", PNG_COLOR_TYPE_RGB, 8, false, {13, 252, 235}},
        {"rgba 16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
        {"rgb 16", PNG_COLOR_TYPE_RGB, 16},
        {"grey 8", PNG_COLOR_TYPE_GRAY, 8},
        {"grey 16", PNG_COLOR_TYPE_GRAY, 16},
        {"grey 1", PNG_COLOR_TYPE_GRAY, 1},
        {"grey 4 with a transparent grey", PNG_COLOR_TYPE_GRAY, 4, false, {13}, false, false},
        {"grey 8 with a transparent grey", PNG_COLOR_TYPE_GRAY, 8, false, {13}, false, false},
        {"grey and alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"palette 8", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette 8, alpha for some entries", PNG_COLOR_TYPE_PALETTE, 8, false, {0, 128, 255, 40}},
        {"palette 8, one entry fully transparent", PNG_COLOR_TYPE_PALETTE, 8, false, {255, 0}},
        {"palette 2", PNG_COLOR_TYPE_PALETTE, 2},
        {"rgba 8 interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
        {"palette 4 interlaced", PNG_COLOR_TYPE_PALETTE, 4, true, {90}},
        {"rgb 8 with a gamma of 1.0", PNG_COLOR_TYPE_RGB, 8, false, {}, true},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        const std::string file = root + "/" + k.name + ".png";
        writeKind(k, file);
        SDL_Surface* ours = platform::loadPng(file);
        ASSERT_NE(ours, nullptr) << SDL_GetError();
        EXPECT_EQ(ours->format->format, SDL_PIXELFORMAT_RGBA32);
        ASSERT_EQ(ours->w, kW);
        ASSERT_EQ(ours->h, kH);
        SDL_Surface* before = throughSdlImage(file);
        ASSERT_NE(before, nullptr) << IMG_GetError();
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const SDL_Color got = pixelAt(ours, x, y);
                EXPECT_EQ(describe(got), describe(expected(k, x, y))) << "pixel " << x << "," << y;
                if (k.sdlImageAgrees) {
                    EXPECT_EQ(describe(got), describe(pixelAt(before, x, y))) << "SDL_image, pixel " << x << "," << y;
                }
            }
        SDL_FreeSurface(before);
        SDL_FreeSurface(ours);
    }
}

TEST_F(PngTest, AFileThatIsMissingDamagedOrCutShortFailsWithAReason) {
    const Kind whole{"whole", PNG_COLOR_TYPE_RGB_ALPHA, 8};
    writeKind(whole, root + "/whole.png");
    const std::string bytes = readAll(root + "/whole.png");
    ASSERT_GT(bytes.size(), 60u);
    const size_t idat = bytes.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    std::string badCrc = bytes;
    badCrc[idat + 6] = static_cast<char>(badCrc[idat + 6] ^ 0x55);  // its data no longer matches its check
    std::string badHeader = bytes;
    badHeader[19] = 0;  // a width of 0 under a still valid signature
    badHeader[16] = badHeader[17] = badHeader[18] = 0;
    struct Case {
        const char* name;
        std::string bytes;  // not written when empty: the file is missing
    };
    const Case cases[] = {
        {"missing", ""},
        {"cut in its pixels", bytes.substr(0, idat + 10)},
        {"cut after its header", bytes.substr(0, 33)},
        {"only a signature", bytes.substr(0, 8)},
        {"pixels that fail their check", badCrc},
        {"a header that fails its check", badHeader},
        {"not a picture", "GIF89a and then some"},
        {"a picture wider than the game takes", ""},  // written below
    };
    SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, 9000, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(wide, nullptr);
    ASSERT_TRUE(platform::savePng(wide, root + "/a picture wider than the game takes.png"));
    SDL_FreeSurface(wide);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = root + "/" + c.name + ".png";
        if (!c.bytes.empty()) std::ofstream(file, std::ios::binary) << c.bytes;
        SDL_ClearError();
        EXPECT_EQ(platform::loadPng(file), nullptr);
        EXPECT_NE(std::string(SDL_GetError()).find(c.name), std::string::npos)
            << "the reason names the file: " << SDL_GetError();
    }
    SDL_Surface* fine = platform::loadPng(root + "/whole.png");
    EXPECT_NE(fine, nullptr) << "a failed read leaves the reader fit for the next file";
    SDL_FreeSurface(fine);
}

TEST_F(PngTest, AWrittenPictureReadsBackTheSameAndAFailedWriteSaysSo) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 7, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(shot, nullptr);
    for (int y = 0; y < shot->h; ++y)
        for (int x = 0; x < shot->w; ++x) {
            auto* p = static_cast<Uint8*>(shot->pixels) + y * shot->pitch + x * 4;
            p[0] = static_cast<Uint8>(x * 36);
            p[1] = static_cast<Uint8>(y * 80);
            p[2] = static_cast<Uint8>(x * y * 9);
            p[3] = static_cast<Uint8>(255 - x * 30);
        }
    // A surface in another layout is written as the same colours.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(argb, nullptr);
    for (SDL_Surface* source : {shot, argb}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(source->format->format));
        const std::string file = root + "/shot.png";
        ASSERT_TRUE(platform::savePng(source, file)) << SDL_GetError();
        SDL_Surface* back = platform::loadPng(file);
        SDL_Surface* other = throughSdlImage(file);
        ASSERT_NE(back, nullptr);
        ASSERT_NE(other, nullptr);
        for (int y = 0; y < shot->h; ++y)
            for (int x = 0; x < shot->w; ++x) {
                EXPECT_EQ(describe(pixelAt(back, x, y)), describe(pixelAt(shot, x, y))) << x << "," << y;
                EXPECT_EQ(describe(pixelAt(other, x, y)), describe(pixelAt(shot, x, y))) << x << "," << y;
            }
        SDL_FreeSurface(back);
        SDL_FreeSurface(other);
    }
    SDL_FreeSurface(argb);

    EXPECT_FALSE(platform::savePng(shot, root + "/no such folder/shot.png"));
    EXPECT_NE(std::string(SDL_GetError()).find("no such folder"), std::string::npos) << SDL_GetError();
    // A disk that takes no byte: the write fails when the picture is flushed, and says so.
    if (fs::exists("/dev/full")) {
        EXPECT_FALSE(platform::savePng(shot, "/dev/full"));
        EXPECT_TRUE(fs::exists("/dev/full")) << "only a file the writer made is removed";
    }
    EXPECT_FALSE(platform::savePng(nullptr, root + "/nothing.png"));
    EXPECT_FALSE(fs::exists(root + "/nothing.png"));
    SDL_FreeSurface(shot);
}

}  // namespace
