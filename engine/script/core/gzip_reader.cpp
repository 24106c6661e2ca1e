#include "gzip_reader.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace vr {

namespace {

constexpr unsigned kInputBuffer = 128 * 1024;
constexpr unsigned kChunk = 64 * 1024;
// Deflate turns each bit of its input into at most this many bytes (a
// 258-byte match costs at least two bits), so no honest file unpacks to
// more than its size times this.
constexpr std::uint64_t kMostDeflateGrowth = 1032;

// The unpacked size `file` claims: see SizeHint.
std::uint64_t ClaimedSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const auto fileSize = static_cast<std::uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
    unsigned char magic[2] = {};
    unsigned char size[4] = {};
    if (!in.seekg(0) || !in.read(reinterpret_cast<char*>(magic), 2) || magic[0] != 0x1F || magic[1] != 0x8B)
        return fileSize;
    if (!in.seekg(-4, std::ios::end) || !in.read(reinterpret_cast<char*>(size), 4)) return fileSize;
    const std::uint64_t claimed = std::uint64_t{size[0]} | std::uint64_t{size[1]} << 8 | std::uint64_t{size[2]} << 16 |
                                  std::uint64_t{size[3]} << 24;
    return std::min(claimed, fileSize * kMostDeflateGrowth);
}

}  // namespace

GzipReader::GzipReader(const std::filesystem::path& file, std::uint64_t limit) : limit_(limit) {
    sizeHint_ = ClaimedSize(file);
    if (sizeHint_ > limit) return;
    in_ = gzopen(file.c_str(), "rb");
    if (!in_) return;
    gzbuffer(in_, kInputBuffer);
    chunk_.resize(kChunk);
}

GzipReader::~GzipReader() {
    if (in_) gzclose(in_);
}

bool GzipReader::Fill() {
    if (!in_ || ended_ || failed_) return false;
    const int n = gzread(in_, chunk_.data(), kChunk);
    int error = Z_OK;
    gzerror(in_, &error);
    // A stream cut off before its end reads as an end with Z_BUF_ERROR.
    if (n < 0 || error != Z_OK) {
        failed_ = true;
        return false;
    }
    if (n == 0) {
        ended_ = true;
        return false;
    }
    total_ += static_cast<std::uint64_t>(n);
    if (total_ > limit_) {
        failed_ = true;
        return false;
    }
    at_ = 0;
    have_ = static_cast<std::size_t>(n);
    return true;
}

bool GzipReader::ReadAcross(char* out, std::size_t n) {
    while (n > 0) {
        if (at_ == have_ && !Fill()) return false;
        const std::size_t take = std::min(n, have_ - at_);
        std::memcpy(out, chunk_.data() + at_, take);
        at_ += take;
        out += take;
        n -= take;
    }
    return true;
}

bool GzipReader::Skip(std::uint64_t n) {
    while (n > 0) {
        if (at_ == have_ && !Fill()) return false;
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(n, have_ - at_));
        at_ += take;
        n -= take;
    }
    return true;
}

bool GzipReader::Finish() {
    if (!in_) return false;
    while (Fill()) {}
    // gzclose reports a stream cut off before its end as Z_BUF_ERROR.
    if (gzclose(in_) != Z_OK) failed_ = true;
    in_ = nullptr;
    return !failed_;
}

}  // namespace vr
