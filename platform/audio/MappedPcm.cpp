#include "platform/audio/MappedPcm.hpp"

#include <algorithm>
#include <bit>

#include "platform/core/Resources.hpp"

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

std::unique_ptr<MappedPcm> MappedPcm::open(const std::string& file, int rate) {
#if defined(__EMSCRIPTEN__)
    // The page's files live in its memory already: nothing to gain.
    (void)file, (void)rate;
    return nullptr;
#else
    if (rate <= 0 || std::endian::native != std::endian::little) return nullptr;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        ::close(fd);
        return nullptr;
    }
    const auto fileSize = static_cast<uint64_t>(st.st_size);
    WavLayout layout;
    const bool wav = readWavLayout(
        [fd, fileSize](uint64_t offset, void* buffer, size_t bytes) {
            if (offset > fileSize || bytes > fileSize - offset) return false;
            return pread(fd, buffer, bytes, static_cast<off_t>(offset)) == static_cast<ssize_t>(bytes);
        },
        layout);
    const size_t frame = static_cast<size_t>(layout.channels) * 2;
    if (!wav || layout.format != 1 || layout.bits != 16 || layout.channels < 1 || layout.channels > 2 ||
        layout.rate != static_cast<uint32_t>(rate) || layout.dataOffset >= fileSize) {
        ::close(fd);
        return nullptr;
    }
    uint64_t samples = std::min(layout.dataSize, fileSize - layout.dataOffset);
    samples -= samples % frame;
    if (samples == 0 || samples > UINT32_MAX) {  // the mixer counts a sound's bytes in 32 bits
        ::close(fd);
        return nullptr;
    }
    const auto length = static_cast<size_t>(layout.dataOffset + samples);
    void* base = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (base == MAP_FAILED) return nullptr;
    // Read ahead into the system's cache, so the first play does not wait on the disk; the pages
    // join the program only as they are played.
    madvise(base, length, MADV_WILLNEED);
    const auto* data = static_cast<const uint8_t*>(base) + layout.dataOffset;
    return std::unique_ptr<MappedPcm>(new MappedPcm(base, length, data, static_cast<size_t>(samples), layout.channels));
#endif
}

MappedPcm::~MappedPcm() {
#if !defined(__EMSCRIPTEN__)
    munmap(base_, length_);
#endif
}

}  // namespace platform
