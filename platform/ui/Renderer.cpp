#include "platform/ui/Renderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Resources.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Png.hpp"
#include "platform/ui/Shrink.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

namespace {
Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f));
}

// Pictures kept uploaded after no object of the loaded scenes uses them, most recently drawn first:
// enough for a scene's ball and coin pictures to survive a trip to the menu and back.
constexpr size_t kSpareTextures = 24;

// Side of an atlas page; a picture larger than kOwnPage on a side (as decoded) has a page of its own.
constexpr int kPageSize = 1024;
// The smallest page: a scene that asks for little (the boot screen) has its new pages made at the
// size its pictures and texts need. A page is cleared whole when made: a large one costs
// milliseconds of a start.
constexpr int kSmallPage = 256;
constexpr int kOwnPage = 512;
// Edge pixels repeated around every slot, so filtering at a slot's edge never reads a neighbour.
constexpr int kPad = 1;
// A still layer is kept only when it stands for at least this many commands.
constexpr size_t kMinLayer = 4;
// How far back a command may move to join a batch of its own page and blend mode.
constexpr size_t kBatchLookBack = 16;

// True when every pixel of the surface is fully opaque.
bool surfaceOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    SDL_Surface* rgba =
        s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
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

// An atlas page: one texture that many pictures (or many texts) share, filled shelf by shelf. A
// slot given back leaves a hole its shelf reuses; a page whose slots are all gone is let go.
struct Renderer::Page {
    struct Shelf {
        int y, h, x;
        std::vector<SDL_Rect> holes;
    };
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    bool text = false;    // holds texts rather than pictures
    bool single = false;  // holds one large picture alone
    int live = 0;
    long bytes = 0;
    std::shared_ptr<long> counter;
    std::vector<Shelf> shelves;
    int nextY = 0;

    ~Page() {
        if (texture) SDL_DestroyTexture(texture);
        if (counter) *counter -= bytes;
    }
    // Finds room for a cell of cw x ch pixels: a hole of a shelf of about that height, the end of
    // such a shelf, or a new shelf.
    bool fit(int cw, int ch, SDL_Rect& cell, int& shelf) {
        for (size_t i = 0; i < shelves.size(); ++i) {
            Shelf& s = shelves[i];
            if (s.h < ch || s.h > ch + ch / 4 + 4) continue;
            for (auto it = s.holes.begin(); it != s.holes.end(); ++it)
                if (it->w >= cw) {
                    cell = {it->x, s.y, cw, ch};
                    it->x += cw;
                    it->w -= cw;
                    if (it->w == 0) s.holes.erase(it);
                    shelf = static_cast<int>(i);
                    return true;
                }
            if (s.x + cw <= w) {
                cell = {s.x, s.y, cw, ch};
                s.x += cw;
                shelf = static_cast<int>(i);
                return true;
            }
        }
        if (cw > w || nextY + ch > h) return false;
        const int sh = std::min((ch + 3) & ~3, h - nextY);
        shelves.push_back({nextY, sh, cw, {}});
        cell = {0, nextY, cw, ch};
        nextY += sh;
        shelf = static_cast<int>(shelves.size()) - 1;
        return true;
    }
    void release(int shelf, const SDL_Rect& cell) {
        --live;
        if (shelf < 0 || shelf >= static_cast<int>(shelves.size())) return;
        Shelf& s = shelves[static_cast<size_t>(shelf)];
        s.holes.push_back({cell.x, 0, cell.w, 0});
        // Holes at the shelf's end give its free end back.
        for (bool merged = true; merged;) {
            merged = false;
            for (auto it = s.holes.begin(); it != s.holes.end(); ++it)
                if (it->x + it->w == s.x) {
                    s.x = it->x;
                    s.holes.erase(it);
                    merged = true;
                    break;
                }
        }
    }
};

// A picture's or a text's place in a page. It may outlive the renderer (a picture handle kept by
// the resources): it then knows its page has gone.
struct Renderer::Slot {
    std::weak_ptr<Page> page;
    SDL_Texture* texture = nullptr;
    int texW = 0, texH = 0;
    SDL_Rect rect{};  // the pixels, inside the padded cell
    SDL_Rect cell{};
    int shelf = -1;
    float scale = 1;  // decoded at this fraction of the picture's own size
    long bytes = 0;   // counted against the budget of decoded pictures
    std::shared_ptr<long> budget;

    ~Slot() {
        if (auto p = page.lock()) p->release(shelf, cell);
        if (budget) *budget -= bytes;
    }
    bool alive() const { return !page.expired(); }
};

struct Renderer::Batch {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    float bounds[4];  // left, top, right, bottom of everything in it
    std::vector<std::array<float, 4>> inArea;  // the same, in each damaged rectangle redrawn
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

bool Renderer::DrawCommand::operator==(const DrawCommand& o) const {
    return texture == o.texture && serial == o.serial && texW == o.texW && texH == o.texH &&
           std::equal(src, src + 4, o.src) && std::equal(dst, dst + 4, o.dst) && std::equal(rgba, rgba + 4, o.rgba) &&
           angle == o.angle && flip == o.flip && opaque == o.opaque;
}

Renderer::Renderer(SDL_Renderer* renderer, Resources& resources) : sdl_(renderer), resources_(resources) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    pageFormat_ = textFormat_ = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_GetRendererInfo(sdl_, &info) == 0) {
        // Pages keep the pictures in the format they were decoded in (RGBA) where the renderer
        // takes it, so a copy converts nothing. Texts are kept in the same format, though the font
        // library makes them in another: a GL driver that compiles a program for each kind of
        // texture it samples (a software GL does, on the first draw) then has one kind less to
        // compile for, several milliseconds of a start.
        auto takes = [&info](Uint32 f) {
            for (Uint32 i = 0; i < info.num_texture_formats; ++i)
                if (info.texture_formats[i] == f) return true;
            return false;
        };
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (!SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[i]) &&
                SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i])) {
                pageFormat_ = info.texture_formats[i];
                break;
            }
        if (takes(SDL_PIXELFORMAT_RGBA32)) pageFormat_ = SDL_PIXELFORMAT_RGBA32;
        // SDL's software renderer copies exactly; its triangles are another rasterizer, and a copy
        // it cuts to a rectangle samples a scaled picture at other points: there every frame is
        // drawn whole, one copy per command, as before.
        batching_ = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
        software_ = !batching_;
        // SDL's software renderer blends a picture's pixels by its format's own path: its texts
        // stay as the font library makes them, so its frames are the same to the last bit.
        const uint32_t fontFormat = SDL_PIXELFORMAT_ARGB8888;
        textFormat_ = software_ && takes(fontFormat) ? fontFormat : pageFormat_;
        targetsSupported_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    }
    stillLayer_ = targetsSupported_ && !software_;
}

Renderer::~Renderer() {
    // The pictures uploaded to this renderer go with it, so none outlives the device it lives on.
    for (const auto& w : uploaded_)
        if (auto sd = w.lock()) sd->texture.reset();
    for (auto& [face, open] : fonts_)
        if (open.font) TTF_CloseFont(open.font);
    if (white_) SDL_DestroyTexture(white_);
    if (canvas_) SDL_DestroyTexture(canvas_);
    pages_.clear();
    for (const Decoded& d : decoded_)
        if (d.pixels) SDL_FreeSurface(d.pixels);
}

void Renderer::adoptDecoded(std::vector<Decoded> decoded) {
    for (Decoded& d : decoded) decoded_.push_back(std::move(d));
}

SDL_Surface* Renderer::decode(const std::string& file, const std::string& smaller, int w, int h) {
    // The copy holds the pixels shrinking the file would make, and far fewer of them to inflate.
    if (!smaller.empty())
        if (SDL_Surface* copy = loadPng(smaller)) {
            if (copy->w == w && copy->h == h) return copy;
            SDL_FreeSurface(copy);
        }
    SDL_Surface* rgba = loadPng(file);
    if (rgba && (rgba->w != w || rgba->h != h) && w < rgba->w && h < rgba->h) {
        SDL_Surface* small = shrink(rgba, w, h);
        SDL_FreeSurface(rgba);
        rgba = small;
    }
    return rgba;
}

bool Renderer::opaquePixels(SDL_Surface* pixels) { return surfaceOpaque(pixels); }

float Renderer::pixelScale(int outW, int outH, float canvasW, float canvasH) {
    if (outW <= 0 || outH <= 0 || canvasW <= 0 || canvasH <= 0) return 1.0f;
    return std::clamp(std::min(static_cast<float>(outW) / canvasW, static_cast<float>(outH) / canvasH), 0.25f, 4.0f);
}

