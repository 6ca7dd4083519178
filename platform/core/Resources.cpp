/*
 * Looks up pictures and clips by short path under a root folder and hands out shared records that
 * describe the files without decoding them. Results are cached, failures as null entries, so a
 * missing file is warned about once until forgetMissing drops those entries. Picture paths first
 * pass through resolveCycle, which folds high numbers back onto a shorter numbered set. Clip
 * lengths are measured on first request from the WAV or Ogg headers, and readWavLayout reaches its
 * bytes through a callback, so it does not depend on a file.
 */
#include "platform/core/Resources.hpp"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/core/Log.hpp"

namespace platform {

namespace fs = std::filesystem;

Resources::Resources(std::string root) : root_(std::move(root)) {}

std::string Resources::smallerCopy(const SpriteData& sprite, int w, int h) const {
    const std::string prefix = root_ + "/";
    if ((w >= sprite.width && h >= sprite.height) || sprite.file.size() <= prefix.size() + 4 ||
        sprite.file.compare(0, prefix.size(), prefix) != 0)
        return {};
    const std::string copy = prefix + "scaled/" +
                             sprite.file.substr(prefix.size(), sprite.file.size() - prefix.size() - 4) + "@" +
                             std::to_string(w) + "x" + std::to_string(h) + ".png";
    std::error_code ec;
    return std::filesystem::is_regular_file(copy, ec) ? copy : std::string();
}

namespace {
// The size a PNG file's header claims; false when the file is not a PNG.
bool pngSize(const std::string& file, uint32_t& w, uint32_t& h) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24];
    // A file shorter than 24 bytes fails here, and w and h keep the caller's values.
    if (!in.read(reinterpret_cast<char*>(head), 24)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (std::memcmp(head, sig, 8) != 0) return false;
    auto be32 = [](const unsigned char* p) {
        return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
               (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
    };
    // The 8 signature bytes are followed by the first chunk's 4-byte length and 4-byte type, so
    // the width starts at byte 16 and the height at 20, both big-endian.
    w = be32(head + 16);
    h = be32(head + 20);
    return true;
}

// Files every screen needs: the two faces and the frame pictures of the panels. In the browser the
// menu's background comes after the first frame, with the other pictures the menu waits for.
#if defined(__EMSCRIPTEN__)
const char* const kCoreFiles[] = {"fonts/bold.ttf", "fonts/title.ttf", "ui/panel.png"};
#else
const char* const kCoreFiles[] = {"fonts/bold.ttf", "fonts/title.ttf", "ui/panel.png", "ui/menu_bg.png"};
#endif
}  // namespace

// Returns the first core file not found, relative to the root, or an empty string when all are
// there.
std::string Resources::missingCore() const {
    for (const char* file : kCoreFiles) {
        std::error_code ec;
        if (!fs::is_regular_file(root_ + "/" + file, ec)) return file;
    }
    return {};
}

std::string Resources::resolveCycle(const std::string& path) const {
    for (const auto& c : cycles_) {
        // At least one character must remain between prefix and suffix; this also keeps the two
        // from overlapping and the subtraction below from wrapping.
        if (path.size() <= c.prefix.size() + c.suffix.size()) continue;
        if (path.compare(0, c.prefix.size(), c.prefix) != 0) continue;
        if (path.compare(path.size() - c.suffix.size(), c.suffix.size(), c.suffix) != 0) continue;
        const std::string digits = path.substr(c.prefix.size(), path.size() - c.prefix.size() - c.suffix.size());
        // Nine digits at most fit a 32-bit long, so stol cannot go out of range.
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const long n = std::stol(digits);
        // Numbers within the set keep their own file, and a count of 0 never reaches the modulo.
        if (n <= c.count || c.count <= 0) continue;
        // Numbering starts at 1, hence the shift by one: with a count of 40, 41 becomes 1, 80
        // becomes 40 and 81 becomes 1 again.
        return c.prefix + std::to_string(((n - 1) % c.count) + 1) + c.suffix;
    }
    return path;
}

Sprite Resources::sprite(const std::string& path) {
    auto it = sprites_.find(path);
    if (it != sprites_.end()) return it->second;
    const std::string file = root_ + "/" + resolveCycle(path) + ".png";
    Sprite s;
    uint32_t w = 0, h = 0;
    // Only the header is read here; s stays null on each refusal below.
    if (!pngSize(file, w, h)) {
        warn("resources", "missing picture: " + path);
    } else if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        // Decoding what a damaged or hostile header claims could ask for gigabytes.
        warn("resources", "picture " + path + " is refused: it claims " + std::to_string(w) + "x" + std::to_string(h) +
            " pixels, more than " + std::to_string(kMaxPictureSide) + " on a side");
    } else if (static_cast<uint64_t>(w) * h > kMaxPicturePixels) {
        // Within the side limit a picture can still decode to a quarter of a gigabyte.
        warn("resources", "picture " + path + " is refused: it claims " + std::to_string(w) + "x" + std::to_string(h) +
            " pixels, more than " + std::to_string(kMaxPicturePixels / 1048576) + " million in all");
    } else {
        s = std::make_shared<SpriteData>();
        s->path = path;
        s->file = file;
        s->width = static_cast<int>(w);
        s->height = static_cast<int>(h);
    }
    // Stored under the path as asked, not as resolved, and stored even when null, so the next
    // request neither reads the file nor warns again.
    sprites_[path] = s;
    return s;
}

