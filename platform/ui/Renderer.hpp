#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/ui/PartialPresent.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Rect;
typedef struct _TTF_Font TTF_Font;

namespace platform {

class Engine;
class Object;
class Resources;
class Text;
struct SpriteData;

// Draws the scene tree onto the engine's canvas (the 720x1280 portrait design canvas, grown along
// one axis to the screen's shape) through SDL_Renderer. A frame is first collected as a list of copies and fills,
// then drawn: the list tells whether anything on screen changed since the last frame drawn, what a
// full-screen opaque picture covers (and so need not be drawn), and which pictures are opaque (drawn
// without blending). Pictures are decoded once, at the size the window draws them, and packed into
// a few shared atlas pages; texts are rasterized once (and again only when they change) into pages
// of their own. A frame is drawn as a few batches of triangles (one per page and blend mode, with
// draws that do not overlap moved together) into a render target that keeps it: the next changed
// frame redraws only where its commands changed, and the target reaches the screen as one copy.
class Renderer {
public:
    // The design canvas; the canvas drawn is the engine's canvasSize().
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 1280;

    Renderer(SDL_Renderer* renderer, Resources& resources);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears and draws every shown object of the engine's scenes.
    void draw(Engine& engine);
    // Collects the frame and draws it only when it differs from the last frame drawn (or after
    // invalidate); returns whether it drew, so the caller presents only a changed frame.
    bool drawIfChanged(Engine& engine);
    // Makes the next drawIfChanged draw whatever the list says (the window was exposed, resized or
    // shown again). What a present does to the back buffer is found out again too: a window turned
    // full screen, resized or brought back may swap in another way than before.
    void invalidate() {
        lastValid_ = false;
        backCurrent_ = false;
        forgetBackBuffer();
    }
    // The window's pixels on screen were lost (it was covered, or first mapped): the next
    // drawIfChanged presents the frame again, drawn where the back buffer does not hold it, and
    // that present shows the whole frame, whatever it redrew. The back buffer itself is what it
    // was, so nothing is found out again.
    void exposed() {
        lastValid_ = false;
        presentWhole_ = true;
    }
    // Shows the frame last drawn. Where the screen's back buffer keeps its pixels across a present
    // (a copy swap, as a desktop's software GL does; a phone's or a browser's swap chain does not),
    // the frame is kept there and later frames redraw only their damage in it, with no copy of the
    // layer. The first presents find that out with a marker on one pixel, one step off that
    // pixel's own colour.
    void present();
    // How a frame that redrew only its damage in a back buffer that keeps its pixels is shown:
    // by default what the window's platform offers (findPartialPresent), looked for at the first
    // such frame; a test sets its own. Without one, every frame is presented whole.
    void setShowPart(ShowPart show) {
        showPart_ = std::move(show);
        showPartSought_ = true;
    }
    // Presents that showed only the damaged rectangles, so far.
    long partialPresents() const { return partialPresents_; }
    // Whether the back buffer was found to keep its pixels across presents.
    bool backBufferKept() const { return back_ == Back::kept; }
    // Whether the still layer (a render target) has been made: only once the back buffer was found
    // to lose its pixels across a present, so a desktop whose back buffer keeps them never holds one.
    bool stillLayerMade() const { return canvas_ != nullptr; }
    // Uploads every picture and rasterizes every text of the loaded scenes, shown or hidden, so the
    // first frames of a scene do no such work, and lets go of the pictures no object uses any more
    // beyond a few recent ones. Called when a scene has been loaded.
    void prepare(Engine& engine);
    // Writes the last drawn frame as a PNG; false when it could not be written.
    bool screenshot(const std::string& file);
    // The renderer's render targets were lost (a device reset): the still layer is drawn again.
    void targetsLost();

