#pragma once

#include "tools/soundbake/buffer.hpp"

namespace soundbake {

// Returns the loudness of the loudest `window` seconds of `b` in dB, measured on an
// ear-weighted copy (lows count less, presence a little more) so a bass thump and a
// bright ping that read the same also sound about equally loud.
double loudness_db(const Buffer& b, double window);

// Brings `b` to `target_db` by `loudness_db` over `window`, then rounds off any peak above
// the ceiling with a soft knee so nothing reaches `ceiling_db`.
void finish(Buffer& b, double target_db, double window, double ceiling_db);

}  // namespace soundbake
