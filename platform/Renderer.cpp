/*
 * Turns the object tree into textured SDL quads. draw() first works out the screen scale, then
 * walks the scene roots and the persistent roots; drawObject() places one object, draws its
 * picture, then its text, and recurses into its children. These quads go through copy(), which can
 * also append them to a caller's list for replay(). Textures and fonts are made when first needed
 * and kept in the sprite data, the text component or the font map.
 */
#include "platform/Renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/Image.hpp"
#include "platform/Log.hpp"
#include "platform/Resources.hpp"
#include "platform/Text.hpp"

namespace platform {

namespace {
// Clamping first keeps an out-of-range colour from wrapping around; 0.5 becomes 127.5 and rounds
// to 128.
Uint8 byte(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }
void destroyTexture(void* t) { SDL_DestroyTexture(static_cast<SDL_Texture*>(t)); }
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, Resources& resources) : sdl_(renderer), resources_(resources) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    // A plain white texture takes on any colour through the colour mod, so one serves all solid
    // images. Its 4x4 size matches the default tw and th in drawObject().
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) {
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
        white_ = SDL_CreateTextureFromSurface(sdl_, s);
        SDL_FreeSurface(s);
    }
}

// The SDL renderer and SDL_ttf must still be running here, because both are needed to free what
// this object owns.
Renderer::~Renderer() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (white_) SDL_DestroyTexture(white_);
}