    // One texture copy (or, with no texture, one filled rectangle) of a frame.
    struct DrawCommand {
        SDL_Texture* texture;
        uint64_t serial;  // which upload the picture is: a freed page's address may come back
        int texW, texH;   // the texture's size in pixels
        float src[4];     // in the texture's pixels
        float dst[4];
        unsigned char rgba[4];
        double angle;
        int flip;
        bool opaque;  // the texture has no transparent pixel
        bool operator==(const DrawCommand& o) const;
    };
    // Records every command of the following draws into list (nullptr stops recording).
    void record(std::vector<DrawCommand>* list) { recording_ = list; }
    // Clears and issues the recorded commands again, with no scene traversal (the benchmarks' baseline).
    void replay(const std::vector<DrawCommand>& list);
    // Number of textures created so far (pictures and texts), for the benchmarks.
    long texturesCreated() const { return texturesCreated_; }
    // Number of text rasterizations so far, for the benchmarks.
    long textsRasterized() const { return textsRasterized_; }
    // Bytes of decoded pixels in the textures alive now (pictures and texts), for the memory report.
    long textureBytes() const { return *textureBytes_; }
    // Turns off what saves fill (skipping what is covered, unblended opaque pictures, filled
    // rectangles), so a benchmark can draw the same frame the way it was drawn before them.
    void setFillSavings(bool on) { fillSavings_ = on; }
    // Batches of triangles (true, the default on a GPU) or one copy per command (the default in
    // SDL's software renderer, whose copies are exact); tests compare the two.
    void setBatching(bool on) { batching_ = on; }
    // Lets a command join an earlier batch of its page past batches it does not overlap (the
    // default); off, only consecutive commands batch, so tests can compare the two.
    void setBatchReordering(bool on) { reorder_ = on; }
    // Keeps the frame and redraws only what changed (the default on a GPU): in the back buffer
    // where it keeps its pixels across presents, else in a render target; off, every changed
    // frame is drawn whole onto the screen.
    void setStillLayer(bool on) { stillLayer_ = on && targetsSupported_; }
    // Commands the last frame held, and how many of them a full-screen picture above covered.
    size_t lastCommands() const { return frame_.size(); }
    size_t lastCulled() const { return culled_; }
    // Draw calls the last frame issued (batches, or copies), and how many of its commands the still
    // layer kept without drawing them again.
    size_t lastDrawCalls() const { return drawCalls_; }
    size_t lastFromLayer() const { return fromLayer_; }
    // Bytes of the pictures decoded and kept now (at the size drawn), within kPictureBudget.
    long pictureBytes() const { return *pictureBytes_; }
    // Atlas pages (pictures and texts) alive now.
    size_t pages() const;
    // Decoded pictures are kept within this many bytes in all; a picture that would pass it is
    // refused (drawn as nothing) with one log line.
    static constexpr long kPictureBudget = 256L << 20;
    // A picture more than this many times larger on a side than it is drawn (and over 1024 pixels
    // on that side) is refused before it is decoded: it would cost its full size for a small sprite.
    static constexpr int kMaxOversize = 4;

    struct Page;
    struct Slot;
    // Texts readied ahead at prepare are kept within this many, whatever a scene asks for.
    static constexpr size_t kMaxReadiedTexts = 512;
    // Texts readied ahead and kept now, for the memory report and the tests.
    size_t readiedTexts() const { return readied_.size(); }

