#pragma once

#include <thread>
#include <vector>

#include "platform/ui/Renderer.hpp"

namespace platform {

class Engine;

// Decodes the pictures of a freshly loaded scene on a thread of its own while the main thread
// does something slow that needs no pictures: opening the window's renderer (a GL context, which
// a software GL takes longer to make than the boot screen's pictures take to decode). The
// renderer then uploads these pixels instead of decoding the files on the way to the first frame.
class PicturesAhead {
public:
    // Starts decoding every picture the scene's objects hold, shown or hidden, as the renderer
    // will decode them on a screen of px pixels a canvas unit (Renderer::pixelScale).
    PicturesAhead(Engine& engine, float px);
    // Waits for the thread; what was not taken is freed.
    ~PicturesAhead();
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;

    // Waits for the thread and hands over what it decoded (Renderer::adoptDecoded takes it).
    std::vector<Renderer::Decoded> take();

private:
    std::vector<Renderer::Decoded> pictures_;
    std::thread worker_;
};

}  // namespace platform
