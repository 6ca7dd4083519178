#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A picture known by its resource path. The renderer attaches its place in an atlas page on first draw.
struct SpriteData {
    std::string path;
    std::string file;
    int width = 0;
    int height = 0;
    std::shared_ptr<void> texture;  // its place in one of the renderer's atlas pages, given back with the handle
    // Set by the renderer when it uploads the picture: whether every pixel is fully opaque (so it can
    // be drawn without blending), a number that changes with every upload, and the frame it was
    // last drawn in (so pictures the scene no longer shows can be let go).
    bool opaque = false;
    uint64_t serial = 0;
    uint64_t lastDrawn = 0;
    // Set by the renderer when it will not show the picture (unreadable, far larger than it is
    // drawn, or past the budget of decoded pictures), so it is tried and logged once.
    bool refused = false;
};
// An empty handle means "no picture": the image draws nothing.
using Sprite = std::shared_ptr<SpriteData>;

// An audio clip known by its resource path. Looking a clip up only finds its file; the file is
// opened when its length is first asked for or when the audio device decodes it, so the start does
// not read the headers of every sound the scenes name.
struct ClipData {
    std::string path;
    std::string file;
    bool streamed = false;
    std::shared_ptr<void> native;  // decoded sound or music stream, owned by the audio device

    // Its length in seconds, read from the file's headers the first time it is asked for and kept
    // (0 when the file cannot be read). The virtual audio device times is-sounding with it.
    double length() const;

private:
    mutable std::atomic<double> length_{-1};  // -1: not read yet
};
// An empty handle means "no clip": playing it does nothing.
using Clip = std::shared_ptr<ClipData>;

// Maps the game's resource paths ("balls/b3", "numbers/7") onto the files the bakers produced.
// A missing file gives an empty handle and one log line, never a crash.
class Resources {
public:
    explicit Resources(std::string root);

    // The picture at path (file root/path.png), or an empty handle.
    Sprite sprite(const std::string& path);
    // The sound clip at path (.wav or .ogg), or an empty handle.
    Clip clip(const std::string& path);
    // The music track at path, to be streamed rather than decoded whole.
    Clip music(const std::string& path);
    // Number of pictures directly inside the folder; with a name prefix, only the pictures whose
    // file name starts with it (the "avatar (" tiles beside the heads of the same folder).
    int countSprites(const std::string& folder, const std::string& namePrefix = "");
    // How many pictures prefix + N + suffix there are for N = 0, 1, 2 ... without a gap.
    int countNumbered(const std::string& prefix, const std::string& suffix);
    // The art baker's copy of a picture shrunk to exactly w x h pixels (scaled/<file>@WxH.png: the
    // pixels the game's own shrink makes of the picture, quicker to decode), or "" when there is
    // none or w x h is not smaller than the picture.
    std::string smallerCopy(const SpriteData& sprite, int w, int h) const;
    // The font file for a face name ("bold", "title").
    std::string fontFile(const std::string& face) const;
    // Numbered pictures prefix + N + suffix above count reuse pictures 1..count in turn,
    // so an ever-growing count (trophies) always has a picture.
    void addNumberedCycle(const std::string& prefix, const std::string& suffix, int count);
    // Files arrived after start (the browser fetches a part of the assets after the first frame):
    // lookups that found nothing, and the counts of folders, are made again when next asked.
    void forgetMissing();
    // How many times forgetMissing() was called: a holder of handles that came back empty looks
    // them up again when this changes (the browser's files arrive in parts, after the first scene).
    int arrivals() const { return arrivals_; }
    // Folder the files live in.
    const std::string& root() const { return root_; }
    // The first file the game cannot start without that the folder lacks, or "" when all are there.
    std::string missingCore() const;
    // Pictures larger than this on a side, or with more pixels than kMaxPicturePixels (64 MB
    // decoded), are refused before they are decoded.
    static constexpr uint32_t kMaxPictureSide = 8192;
    static constexpr uint64_t kMaxPicturePixels = 4096ull * 4096ull;

private:
    std::string resolveCycle(const std::string& path) const;
    struct Cycle {
        std::string prefix, suffix;
        int count;
    };
    std::string root_;
    std::map<std::string, Sprite> sprites_;
    std::map<std::string, Clip> clips_;
    std::map<std::string, int> counts_;
    std::vector<Cycle> cycles_;
    int arrivals_ = 0;
};

// Length in seconds of a WAV or Ogg Vorbis file, read from its headers; 0 when unreadable.
double audioFileLength(const std::string& file);

// How a WAV file lays out its samples, from its "fmt " chunk, and where its "data" chunk lies.
struct WavLayout {
    uint16_t format = 0;  // 1: integer PCM
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint32_t byteRate = 0;
    uint16_t bits = 0;
    uint64_t dataOffset = 0;  // first byte of the samples
    uint64_t dataSize = 0;    // as the header gives it: a cut-short file holds fewer
};
// Reads a WAV file's layout through read(offset, buffer, bytes), false where those bytes are not
// there. False unless the file is RIFF/WAVE with a "fmt " chunk before its "data" chunk.
bool readWavLayout(const std::function<bool(uint64_t, void*, size_t)>& read, WavLayout& out);

}  // namespace platform
