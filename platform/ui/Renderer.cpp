#include "platform/ui/Renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Resources.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

namespace {
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }

// Pictures kept uploaded after no object of the loaded scenes uses them, most recently drawn first:
// enough for a scene's ball and coin pictures to survive a trip to the menu and back.
constexpr size_t kSpareTextures = 24;

// True when every pixel of the surface is fully opaque.
bool surfaceOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    bool opaque = true;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h && opaque; ++y) {
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(rgba);
    if (rgba != s) SDL_FreeSurface(rgba);
    return opaque;
}

// A filled picture shows the left part of its rectangle, dst, out of the whole width. Turned by rot
// degrees, that part turns about the whole rectangle's middle, not its own: its own middle moves
// along the turned width.
void leftPart(float dst[4], float width, float rot) {
    if (rot == 0) return;
    const float off = (dst[2] - width) * 0.5f;
    const float r = rot * 3.14159265f / 180.0f;
    dst[0] += off * std::cos(r) - off;
    dst[1] -= off * std::sin(r);
}

bool upright(double angle) {
    const double a = std::fmod(std::fabs(angle), 360.0);
    return a < 0.01 || a > 359.99;
}
}  // namespace

bool Renderer::DrawCommand::operator==(const DrawCommand& o) const {
    return texture == o.texture && serial == o.serial && std::equal(src, src + 4, o.src) &&
           std::equal(dst, dst + 4, o.dst) && std::equal(rgba, rgba + 4, o.rgba) && angle == o.angle && flip == o.flip &&
           opaque == o.opaque;
}

Renderer::Renderer(SDL_Renderer* renderer, Resources& resources) : sdl_(renderer), resources_(resources) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    // The pictures uploaded to this renderer go with it, so none outlives the device it lives on.
    for (const auto& w : uploaded_)
        if (auto sd = w.lock()) sd->texture.reset();
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (white_) SDL_DestroyTexture(white_);
}

std::shared_ptr<void> Renderer::own(SDL_Texture* t, long bytes) {
    ++texturesCreated_;
    *textureBytes_ += bytes;
    std::shared_ptr<long> counter = textureBytes_;
    return std::shared_ptr<void>(t, [counter, bytes](void* p) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(p));
        *counter -= bytes;
    });
}

TTF_Font* Renderer::font(const std::string& face, int size) {
    auto key = std::make_pair(face, size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(resources_.fontFile(face).c_str(), size);
    if (!f) error("render", "missing font: " + face);
    fonts_[key] = f;
    return f;
}

SDL_Texture* Renderer::spriteTexture(const std::shared_ptr<SpriteData>& sprite) {
    SpriteData* sd = sprite.get();
    if (!sd->texture) {
        // The pixels are read once to learn whether the picture is opaque, then let go: only the
        // texture stays.
        SDL_Surface* s = IMG_Load(sd->file.c_str());
        SDL_Texture* t = s ? SDL_CreateTextureFromSurface(sdl_, s) : nullptr;
        if (!t) {
            warn("render", "could not load picture " + sd->path + ": " + IMG_GetError());
            if (s) SDL_FreeSurface(s);
            sd->texture = std::shared_ptr<void>(static_cast<void*>(nullptr), [](void*) {});
            return nullptr;
        }
        sd->opaque = surfaceOpaque(s);
        const long bytes = static_cast<long>(s->w) * s->h * 4;
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        sd->texture = own(t, bytes);
        sd->serial = nextSerial_++;
        uploaded_.push_back(sprite);
    }
    sd->lastDrawn = frames_;
    return static_cast<SDL_Texture*>(sd->texture.get());
}

SDL_Texture* Renderer::textTexture(Text& txt, const Object& o) {
    // Compare what the texture was made from field by field: no string is built per frame.
    // Letters are rasterized at the screen's own pixel size, so they stay sharp on a large or
    // high-density screen, and drawn back down to canvas units.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(txt.fontSize * textScale_)));
    const int wrapWidth = txt.wrap ? static_cast<int>(o.size.x * textScale_) : -1;
    if (!txt.cacheValid || txt.cacheText != txt.text() || txt.cacheFace != txt.face || txt.cacheSize != pixelSize ||
        txt.cacheWrap != wrapWidth) {
        txt.cache.reset();
        txt.cacheValid = true;
        txt.cacheText = txt.text();
        txt.cacheFace = txt.face;
        txt.cacheSize = pixelSize;
        txt.cacheWrap = wrapWidth;
        if (txt.text().empty()) return nullptr;
        if (TTF_Font* f = font(txt.face, pixelSize)) {
            const SDL_Color white{255, 255, 255, 255};
            // Wrapped lines follow the text's own alignment.
            TTF_SetFontWrappedAlign(f, txt.align == Text::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                       : txt.align == Text::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                         : TTF_WRAPPED_ALIGN_CENTER);
            SDL_Surface* s = txt.wrap && o.size.x > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, txt.text().c_str(), white,
                                                                                       static_cast<Uint32>(wrapWidth))
                                                      : TTF_RenderUTF8_Blended(f, txt.text().c_str(), white);
            if (s) {
                SDL_Texture* t = SDL_CreateTextureFromSurface(sdl_, s);
                txt.cacheWidth = s->w;
                txt.cacheHeight = s->h;
                const long bytes = static_cast<long>(s->w) * s->h * 4;
                SDL_FreeSurface(s);
                if (t) {
                    ++textsRasterized_;
                    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                    txt.cache = own(t, bytes);
                    txt.cacheSerial = nextSerial_++;
                }
            }
        }
    }
    return static_cast<SDL_Texture*>(txt.cache.get());
}