bool Renderer::oversized(const SpriteData& sd, float drawnW, float drawnH, float px) {
    auto over = [](int side, float drawn) { return side > 1024 && side > kMaxOversize * drawn; };
    return drawnW > 0 && drawnH > 0 && (over(sd.width, drawnW * px) || over(sd.height, drawnH * px));
}

size_t Renderer::pages() const {
    return pages_.size();
}

void Renderer::targetsLost() {
    canvasValid_ = false;
    invalidate();
}

TTF_Font* Renderer::font(const std::string& face, int size) {
    // One open font per face, set to the size each text asks for: every size opened on its own
    // would hold a face, its shaper and its glyphs of its own for the life of the renderer, while
    // texts are rasterized once and kept.
    auto it = fonts_.find(face);
    if (it == fonts_.end()) {
        TTF_Font* f = TTF_OpenFont(resources_.fontFile(face).c_str(), size);
        if (!f) error("render", "missing font: " + face);
        it = fonts_.emplace(face, OpenFont{f, size}).first;
    }
    OpenFont& open = it->second;
    if (open.font && open.size != size) {
        if (TTF_SetFontSize(open.font, size) != 0) return nullptr;
        open.size = size;
    }
    return open.font;
}

SDL_Surface* Renderer::padded(SDL_Surface* s) {
    // The picture with its edge pixels repeated once around it, in its own 32-bit format.
    if (!s || s->format->BytesPerPixel != 4 || s->w <= 0 || s->h <= 0) return nullptr;
    const int w = s->w, h = s->h, cw = w + 2 * kPad, ch = h + 2 * kPad;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, cw, ch, 32, s->format->format);
    if (!out) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < ch; ++y) {
        const int sy = std::clamp(y - kPad, 0, h - 1);
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(sy) * s->pitch);
        Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch);
        std::memcpy(to + kPad, row, static_cast<size_t>(w) * 4);
        for (int k = 0; k < kPad; ++k) {
            to[k] = row[0];
            to[cw - 1 - k] = row[w - 1];
        }
    }
    SDL_UnlockSurface(s);
    return out;
}

std::shared_ptr<Renderer::Slot> Renderer::place(SDL_Surface* surface, bool text, bool isPadded) {
    const Uint32 format = text ? textFormat_ : pageFormat_;
    // Pixels already in the page's format (the usual case) are padded straight from the surface;
    // pixels padded already (decoded ahead, on their thread) go up as they are.
    SDL_Surface* conv = surface->format->format == format ? surface : SDL_ConvertSurfaceFormat(surface, format, 0);
    if (!conv) return nullptr;
    SDL_Surface* cells = isPadded ? conv : padded(conv);
    if (conv != surface && conv != cells) SDL_FreeSurface(conv);
    if (!cells) return nullptr;
    const int cw = cells->w, ch = cells->h;
    const int w = cw - 2 * kPad, h = ch - 2 * kPad;
    // Frees the padded copy made here, however this returns.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> own(cells != surface ? cells : nullptr, SDL_FreeSurface);

    std::shared_ptr<Page> page;
    SDL_Rect cell{};
    int shelf = -1;
    const bool alone = (!text && (w > kOwnPage || h > kOwnPage)) || cw > kPageSize || ch > kPageSize;
    if (!alone)
        for (auto& p : pages_)
            if (!p->single && p->text == text && p->fit(cw, ch, cell, shelf)) {
                page = p;
                break;
            }
    if (!page) {
        int side = pageSide_[text ? 1 : 0];
        while (side < kPageSize && (cw > side || ch > side)) side *= 2;
        page = std::make_shared<Page>();
        page->w = alone ? cw : side;
        page->h = alone ? ch : side;
        page->text = text;
        page->single = alone;
        page->texture = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_STATIC, page->w, page->h);
        if (!page->texture) {
            warn("render", std::string("could not make an atlas page: ") + SDL_GetError());
            return nullptr;
        }
        page->bytes = static_cast<long>(page->w) * page->h * 4;
        page->counter = textureBytes_;
        *textureBytes_ += page->bytes;
        ++texturesCreated_;
        if (!page->fit(cw, ch, cell, shelf)) return nullptr;
        pages_.push_back(page);
    }
    SDL_UpdateTexture(page->texture, &cell, cells->pixels, cells->pitch);
    ++page->live;
    auto slot = std::make_shared<Slot>();
    slot->page = page;
    slot->texture = page->texture;
    slot->texW = page->w;
    slot->texH = page->h;
    slot->cell = cell;
    slot->shelf = shelf;
    slot->rect = {cell.x + kPad, cell.y + kPad, w, h};
    return slot;
}

std::pair<int, int> Renderer::decodedSize(const SpriteData& sd, float px) {
    // At the size the window draws it, never larger than its own.
    const float k = std::min(1.0f, px);
    return {shrunkSide(sd.width, k), shrunkSide(sd.height, k)};
}

int Renderer::pageSideFor(long area) {
    // A third more than the cells' area, for the shelves' loss.
    int side = kSmallPage;
    while (side < kPageSize && static_cast<long>(side) * side * 3 < area * 4) side *= 2;
    return side;
}

void Renderer::sweepPages() {
    // A page all of whose slots are gone is let go, but for one page of each kind, which stays for
    // the next texts and pictures.
    bool keptText = false, keptPicture = false;
    std::erase_if(pages_, [&](const std::shared_ptr<Page>& p) {
        if (p->live > 0) {
            if (!p->single) (p->text ? keptText : keptPicture) = true;
            return false;
        }
        if (p->single) return true;
        bool& kept = p->text ? keptText : keptPicture;
        if (kept) return true;
        kept = true;
        return false;
    });
}

const Renderer::Slot* Renderer::spriteSlot(const std::shared_ptr<SpriteData>& sprite, float drawnW, float drawnH) {
    SpriteData* sd = sprite.get();
    const float k = std::min(1.0f, textScale_);
    auto* slot = static_cast<Slot*>(sd->texture.get());
    // Uploaded, for this renderer, at about this window's scale.
    if (slot && slot->alive() && slot->scale >= k * 0.8f) {
        sd->lastDrawn = frames_;
        return slot;
    }
    if (sd->refused) return nullptr;
    sd->texture.reset();
    // A picture far larger than it is drawn would cost its whole size for a small sprite.
    const float px = textScale_;
    if (oversized(*sd, drawnW, drawnH, px)) {
        warn("render", "picture " + sd->path + " is refused: it is " + std::to_string(sd->width) + "x" +
                           std::to_string(sd->height) + " pixels, drawn at " +
                           std::to_string(std::lround(drawnW * px)) + "x" + std::to_string(std::lround(drawnH * px)));
        sd->refused = true;
        return nullptr;
    }
    const auto [w, h] = decodedSize(*sd, textScale_);
    const long bytes = static_cast<long>(w) * h * 4;
    if (*pictureBytes_ + bytes > kPictureBudget) {
        warn("render", "picture " + sd->path + " is refused: the pictures shown already hold " +
                           std::to_string(*pictureBytes_ >> 20) + " MB");
        sd->refused = true;
        return nullptr;
    }
    SDL_Surface* rgba = nullptr;
    bool ahead = false, isPadded = false;
    int opaque = -1;  // -1: not yet looked at
    for (auto it = decoded_.begin(); it != decoded_.end(); ++it)
        if (it->sprite.get() == sd && it->w == w && it->h == h) {
            rgba = it->pixels;
            ahead = rgba != nullptr;
            isPadded = ahead && it->padded;
            opaque = it->opaque;
            decoded_.erase(it);
            break;
        }
    if (!ahead) rgba = decode(sd->file, resources_.smallerCopy(*sd, w, h), w, h);
    std::shared_ptr<Slot> placed = rgba ? place(rgba, false, isPadded) : nullptr;
    if (!placed) {
        warn("render", "could not load picture " + sd->path + ": " + SDL_GetError());
        if (rgba) SDL_FreeSurface(rgba);
        sd->refused = true;
        return nullptr;
    }
    sd->opaque = opaque >= 0 ? opaque == 1 : surfaceOpaque(rgba);
    SDL_FreeSurface(rgba);
    placed->scale = k;
    placed->bytes = bytes;
    placed->budget = pictureBytes_;
    *pictureBytes_ += bytes;
    sd->texture = placed;
    sd->serial = nextSerial_++;
    sd->lastDrawn = frames_;
    uploaded_.push_back(sprite);
    return placed.get();
}