    // A picture decoded away from the frame loop (while the window's renderer is being opened), at
    // the size an upload at that scale decodes it: the upload takes these pixels instead of the file.
    struct Decoded {
        std::shared_ptr<SpriteData> sprite;
        int w = 0, h = 0;
        SDL_Surface* pixels = nullptr;  // owned; nullptr when the file could not be read
        int opaque = -1;                // whether every pixel is opaque (1) or not (0); -1 not looked at
        bool padded = false;            // the pixels have their edge repeated around them (padded())
    };
    // Takes pictures decoded ahead for the next prepare; what it does not upload is freed at its end.
    void adoptDecoded(std::vector<Decoded> decoded);
    // The pixels of a picture decoded at w x h, RGBA32, or nullptr when it cannot be read: from
    // smaller, the baker's copy of the file at exactly that size, when there is one, otherwise from
    // the file, shrunk when it is larger. Touches no renderer state, so any thread may call it.
    static SDL_Surface* decode(const std::string& file, const std::string& smaller, int w, int h);
    // Whether every pixel of a picture is fully opaque (it then draws without blending). Touches no
    // renderer state, so any thread may call it.
    static bool opaquePixels(SDL_Surface* pixels);
    // The size a picture is decoded and kept at for a screen of px pixels to the canvas unit.
    static std::pair<int, int> decodedSize(const SpriteData& sd, float px);
    // A new surface of the pixels with their edge pixels repeated once around them, as a page holds
    // them (so a picture drawn scaled does not take in its neighbour's), or nullptr. Any thread.
    static SDL_Surface* padded(SDL_Surface* pixels);
    // Screen pixels a canvas unit covers on a screen of outW x outH pixels showing a canvas of
    // canvasW x canvasH units; pictures are decoded at this scale, never above their own size.
    static float pixelScale(int outW, int outH, float canvasW, float canvasH);
    // Whether a picture drawn at drawnW x drawnH canvas units, px screen pixels a unit, is refused
    // before it is decoded (kMaxOversize).
    static bool oversized(const SpriteData& sprite, float drawnW, float drawnH, float px);

private:
    struct Batch;
    // What is known of the back buffer across presents: not yet known, a marker presented and not
    // yet looked at, found to keep its pixels, found not to.
    enum class Back { unknown, marked, kept, lost };
    void collect(Engine& engine);
    // Copies the layer to the screen: whole, or (only given, and the back buffer known to show the
    // layer as last copied) just the marker's pixel and the pixel rectangles given.
    void copyLayer(const std::vector<SDL_Rect>* only = nullptr);
    void checkBackBuffer();
    void forgetBackBuffer() {
        back_ = Back::unknown;
        probesPassed_ = 0;
        backShowsLayer_ = false;
    }
    void markBackBuffer();
    void paintMarkerPixel(uint32_t rgb);
    // Rectangles filled with one opaque colour over what was there (the damage's clear, the
    // marker's pixel).
    void fillFlat(const std::vector<std::array<float, 4>>& rects, uint8_t r, uint8_t g, uint8_t b);
    bool readBackPixel(uint32_t& px) const;
    void submit(const std::vector<DrawCommand>& list, const std::vector<DrawCommand>* prev);
    bool redrawCanvas(const std::vector<DrawCommand>& list, size_t first, bool clear);
    void damage(const std::vector<DrawCommand>& list, size_t first);
    void settleOverlays(const std::vector<DrawCommand>& list);
    void addDamage(const float b[4]);
    int blendFor(bool plain) const;
    bool solidCover(const DrawCommand& c) const;
    size_t coverStart(const std::vector<DrawCommand>& list) const;
    void drawRange(const std::vector<DrawCommand>& list, size_t from, size_t to);
    bool outsideRect(const DrawCommand& c);
    void copyRange(const std::vector<DrawCommand>& list, size_t from, size_t to);
    void batchRange(const std::vector<DrawCommand>& list, size_t from, size_t to);
    // Puts a convex piece of n corners (inside damaged rectangle area, or -1) into the latest batch
    // of its page and blend mode that nothing drawn since overlaps, or a new one.
    void addPiece(const SDL_Vertex* v, int n, SDL_Texture* tex, int blend, int area);
    void flushBatches();
    void collectObject(Object& o);
    void updateTextScale();
    void sweepPages();
    TTF_Font* font(const std::string& face, int size);
    const Slot* spriteSlot(const std::shared_ptr<SpriteData>& sprite, float drawnW, float drawnH);
    const Slot* textSlot(Text& txt, const Object& o);
    // A rasterized text: its place in a text page, its size in pixels and which upload it is.
    struct TextEntry {
        std::shared_ptr<Slot> slot;
        int w = 0, h = 0;
        uint64_t serial = 0;
    };
    // What a text is rasterized from: face, pixel size, wrap width (-1: one line), the alignment of
    // its wrapped lines (one line: always centre) and the string.
    struct TextKey {
        std::string face;
        int size = 0, wrap = -1, align = 0;
        std::string text;
        bool operator<(const TextKey& o) const {
            return std::tie(size, wrap, align, face, text) < std::tie(o.size, o.wrap, o.align, o.face, o.text);
        }
    };
    TextKey textKey(const Text& txt, const Object& o, const std::string& text) const;
    // The text rasterized from key: the one a label already shows when there is one, or made now.
    std::shared_ptr<TextEntry> textEntry(const TextKey& key);
    // Uploads a picture or a text into a page with room for it; isPadded: s is padded() already.
    std::shared_ptr<Slot> place(SDL_Surface* s, bool text, bool isPadded = false);
    // The side of a new page for cells of about this many pixels in all.
    static int pageSideFor(long area);
    void push(const Slot* slot, uint64_t serial, bool opaque, const float src[4], const float dst[4], unsigned char r,
              unsigned char g, unsigned char b, unsigned char a, double angle, int flip);