void Renderer::updateTextScale() {
    // How many screen pixels one canvas unit covers (letterboxing keeps the aspect).
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(sdl_, &outW, &outH) == 0 && outW > 0 && outH > 0)
        textScale_ = std::clamp(std::min(static_cast<float>(outW) / canvasW_, static_cast<float>(outH) / canvasH_), 0.25f,
                                4.0f);
}

void Renderer::collect(Engine& engine) {
    ++frames_;
    canvasW_ = engine.canvasSize().x;
    canvasH_ = engine.canvasSize().y;
    updateTextScale();
    frame_.clear();
    for (const auto& r : engine.sceneRoots())
        if (r->alive() && r->activeSelf()) collectObject(*r);
    for (const auto& r : engine.persistentRoots())
        if (r->alive() && r->activeSelf()) collectObject(*r);
}

void Renderer::draw(Engine& engine) {
    collect(engine);
    submit(frame_);
    last_ = frame_;
    lastValid_ = true;
}

bool Renderer::drawIfChanged(Engine& engine) {
    collect(engine);
    if (lastValid_ && frame_ == last_) return false;
    submit(frame_);
    last_ = frame_;
    lastValid_ = true;
    return true;
}

void Renderer::prepare(Engine& engine) {
    canvasW_ = engine.canvasSize().x;
    canvasH_ = engine.canvasSize().y;
    updateTextScale();
    std::unordered_set<const SpriteData*> used;
    // The scene's own objects, shown or hidden; the layers kept across scenes (the services' full-
    // screen ads and dialogs) load their pictures when they first show.
    std::function<void(Object&)> ready = [&](Object& o) {
        if (!o.alive()) return;
        for (const auto& c : o.components()) {
            if (!c->alive()) continue;
            if (auto* img = dynamic_cast<Image*>(c.get()); img && img->sprite) {
                spriteTexture(img->sprite);
                used.insert(img->sprite.get());
            } else if (auto* txt = dynamic_cast<Text*>(c.get()); txt && !txt->text().empty()) {
                textTexture(*txt, o);
            }
        }
        for (const auto& ch : o.children()) ready(*ch);
    };
    for (const auto& r : engine.sceneRoots()) ready(*r);
    // What the kept layers show now stays.
    std::function<void(Object&)> shown = [&](Object& o) {
        if (!o.alive() || !o.activeSelf()) return;
        if (auto* img = o.get<Image>(); img && img->sprite && img->sprite->texture) used.insert(img->sprite.get());
        for (const auto& ch : o.children()) shown(*ch);
    };
    for (const auto& r : engine.persistentRoots()) shown(*r);
    // Let go of the pictures nothing shows any more, but for the few drawn last.
    std::erase_if(uploaded_, [](const std::weak_ptr<SpriteData>& w) { return w.expired(); });
    std::vector<std::shared_ptr<SpriteData>> spare;
    for (const auto& w : uploaded_)
        if (auto sd = w.lock(); sd && sd->texture && !used.count(sd.get())) spare.push_back(sd);
    std::sort(spare.begin(), spare.end(), [](const auto& a, const auto& b) { return a->lastDrawn > b->lastDrawn; });
    for (size_t i = kSpareTextures; i < spare.size(); ++i) spare[i]->texture.reset();
    std::erase_if(uploaded_, [](const std::weak_ptr<SpriteData>& w) {
        auto sd = w.lock();
        return !sd || !sd->texture;
    });
    lastValid_ = false;
}

