// The baseline program of the whole-program measurements: an empty SDL window.
//   empty_window               presents one frame and quits (start-up, beside the game's first frame)
//   empty_window --idle-wait   presents one frame, then blocks in SDL_WaitEvent until it is closed
//   empty_window --idle-redraw clears and presents every frame, about 60 a second, until it is closed,
//                              then prints how many frames it presented and the worst and 99th
//                              percentile frame (clear and present) of its first 5 seconds
//   ... --picture              also draws one small picture in its first frame: what a GL driver
//                              costs and holds once it has drawn any picture at all (a software GL
//                              compiles its first texture-drawing code then), for a second baseline
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    bool wait = false, redraw = false, picture = false;
    for (int i = 1; i < argc; ++i) {
        wait = wait || std::strcmp(argv[i], "--idle-wait") == 0;
        redraw = redraw || std::strcmp(argv[i], "--idle-redraw") == 0;
        picture = picture || std::strcmp(argv[i], "--picture") == 0;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) return 1;
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(r, 20, 24, 40, 255);
    SDL_RenderClear(r);
    if (picture) {
        // 64x64 half-transparent pixels, blended, as the game draws most of its pictures.
        std::vector<Uint32> pixels(64 * 64, 0x80ff8040u);
        if (SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 64, 64)) {
            SDL_UpdateTexture(t, nullptr, pixels.data(), 64 * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            const SDL_Rect at{16, 16, 64, 64};
            SDL_RenderCopy(r, t, nullptr, &at);
        }
    }
    SDL_RenderPresent(r);
    std::fprintf(stderr, "first frame presented at %lld ns\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                            std::chrono::system_clock::now().time_since_epoch())
                                            .count()));
    bool running = wait || redraw;
    const Uint64 begun = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    std::vector<double> first5s;
    long presented = 1;
    while (running) {
        if (wait) {
            if (SDL_WaitEvent(&e) && e.type == SDL_QUIT) running = false;
            continue;
        }
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        const Uint64 t0 = SDL_GetPerformanceCounter();
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        ++presented;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - t0) / freq;
        if (static_cast<double>(t0 - begun) / freq < 5.0) first5s.push_back(spent * 1000.0);
        if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
    }
    if (redraw && !first5s.empty()) {
        std::sort(first5s.begin(), first5s.end());
        std::fprintf(stderr, "presented %ld frames; first 5 s: worst %.3f ms, 99th percentile %.3f ms\n", presented,
                     first5s.back(), first5s[std::min(first5s.size() - 1, first5s.size() * 99 / 100)]);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
