// picscale: writes smaller copies of the baked pictures, for windows that draw them smaller.
//
//   picscale --assets DIR --scale S [--scale S ...]
//
// For every picture DIR/<path>.png (but the desktop icons) and every scale S below 1, the copy
// DIR/scaled/<path>@WxH.png holds the picture shrunk to W x H = its size times S, with the
// game's own shrink, so the game decoding the copy gets exactly the pixels it would have made
// from the full picture, at a fraction of the decoding. The output is deterministic.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/Shrink.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    fs::path assets;
    std::vector<float> scales;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--assets")
            assets = argv[i + 1];
        else if (a == "--scale")
            scales.push_back(std::strtof(argv[i + 1], nullptr));
        else {
            std::fprintf(stderr, "usage: picscale --assets DIR --scale S [--scale S ...]\n");
            return 2;
        }
    }
    if (assets.empty() || scales.empty()) {
        std::fprintf(stderr, "usage: picscale --assets DIR --scale S [--scale S ...]\n");
        return 2;
    }
    const fs::path out = assets / "scaled";
    fs::remove_all(out);
    std::vector<fs::path> pictures;
    for (const auto& e : fs::recursive_directory_iterator(assets)) {
        if (!e.is_regular_file() || e.path().extension() != ".png") continue;
        const fs::path rel = fs::relative(e.path(), assets);
        const std::string top = rel.begin()->string();
        if (top == "appicon" || top == "scaled") continue;
        pictures.push_back(rel);
    }
    int written = 0;
    for (const fs::path& rel : pictures) {
        SDL_Surface* loaded = IMG_Load((assets / rel).c_str());
        SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
        if (!rgba) {
            std::fprintf(stderr, "picscale: cannot read %s: %s\n", rel.c_str(), IMG_GetError());
            return 1;
        }
        for (float s : scales) {
            const int w = platform::shrunkSide(rgba->w, s), h = platform::shrunkSide(rgba->h, s);
            // The game shrinks only a picture larger on both sides than it draws it.
            if (!(w < rgba->w && h < rgba->h)) continue;
            SDL_Surface* small = platform::shrink(rgba, w, h);
            fs::path file = out / rel;
            file.replace_filename(rel.stem().string() + "@" + std::to_string(w) + "x" + std::to_string(h) + ".png");
            fs::create_directories(file.parent_path());
            if (!small || IMG_SavePNG(small, file.c_str()) != 0) {
                std::fprintf(stderr, "picscale: cannot write %s\n", file.c_str());
                return 1;
            }
            SDL_FreeSurface(small);
            ++written;
        }
        SDL_FreeSurface(rgba);
    }
    std::printf("picscale: %d smaller copies of %zu pictures\n", written, pictures.size());
    return 0;
}
