#pragma once
// Whole-file gzip packing and unpacking with zlib's gzip file functions; the
// GCS script container is a BIN file packed this way (read by GzipReader).

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <zlib.h>

namespace vr {

class TVrLZW {
public:
    // The gzip mode of written containers: level 6, filtered strategy.
    static constexpr const char* kWriteMode = "wb6f";

    // Copies `in` into `out` in 16384-byte chunks; closes both. True only if
    // every read and write succeeded and closing `out` reported no error.
    bool GZCompress(std::FILE* in, gzFile out);
    // Unpacks `in` into `out`; closes both. Damaged or cut-off data fails.
    bool GZUnCompress(gzFile in, std::FILE* out);

    // Pack or unpack one file into another. The destination is replaced only
    // when the whole result was written; on failure it is left as it was.
    bool FileCompress(const std::filesystem::path& src, const std::filesystem::path& dst, const char* mode);
    bool FileUnCompress(const std::filesystem::path& src, const std::filesystem::path& dst);

    // Packs `bytes` into the gzip file `dst` with `mode`, replacing it only
    // once complete; nothing else is written.
    bool PackFromMemory(std::string_view bytes, const std::filesystem::path& dst, const char* mode = kWriteMode);

    // Direction 0 packs with kWriteMode; any other value unpacks.
    bool GXCompress(int direction, const std::filesystem::path& src, const std::filesystem::path& dst);
};

}  // namespace vr