Renderer::TextKey Renderer::textKey(const Text& txt, const Object& o, const std::string& text) const {
    // Letters are rasterized at the screen's own pixel size, so they stay sharp on a large or
    // high-density screen, and drawn back down to canvas units.
    TextKey k;
    k.face = txt.face;
    k.size = std::max(1, static_cast<int>(std::lround(txt.fontSize * textScale_)));
    const bool wrapped = txt.wrap && o.size.x > 0;
    k.wrap = wrapped ? static_cast<int>(o.size.x * textScale_) : -1;
    k.align = wrapped ? static_cast<int>(txt.align) : static_cast<int>(Text::Align::Center);
    k.text = text;
    return k;
}

std::shared_ptr<Renderer::TextEntry> Renderer::textEntry(const TextKey& key) {
    if (auto it = texts_.find(key); it != texts_.end())
        if (auto e = it->second.lock(); e && e->slot && e->slot->alive()) return e;
    auto e = std::make_shared<TextEntry>();
    if (TTF_Font* f = font(key.face, key.size)) {
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = nullptr;
        if (key.wrap >= 0) {
            // Wrapped lines follow the text's own alignment.
            const auto align = static_cast<Text::Align>(key.align);
            TTF_SetFontWrappedAlign(f, align == Text::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                       : align == Text::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                     : TTF_WRAPPED_ALIGN_CENTER);
            s = TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(), white, static_cast<Uint32>(key.wrap));
        } else {
            s = TTF_RenderUTF8_Blended(f, key.text.c_str(), white);
        }
        if (s) {
            e->w = s->w;
            e->h = s->h;
            e->slot = place(s, true);
            SDL_FreeSurface(s);
            if (e->slot) {
                ++textsRasterized_;
                e->serial = nextSerial_++;
            }
        }
    }
    // Texts no label holds any more leave the map now and then, not on every lookup.
    if (texts_.size() >= 2 * textsSwept_ + 64) {
        std::erase_if(texts_, [](const auto& kv) { return kv.second.expired(); });
        textsSwept_ = texts_.size();
    }
    texts_[key] = e;
    return e;
}

const Renderer::Slot* Renderer::textSlot(Text& txt, const Object& o) {
    // Compare what the text was made from field by field: no string is built per frame.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(txt.fontSize * textScale_)));
    const int wrapWidth = txt.wrap ? static_cast<int>(o.size.x * textScale_) : -1;
    auto* entry = static_cast<TextEntry*>(txt.cache.get());
    const Slot* slot = entry ? entry->slot.get() : nullptr;
    if (txt.cacheValid && (!slot || slot->alive()) && txt.cacheText == txt.text() && txt.cacheFace == txt.face &&
        txt.cacheSize == pixelSize && txt.cacheWrap == wrapWidth && txt.cacheAlign == txt.align)
        return slot;
    txt.cache.reset();
    txt.cacheValid = true;
    txt.cacheText = txt.text();
    txt.cacheFace = txt.face;
    txt.cacheSize = pixelSize;
    txt.cacheWrap = wrapWidth;
    txt.cacheAlign = txt.align;
    if (txt.text().empty()) return nullptr;
    std::shared_ptr<TextEntry> e = textEntry(textKey(txt, o, txt.text()));
    txt.cacheWidth = e->w;
    txt.cacheHeight = e->h;
    txt.cacheSerial = e->serial;
    slot = e->slot.get();
    txt.cache = std::move(e);
    return slot;
}

void Renderer::updateTextScale() {
    // How many screen pixels one canvas unit covers (the canvas takes the screen's own shape).
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(sdl_, &outW, &outH) == 0 && outW > 0 && outH > 0)
        textScale_ = pixelScale(outW, outH, canvasW_, canvasH_);
}

void Renderer::collect(Engine& engine) {
    ++frames_;
    canvasW_ = engine.canvasSize().x;
    canvasH_ = engine.canvasSize().y;
    updateTextScale();
    sweepPages();
    frame_.clear();
    for (const auto& r : engine.sceneRoots())
        if (r->alive() && r->activeSelf()) collectObject(*r);
    for (const auto& r : engine.persistentRoots())
        if (r->alive() && r->activeSelf()) collectObject(*r);
}

void Renderer::draw(Engine& engine) {
    collect(engine);
    submit(frame_, &last_);
    last_ = frame_;
    lastValid_ = true;
}

bool Renderer::drawIfChanged(Engine& engine) {
    collect(engine);
    if (lastValid_ && frame_ == last_) return false;
    submit(frame_, &last_);
    last_ = frame_;
    lastValid_ = true;
    return true;
}