void Renderer::collectObject(Object& o) {
    const Vec3 wp = o.worldPosition();
    const Vec3 ws = o.worldScale();
    const float rot = o.worldRotationZ();
    const Vec2 laid = o.worldSize();
    const float w = laid.x;
    const float h = laid.y;
    const float cx = canvasW_ * 0.5f + wp.x;
    const float cy = canvasH_ * 0.5f - wp.y;

    // An object shows its picture, then its text over it.
    do {
        auto* img = o.get<Image>();
        if (!img || !img->enabled || img->color.a <= 0.001f || w == 0 || h == 0) break;
        {
            float dw = std::fabs(w), dh = std::fabs(h);
            if (!img->sprite) {
                if (!img->solid) break;
                const float f = img->type == Image::Type::Filled ? clamp01(img->fillAmount) : 1.0f;
                float dst[4] = {cx - dw * 0.5f, cy - dh * 0.5f, dw * f, dh};
                leftPart(dst, dw, rot);
                const float none[4] = {0, 0, 0, 0};
                if (dst[2] > 0.01f)
                    push(nullptr, 0, false, none, dst, byte(img->color.r), byte(img->color.g), byte(img->color.b),
                         byte(img->color.a), -rot, 0);
                break;
            }
            SDL_Texture* tex = spriteTexture(img->sprite);
            if (!tex) break;
            const int tw = img->sprite->width, th = img->sprite->height;
            if (img->preserveAspect && tw > 0 && th > 0) {
                const float k = std::min(dw / tw, dh / th);
                dw = tw * k;
                dh = th * k;
            }
            float src[4] = {0, 0, static_cast<float>(tw), static_cast<float>(th)};
            float dst[4] = {cx - dw * 0.5f, cy - dh * 0.5f, dw, dh};
            if (img->type == Image::Type::Filled) {
                const float f = clamp01(img->fillAmount);
                src[2] = static_cast<float>(std::lround(tw * f));
                dst[2] = dw * f;
                leftPart(dst, dw, rot);
            }
            if (src[2] > 0 && dst[2] > 0.01f) {
                const int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
                push(tex, img->sprite->serial, img->sprite->opaque, src, dst, byte(img->color.r), byte(img->color.g),
                     byte(img->color.b), byte(img->color.a), -rot, flip);
            }
        }
    } while (false);

    if (auto* txt = o.get<Text>(); txt && txt->enabled && !txt->text().empty() && txt->color.a > 0.001f) {
        if (SDL_Texture* t = textTexture(*txt, o)) {
            const float sx = std::fabs(ws.x), sy = std::fabs(ws.y);
            const float dw = txt->cacheWidth * sx / textScale_, dh = txt->cacheHeight * sy / textScale_;
            float left = cx - dw * 0.5f;
            if (txt->align == Text::Align::Left) left = cx - std::fabs(w) * 0.5f;
            if (txt->align == Text::Align::Right) left = cx + std::fabs(w) * 0.5f - dw;
            const float whole[4] = {-1, 0, 0, 0};
            if (txt->shadow) {
                const float sh[4] = {left + 2 * sx, cy - dh * 0.5f + 3 * sy, dw, dh};
                push(t, txt->cacheSerial, false, whole, sh, 0, 0, 0, byte(txt->color.a * 0.35f), -rot, SDL_FLIP_NONE);
            }
            const float dst[4] = {left, cy - dh * 0.5f, dw, dh};
            push(t, txt->cacheSerial, false, whole, dst, byte(txt->color.r), byte(txt->color.g), byte(txt->color.b),
                 byte(txt->color.a), -rot, SDL_FLIP_NONE);
        }
    }

    for (const auto& ch : o.children())
        if (ch->alive() && ch->activeSelf()) collectObject(*ch);
}

