#pragma once
// The player's binary data files, field by field: the common header (magic
// and game identity), flag tables and save slot records. All integers are
// 32-bit little-endian two's complement, whatever the host.

#include "engine/persist/tagGAMEDATAINDEX.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vr::persist {

inline constexpr char kMagic[] = "VRNELO100";
inline constexpr std::size_t kBlockSize = 65;
inline constexpr std::size_t kHeaderSize = 2 * kBlockSize;
inline constexpr std::size_t kFlagCount = 100 * 100;
inline constexpr std::size_t kRecordSize = 940;
inline constexpr std::size_t kSlots = 10;
inline constexpr std::size_t kSystemDataSize = kHeaderSize + 4 * kFlagCount;     // SYSDAT.DAT
inline constexpr std::size_t kIndexSize = kHeaderSize + kSlots * kRecordSize;    // the save index
inline constexpr std::size_t kSaveFileSize = kHeaderSize + 4 * 4 + 4 * kFlagCount;  // a save file

using FlagTable = std::int32_t[100][100];

class ByteWriter {
public:
    void Int32(std::int32_t value);
    void Bytes(const char* data, std::size_t size);
    // `text` in a block of `size` bytes, zero-padded (cut to size - 1).
    void TextBlock(std::string_view text, std::size_t size);
    // Magic block, then identity block holding `appName`.
    void Header(std::string_view appName);
    // Flag 0 first, group after group.
    void Flags(const FlagTable& flags);
    void Record(const tagGAMEDATAINDEX& record);

    const std::string& Data() const { return bytes_; }

private:
    std::string bytes_;
};

// Reads a file's bytes in layout order. Where the data ends early, each read
// replaces only the bytes the data still has and leaves the rest of its
// destination as it was (for an integer: its low-order bytes are replaced).
class ByteReader {
public:
    explicit ByteReader(std::string_view data) : data_(data) {}

    void Bytes(char* dest, std::size_t size);
    void Int32(std::int32_t& value);
    // True when the magic block holds "VRNELO100" and the identity block
    // `appName`, both as zero-terminated texts compared without regard to
    // ASCII letter case.
    bool Header(std::string_view appName);
    void Flags(FlagTable& flags);
    // Text fields always end with a terminator afterwards, so a file whose
    // texts fill their fields cannot make a reader run past them.
    void Record(tagGAMEDATAINDEX& record);

    bool Complete() const { return !short_; }  // no read ran past the end

private:
    std::string_view data_;
    std::size_t pos_ = 0;
    bool short_ = false;
};

}  // namespace vr::persist