void Renderer::prepare(Engine& engine) {
    canvasW_ = engine.canvasSize().x;
    canvasH_ = engine.canvasSize().y;
    updateTextScale();
    std::unordered_set<const SpriteData*> used;
    // The scene's texts, and those it is about to write (ahead: the string, else its own).
    struct Wanted {
        Text* txt;
        const Object* o;
        const std::string* ahead;
    };
    std::vector<Wanted> texts;
    // The scene's own objects, shown or hidden; the layers kept across scenes (the services' full-
    // screen ads and dialogs) load their pictures when they first show.
    std::function<void(Object&)> ready = [&](Object& o) {
        if (!o.alive()) return;
        for (const auto& c : o.components()) {
            if (!c->alive()) continue;
            if (auto* img = dynamic_cast<Image*>(c.get()); img && img->sprite) {
                spriteSlot(img->sprite, std::fabs(o.worldSize().x), std::fabs(o.worldSize().y));
                used.insert(img->sprite.get());
            } else if (auto* txt = dynamic_cast<Text*>(c.get())) {
                if (!txt->text().empty()) texts.push_back({txt, &o, nullptr});
                for (const std::string& t : txt->ahead)
                    if (!t.empty()) texts.push_back({txt, &o, &t});
            }
        }
        for (const auto& ch : o.children()) ready(*ch);
    };
    // New pages sized for what the scene is about to place: its pictures not uploaded yet, then
    // its texts not made yet (their size guessed from their letters).
    long pictureArea = 0;
    std::unordered_set<const SpriteData*> counted;
    std::function<void(Object&)> ask = [&](Object& o) {
        if (!o.alive()) return;
        for (const auto& c : o.components())
            if (auto* img = dynamic_cast<Image*>(c.get()); c->alive() && img && img->sprite) {
                const SpriteData& sd = *img->sprite;
                const auto* slot = static_cast<const Slot*>(sd.texture.get());
                if ((slot && slot->alive()) || sd.refused || !counted.insert(&sd).second) continue;
                const auto [w, h] = decodedSize(sd, textScale_);
                if (w <= kOwnPage && h <= kOwnPage) pictureArea += static_cast<long>(w + 2 * kPad) * (h + 2 * kPad);
            }
        for (const auto& ch : o.children()) ask(*ch);
    };
    for (const auto& r : engine.sceneRoots()) ask(*r);
    pageSide_[0] = pageSideFor(pictureArea);
    for (const auto& r : engine.sceneRoots()) ready(*r);
    // Face by face and size by size: a face set to another size forgets the letters it had made.
    std::stable_sort(texts.begin(), texts.end(), [](const Wanted& a, const Wanted& b) {
        return std::tie(a.txt->face, a.txt->fontSize) < std::tie(b.txt->face, b.txt->fontSize);
    });
    // Those readied for the scene before go once these are made, so a text both scenes write is
    // not made again.
    long textArea = 0;
    std::vector<TextKey> keys;
    keys.reserve(texts.size());
    for (const Wanted& w : texts) {
        const TextKey& key = keys.emplace_back(textKey(*w.txt, *w.o, w.ahead ? *w.ahead : w.txt->text()));
        if (auto it = texts_.find(key); it != texts_.end())
            if (auto e = it->second.lock(); e && e->slot && e->slot->alive()) continue;
        // About 0.6 of the size for a letter's width and 1.3 for a line's height.
        const long wide = static_cast<long>(0.6 * key.size * static_cast<double>(key.text.size())) + 2 * kPad;
        const long lines = key.wrap > 0 ? 1 + wide / key.wrap : 1;
        textArea += (key.wrap > 0 ? std::min<long>(wide, key.wrap) : wide) * (lines * key.size * 13 / 10 + 2 * kPad);
    }
    pageSide_[1] = pageSideFor(textArea);
    std::vector<std::shared_ptr<TextEntry>> readied;
    std::unordered_set<const TextEntry*> readiedSet;
    bool tooMany = false;
    for (size_t i = 0; i < texts.size(); ++i) {
        const Wanted& w = texts[i];
        if (!w.ahead) {
            textSlot(*w.txt, *w.o);
            continue;
        }
        if (readied.size() >= kMaxReadiedTexts) {
            if (!tooMany) info("render", "more texts asked for ahead than are kept; the rest wait for their frame");
            tooMany = true;
            continue;
        }
        // Asked for by many labels (a number on every card), readied once.
        if (auto e = textEntry(keys[i]); readiedSet.insert(e.get()).second)
            readied.push_back(std::move(e));
    }
    readied_ = std::move(readied);
    // What the scene's frames make later goes into full pages.
    pageSide_[0] = pageSide_[1] = kPageSize;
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
    // Pictures decoded ahead that the scene did not upload (refused, or at another scale) go.
    for (const Decoded& d : decoded_)
        if (d.pixels) SDL_FreeSurface(d.pixels);
    decoded_.clear();
    std::erase_if(uploaded_, [](const std::weak_ptr<SpriteData>& w) {
        auto sd = w.lock();
        return !sd || !sd->texture;
    });
    // The scene's first frame, drawn once now and never shown: the driver has met every kind of
    // draw it asks for before the scene shows. The frame stays kept (at the start, in the back
    // buffer, which no present has touched since), so the first frame shown redraws only what the
    // scene's first step changed; one pixel read back waits for the driver to have drawn it all (a
    // software GL draws when it must: now, not in the first frame shown).
    collect(engine);
    canvasValid_ = false;
    submit(frame_, &frame_);
    last_ = frame_;
    Uint32 px = 0;
    const bool read = readBackPixel(px);
    if (read && back_ == Back::unknown && backCurrent_ && stillLayer_) {
        // The frame is in the back buffer, its first present still to come: the marker's pixel is
        // known, and drawn over once with its own colour, unblended, so the driver has met the
        // marker's kind of draw too and the first frame shown can carry the marker at no cost.
        corner_ = px & 0xFFFFFFu;
        cornerKnown_ = true;
        paintMarkerPixel(corner_);
        // Handed to the driver now, so whatever it makes for the draw is made before the scene shows.
        SDL_RenderFlush(sdl_);
    }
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
            const Slot* slot = spriteSlot(img->sprite, dw, dh);
            if (!slot) break;
            const int tw = img->sprite->width, th = img->sprite->height;
            if (img->preserveAspect && tw > 0 && th > 0) {
                const float k = std::min(dw / tw, dh / th);
                dw = tw * k;
                dh = th * k;
            }
            // The part shown, in the picture's own pixels, then in its slot's.
            float part = static_cast<float>(tw);
            float dst[4] = {cx - dw * 0.5f, cy - dh * 0.5f, dw, dh};
            if (img->type == Image::Type::Filled) {
                const float f = clamp01(img->fillAmount);
                part = static_cast<float>(std::lround(tw * f));
                dst[2] = dw * f;
                leftPart(dst, dw, rot);
            }
            const float src[4] = {static_cast<float>(slot->rect.x), static_cast<float>(slot->rect.y),
                                  tw > 0 ? part * static_cast<float>(slot->rect.w) / static_cast<float>(tw) : 0,
                                  static_cast<float>(slot->rect.h)};
            if (src[2] > 0 && dst[2] > 0.01f) {
                const int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
                push(slot, img->sprite->serial, img->sprite->opaque, src, dst, byte(img->color.r), byte(img->color.g),
                     byte(img->color.b), byte(img->color.a), -rot, flip);
            }
        }
    } while (false);

    if (auto* txt = o.get<Text>(); txt && txt->enabled && !txt->text().empty() && txt->color.a > 0.001f) {
        if (const Slot* slot = textSlot(*txt, o)) {
            const float sx = std::fabs(ws.x), sy = std::fabs(ws.y);
            const float dw = txt->cacheWidth * sx / textScale_, dh = txt->cacheHeight * sy / textScale_;
            float left = cx - dw * 0.5f;
            if (txt->align == Text::Align::Left) left = cx - std::fabs(w) * 0.5f;
            if (txt->align == Text::Align::Right) left = cx + std::fabs(w) * 0.5f - dw;
            const float src[4] = {static_cast<float>(slot->rect.x), static_cast<float>(slot->rect.y),
                                  static_cast<float>(slot->rect.w), static_cast<float>(slot->rect.h)};
            if (txt->shadow) {
                const float sh[4] = {left + 2 * sx, cy - dh * 0.5f + 3 * sy, dw, dh};
                push(slot, txt->cacheSerial, false, src, sh, 0, 0, 0, byte(txt->color.a * 0.35f), -rot, SDL_FLIP_NONE);
            }
            const float dst[4] = {left, cy - dh * 0.5f, dw, dh};
            push(slot, txt->cacheSerial, false, src, dst, byte(txt->color.r), byte(txt->color.g), byte(txt->color.b),
                 byte(txt->color.a), -rot, SDL_FLIP_NONE);
        }
    }

    for (const auto& ch : o.children())
        if (ch->alive() && ch->activeSelf()) collectObject(*ch);
}