void Renderer::push(SDL_Texture* t, uint64_t serial, bool opaque, const float src[4], const float dst[4],
                    unsigned char r, unsigned char g, unsigned char b, unsigned char a, double angle, int flip) {
    DrawCommand c{};
    c.texture = t;
    c.serial = serial;
    std::copy(src, src + 4, c.src);
    std::copy(dst, dst + 4, c.dst);
    c.rgba[0] = r;
    c.rgba[1] = g;
    c.rgba[2] = b;
    c.rgba[3] = a;
    c.angle = angle;
    c.flip = flip;
    c.opaque = opaque;
    frame_.push_back(c);
    if (recording_) recording_->push_back(c);
}

void Renderer::submit(const std::vector<DrawCommand>& list) {
    // Whatever lies under the last full-screen opaque command is covered: it is not drawn.
    auto solidCover = [this](const DrawCommand& c) {
        const bool opaque = c.rgba[3] == 255 && upright(c.angle) && (c.texture ? c.opaque : true);
        return opaque && c.dst[0] <= 0.5f && c.dst[1] <= 0.5f && c.dst[0] + c.dst[2] >= canvasW_ - 0.5f &&
               c.dst[1] + c.dst[3] >= canvasH_ - 0.5f;
    };
    size_t first = 0;
    if (fillSavings_)
        for (size_t i = list.size(); i-- > 0;)
            if (solidCover(list[i])) {
                first = i;
                break;
            }
    culled_ = first;
    if (!fillSavings_ && !white_) {
        if (SDL_Surface* w = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32)) {
            SDL_FillRect(w, nullptr, SDL_MapRGBA(w->format, 255, 255, 255, 255));
            white_ = SDL_CreateTextureFromSurface(sdl_, w);
            SDL_FreeSurface(w);
        }
    }
    if (first == 0 && !(fillSavings_ && list.size() > 0 && solidCover(list[0]))) {
        SDL_SetRenderDrawColor(sdl_, 20, 24, 40, 255);
        SDL_RenderClear(sdl_);
    }
    for (size_t i = first; i < list.size(); ++i) {
        const DrawCommand& c = list[i];
        const SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
        if (!c.texture && !fillSavings_ && white_) {
            SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(white_, c.rgba[0], c.rgba[1], c.rgba[2]);
            SDL_SetTextureAlphaMod(white_, c.rgba[3]);
            SDL_RenderCopyExF(sdl_, white_, nullptr, &dst, c.angle, nullptr, SDL_FLIP_NONE);
            continue;
        }
        if (!c.texture) {
            SDL_SetRenderDrawBlendMode(sdl_, c.rgba[3] == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl_, c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
            SDL_RenderFillRectF(sdl_, &dst);
            continue;
        }
        // An opaque picture drawn straight and at full strength needs no blending.
        const bool plain = fillSavings_ && c.opaque && c.rgba[3] == 255 && upright(c.angle);
        SDL_SetTextureBlendMode(c.texture, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(c.texture, c.rgba[0], c.rgba[1], c.rgba[2]);
        SDL_SetTextureAlphaMod(c.texture, c.rgba[3]);
        const SDL_Rect src{static_cast<int>(c.src[0]), static_cast<int>(c.src[1]), static_cast<int>(c.src[2]),
                           static_cast<int>(c.src[3])};
        SDL_RenderCopyExF(sdl_, c.texture, c.src[0] < 0 ? nullptr : &src, &dst, c.angle, nullptr,
                          static_cast<SDL_RendererFlip>(c.flip));
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void Renderer::replay(const std::vector<DrawCommand>& list) { submit(list); }

bool Renderer::screenshot(const std::string& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (ok) ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace platform
