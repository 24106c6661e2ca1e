#include "TVrLZW.h"

#include "common/platform/atomic_file.h"

#include <algorithm>
#include <fstream>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace vr {

namespace {

constexpr unsigned kChunk = 16384;

// Hands `take` the stream's bytes a chunk at a time until its end, a read
// error or `take` refusing them; closes `in`. False unless the whole stream
// was read and taken.
bool ReadChunks(gzFile in, const std::function<bool(const char* data, std::size_t n)>& take) {
    static char buffer[kChunk];
    bool ok = true;
    for (;;) {
        const int n = gzread(in, buffer, kChunk);
        if (n < 0 || (n > 0 && !take(buffer, static_cast<std::size_t>(n)))) {
            ok = false;
            break;
        }
        if (n == 0) break;
    }
    // gzclose reports a stream cut off before its end as Z_BUF_ERROR.
    if (gzclose(in) != Z_OK) ok = false;
    return ok;
}

}  // namespace

bool TVrLZW::GZCompress(std::FILE* in, gzFile out) {
    static char buffer[kChunk];
    bool ok = true;
    for (;;) {
        std::size_t n = std::fread(buffer, 1, kChunk, in);
        if (std::ferror(in)) {
            ok = false;
            break;
        }
        if (n == 0) break;
        if (gzwrite(out, buffer, static_cast<unsigned>(n)) != static_cast<int>(n)) {
            ok = false;
            break;
        }
    }
    std::fclose(in);
    if (gzclose(out) != Z_OK) ok = false;
    return ok;
}

bool TVrLZW::GZUnCompress(gzFile in, std::FILE* out) {
    bool ok = ReadChunks(in, [out](const char* data, std::size_t n) { return std::fwrite(data, 1, n, out) == n; });
    if (std::fclose(out) != 0) ok = false;
    return ok;
}

bool TVrLZW::FileCompress(const std::filesystem::path& src, const std::filesystem::path& dst, const char* mode) {
    std::FILE* in = std::fopen(src.c_str(), "rb");
    if (!in) return false;
    AtomicFile target(dst);
    gzFile out = target.Create() ? gzopen(target.TempPath().c_str(), mode) : nullptr;
    if (!out) {
        std::fclose(in);
        return false;
    }
    return GZCompress(in, out) && target.Commit();
}

bool TVrLZW::FileUnCompress(const std::filesystem::path& src, const std::filesystem::path& dst) {
    gzFile in = gzopen(src.c_str(), "rb");
    if (!in) return false;
    AtomicFile target(dst);
    std::FILE* out = target.Create() ? std::fopen(target.TempPath().c_str(), "wb") : nullptr;
    if (!out) {
        gzclose(in);
        return false;
    }
    return GZUnCompress(in, out) && target.Commit();
}

namespace {

constexpr unsigned kInputBuffer = 128 * 1024;
constexpr std::uint64_t kFirstGuess = 4u << 20;
// Deflate turns each bit of its input into at most this many bytes (a
// 258-byte match costs at least two bits), so no honest file unpacks to
// more than its size times this.
constexpr std::uint64_t kMostDeflateGrowth = 1032;

// What the start of a gzip file and its trailer say.
struct GzipFacts {
    std::uint64_t FileSize = 0;
    std::optional<std::uint64_t> Claimed;  // the trailer's unpacked size (modulo 4 GiB); not gzip: none
};

GzipFacts ReadGzipFacts(const std::filesystem::path& src) {
    GzipFacts facts;
    std::ifstream in(src, std::ios::binary | std::ios::ate);
    if (!in) return facts;
    facts.FileSize = static_cast<std::uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
    unsigned char magic[2] = {};
    unsigned char size[4] = {};
    if (!in.seekg(0) || !in.read(reinterpret_cast<char*>(magic), 2) || magic[0] != 0x1F || magic[1] != 0x8B)
        return facts;
    if (!in.seekg(-4, std::ios::end) || !in.read(reinterpret_cast<char*>(size), 4)) return facts;
    facts.Claimed = std::uint64_t{size[0]} | std::uint64_t{size[1]} << 8 | std::uint64_t{size[2]} << 16 |
                    std::uint64_t{size[3]} << 24;
    return facts;
}

}  // namespace

std::uint64_t TVrLZW::FirstUnpackBuffer(std::optional<std::uint64_t> claimed, std::uint64_t fileSize,
                                        std::uint64_t limit) {
    // A trailer is believed only as far as the file could unpack: a few
    // bytes claiming hundreds of megabytes get a small buffer, which grows
    // if the data really is that large.
    const std::uint64_t possible =
        fileSize > (limit + 1) / kMostDeflateGrowth ? limit + 1 : fileSize * kMostDeflateGrowth + 1;
    return std::min({claimed.value_or(kFirstGuess) + 1, possible, limit + 1});
}

std::optional<std::string> TVrLZW::UnpackToMemory(const std::filesystem::path& src, std::uint64_t limit) {
    // The trailer's size sizes the buffer, so an honest file is unpacked in
    // one pass straight into it; one that claims more than the limit is
    // refused before any work. A file whose trailer lies grows the buffer,
    // never past the limit, and fails the trailer check at its end.
    const GzipFacts facts = ReadGzipFacts(src);
    if (facts.Claimed && *facts.Claimed > limit) return std::nullopt;
    gzFile in = gzopen(src.c_str(), "rb");
    if (!in) return std::nullopt;
    gzbuffer(in, kInputBuffer);
    const std::uint64_t cap = limit + 1;  // one byte more shows a stream past the limit
    std::string bytes(static_cast<std::size_t>(FirstUnpackBuffer(facts.Claimed, facts.FileSize, limit)), '\0');
    std::size_t size = 0;
    bool ok = true;
    for (;;) {
        if (size == bytes.size()) {
            if (bytes.size() >= cap) {
                ok = false;
                break;
            }
            bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(std::uint64_t{bytes.size()} * 2 + 1, cap)));
        }
        const auto room = static_cast<unsigned>(std::min<std::size_t>(bytes.size() - size, 1u << 30));
        const int n = gzread(in, bytes.data() + size, room);
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        size += static_cast<std::size_t>(n);
    }
    // gzclose reports a stream cut off before its end as Z_BUF_ERROR.
    if (gzclose(in) != Z_OK) ok = false;
    if (!ok || size > limit) return std::nullopt;
    bytes.resize(size);
    return bytes;
}

bool TVrLZW::PackFromMemory(std::string_view bytes, const std::filesystem::path& dst, const char* mode) {
    AtomicFile target(dst);
    gzFile out = target.Create() ? gzopen(target.TempPath().c_str(), mode) : nullptr;
    if (!out) return false;
    bool ok = true;
    while (ok && !bytes.empty()) {
        const auto n = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), kChunk));
        ok = gzwrite(out, bytes.data(), n) == static_cast<int>(n);
        bytes.remove_prefix(n);
    }
    if (gzclose(out) != Z_OK) ok = false;
    return ok && target.Commit();
}

bool TVrLZW::GXCompress(int direction, const std::filesystem::path& src, const std::filesystem::path& dst) {
    return direction == 0 ? FileCompress(src, dst, kWriteMode) : FileUnCompress(src, dst);
}

}  // namespace vr
