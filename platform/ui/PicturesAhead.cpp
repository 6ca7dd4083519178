#include "platform/ui/PicturesAhead.hpp"

#include <SDL.h>

#include <cmath>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>

#include "platform/core/Engine.hpp"
#include "platform/core/Resources.hpp"
#include "platform/ui/Image.hpp"

namespace platform {

PicturesAhead::PicturesAhead(Engine& engine, float px) {
    // The list is made here, on the main thread; the worker reads only its own copies of the
    // file names and sizes and writes only the pixels of its list.
    std::unordered_set<const SpriteData*> seen;
    std::function<void(Object&)> visit = [&](Object& o) {
        if (!o.alive()) return;
        for (const auto& c : o.components())
            // A picture the renderer refuses (far larger than it is drawn) is never decoded.
            if (auto* img = dynamic_cast<Image*>(c.get());
                c->alive() && img && img->sprite && !img->sprite->texture &&
                !Renderer::oversized(*img->sprite, std::fabs(o.worldSize().x), std::fabs(o.worldSize().y), px) &&
                seen.insert(img->sprite.get()).second) {
                const auto [w, h] = Renderer::decodedSize(*img->sprite, px);
                pictures_.push_back({img->sprite, w, h, nullptr});
            }
        for (const auto& ch : o.children()) visit(*ch);
    };
    for (const auto& r : engine.sceneRoots()) visit(*r);
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& p : pictures_)
        files.emplace_back(p.sprite->file, engine.resources().smallerCopy(*p.sprite, p.w, p.h));
    auto work = [this, files = std::move(files)] {
        for (size_t i = 0; i < files.size(); ++i) {
            Renderer::Decoded& d = pictures_[i];
            d.pixels = Renderer::decode(files[i].first, files[i].second, d.w, d.h);
            // Looked at here too, so the upload does not go over the pixels again.
            if (d.pixels) d.opaque = Renderer::opaquePixels(d.pixels) ? 1 : 0;
            // Padded here too, as the page will hold them: the upload only copies them up.
            if (SDL_Surface* p = d.pixels ? Renderer::padded(d.pixels) : nullptr) {
                SDL_FreeSurface(d.pixels);
                d.pixels = p;
                d.padded = true;
            }
        }
    };
#if defined(__EMSCRIPTEN__)
    // The browser build has no threads: the pictures are decoded here and now.
    work();
#else
    worker_ = std::thread(std::move(work));
#endif
}

PicturesAhead::~PicturesAhead() {
    for (auto& p : take())
        if (p.pixels) SDL_FreeSurface(p.pixels);
}

std::vector<Renderer::Decoded> PicturesAhead::take() {
    if (worker_.joinable()) worker_.join();
    std::vector<Renderer::Decoded> out = std::move(pictures_);
    pictures_.clear();
    return out;
}

}  // namespace platform
