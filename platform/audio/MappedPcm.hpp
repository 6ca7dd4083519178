#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// A WAV file's samples, mapped from the file rather than decoded into memory of the program's own:
// for a sound baked in the very format the mixer plays (16-bit integer samples at its rate, in one
// channel or two), the file's bytes are the sound. Its pages are read from the file as it plays
// and cost the program nothing before, and the system may drop them again under pressure.
class MappedPcm {
public:
    // The samples of file when it is a WAV of 16-bit PCM at rate in one or two channels; null
    // otherwise (another layout, no samples, a damaged header or no file), and where files cannot
    // be mapped. A header that claims more samples than the file holds maps the whole frames there.
    static std::unique_ptr<MappedPcm> open(const std::string& file, int rate);
    ~MappedPcm();
    MappedPcm(const MappedPcm&) = delete;
    MappedPcm& operator=(const MappedPcm&) = delete;

    // The samples, interleaved, little-endian.
    const uint8_t* data() const { return data_; }
    // Bytes of samples: a whole number of frames, never 0.
    size_t size() const { return size_; }
    // 1 or 2, interleaved.
    int channels() const { return channels_; }

private:
    MappedPcm(void* base, size_t length, const uint8_t* data, size_t size, int channels)
        : base_(base), length_(length), data_(data), size_(size), channels_(channels) {}
    void* base_;
    size_t length_;
    const uint8_t* data_;
    size_t size_;
    int channels_;
};

}  // namespace platform
