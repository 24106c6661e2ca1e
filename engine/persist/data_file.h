#pragma once
// The player's binary data files, field by field: the common header (magic
// and game identity), flag tables and save slot records, each described once
// for writing and reading alike. All integers are 32-bit little-endian two's
// complement, whatever the host.

#include "engine/persist/tagGAMEDATAINDEX.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace vr::persist {

inline constexpr char kMagic[] = "VRNELO100";
inline constexpr std::size_t kBlockSize = 65;
inline constexpr std::size_t kHeaderSize = 2 * kBlockSize;
inline constexpr std::size_t kFlagCount = 100 * 100;
inline constexpr std::size_t kRecordSize = 940;
inline constexpr std::size_t kSlots = 10;
inline constexpr std::size_t kSystemDataSize = kHeaderSize + 4 * kFlagCount;        // SYSDAT.DAT
inline constexpr std::size_t kIndexSize = kHeaderSize + kSlots * kRecordSize;       // the save index
inline constexpr std::size_t kSaveFileSize = kHeaderSize + 4 * 4 + 4 * kFlagCount;  // a save file

using FlagTable = std::int32_t[100][100];

// Each layout is described once, by a Sync function template that both
// writes and reads it: with a ByteWriter it appends the value's bytes, with
// a ByteReader it fills the value from them. The two offer the same
// operations, so a Sync cannot write what it would not read back. A value
// to write may be const; `Layout<T, Of>` says that T is Of, const or not.
template <class T, class Of>
concept Layout = std::same_as<std::remove_const_t<T>, Of>;

class ByteWriter {
public:
    void Int32(std::int32_t value);
    // `count` values in a row, the first first.
    void Int32s(const std::int32_t* values, std::size_t count);
    // A text field: all N bytes of it, terminator and what lies behind it.
    template <std::size_t N>
    void Text(const char (&field)[N]) {
        bytes_.append(field, N);
    }
    // A block of `size` bytes holding `text` (cut to size - 1), zero-padded;
    // true, as a reader's answer would be.
    bool FixedText(std::string_view text, std::size_t size);
    // `size` zero bytes.
    void Padding(std::size_t size) { bytes_.append(size, '\0'); }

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

    void Int32(std::int32_t& value);
    void Int32s(std::int32_t* values, std::size_t count);
    // Text fields always end with a terminator afterwards, so a file whose
    // texts fill their fields cannot make a reader run past them.
    template <std::size_t N>
    void Text(char (&field)[N]) {
        Bytes(field, N);
        field[N - 1] = '\0';
    }
    // True when the block of `size` bytes holds `text` (as a writer cuts it)
    // as a zero-terminated text, compared without regard to ASCII letter case.
    bool FixedText(std::string_view text, std::size_t size);
    void Padding(std::size_t size);

    bool Complete() const { return !short_; }  // no read ran past the end

private:
    void Bytes(char* dest, std::size_t size);

    std::string_view data_;
    std::size_t pos_ = 0;
    bool short_ = false;
};

// The common header: the magic block holding "VRNELO100", then the identity
// block holding `appName`. Reading, false when the file is not one of this
// game's (the rest is then not read).
template <class IO>
bool SyncHeader(IO& io, std::string_view appName) {
    return io.FixedText(kMagic, kBlockSize) && io.FixedText(appName, kBlockSize);
}

// A flag table: flag 0 first, group after group.
template <class IO, Layout<FlagTable> Flags>
void Sync(IO& io, Flags& flags) {
    io.Int32s(&flags[0][0], kFlagCount);
}

// A save slot record: seven integers, the five text fields, two bytes of
// padding (940 bytes).
template <class IO, Layout<tagGAMEDATAINDEX> Record>
void Sync(IO& io, Record& r) {
    for (auto* v : {&r.Slot, &r.Year, &r.Month, &r.Day, &r.Hour, &r.Minute, &r.Second}) io.Int32(*v);
    io.Text(r.Caption);
    io.Text(r.ResumeTag);
    io.Text(r.AfterDialogTag);
    io.Text(r.ScriptFile);
    io.Text(r.FileName);
    io.Padding(2);
}

}  // namespace vr::persist
