/*
 * Moves data between plain files, memory and gzip files in chunks, building each result at a
 * temporary path until a commit puts it in place. For file-to-file work the path-level methods
 * open both ends and hand the handles to the stream-level ones, which close them on success and
 * failure alike. Commit comes only after that close, since buffered bytes may be written as late
 * as then.
 */
#include "TVrLZW.h"

#include "common/platform/atomic_file.h"

#include <algorithm>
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
    // Static, so all calls share it: `take` must use up the data before returning and must not
    // start another read here.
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
        // A short count can mean end of file or an error, so the error is tested before zero ends
        // the loop as success.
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
    // Closing writes out what zlib still holds, so a full disk may show up only here.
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
    // zlib passes data without a gzip header through unchanged, so a plain source is copied rather
    // than refused.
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

bool TVrLZW::PackFromMemory(std::string_view bytes, const std::filesystem::path& dst, const char* mode) {
    AtomicFile target(dst);
    gzFile out = target.Create() ? gzopen(target.TempPath().c_str(), mode) : nullptr;
    if (!out) return false;
    bool ok = true;
    while (ok && !bytes.empty()) {
        // 40000 bytes go out as 16384, 16384 and 7232; empty input skips the loop and still
        // commits.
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
