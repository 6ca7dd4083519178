#pragma once

#include "tools/soundbake/buffer.hpp"

namespace soundbake {

// Returns the loudness of the loudest `window` seconds of `b` in dB, measured on an
// ear-weighted copy (lows count less, presence a little more) so a bass thump and a
// bright ping that read the same also sound about equally loud.
double loudness_db(const Buffer& b, double window);

// Holds every peak of `b` under `ceiling_db` with a look-ahead gain that eases down a few
// milliseconds before a peak and recovers slowly after it, so nothing distorts or pumps.
void limit(Buffer& b, double ceiling_db);

// Brings `b` to `target_db` by `loudness_db` over `window`, then limits it to `ceiling_db`.
void finish(Buffer& b, double target_db, double window, double ceiling_db);

}  // namespace soundbake
