#pragma once
// Reads a gzip file a chunk at a time, so that its unpacked bytes are never
// held whole: a reader of the stream keeps what it needs as it goes. zlib's
// gz* functions also read a file that is not gzip as it is.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>
#include <zlib.h>

namespace vr {

class GzipReader {
public:
    // Opens `file`, of at most `limit` unpacked bytes: one whose trailer
    // claims more is refused before it is read (IsOpen false).
    GzipReader(const std::filesystem::path& file, std::uint64_t limit);
    ~GzipReader();
    GzipReader(const GzipReader&) = delete;
    GzipReader& operator=(const GzipReader&) = delete;

    bool IsOpen() const { return in_ != nullptr; }
    // The unpacked size the file claims: its gzip trailer's (modulo 4 GiB;
    // a file of several members claims only its last one's), but never more
    // than a file of its size can unpack to; or its own size when it is not
    // gzip. A claim only: the stream may differ.
    std::uint64_t SizeHint() const { return sizeHint_; }

    // The next `n` bytes into `out`, or past them; false when the stream
    // ends first, is damaged or passes the limit.
    bool Read(char* out, std::size_t n) {
        if (n > have_ - at_) return ReadAcross(out, n);
        std::memcpy(out, chunk_.data() + at_, n);
        at_ += n;
        return true;
    }
    bool Skip(std::uint64_t n);
    // The next four bytes as a little-endian signed number.
    bool ReadInt32(std::int32_t& value) {
        unsigned char bytes[4];
        if (!Read(reinterpret_cast<char*>(bytes), 4)) return false;
        value = static_cast<std::int32_t>(std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                          std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
        return true;
    }

    // Reads to the end of the stream and closes it: true only when all of
    // it was whole (the trailers' checks too) and within the limit, whatever
    // was read before. A read that failed only because the stream ended
    // leaves this true.
    bool Finish();

private:
    // Refills the chunk; false at the end of the stream or on a failure.
    bool Fill();
    bool ReadAcross(char* out, std::size_t n);

    gzFile in_ = nullptr;
    std::uint64_t limit_ = 0;
    std::uint64_t sizeHint_ = 0;
    std::uint64_t total_ = 0;  // unpacked bytes read so far
    std::vector<char> chunk_;
    std::size_t at_ = 0;    // the next byte of the chunk
    std::size_t have_ = 0;  // bytes in the chunk
    bool ended_ = false;
    bool failed_ = false;  // damaged, cut off or past the limit
};

}  // namespace vr
