/*
 * Checks whether a window is drawn by a software GL on X11 and, if so, returns a function that
 * copies chosen rectangles of the back buffer to the screen. A failed check gives an empty
 * function instead. The returned function moves the rectangles from viewport to window
 * coordinates, clips them to the output, merges them with joinRects and flips them for GLX. Builds
 * without this path get a version that returns an empty function.
 */
#include "platform/ui/PartialPresent.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
namespace {

// Compares whole space-separated names, since a plain substring search would also accept a longer
// name that merely contains this one. A null list has none.
bool hasExtension(const char* list, std::string_view name) {
    if (!list) return false;
    for (std::string_view rest(list); !rest.empty();) {
        const size_t end = rest.find(' ');
        if (rest.substr(0, end) == name) return true;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

template <typename F>
F glProc(const char* name) {
    return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

}  // namespace

ShowPart findPartialPresent(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0) return {};
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(SDL_RenderGetWindow(renderer), &wm) || wm.subsystem != SDL_SYSWM_X11) return {};
    Display* display = wm.info.x11.display;
    const ::Window window = wm.info.x11.window;
    // The renderer's context is made current by its own work: what is queued goes to the driver
    // first, so the questions below are asked of this window's context.
    SDL_RenderFlush(renderer);
    if (!SDL_GL_GetCurrentContext()) return {};
    using Extensions = const char* (*)(Display*, int);
    const auto extensions = glProc<Extensions>("glXQueryExtensionsString");
    const char* names = extensions ? extensions(display, DefaultScreen(display)) : nullptr;
    // Names are checked before the functions are looked up, as GLX may return an address for a
    // function it does not support.
    if (!hasExtension(names, "GLX_MESA_copy_sub_buffer") || !hasExtension(names, "GLX_MESA_query_renderer")) return {};
    using RendererInteger = Bool (*)(int, unsigned int*);
    const auto rendererInteger = glProc<RendererInteger>("glXQueryCurrentRendererIntegerMESA");
    constexpr int kAccelerated = 0x8186;  // GLX_RENDERER_ACCELERATED_MESA
    // Starts at 1 so that only an explicit answer of 0, a software renderer, passes.
    unsigned int accelerated = 1;
    if (!rendererInteger || !rendererInteger(kAccelerated, &accelerated) || accelerated != 0) return {};
    using CopySubBuffer = void (*)(Display*, XID, int, int, int, int);
    const auto copy = glProc<CopySubBuffer>("glXCopySubBufferMESA");
    if (!copy) return {};
    // Holds raw handles, so it must not be called once the renderer or window is gone.
    return [renderer, display, window, copy](const std::vector<SDL_Rect>& rects) {
        int outW = 0, outH = 0;
        if (rects.empty() || SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0) return false;
        // The rectangles are the viewport's; the copy takes the window's pixels from its bottom
        // left, and finishes the frame's drawing first.
        SDL_Rect view{};
        float sx = 1, sy = 1;
        SDL_RenderGetViewport(renderer, &view);
        SDL_RenderGetScale(renderer, &sx, &sy);
        // SDL gives the viewport in scaled units: x = 10 at scale 2 is 20 output pixels.
        const int ox = static_cast<int>(std::lround(static_cast<float>(view.x) * sx));
        const int oy = static_cast<int>(std::lround(static_cast<float>(view.y) * sy));
        const SDL_Rect screen{0, 0, outW, outH};
        std::vector<SDL_Rect> shown;
        for (const SDL_Rect& r : rects) {
            const SDL_Rect at{r.x + ox, r.y + oy, r.w, r.h};
            SDL_Rect on;
            if (SDL_IntersectRect(&at, &screen, &on)) shown.push_back(on);
        }
        // Each copy is a round trip to the display server, which costs about what copying a fifth
        // of the window does.
        joinRects(shown, 1, static_cast<long>(outW) * outH / 5);
        SDL_RenderFlush(renderer);
        // Y counts from the bottom here: with outH 600, a rectangle at y 100 of height 50 goes to
        // 450.
        for (const SDL_Rect& r : shown) copy(display, window, r.x, outH - (r.y + r.h), r.w, r.h);
        return true;
    };
}
#else
ShowPart findPartialPresent(SDL_Renderer*) { return {}; }
#endif

void joinRects(std::vector<SDL_Rect>& rects, size_t most, long worth) {
    auto area = [](const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; };
    while (rects.size() > 1) {
        size_t bi = 0, bj = 1;
        long best = -1;
        SDL_Rect joined{};
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                SDL_Rect u;
                SDL_UnionRect(&rects[i], &rects[j], &u);
                // Overlap can make the difference negative, so it stops at 0. Two 10 by 10 squares
                // starting at x 0 and 30 have a 400-pixel union, adding 200.
                const long grow = std::max(0L, area(u) - area(rects[i]) - area(rects[j]));
                if (best < 0 || grow < best) {
                    best = grow;
                    bi = i;
                    bj = j;
                    joined = u;
                }
            }
        if (rects.size() <= most && best > worth) break;
        rects[bi] = joined;
        // bj is always above bi, so erasing it leaves the joined rectangle in place.
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

}  // namespace platform