    std::vector<DrawCommand>* recording_ = nullptr;
    std::vector<DrawCommand> frame_;
    std::vector<DrawCommand> last_;
    bool lastValid_ = false;
    size_t culled_ = 0;
    float textScale_ = 1.0f;
    // The canvas of the frame being collected, in canvas units (from the engine).
    float canvasW_ = kWidth;
    float canvasH_ = kHeight;
    bool fillSavings_ = true;
    bool batching_ = true;
    bool software_ = false;
    bool reorder_ = true;
    bool targetsSupported_ = false;
    bool stillLayer_ = false;
    uint32_t pageFormat_ = 0;  // of the pages and of the still layer
    uint32_t textFormat_ = 0;  // of the text pages: the pages' but on the software renderer
    // The still layer: the whole frame kept in a render target at the screen's pixel size, where a
    // changed frame redraws only the rectangles its changed commands cover (before and after), and
    // which reaches the screen as one opaque copy.
    SDL_Texture* canvas_ = nullptr;
    int canvasPixW_ = 0, canvasPixH_ = 0;
    bool canvasValid_ = false;
    std::vector<DrawCommand> canvasList_;  // what the layer holds, from canvasFirst_ on
    size_t canvasFirst_ = 0;
    std::vector<std::array<float, 4>> damage_;  // canvas rectangles to redraw this frame
    // Commands new this frame that nothing after them overlaps and no damage meets: drawn alone
    // over the kept frame (a text that appears on top), by their place in the frame's list.
    std::vector<size_t> overlays_;
    std::vector<DrawCommand> overlayList_;
    std::vector<int> diffV_, diffTrace_;        // the diff's furthest reaches, step by step
    // The back buffer: what is known of it, and whether it holds the frame kept (the layer's
    // copy, or once it keeps its pixels the frame drawn there) at backW_ x backH_ pixels.
    Back back_ = Back::unknown;
    int probesPassed_ = 0;
    uint64_t presented_ = 0;  // presents so far
    uint32_t marker_ = 0;
    bool backCurrent_ = false;
    bool backShowsLayer_ = false;  // a marker was just found: the back buffer shows the frame kept
    bool layerWhole_ = true;       // the layer was redrawn whole this frame, not only in cuts_
    // The colour the frame has under the marker's pixel, as last read back (by the scene's unseen
    // frame, or to make a marker), while nothing redrawn since has covered that pixel: a marker is
    // then made without a read back of its own, which would wait for the whole frame to be drawn.
    bool cornerKnown_ = false;
    uint32_t corner_ = 0;
    int backW_ = 0, backH_ = 0;
    const float* only_ = nullptr;              // while redrawing one: the rectangle
    std::vector<SDL_Rect> cuts_;               // the damage in whole pixels
    bool cutsOnBack_ = false;  // the frame last submitted redrew only cuts_, in the back buffer kept
    ShowPart showPart_;
    bool showPartSought_ = false;
    bool presentWhole_ = false;  // the screen lost what it showed (an expose): shown whole next
    long partialPresents_ = 0;
    std::vector<std::array<float, 4>> areas_;  // while redrawing them in one pass: the rectangles
    size_t drawnInRect_ = 0;
    size_t drawCalls_ = 0;
    size_t fromLayer_ = 0;
    std::vector<Batch> batches_;
    size_t batchCount_ = 0;
    std::vector<std::shared_ptr<Page>> pages_;
    int pageSide_[2] = {1024, 1024};  // of a new page of pictures, of texts
    // A small white picture: flat rectangles drawn tinted from it (the opaque fills on a batching
    // renderer, all of them with the fill savings off).
    SDL_Texture* white_ = nullptr;
    std::vector<std::array<float, 4>> flats_;  // x, y, w, h
    std::vector<SDL_Vertex> flatVertices_;
    std::vector<int> flatIndices_;
    uint64_t frames_ = 0;
    uint64_t nextSerial_ = 1;

    SDL_Renderer* sdl_;
    Resources& resources_;
    struct OpenFont {
        TTF_Font* font;
        int size;  // the size it is set to now
    };
    std::map<std::string, OpenFont> fonts_;
    // Every rasterized text some label (or the readied list) still holds, by what it shows: labels
    // showing the same share one. A text nothing holds any more is let go with its slot.
    std::map<TextKey, std::weak_ptr<TextEntry>> texts_;
    size_t textsSwept_ = 0;  // the map's size after its last sweep of texts let go
    // The texts the loaded scene said it is about to write, held until the next prepare.
    std::vector<std::shared_ptr<TextEntry>> readied_;
    std::vector<std::weak_ptr<SpriteData>> uploaded_;
    std::vector<Decoded> decoded_;  // adopted, not yet uploaded
    // Decoded pixels of the pictures kept now, shared with their slots, which may outlive the renderer.
    std::shared_ptr<long> pictureBytes_ = std::make_shared<long>(0);
    // Shared with the textures' deleters, which may run after the renderer has gone.
    std::shared_ptr<long> textureBytes_ = std::make_shared<long>(0);
    long texturesCreated_ = 0;
    long textsRasterized_ = 0;
};

}  // namespace platform