void Renderer::push(const Slot* slot, uint64_t serial, bool opaque, const float src[4], const float dst[4],
                    unsigned char r, unsigned char g, unsigned char b, unsigned char a, double angle, int flip) {
    DrawCommand c{};
    c.texture = slot ? slot->texture : nullptr;
    c.texW = slot ? slot->texW : 0;
    c.texH = slot ? slot->texH : 0;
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

bool Renderer::solidCover(const DrawCommand& c) const {
    const bool opaque = c.rgba[3] == 255 && upright(c.angle) && (c.texture ? c.opaque : true);
    return opaque && c.dst[0] <= 0.5f && c.dst[1] <= 0.5f && c.dst[0] + c.dst[2] >= canvasW_ - 0.5f &&
           c.dst[1] + c.dst[3] >= canvasH_ - 0.5f;
}

size_t Renderer::coverStart(const std::vector<DrawCommand>& list) const {
    // Whatever lies under the last full-screen opaque command is covered: it is not drawn.
    if (fillSavings_)
        for (size_t i = list.size(); i-- > 0;)
            if (solidCover(list[i])) return i;
    return 0;
}

namespace {
// The canvas rectangle a command covers (left, top, right, bottom), a turned one whole.
void commandBounds(const Renderer::DrawCommand& c, float b[4]) {
    const float mx = c.dst[0] + c.dst[2] * 0.5f, my = c.dst[1] + c.dst[3] * 0.5f;
    const float r = upright(c.angle) ? 0.0f : 0.5f * std::hypot(c.dst[2], c.dst[3]);
    const float hw = r > 0 ? r : std::fabs(c.dst[2]) * 0.5f, hh = r > 0 ? r : std::fabs(c.dst[3]) * 0.5f;
    b[0] = mx - hw;
    b[1] = my - hh;
    b[2] = mx + hw;
    b[3] = my + hh;
}

bool overlaps(const float a[4], const float b[4]) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// A command's bounds as damage takes them: out to whole units and two more on every side.
void widened(const float b[4], float out[4]) {
    out[0] = std::floor(b[0]) - 2;
    out[1] = std::floor(b[1]) - 2;
    out[2] = std::ceil(b[2]) + 2;
    out[3] = std::ceil(b[3]) + 2;
}

float area(const std::array<float, 4>& r) {
    return (r[2] - r[0]) * (r[3] - r[1]);
}

// Corners of a quad's part inside a rectangle: four, and one more for each edge that cuts it.
constexpr int kMaxPiece = 8;

// The part of a quad (corners in order) inside rectangle r (left, top, right, bottom), as a convex
// polygon of at most kMaxPiece corners whose texture coordinates follow the quad's; returns how
// many corners it has (under 3: nothing is inside). A quad wholly inside comes back as it is.
int cutPolygon(const SDL_Vertex* quad, const float r[4], SDL_Vertex* out) {
    bool inside = true;
    for (int k = 0; k < 4; ++k)
        inside = inside && quad[k].position.x >= r[0] && quad[k].position.x <= r[2] && quad[k].position.y >= r[1] &&
                 quad[k].position.y <= r[3];
    if (inside) {
        std::copy(quad, quad + 4, out);
        return 4;
    }
    SDL_Vertex a[kMaxPiece], b[kMaxPiece];
    std::copy(quad, quad + 4, a);
    int n = 4;
    // Against each edge in turn: x >= left, x <= right, y >= top, y <= bottom.
    for (int edge = 0; edge < 4 && n > 0; ++edge) {
        auto dist = [&](const SDL_Vertex& p) {
            switch (edge) {
                case 0:
                    return p.position.x - r[0];
                case 1:
                    return r[2] - p.position.x;
                case 2:
                    return p.position.y - r[1];
                default:
                    return r[3] - p.position.y;
            }
        };
        int m = 0;
        for (int k = 0; k < n; ++k) {
            const SDL_Vertex& p = a[k];
            const SDL_Vertex& q = a[(k + 1) % n];
            const float dp = dist(p), dq = dist(q);
            if (dp >= 0) b[m++] = p;
            if ((dp >= 0) != (dq >= 0)) {
                const float t = dp / (dp - dq);
                SDL_Vertex x = p;
                x.position.x = p.position.x + t * (q.position.x - p.position.x);
                x.position.y = p.position.y + t * (q.position.y - p.position.y);
                x.tex_coord.x = p.tex_coord.x + t * (q.tex_coord.x - p.tex_coord.x);
                x.tex_coord.y = p.tex_coord.y + t * (q.tex_coord.y - p.tex_coord.y);
                // On the edge exactly, whatever the rounding of t.
                if (edge == 0) x.position.x = r[0];
                if (edge == 1) x.position.x = r[2];
                if (edge == 2) x.position.y = r[1];
                if (edge == 3) x.position.y = r[3];
                b[m++] = x;
            }
        }
        std::copy(b, b + m, a);
        n = m;
    }
    std::copy(a, a + n, out);
    return n;
}

// Rectangles to redraw this many at most; more are merged.
constexpr size_t kMaxDamage = 6;
// A frame whose changes cover more than this part of the canvas is drawn whole.
constexpr float kWholeFrame = 0.6f;
// Edits between the layer's list and a frame's beyond which the diff gives up.
constexpr size_t kMaxEdits = 64;
// At most this many new commands of a frame are looked at for drawing alone over the kept frame
// (each is compared with every command after it); the others are damage.
constexpr size_t kMaxOverlays = 32;
// Markers found in a row before the back buffer counts as keeping its pixels.
constexpr int kProbes = 2;
}  // namespace

void Renderer::submit(const std::vector<DrawCommand>& list, const std::vector<DrawCommand>* prev) {
    const size_t first = coverStart(list);
    culled_ = first;
    cutsOnBack_ = false;
    drawCalls_ = 0;
    fromLayer_ = 0;
    if ((!fillSavings_ || batching_) && !white_) {
        // In the pictures' own format, so a tinted copy of it is drawn as a picture is.
        const std::vector<Uint32> pixels(16, 0xFFFFFFFFu);
        white_ = SDL_CreateTexture(sdl_, pageFormat_, SDL_TEXTUREACCESS_STATIC, 4, 4);
        if (white_) SDL_UpdateTexture(white_, nullptr, pixels.data(), 4 * 4);
    }
    checkBackBuffer();
    const bool clear = first == 0 && !(fillSavings_ && !list.empty() && solidCover(list[0]));
    // The frame goes into the layer (redrawn where it changed) and the layer to the screen; a
    // replayed list (no frame before it) is drawn straight.
    if (stillLayer_ && fillSavings_ && prev && redrawCanvas(list, first, clear)) {
        if (back_ != Back::kept) copyLayer(layerWhole_ ? nullptr : &cuts_);
        return;
    }
    backCurrent_ = false;
    cornerKnown_ = false;
    if (clear) {
        SDL_SetRenderDrawColor(sdl_, 20, 24, 40, 255);
        SDL_RenderClear(sdl_);
    }
    drawRange(list, first, list.size());
}

void Renderer::addDamage(const float b[4]) {
    // A little wider than the commands, clamped to the canvas.
    std::array<float, 4> r{std::max(0.0f, std::floor(b[0]) - 2), std::max(0.0f, std::floor(b[1]) - 2),
                           std::min(canvasW_, std::ceil(b[2]) + 2), std::min(canvasH_, std::ceil(b[3]) + 2)};
    if (r[2] <= r[0] || r[3] <= r[1]) return;
    // Joined with every rectangle it touches, until it touches none.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = damage_.begin(); it != damage_.end(); ++it)
            if (overlaps(it->data(), r.data())) {
                r = {std::min(r[0], (*it)[0]), std::min(r[1], (*it)[1]), std::max(r[2], (*it)[2]),
                     std::max(r[3], (*it)[3])};
                damage_.erase(it);
                merged = true;
                break;
            }
    }
    damage_.push_back(r);
    // Too many: the two whose union adds the least area become one.
    while (damage_.size() > kMaxDamage) {
        size_t bi = 0, bj = 1;
        float best = 1e30f;
        for (size_t i = 0; i < damage_.size(); ++i)
            for (size_t j = i + 1; j < damage_.size(); ++j) {
                const auto& a = damage_[i];
                const auto& c = damage_[j];
                const std::array<float, 4> u{std::min(a[0], c[0]), std::min(a[1], c[1]), std::max(a[2], c[2]),
                                             std::max(a[3], c[3])};
                const float grow = area(u) - area(a) - area(c);
                if (grow < best) {
                    best = grow;
                    bi = i;
                    bj = j;
                }
            }
        const float u[4] = {std::min(damage_[bi][0], damage_[bj][0]), std::min(damage_[bi][1], damage_[bj][1]),
                            std::max(damage_[bi][2], damage_[bj][2]), std::max(damage_[bi][3], damage_[bj][3])};
        damage_.erase(damage_.begin() + static_cast<ptrdiff_t>(bj));
        damage_.erase(damage_.begin() + static_cast<ptrdiff_t>(bi));
        addDamage(u);
    }
}

void Renderer::damage(const std::vector<DrawCommand>& list, size_t first) {
    // What changed since the layer was drawn: the commands the shortest edit from the layer's list
    // to this one takes away and puts in, each where it was or where it is. Every other command
    // stays, in the same order, so nothing else changes a pixel: a text that appears damages only
    // itself, not every command after it. The edit is found by Myers' O(ND) diff, which costs a
    // few steps for a few edits; past kMaxEdits, the run between the lists' common start and
    // common end is damaged instead.
    damage_.clear();
    overlays_.clear();
    const DrawCommand* a = canvasList_.data();
    const DrawCommand* b = list.data() + first;
    const int m = static_cast<int>(canvasList_.size()), n = static_cast<int>(list.size() - first);
    float bounds[4];
    auto was = [&](int i) {
        commandBounds(a[i], bounds);
        addDamage(bounds);
    };
    // A new command with nothing after it overlapping changes only its own pixels, blended over
    // what the kept frame already shows there: it is drawn alone (unless damage meets it, which
    // settleOverlays finds once all the damage is known).
    auto is = [&](int j) {
        commandBounds(b[j], bounds);
        if (overlays_.size() < kMaxOverlays) {
            float around[4];
            widened(bounds, around);
            bool covered = false;
            float later[4];
            for (int k = j + 1; k < n && !covered; ++k) {
                commandBounds(b[k], later);
                covered = overlaps(later, around);
            }
            if (!covered) {
                overlays_.push_back(first + static_cast<size_t>(j));
                return;
            }
        }
        addDamage(bounds);
    };
    int p = 0;
    while (p < m && p < n && a[p] == b[p]) ++p;
    int q = 0;
    while (q < m - p && q < n - p && a[m - 1 - q] == b[n - 1 - q]) ++q;
    // Only the middle differs: a[p, m - q) against b[p, n - q).
    const int am = m - p - q, bn = n - p - q;
    const int most = std::min(am + bn, static_cast<int>(kMaxEdits));
    const int off = most + 1;
    diffV_.assign(static_cast<size_t>(2 * most + 3), 0);
    diffTrace_.clear();
    int found = -1;
    for (int d = 0; d <= most && found < 0; ++d) {
        diffTrace_.insert(diffTrace_.end(), diffV_.begin(), diffV_.end());
        for (int k = -d; k <= d; k += 2) {
            int x = k == -d || (k != d && diffV_[off + k - 1] < diffV_[off + k + 1]) ? diffV_[off + k + 1]
                                                                                     : diffV_[off + k - 1] + 1;
            int y = x - k;
            while (x < am && y < bn && a[p + x] == b[p + y]) ++x, ++y;
            diffV_[off + k] = x;
            if (x >= am && y >= bn) {
                found = d;
                break;
            }
        }
    }
    if (found < 0) {
        for (int i = p; i < m - q; ++i) was(i);
        for (int j = p; j < n - q; ++j) {
            commandBounds(b[j], bounds);
            addDamage(bounds);
        }
        return;
    }
    // Back along the edit, from its end: each step down puts in a command, each step right takes
    // one away.
    const size_t row = diffV_.size();
    int x = am, y = bn;
    for (int d = found; d > 0; --d) {
        const int* v = diffTrace_.data() + static_cast<size_t>(d) * row;
        const int k = x - y;
        const bool down = k == -d || (k != d && v[off + k - 1] < v[off + k + 1]);
        const int pk = down ? k + 1 : k - 1;
        const int px = v[off + pk], py = px - pk;
        if (down)
            is(p + py);
        else
            was(p + px);
        x = px;
        y = py;
    }
}