TTF_Font* Renderer::font(const std::string& face, int size) {
    auto key = std::make_pair(face, size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(resources_.fontFile(face).c_str(), size);
    if (!f) log("missing font: " + face);
    // A failed open is stored as null too, so a missing face is logged once per size rather than
    // every time it is asked for.
    fonts_[key] = f;
    return f;
}

SDL_Texture* Renderer::spriteTexture(void* data) {
    auto* sd = static_cast<SpriteData*>(data);
    if (!sd->texture) {
        SDL_Texture* t = IMG_LoadTexture(sdl_, sd->file.c_str());
        if (!t) {
            log("could not load picture " + sd->path + ": " + IMG_GetError());
            sd->texture = std::shared_ptr<void>(static_cast<void*>(nullptr), [](void*) {});
            return nullptr;
        }
        ++texturesCreated_;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        sd->texture = std::shared_ptr<void>(t, destroyTexture);
    }
    return static_cast<SDL_Texture*>(sd->texture.get());
}

void Renderer::draw(Engine& engine) {
    // How many screen pixels one canvas unit covers (letterboxing keeps the aspect).
    int outW = 0, outH = 0;
    // The smaller ratio wins, as in letterboxing: a 1080x2400 output gives min(1.5, 1.875) = 1.5.
    // If the size can't be read, the previous scale stays in use.
    if (SDL_GetRendererOutputSize(sdl_, &outW, &outH) == 0 && outW > 0 && outH > 0)
        textScale_ = std::clamp(std::min(static_cast<float>(outW) / kWidth, static_cast<float>(outH) / kHeight), 0.25f,
                                4.0f);
    SDL_SetRenderDrawColor(sdl_, 20, 24, 40, 255);
    SDL_RenderClear(sdl_);
    for (const auto& r : engine.sceneRoots())
        if (r->alive() && r->activeSelf()) drawObject(*r);
    // Drawn second, so persistent objects cover the scene's.
    for (const auto& r : engine.persistentRoots())
        if (r->alive() && r->activeSelf()) drawObject(*r);
}

void Renderer::drawObject(Object& o) {
    const Vec3 wp = o.worldPosition();
    const Vec3 ws = o.worldScale();
    const float rot = o.worldRotationZ();
    const float w = o.size.x * ws.x;
    const float h = o.size.y * ws.y;
    // World positions count from the canvas centre with y pointing up, while SDL counts from the
    // top left with y down. A position of (100, 200) lands at (460, 440).
    const float cx = kWidth * 0.5f + wp.x;
    const float cy = kHeight * 0.5f - wp.y;

    if (auto* img = o.get<Image>(); img && img->enabled && img->color.a > 0.001f && w != 0 && h != 0) {
        SDL_Texture* tex = nullptr;
        int tw = 4, th = 4;
        // A sprite takes precedence over solid. If its texture is missing, nothing is drawn, not a
        // white box.
        if (img->sprite) {
            tex = spriteTexture(img->sprite.get());
            tw = img->sprite->width;
            th = img->sprite->height;
        } else if (img->solid) {
            tex = white_;
        }
        if (tex) {
            float dw = std::fabs(w), dh = std::fabs(h);
            if (img->preserveAspect && tw > 0 && th > 0) {
                // Fits the picture inside the box: a 200x100 sprite in a 300x300 box gets k =
                // min(1.5, 3) = 1.5 and is drawn at 300x150.
                const float k = std::min(dw / tw, dh / th);
                dw = tw * k;
                dh = th * k;
            }
            SDL_FRect dst{cx - dw * 0.5f, cy - dh * 0.5f, dw, dh};
            SDL_Rect src{0, 0, tw, th};
            if (img->type == Image::Type::Filled) {
                const float f = clamp01(img->fillAmount);
                // Source and target are cut by the same fraction, so the picture is revealed from
                // its left edge, not squeezed. At 0.25, a 200-pixel source drawn 300 wide becomes
                // 50 pixels drawn 75 wide.
                src.w = static_cast<int>(std::lround(tw * f));
                dst.w = dw * f;
            }
            if (src.w > 0 && dst.w > 0.01f) {
                // A negative world scale makes w or h negative. The rectangle uses absolute sizes,
                // so the mirroring has to be passed on as a flip.
                const int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
                copy(tex, &src, &dst, byte(img->color.r), byte(img->color.g), byte(img->color.b), byte(img->color.a),
                     -rot, flip);
            }
        }
    }

    if (auto* txt = o.get<Text>(); txt && txt->enabled && !txt->text().empty() && txt->color.a > 0.001f) {
        // Compare what the texture was made from field by field: no string is built per frame.
        // Letters are rasterized at the screen's own pixel size, so they stay sharp on a large or
        // high-density screen, and drawn back down to canvas units.
        const int pixelSize = std::max(1, static_cast<int>(std::lround(txt->fontSize * textScale_)));
        // Uses the unscaled width, so animating an object's scale neither moves the line breaks
        // nor forces a new rasterization.
        const int wrapWidth = txt->wrap ? static_cast<int>(o.size.x * textScale_) : -1;
        if (!txt->cacheValid || txt->cacheText != txt->text() || txt->cacheFace != txt->face ||
            txt->cacheSize != pixelSize || txt->cacheWrap != wrapWidth) {
            txt->cache.reset();
            // Set before rendering, so a text that fails to render is not tried again every frame,
            // only when one of the compared fields changes.
            txt->cacheValid = true;
            txt->cacheText = txt->text();
            txt->cacheFace = txt->face;
            txt->cacheSize = pixelSize;
            txt->cacheWrap = wrapWidth;
            if (TTF_Font* f = font(txt->face, pixelSize)) {
                // Rasterized in white and tinted when copied, so a colour change or a fade reuses
                // the same texture.
                const SDL_Color white{255, 255, 255, 255};
                // Wrapped lines follow the text's own alignment.
                TTF_SetFontWrappedAlign(f, txt->align == Text::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                           : txt->align == Text::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                              : TTF_WRAPPED_ALIGN_CENTER);
                SDL_Surface* s = txt->wrap && o.size.x > 0
                                     ? TTF_RenderUTF8_Blended_Wrapped(f, txt->text().c_str(), white,
                                                                      static_cast<Uint32>(wrapWidth))
                                     : TTF_RenderUTF8_Blended(f, txt->text().c_str(), white);
                if (s) {
                    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl_, s);
                    txt->cacheWidth = s->w;
                    txt->cacheHeight = s->h;
                    SDL_FreeSurface(s);
                    if (t) {
                        ++texturesCreated_;
                        ++textsRasterized_;
                        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                        txt->cache = std::shared_ptr<void>(t, destroyTexture);
                    }
                }
            }
        }
        if (auto* t = static_cast<SDL_Texture*>(txt->cache.get())) {
            const float sx = std::fabs(ws.x), sy = std::fabs(ws.y);
            // Dividing by textScale_ undoes the enlarged font size: a texture 300 pixels wide made
            // at scale 1.5 covers 200 canvas units before the object's own scale.
            const float dw = txt->cacheWidth * sx / textScale_, dh = txt->cacheHeight * sy / textScale_;
            // Centred unless told otherwise. With cx 360, a box 400 wide and text 100 wide, left
            // is 310 when centred, 160 for Left and 460 for Right.
            float left = cx - dw * 0.5f;
            if (txt->align == Text::Align::Left) left = cx - std::fabs(w) * 0.5f;
            if (txt->align == Text::Align::Right) left = cx + std::fabs(w) * 0.5f - dw;
            SDL_FRect dst{left, cy - dh * 0.5f, dw, dh};
            // The shadow is the same texture tinted black, and must be copied first to lie beneath
            // the text.
            if (txt->shadow) {
                SDL_FRect sh = dst;
                sh.x += 2 * sx;
                sh.y += 3 * sy;
                copy(t, nullptr, &sh, 0, 0, 0, byte(txt->color.a * 0.35f), -rot, SDL_FLIP_NONE);
            }
            copy(t, nullptr, &dst, byte(txt->color.r), byte(txt->color.g), byte(txt->color.b), byte(txt->color.a), -rot,
                 SDL_FLIP_NONE);
        }
    }

    // Children come after their parent and so appear on top of it. An inactive child is skipped
    // with its whole subtree.
    for (const auto& ch : o.children())
        if (ch->alive() && ch->activeSelf()) drawObject(*ch);
}

