#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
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
// without blending). Pictures are uploaded once; texts are rasterized once and again only when they
// change.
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
    // Makes the next drawIfChanged draw whatever the list says (the window was exposed or resized).
    void invalidate() { lastValid_ = false; }
    // Uploads every picture and rasterizes every text of the loaded scenes, shown or hidden, so the
    // first frames of a scene do no such work, and lets go of the pictures no object uses any more
    // beyond a few recent ones. Called when a scene has been loaded.
    void prepare(Engine& engine);
    // Writes the last drawn frame as a PNG; false when it could not be written.
    bool screenshot(const std::string& file);

    // One texture copy (or, with no texture, one filled rectangle) of a frame.
    struct DrawCommand {
        SDL_Texture* texture;
        uint64_t serial;  // which upload the texture is: a freed texture's address may come back
        float src[4];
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
    // Commands the last frame held, and how many of them a full-screen picture above covered.
    size_t lastCommands() const { return frame_.size(); }
    size_t lastCulled() const { return culled_; }

private:
    void collect(Engine& engine);
    void submit(const std::vector<DrawCommand>& list);
    void collectObject(Object& o);
    void updateTextScale();
    TTF_Font* font(const std::string& face, int size);
    SDL_Texture* spriteTexture(const std::shared_ptr<SpriteData>& sprite);
    SDL_Texture* textTexture(Text& txt, const Object& o);
    void push(SDL_Texture* t, uint64_t serial, bool opaque, const float src[4], const float dst[4], unsigned char r,
              unsigned char g, unsigned char b, unsigned char a, double angle, int flip);
    std::shared_ptr<void> own(SDL_Texture* t, long bytes);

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
    SDL_Texture* white_ = nullptr;  // the stretched picture flat rectangles were drawn with before
    uint64_t frames_ = 0;
    uint64_t nextSerial_ = 1;

    SDL_Renderer* sdl_;
    Resources& resources_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::vector<std::weak_ptr<SpriteData>> uploaded_;
    // Shared with the textures' deleters, which may run after the renderer has gone.
    std::shared_ptr<long> textureBytes_ = std::make_shared<long>(0);
    long texturesCreated_ = 0;
    long textsRasterized_ = 0;
};

}  // namespace platform