void Renderer::settleOverlays(const std::vector<DrawCommand>& list) {
    // A new command that damage meets is redrawn with the damage (drawn alone too, it would be
    // blended twice where the damage is redrawn); the damage it adds may meet others.
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < overlays_.size() && !grew; ++i) {
            float b[4], around[4];
            commandBounds(list[overlays_[i]], b);
            widened(b, around);
            for (const auto& r : damage_)
                if (overlaps(r.data(), around)) {
                    addDamage(b);
                    overlays_.erase(overlays_.begin() + static_cast<ptrdiff_t>(i));
                    grew = true;
                    break;
                }
        }
    }
    // The edit was walked from its end.
    std::sort(overlays_.begin(), overlays_.end());
}

bool Renderer::redrawCanvas(const std::vector<DrawCommand>& list, size_t first, bool clear) {
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(sdl_, &outW, &outH) != 0 || outW <= 0 || outH <= 0) return false;
    // Where the frame is kept: in the back buffer itself once it is known to keep its pixels
    // across presents (drawn there at the window's own scale, nothing copied), and while that is
    // not yet known and no layer has been needed (a frame drawn there whole after every present);
    // otherwise in the layer, which has the screen's pixels for the canvas and is copied to the
    // screen whole. The layer is made only once the back buffer is found to lose its pixels.
    const bool onBack = back_ == Back::kept || (!canvas_ && back_ != Back::lost);
    float sx = 1, sy = 1;
    if (onBack) {
        SDL_RenderGetScale(sdl_, &sx, &sy);
        if (canvas_ && back_ == Back::kept) {
            // The layer's frame reaches the back buffer once more (over the last marker), and the
            // back buffer keeps the frame from now on.
            if (canvasValid_) {
                const std::vector<SDL_Rect> none;
                copyLayer(&none);
            }
            SDL_DestroyTexture(canvas_);
            canvas_ = nullptr;
            canvasPixW_ = canvasPixH_ = 0;
        }
        // A marker just found there shows the back buffer holds the frame drawn last, but for the
        // marker's pixel, which is redrawn with the damage.
        if ((!backCurrent_ && !backShowsLayer_) || outW != backW_ || outH != backH_) canvasValid_ = false;
    } else {
        const float fit = std::min(static_cast<float>(outW) / canvasW_, static_cast<float>(outH) / canvasH_);
        const int w = std::max(1, static_cast<int>(std::lround(canvasW_ * fit)));
        const int h = std::max(1, static_cast<int>(std::lround(canvasH_ * fit)));
        if (!canvas_ || w != canvasPixW_ || h != canvasPixH_) {
            if (canvas_) SDL_DestroyTexture(canvas_);
            canvas_ = SDL_CreateTexture(sdl_, pageFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
            canvasPixW_ = w;
            canvasPixH_ = h;
            canvasValid_ = false;
            if (!canvas_) {
                warn("render", std::string("no still layer: ") + SDL_GetError());
                stillLayer_ = false;
                return false;
            }
            SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
        }
        sx = static_cast<float>(w) / canvasW_;
        sy = static_cast<float>(h) / canvasH_;
    }
    // A new cover (or none) at the bottom changes everything.
    bool whole = !canvasValid_ || canvasFirst_ != first || list.empty() || canvasList_.empty() ||
                 !(list[first] == canvasList_[0]);
    if (!whole) {
        damage(list, first);
        // The colour under the marker's pixel stays known while nothing redrawn covers that pixel
        // (the marker's own pixel, redrawn below, shows the same colour as before).
        for (const auto& r : damage_)
            if (r[0] * sx < 1.0f && r[1] * sy < 1.0f) cornerKnown_ = false;
        if (onBack && !backCurrent_ && backShowsLayer_) {
            const float dot[4] = {0, 0, 1.0f / sx, 1.0f / sy};
            addDamage(dot);
        }
        settleOverlays(list);
        for (size_t i : overlays_) {
            float b[4];
            commandBounds(list[i], b);
            if (b[0] * sx < 1.0f && b[1] * sy < 1.0f) cornerKnown_ = false;
        }
        float covered = 0;
        for (const auto& r : damage_) covered += area(r);
        whole = covered > kWholeFrame * canvasW_ * canvasH_;
    }
    layerWhole_ = whole;
    if (whole || !onBack) cornerKnown_ = false;
    if (!whole && damage_.empty() && overlays_.empty()) {
        cuts_.clear();
        fromLayer_ = list.size() - first;
        return true;
    }
    if (!onBack && SDL_SetRenderTarget(sdl_, canvas_) != 0) return false;
    SDL_RenderSetScale(sdl_, sx, sy);
    if (whole) {
        if (clear) {
            SDL_SetRenderDrawColor(sdl_, 20, 24, 40, 255);
            SDL_RenderClear(sdl_);
        }
        drawRange(list, first, list.size());
    } else {
        // In whole pixels, so the rectangle redrawn is the rectangle cut.
        auto cut = [&](const float r[4]) {
            const int x0 = std::max(0, static_cast<int>(std::floor(r[0] * sx)));
            const int y0 = std::max(0, static_cast<int>(std::floor(r[1] * sy)));
            const int x1 = std::min(outW, static_cast<int>(std::ceil(r[2] * sx)));
            const int y1 = std::min(outH, static_cast<int>(std::ceil(r[3] * sy)));
            if (x1 > x0 && y1 > y0) cuts_.push_back({x0, y0, x1 - x0, y1 - y0});
        };
        cuts_.clear();
        for (const auto& r : damage_) cut(r.data());
        cutsOnBack_ = onBack && back_ == Back::kept;
        size_t drawn = 0;
        if (cuts_.empty()) {
            // Nothing to redraw but what is drawn alone below.
        } else if (batching_) {
            // Every rectangle in one pass: each command is drawn once for each rectangle it meets,
            // cut to it, so a page's pieces in all of them go in one batch. Rectangles apart in
            // canvas units may share a pixel row once rounded out: those become one, or that row
            // would be blended twice.
            for (bool merged = true; merged;) {
                merged = false;
                for (size_t i = 0; i < cuts_.size() && !merged; ++i)
                    for (size_t j = i + 1; j < cuts_.size() && !merged; ++j) {
                        SDL_Rect u;
                        if (!SDL_HasIntersection(&cuts_[i], &cuts_[j])) continue;
                        SDL_UnionRect(&cuts_[i], &cuts_[j], &u);
                        cuts_[i] = u;
                        cuts_.erase(cuts_.begin() + static_cast<ptrdiff_t>(j));
                        merged = true;
                    }
            }
            if (clear) {
                SDL_RenderSetScale(sdl_, 1, 1);
                flats_.clear();
                for (const SDL_Rect& c : cuts_)
                    flats_.push_back({static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w),
                                      static_cast<float>(c.h)});
                fillFlat(flats_, 20, 24, 40);
                SDL_RenderSetScale(sdl_, sx, sy);
            }
            areas_.clear();
            for (const SDL_Rect& c : cuts_)
                areas_.push_back({static_cast<float>(c.x) / sx, static_cast<float>(c.y) / sy,
                                  static_cast<float>(c.x + c.w) / sx, static_cast<float>(c.y + c.h) / sy});
            drawRange(list, first, list.size());
            areas_.clear();
            drawn = drawnInRect_;
        } else {
            // One copy cannot be cut to several rectangles: one pass for each, clipped to it.
            for (const SDL_Rect& cut : cuts_) {
                SDL_RenderSetScale(sdl_, 1, 1);
                SDL_RenderSetClipRect(sdl_, &cut);
                if (clear) {
                    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
                    SDL_SetRenderDrawColor(sdl_, 20, 24, 40, 255);
                    SDL_RenderFillRect(sdl_, &cut);
                }
                SDL_RenderSetScale(sdl_, sx, sy);
                const float area[4] = {static_cast<float>(cut.x) / sx, static_cast<float>(cut.y) / sy,
                                       static_cast<float>(cut.x + cut.w) / sx, static_cast<float>(cut.y + cut.h) / sy};
                only_ = area;
                drawRange(list, first, list.size());
                only_ = nullptr;
                drawn += drawnInRect_;
            }
        }
        SDL_RenderSetClipRect(sdl_, nullptr);
        if (!overlays_.empty()) {
            // Over the kept frame, whole and in their order: what a frame drawn whole shows there.
            overlayList_.clear();
            for (size_t i : overlays_) overlayList_.push_back(list[i]);
            drawRange(overlayList_, 0, overlayList_.size());
            drawn += overlayList_.size();
            for (const DrawCommand& c : overlayList_) {
                float b[4], around[4];
                commandBounds(c, b);
                widened(b, around);
                cut(around);
            }
            // What is copied or shown goes in few rectangles, each a copy of its own.
            joinRects(cuts_, kMaxDamage, 0);
        }
        fromLayer_ = list.size() - first > drawn ? list.size() - first - drawn : 0;
    }
    if (onBack) {
        backCurrent_ = true;
        backW_ = outW;
        backH_ = outH;
    } else {
        SDL_SetRenderTarget(sdl_, nullptr);
    }
    canvasList_.assign(list.begin() + static_cast<ptrdiff_t>(first), list.end());
    canvasFirst_ = first;
    canvasValid_ = true;
    return true;
}