double ClipData::length() const {
    // A negative value means not measured yet. Threads that meet here at once may both measure,
    // but they store the same number, and no other data depends on the order. A failed measurement
    // stores 0 and is not retried.
    double seconds = length_.load(std::memory_order_relaxed);
    if (seconds < 0) {
        seconds = audioFileLength(file);
        length_.store(seconds, std::memory_order_relaxed);
    }
    return seconds;
}

Clip Resources::clip(const std::string& path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    Clip c;
    // The order decides: the .ogg is taken when both files exist.
    for (const char* ext : {".ogg", ".wav"}) {
        const std::string file = root_ + "/" + path + ext;
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) {
            c = std::make_shared<ClipData>();
            c->path = path;
            c->file = file;
            break;
        }
    }
    if (!c) warn("resources", "missing clip: " + path);
    clips_[path] = c;
    return c;
}

// For use when files may have been added since the last lookups. Found records stay, so holders
// keep sharing them; counts are dropped entirely, since new files can change any of them.
void Resources::forgetMissing() {
    ++arrivals_;
    std::erase_if(sprites_, [](const auto& entry) { return !entry.second; });
    std::erase_if(clips_, [](const auto& entry) { return !entry.second; });
    counts_.clear();
}

Clip Resources::music(const std::string& path) {
    Clip c = clip(path);
    // The flag is set on the cached record, so those who got the same clip through clip see it
    // too.
    if (c) c->streamed = true;
    return c;
}

int Resources::countSprites(const std::string& folder, const std::string& namePrefix) {
    const std::string key = folder + "/" + namePrefix;
    auto it = counts_.find(key);
    if (it != counts_.end()) return it->second;
    int n = 0;
    std::error_code ec;
    // A folder that cannot be opened sets ec and counts as 0, and that 0 is cached as well.
    for (fs::directory_iterator d(root_ + "/" + folder, ec), end; !ec && d != end; d.increment(ec))
        if (d->is_regular_file() && d->path().extension() == ".png" &&
            d->path().filename().string().compare(0, namePrefix.size(), namePrefix) == 0)
            ++n;
    counts_[key] = n;
    return n;
}

// Counts from 0 up to the first gap: with files 0, 1 and 3 the answer is 2.
int Resources::countNumbered(const std::string& prefix, const std::string& suffix) {
    const std::string key = prefix + "#" + suffix;
    auto it = counts_.find(key);
    if (it != counts_.end()) return it->second;
    int n = 0;
    std::error_code ec;
    while (fs::is_regular_file(root_ + "/" + prefix + std::to_string(n) + suffix + ".png", ec)) ++n;
    counts_[key] = n;
    return n;
}

std::string Resources::fontFile(const std::string& face) const { return root_ + "/fonts/" + face + ".ttf"; }

void Resources::addNumberedCycle(const std::string& prefix, const std::string& suffix, int count) {
    for (const auto& c : cycles_)
        if (c.prefix == prefix && c.suffix == suffix && c.count == count) return;
    cycles_.push_back({prefix, suffix, count});
    // Cached paths may now resolve to other files. Sprites already handed out stay valid through
    // their shared pointers.
    sprites_.clear();
}