void Renderer::copy(SDL_Texture* t, const void* srcp, const void* dstp, unsigned char r, unsigned char g,
                    unsigned char b, unsigned char a, double angle, int flip) {
    const auto* src = static_cast<const SDL_Rect*>(srcp);
    const auto* dst = static_cast<const SDL_FRect*>(dstp);
    // The mods stay on a texture between copies, so both are set each time; otherwise a shared one
    // such as white_ would keep the last user's tint.
    SDL_SetTextureColorMod(t, r, g, b);
    SDL_SetTextureAlphaMod(t, a);
    SDL_RenderCopyExF(sdl_, t, src, dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    if (recording_) {
        DrawCommand c{};
        c.texture = t;
        if (src) {
            c.src[0] = static_cast<float>(src->x);
            c.src[1] = static_cast<float>(src->y);
            c.src[2] = static_cast<float>(src->w);
            c.src[3] = static_cast<float>(src->h);
        } else {
            // A negative width stands for "whole texture", which replay() turns back into a null
            // source.
            c.src[2] = -1;
        }
        c.dst[0] = dst->x;
        c.dst[1] = dst->y;
        c.dst[2] = dst->w;
        c.dst[3] = dst->h;
        c.rgba[0] = r;
        c.rgba[1] = g;
        c.rgba[2] = b;
        c.rgba[3] = a;
        c.angle = angle;
        c.flip = flip;
        recording_->push_back(c);
    }
}

// The commands hold plain texture pointers and own nothing, so a list can be replayed only while
// its textures exist; re-rasterizing a text frees its old one. Calls SDL directly instead of
// copy(), so a replay is never itself recorded.
void Renderer::replay(const std::vector<DrawCommand>& list) {
    SDL_SetRenderDrawColor(sdl_, 20, 24, 40, 255);
    SDL_RenderClear(sdl_);
    for (const auto& c : list) {
        SDL_Rect src{static_cast<int>(c.src[0]), static_cast<int>(c.src[1]), static_cast<int>(c.src[2]),
                     static_cast<int>(c.src[3])};
        SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
        SDL_SetTextureColorMod(c.texture, c.rgba[0], c.rgba[1], c.rgba[2]);
        SDL_SetTextureAlphaMod(c.texture, c.rgba[3]);
        SDL_RenderCopyExF(sdl_, c.texture, c.src[2] < 0 ? nullptr : &src, &dst, c.angle, nullptr,
                          static_cast<SDL_RendererFlip>(c.flip));
    }
}

bool Renderer::screenshot(const std::string& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // The read uses the surface's own format and pitch, so rows land where IMG_SavePNG expects
    // them. A failed read skips the save, and the surface is freed either way.
    bool ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (ok) ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace platform