void Renderer::copyLayer(const std::vector<SDL_Rect>* only) {
    if (!canvas_) return;
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    if (only && backShowsLayer_ && canvasPixW_ > 0 && canvasPixH_ > 0) {
        // The back buffer shows the layer as it was copied last, but for the marker's pixel: only
        // that pixel and what the layer redrew since need copying.
        const float kx = canvasW_ / static_cast<float>(canvasPixW_), ky = canvasH_ / static_cast<float>(canvasPixH_);
        auto copy = [&](SDL_Rect r) {
            const SDL_Rect layer{0, 0, canvasPixW_, canvasPixH_};
            if (!SDL_IntersectRect(&r, &layer, &r)) return;
            const SDL_FRect to{static_cast<float>(r.x) * kx, static_cast<float>(r.y) * ky, static_cast<float>(r.w) * kx,
                               static_cast<float>(r.h) * ky};
            SDL_RenderCopyF(sdl_, canvas_, &r, &to);
            ++drawCalls_;
        };
        copy({0, 0, 2, 2});
        for (const SDL_Rect& r : *only) copy(r);
    } else {
        const SDL_FRect whole{0, 0, canvasW_, canvasH_};
        SDL_RenderCopyF(sdl_, canvas_, nullptr, &whole);
        ++drawCalls_;
    }
    backCurrent_ = true;
    SDL_GetRendererOutputSize(sdl_, &backW_, &backH_);
}

bool Renderer::readBackPixel(uint32_t& px) const {
    // The screen pixel the canvas's top-left corner covers: SDL centres the canvas's viewport on the
    // output, in whole pixels.
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(sdl_, &outW, &outH) != 0 || outW <= 0 || outH <= 0) return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(sdl_, &sx, &sy);
    if (sx <= 0 || sy <= 0) return false;
    const int vw = std::min(outW, static_cast<int>(std::floor(canvasW_ * sx)));
    const int vh = std::min(outH, static_cast<int>(std::floor(canvasH_ * sy)));
    const SDL_Rect one{(outW - vw) / 2, (outH - vh) / 2, 1, 1};
    Uint32 read = 0;
    if (SDL_RenderReadPixels(sdl_, &one, SDL_PIXELFORMAT_ARGB8888, &read, 4) != 0) return false;
    px = read;
    return true;
}

void Renderer::paintMarkerPixel(uint32_t rgb) {
    // The screen pixel the canvas's top-left corner covers, unblended.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(sdl_, &sx, &sy);
    flats_.assign(1, {0, 0, 1.0f / sx, 1.0f / sy});
    fillFlat(flats_, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb));
}

