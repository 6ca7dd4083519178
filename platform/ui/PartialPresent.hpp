#pragma once

#include <cstddef>
#include <functional>
#include <vector>

struct SDL_Renderer;
struct SDL_Rect;

namespace platform {

// Shows only some rectangles of the back buffer on screen (in the renderer's output pixels from
// the top left of its viewport), leaving the rest of the screen as the last present left it; false
// when nothing could be shown, and the frame is then presented whole.
using ShowPart = std::function<bool(const std::vector<SDL_Rect>&)>;

// How this window's renderer can show part of its back buffer, or an empty function where it cannot
// or need not. A software GL on X11 (Mesa's, as on a desktop or a virtual machine without a GPU)
// presents by copying every pixel of the window to the display server, a copy as large as the
// window whatever changed: there the changed rectangles are copied alone (GLX_MESA_copy_sub_buffer).
// A GPU's present costs little and waits for the display, so it keeps its whole present.
ShowPart findPartialPresent(SDL_Renderer* renderer);

// Joins rectangles to be copied (copies blend nothing, so an overlap costs only its pixels), the
// two whose union adds the fewest pixels first: while there are more than most, and after that
// while a union adds at most worth pixels.
void joinRects(std::vector<SDL_Rect>& rects, size_t most, long worth);

}  // namespace platform
