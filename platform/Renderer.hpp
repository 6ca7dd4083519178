#pragma once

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

// Draws the scene tree onto the 720x1280 portrait canvas through SDL_Renderer; the window's
// logical size letterboxes the canvas. Pictures are uploaded once; texts are rasterized once and
// again only when they change.
class Renderer {
public:
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 1280;

    Renderer(SDL_Renderer* renderer, Resources& resources);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears and draws every shown object of the engine's scenes.
    void draw(Engine& engine);
    // Writes the last drawn frame as a PNG; false when it could not be written.
    bool screenshot(const std::string& file);
    // One texture copy of a frame, as recorded for replaying the same frame bare.
    struct DrawCommand {
        SDL_Texture* texture;
        float src[4];
        float dst[4];
        unsigned char rgba[4];
        double angle;
        int flip;
    };
    // Records every copy of the following draws into list (nullptr stops recording).
    void record(std::vector<DrawCommand>* list) { recording_ = list; }
    // Clears and issues the recorded copies again, with no scene traversal (the benchmarks' baseline).
    void replay(const std::vector<DrawCommand>& list);
    // Number of textures created so far (pictures and texts), for the benchmarks.
    long texturesCreated() const { return texturesCreated_; }
    // Number of text rasterizations so far, for the benchmarks.
    long textsRasterized() const { return textsRasterized_; }

private:
    void drawObject(Object& o);
    TTF_Font* font(const std::string& face, int size);
    SDL_Texture* spriteTexture(void* spriteData);
    void copy(SDL_Texture* t, const void* src, const void* dst, unsigned char r, unsigned char g, unsigned char b,
              unsigned char a, double angle, int flip);
    std::vector<DrawCommand>* recording_ = nullptr;
    float textScale_ = 1.0f;

    SDL_Renderer* sdl_;
    Resources& resources_;
    SDL_Texture* white_ = nullptr;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    long texturesCreated_ = 0;
    long textsRasterized_ = 0;
};

}  // namespace platform