void Renderer::fillFlat(const std::vector<std::array<float, 4>>& rects, uint8_t r, uint8_t g, uint8_t b) {
    if (rects.empty()) return;
    if (!batching_ || !white_) {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, r, g, b, 255);
        for (const auto& q : rects) {
            const SDL_FRect f{q[0], q[1], q[2], q[3]};
            SDL_RenderFillRectF(sdl_, &f);
        }
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        return;
    }
    // Drawn as a picture is, from the white picture tinted and blended, not as a flat fill: a GL
    // driver that compiles a program for each kind of draw (a software GL does, on the first draw
    // of a kind) has met this kind already in any frame with a picture in it. Opaque white tinted
    // by a colour is that colour exactly, so the marker's pixel reads back as painted.
    std::vector<SDL_Vertex>& v = flatVertices_;
    std::vector<int>& idx = flatIndices_;
    v.clear();
    idx.clear();
    const SDL_Color c{r, g, b, 255};
    for (const auto& q : rects) {
        const int base = static_cast<int>(v.size());
        v.push_back({{q[0], q[1]}, c, {0.25f, 0.25f}});
        v.push_back({{q[0] + q[2], q[1]}, c, {0.75f, 0.25f}});
        v.push_back({{q[0] + q[2], q[1] + q[3]}, c, {0.75f, 0.75f}});
        v.push_back({{q[0], q[1] + q[3]}, c, {0.25f, 0.75f}});
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(white_, 255, 255, 255);
    SDL_SetTextureAlphaMod(white_, 255);
    SDL_RenderGeometry(sdl_, white_, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void Renderer::markBackBuffer() {
    // After a whole copy the pixel shows the layer's colour; the marker is that colour with the
    // lowest bit of its blue turned over, which no eye sees for one frame.
    Uint32 px = corner_;
    if (!cornerKnown_) {
        if (!readBackPixel(px)) {
            back_ = Back::lost;
            return;
        }
        corner_ = px & 0xFFFFFFu;
        cornerKnown_ = true;
    }
    marker_ = (px ^ 1u) & 0xFFFFFFu;
    paintMarkerPixel(marker_);
    back_ = Back::marked;
    backCurrent_ = false;
}

void Renderer::checkBackBuffer() {
    // Before anything is drawn over it: a back buffer that kept its pixels across the present
    // still shows the marker; a swap chain hands over an older buffer, and a discarded one is
    // cleared. Two markers found in a row settle it; one missed settles it the other way.
    backShowsLayer_ = false;
    if (back_ != Back::marked) return;
    backCurrent_ = false;
    Uint32 px = 0;
    if (readBackPixel(px) && (px & 0xFFFFFFu) == marker_) {
        back_ = ++probesPassed_ >= kProbes ? Back::kept : Back::unknown;
        backShowsLayer_ = true;
    } else {
        back_ = Back::lost;
    }
}

void Renderer::present() {
    // A marker presented twice proves nothing (a swap chain of two brings it back): it is given
    // up, and tried again after the next whole copy. The first frame shown carries one only where
    // the scene's unseen frame left the marker's pixel known: a pixel read back now would make the
    // first present wait for the whole frame to be drawn.
    if (back_ == Back::marked)
        back_ = Back::unknown;
    else if (back_ == Back::unknown && backCurrent_ && stillLayer_ && (presented_ > 0 || cornerKnown_))
        markBackBuffer();
    // A frame that redrew only its damage in a back buffer known to keep its pixels changed the
    // screen only there: where the platform can show part of the back buffer, only that is shown.
    // The screen outside holds the frames before, as the back buffer does.
    if (cutsOnBack_ && back_ == Back::kept && !cuts_.empty() && !presentWhole_) {
        if (!showPartSought_) {
            showPartSought_ = true;
            showPart_ = findPartialPresent(sdl_);
        }
        if (showPart_ && showPart_(cuts_)) {
            ++presented_;
            ++partialPresents_;
            return;
        }
    }
    SDL_RenderPresent(sdl_);
    presentWhole_ = false;
    ++presented_;
    // Until the back buffer is known to keep its pixels, what it holds after a present is not known.
    if (back_ != Back::kept) backCurrent_ = false;
}

int Renderer::blendFor(bool plain) const {
    return plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

void Renderer::drawRange(const std::vector<DrawCommand>& list, size_t from, size_t to) {
    if (batching_)
        batchRange(list, from, to);
    else
        copyRange(list, from, to);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

bool Renderer::outsideRect(const DrawCommand& c) {
    // While one rectangle is redrawn, what lies wholly outside it is left as it is.
    if (only_) {
        float b[4];
        commandBounds(c, b);
        if (!overlaps(b, only_)) return true;
    }
    ++drawnInRect_;
    return false;
}

void Renderer::copyRange(const std::vector<DrawCommand>& list, size_t from, size_t to) {
    drawnInRect_ = 0;
    for (size_t i = from; i < to; ++i) {
        const DrawCommand& c = list[i];
        if (outsideRect(c)) continue;
        ++drawCalls_;
        const SDL_FRect dst{c.dst[0], c.dst[1], c.dst[2], c.dst[3]};
        if (!c.texture && !fillSavings_ && white_) {
            SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(white_, c.rgba[0], c.rgba[1], c.rgba[2]);
            SDL_SetTextureAlphaMod(white_, c.rgba[3]);
            SDL_RenderCopyExF(sdl_, white_, nullptr, &dst, c.angle, nullptr, SDL_FLIP_NONE);
            continue;
        }
        if (!c.texture) {
            SDL_SetRenderDrawBlendMode(sdl_, static_cast<SDL_BlendMode>(blendFor(c.rgba[3] == 255)));
            SDL_SetRenderDrawColor(sdl_, c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
            SDL_RenderFillRectF(sdl_, &dst);
            continue;
        }
        // An opaque picture drawn straight and at full strength needs no blending.
        const bool plain = fillSavings_ && c.opaque && c.rgba[3] == 255 && upright(c.angle);
        SDL_SetTextureBlendMode(c.texture, static_cast<SDL_BlendMode>(blendFor(plain)));
        SDL_SetTextureColorMod(c.texture, c.rgba[0], c.rgba[1], c.rgba[2]);
        SDL_SetTextureAlphaMod(c.texture, c.rgba[3]);
        const SDL_Rect src{static_cast<int>(std::lround(c.src[0])), static_cast<int>(std::lround(c.src[1])),
                           static_cast<int>(std::lround(c.src[2])), static_cast<int>(std::lround(c.src[3]))};
        SDL_RenderCopyExF(sdl_, c.texture, &src, &dst, c.angle, nullptr, static_cast<SDL_RendererFlip>(c.flip));
    }
}

void Renderer::batchRange(const std::vector<DrawCommand>& list, size_t from, size_t to) {
    for (size_t b = 0; b < batchCount_; ++b) {
        batches_[b].vertices.clear();
        batches_[b].indices.clear();
    }
    batchCount_ = 0;
    drawnInRect_ = 0;
    for (size_t i = from; i < to; ++i) {
        const DrawCommand& c = list[i];
        if (!areas_.empty()) {
            float cb[4];
            commandBounds(c, cb);
            bool meets = false;
            for (const auto& a : areas_) meets = meets || overlaps(cb, a.data());
            if (!meets) continue;
            ++drawnInRect_;
        } else if (outsideRect(c)) {
            continue;
        }
        SDL_Texture* tex = c.texture;
        float src[4] = {c.src[0], c.src[1], c.src[2], c.src[3]};
        float texW = static_cast<float>(c.texW), texH = static_cast<float>(c.texH);
        if (!tex && !fillSavings_ && white_) {
            tex = white_;
            src[0] = src[1] = 0;
            src[2] = src[3] = texW = texH = 4;
        }
        // Every picture is blended, opaque ones too (blending a fully opaque pixel leaves it as it
        // is): a GL driver compiles one program for pictures instead of two (a software GL takes
        // milliseconds for each, in the first frame that needs it), and a page's pictures go in
        // one batch whatever their transparency. Flat rectangles keep the saving.
        const bool plain = fillSavings_ && !tex && c.rgba[3] == 255 && upright(c.angle);
        const auto blend = static_cast<SDL_BlendMode>(blendFor(plain));

        // The four corners, turned about the rectangle's middle as SDL turns a copy.
        const float hw = c.dst[2] * 0.5f, hh = c.dst[3] * 0.5f;
        const float mx = c.dst[0] + hw, my = c.dst[1] + hh;
        float sn = 0, cs = 1;
        if (!upright(c.angle)) {
            const double rad = c.angle * 3.14159265358979323846 / 180.0;
            sn = static_cast<float>(std::sin(rad));
            cs = static_cast<float>(std::cos(rad));
        }
        const float px[4] = {-hw, hw, hw, -hw}, py[4] = {-hh, -hh, hh, hh};
        float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        if (tex && texW > 0 && texH > 0) {
            u0 = src[0] / texW;
            u1 = (src[0] + src[2]) / texW;
            v0 = src[1] / texH;
            v1 = (src[1] + src[3]) / texH;
            if (c.flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
            if (c.flip & SDL_FLIP_VERTICAL) std::swap(v0, v1);
        }
        const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
        SDL_Vertex v[4];
        for (int k = 0; k < 4; ++k) {
            const float x = upright(c.angle) ? mx + px[k] : cs * px[k] - sn * py[k] + mx;
            const float y = upright(c.angle) ? my + py[k] : sn * px[k] + cs * py[k] + my;
            v[k].position = {x, y};
            v[k].color = {c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]};
            v[k].tex_coord = {us[k], vs[k]};
        }
        if (areas_.empty()) {
            addPiece(v, 4, tex, blend, -1);
            continue;
        }
        // Redrawing damage: the piece of the command inside each rectangle it meets.
        for (size_t a = 0; a < areas_.size(); ++a) {
            SDL_Vertex piece[kMaxPiece];
            const int n = cutPolygon(v, areas_[a].data(), piece);
            if (n >= 3) addPiece(piece, n, tex, blend, static_cast<int>(a));
        }
    }
    flushBatches();
}

void Renderer::addPiece(const SDL_Vertex* v, int n, SDL_Texture* tex, int blendMode, int area) {
    const auto blend = static_cast<SDL_BlendMode>(blendMode);
    float bounds[4] = {1e30f, 1e30f, -1e30f, -1e30f};
    for (int k = 0; k < n; ++k) {
        bounds[0] = std::min(bounds[0], v[k].position.x);
        bounds[1] = std::min(bounds[1], v[k].position.y);
        bounds[2] = std::max(bounds[2], v[k].position.x);
        bounds[3] = std::max(bounds[3], v[k].position.y);
    }
    // Join a batch of the same page and blend mode that nothing drawn since overlaps. The
    // damaged rectangles do not overlap each other, so a piece in one of them is weighed only
    // against what batches hold in that rectangle.
    auto join = [](float into[4], const float b[4]) {
        into[0] = std::min(into[0], b[0]);
        into[1] = std::min(into[1], b[1]);
        into[2] = std::max(into[2], b[2]);
        into[3] = std::max(into[3], b[3]);
    };
    // The earliest such batch: the pieces under a mark in one rectangle then join those under the
    // marks in the others, not those over them.
    Batch* into = nullptr;
    for (size_t back = 0; back < batchCount_ && back < (reorder_ ? kBatchLookBack : 1); ++back) {
        Batch& b = batches_[batchCount_ - 1 - back];
        if (b.texture == tex && b.blend == blend) into = &b;
        const float* held = area >= 0 ? b.inArea[static_cast<size_t>(area)].data() : b.bounds;
        if (held[0] < bounds[2] && bounds[0] < held[2] && held[1] < bounds[3] && bounds[1] < held[3]) break;
    }
    if (!into) {
        if (batchCount_ == batches_.size()) batches_.emplace_back();
        into = &batches_[batchCount_++];
        into->texture = tex;
        into->blend = blend;
        std::copy(bounds, bounds + 4, into->bounds);
        into->inArea.assign(areas_.size(), {1e30f, 1e30f, -1e30f, -1e30f});
    } else {
        join(into->bounds, bounds);
    }
    if (area >= 0) join(into->inArea[static_cast<size_t>(area)].data(), bounds);
    const int base = static_cast<int>(into->vertices.size());
    into->vertices.insert(into->vertices.end(), v, v + n);
    // A fan over the convex piece (a whole quad: 0 1 2, 0 2 3).
    for (int k = 1; k + 1 < n; ++k)
        for (int idx : {0, k, k + 1}) into->indices.push_back(base + idx);
}

void Renderer::flushBatches() {
    for (size_t b = 0; b < batchCount_; ++b) {
        const Batch& batch = batches_[b];
        if (batch.texture) {
            SDL_SetTextureBlendMode(batch.texture, batch.blend);
            SDL_SetTextureColorMod(batch.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(batch.texture, 255);
        } else {
            SDL_SetRenderDrawBlendMode(sdl_, batch.blend);
        }
        SDL_RenderGeometry(sdl_, batch.texture, batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                           batch.indices.data(), static_cast<int>(batch.indices.size()));
        ++drawCalls_;
    }
}

void Renderer::replay(const std::vector<DrawCommand>& list) {
    submit(list, nullptr);
}

bool Renderer::screenshot(const std::string& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (ok) ok = savePng(s, file);
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace platform
