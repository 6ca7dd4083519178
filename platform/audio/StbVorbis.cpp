// The Ogg Vorbis decoder (Debian's libstb-dev), compiled here once; the rest of the engine sees its
// declarations only.
#include <stb/stb_vorbis.h>
