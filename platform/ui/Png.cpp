#include "platform/ui/Png.hpp"

#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <SDL_image.h>
#else
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#endif

#include "platform/core/Resources.hpp"

namespace platform {

#if defined(__EMSCRIPTEN__)

// The browser build has SDL_image built with its own small PNG decoder and writer and no libpng,
// so it goes through that.
SDL_Surface* loadPng(const std::string& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

bool savePng(SDL_Surface* surface, const std::string& file) {
    return surface && IMG_SavePNG(surface, file.c_str()) == 0;
}

#else

namespace {

// What libpng said when it gave up, kept for SDL's error. Plain data: libpng leaves a failing call
// by longjmp, which must cross no frame that has something to destroy.
struct Failure {
    char message[160] = "";
};

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    if (auto* failure = static_cast<Failure*>(png_get_error_ptr(png)))
        std::snprintf(failure->message, sizeof failure->message, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

// libpng's warnings (an odd colour profile, a late chunk) concern files it still reads in full.
void onWarning(png_structp, png_const_charp) {}

void fail(Failure* failure, const char* message) {
    std::snprintf(failure->message, sizeof failure->message, "%s", message);
}

// Decodes the PNG that fp is at, or nullptr with failure filled in. Everything it allocates is in
// the variables the jump back finds, so a damaged file frees all of it.
SDL_Surface* readPng(FILE* fp, Failure* failure) {
    png_byte signature[8] = {};
    if (std::fread(signature, 1, sizeof signature, fp) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        fail(failure, "not a PNG file");
        return nullptr;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, failure, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        fail(failure, "out of memory");
        return nullptr;
    }
    SDL_Surface* volatile surface = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        SDL_free(rows);
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    png_init_io(png, fp);
    png_set_sig_bytes(png, sizeof signature);
    png_set_user_limits(png, Resources::kMaxPictureSide, Resources::kMaxPictureSide);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &colour, nullptr, nullptr, nullptr);
    if (static_cast<uint64_t>(w) * h > Resources::kMaxPicturePixels) png_error(png, "picture too large");

    // Every kind of PNG comes out as 8-bit RGBA, with no gamma or colour management.
    png_set_strip_16(png);
    png_set_packing(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_channels(png, info) != 4 || png_get_bit_depth(png, info) != 8 ||
        png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4)
        png_error(png, "unexpected pixel layout");

    surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32, SDL_PIXELFORMAT_RGBA32);
    rows = static_cast<png_bytep*>(SDL_malloc(sizeof(png_bytep) * (h ? h : 1)));
    if (!surface || !rows) png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = static_cast<png_bytep>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    png_read_image(png, rows);
    png_read_end(png, nullptr);

    png_destroy_read_struct(&png, &info, nullptr);
    SDL_free(rows);
    return surface;
}

// Writes the RGBA32 surface to fp; false with failure filled in.
bool writePng(FILE* fp, SDL_Surface* rgba, Failure* failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, failure, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        fail(failure, "out of memory");
        return false;
    }
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        SDL_free(rows);
        return false;
    }
    const auto w = static_cast<png_uint_32>(rgba->w), h = static_cast<png_uint_32>(rgba->h);
    rows = static_cast<png_bytep*>(SDL_malloc(sizeof(png_bytep) * (h ? h : 1)));
    if (!rows) png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = static_cast<png_bytep>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    png_init_io(png, fp);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    SDL_free(rows);
    return true;
}

}  // namespace

SDL_Surface* loadPng(const std::string& file) {
    FILE* fp = std::fopen(file.c_str(), "rb");
    if (!fp) {
        SDL_SetError("cannot open %s: %s", file.c_str(), std::strerror(errno));
        return nullptr;
    }
    Failure failure;
    SDL_Surface* surface = readPng(fp, &failure);
    std::fclose(fp);
    if (!surface) SDL_SetError("%s: %s", file.c_str(), failure.message);
    return surface;
}

bool savePng(SDL_Surface* surface, const std::string& file) {
    if (!surface) {
        SDL_SetError("no picture to write to %s", file.c_str());
        return false;
    }
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    FILE* fp = std::fopen(file.c_str(), "wb");
    bool ok = fp != nullptr;
    Failure failure;
    if (!fp) {
        SDL_SetError("cannot write %s: %s", file.c_str(), std::strerror(errno));
    } else {
        const bool mustLock = SDL_MUSTLOCK(rgba);
        if (mustLock && SDL_LockSurface(rgba) != 0) {
            ok = false;
            fail(&failure, SDL_GetError());
        } else {
            ok = writePng(fp, rgba, &failure);
            if (mustLock) SDL_UnlockSurface(rgba);
        }
        if (std::fclose(fp) != 0 && ok) {
            ok = false;
            fail(&failure, std::strerror(errno));
        }
        if (!ok) {
            SDL_SetError("writing %s failed: %s", file.c_str(), failure.message);
            // Only what this write made is taken away: a device or pipe named stays as it was.
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
        }
    }
    if (rgba != surface) SDL_FreeSurface(rgba);
    return ok;
}

#endif

}  // namespace platform