namespace {
// The top byte is widened to unsigned first, since shifting 128 or more by 24 would overflow an
// int.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint64_t le64(const unsigned char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

double wavLength(std::ifstream& in) {
    WavLayout layout;
    const bool ok = readWavLayout(
        [&in](uint64_t offset, void* buffer, size_t bytes) {
            // An earlier failed read would otherwise leave the stream refusing this one.
            in.clear();
            in.seekg(static_cast<std::streamoff>(offset));
            return static_cast<bool>(in.read(static_cast<char*>(buffer), static_cast<std::streamsize>(bytes)));
        },
        layout);
    // Bytes over bytes per second: 352800 at 176400 gives 2 seconds. A rate of 0 gives 0 instead
    // of a division by zero.
    return ok && layout.byteRate ? static_cast<double>(layout.dataSize) / layout.byteRate : 0;
}

double oggLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    // Sample rate from the Vorbis identification header near the start.
    std::vector<unsigned char> head(4096);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer is cut to what was really read, so the search does not run
    // into filler.
    head.resize(static_cast<size_t>(in.gcount()));
    uint32_t rate = 0;
    for (size_t i = 0; i + 16 < head.size(); ++i)
        if (head[i] == 0x01 && std::memcmp(&head[i + 1], "vorbis", 6) == 0) {
            // The rate follows the type byte, "vorbis", a 4-byte version and the channel count: 1
            // + 6 + 4 + 1 = 12.
            rate = le32(&head[i + 12]);
            break;
        }
    if (!rate) return 0;
    // Length from the granule position of the last page, found in the file's tail.
    in.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // An Ogg page is at most 65307 bytes, so a page that ends the file starts within this tail.
    const std::streamoff tailSize = std::min<std::streamoff>(size, 65536);
    std::vector<unsigned char> tail(static_cast<size_t>(tailSize));
    in.seekg(size - tailSize);
    in.read(reinterpret_cast<char*>(tail.data()), tailSize);
    // Searching backwards makes the first match the last page. The 14 bytes cover the marker, two
    // single bytes and the 8-byte granule position, a sample count: 96000 at 48000 Hz is 2
    // seconds.
    for (size_t i = tail.size() >= 14 ? tail.size() - 14 : 0; i + 14 <= tail.size(); --i) {
        if (std::memcmp(&tail[i], "OggS", 4) == 0) return static_cast<double>(le64(&tail[i + 6])) / rate;
        // The index is unsigned, so it must stop at 0 before the decrement wraps it.
        if (i == 0) break;
    }
    return 0;
}
}  // namespace

// Walks the chunks after the 12-byte RIFF header, skipping unknown ones, until the data chunk. It
// fails on a read error, on a format chunk that is too short or comes after the data, and after 64
// chunks; out is written only on success.
bool readWavLayout(const std::function<bool(uint64_t, void*, size_t)>& read, WavLayout& out) {
    unsigned char riff[12];
    if (!read(0, riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return false;
    WavLayout layout;
    bool haveFormat = false;
    uint64_t at = 12;
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char chunk[8];
        if (!read(at, chunk, 8)) return false;
        const uint32_t size = le32(chunk + 4);
        at += 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !read(at, fmt, 16)) return false;
            layout.format = static_cast<uint16_t>(fmt[0] | (fmt[1] << 8));
            layout.channels = static_cast<uint16_t>(fmt[2] | (fmt[3] << 8));
            layout.rate = le32(fmt + 4);
            layout.byteRate = le32(fmt + 8);
            layout.bits = static_cast<uint16_t>(fmt[14] | (fmt[15] << 8));
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return false;
            // The position is already past the 8-byte chunk header, so this is the first byte of
            // sound.
            layout.dataOffset = at;
            layout.dataSize = size;
            out = layout;
            return true;
        }
        at += size + (size & 1);  // chunks are padded to an even length
    }
    return false;
}

// The first four bytes choose the reader, not the extension; a file that cannot be opened or is of
// another kind gives 0.
double audioFileLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    char magic[4] = {};
    in.read(magic, 4);
    in.seekg(0);
    if (std::memcmp(magic, "RIFF", 4) == 0) return wavLength(in);
    if (std::memcmp(magic, "OggS", 4) == 0) return oggLength(file);
    return 0;
}

}  // namespace platform
