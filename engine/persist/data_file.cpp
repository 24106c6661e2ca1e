#include "data_file.h"

#include "common/platform/case_fold.h"
#include "common/platform/text_field.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vr::persist {

namespace {

template <std::size_t N>
void TextField(ByteWriter& out, const char (&field)[N]) {
    out.Bytes(field, N);
}

template <std::size_t N>
void TextField(ByteReader& in, char (&field)[N]) {
    in.Bytes(field, N);
    field[N - 1] = '\0';
}

}  // namespace

void ByteWriter::Int32(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    const char bytes[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                           static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
    bytes_.append(bytes, sizeof bytes);
}

void ByteWriter::Bytes(const char* data, std::size_t size) { bytes_.append(data, size); }

void ByteWriter::TextBlock(std::string_view text, std::size_t size) {
    const std::string_view fitted = FitText(text, size);
    bytes_.append(fitted);
    bytes_.append(size - fitted.size(), '\0');
}

void ByteWriter::Header(std::string_view appName) {
    TextBlock(kMagic, kBlockSize);
    TextBlock(appName, kBlockSize);
}

void ByteWriter::Flags(const FlagTable& flags) {
    // The file's words are little-endian, as the table already lies in
    // memory on such hosts: one copy instead of 10 000 appends.
    if constexpr (std::endian::native == std::endian::little) {
        bytes_.append(reinterpret_cast<const char*>(flags), sizeof(FlagTable));
        return;
    }
    bytes_.reserve(bytes_.size() + sizeof(FlagTable));
    for (const auto& group : flags) {
        for (std::int32_t flag : group) Int32(flag);
    }
}

void ByteWriter::Record(const tagGAMEDATAINDEX& r) {
    for (std::int32_t v : {r.Slot, r.Year, r.Month, r.Day, r.Hour, r.Minute, r.Second}) Int32(v);
    TextField(*this, r.Caption);
    TextField(*this, r.ResumeTag);
    TextField(*this, r.AfterDialogTag);
    TextField(*this, r.ScriptFile);
    TextField(*this, r.FileName);
    bytes_.append(2, '\0');
}

void ByteReader::Bytes(char* dest, std::size_t size) {
    const std::size_t available = pos_ < data_.size() ? data_.size() - pos_ : 0;
    const std::size_t n = std::min(size, available);
    if (n > 0) std::memcpy(dest, data_.data() + pos_, n);
    if (n < size) short_ = true;
    pos_ += size;
}

void ByteReader::Int32(std::int32_t& value) {
    if (pos_ < data_.size() && data_.size() - pos_ >= 4) {
        const auto* in = reinterpret_cast<const unsigned char*>(data_.data() + pos_);
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
                                          static_cast<std::uint32_t>(in[2]) << 16 |
                                          static_cast<std::uint32_t>(in[3]) << 24);
        pos_ += 4;
        return;
    }
    // Near the end: only the bytes that are there replace the value's own.
    auto u = static_cast<std::uint32_t>(value);
    for (int k = 0; k < 4; ++k, ++pos_) {
        if (pos_ >= data_.size()) {
            short_ = true;
            continue;
        }
        const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(data_[pos_]));
        u = (u & ~(0xFFu << (8 * k))) | (byte << (8 * k));
    }
    value = static_cast<std::int32_t>(u);
}

bool ByteReader::Header(std::string_view appName) {
    char block[kBlockSize] = {};
    Bytes(block, kBlockSize);
    if (!sjis::EqualsNoCase(GetText(block), kMagic)) return false;
    std::memset(block, 0, sizeof block);
    Bytes(block, kBlockSize);
    // AppName is Shift_JIS: a file of another game whose name differs in a
    // trail byte's letter case is another game's.
    return sjis::EqualsNoCase(GetText(block), FitText(appName, kBlockSize));
}

void ByteReader::Flags(FlagTable& flags) {
    if constexpr (std::endian::native == std::endian::little) {
        if (pos_ < data_.size() && data_.size() - pos_ >= sizeof(FlagTable)) {
            // The whole table is there, in the byte order it has in memory.
            std::memcpy(flags, data_.data() + pos_, sizeof(FlagTable));
            pos_ += sizeof(FlagTable);
            return;
        }
    }
    for (auto& group : flags) {
        for (std::int32_t& flag : group) Int32(flag);
    }
}

void ByteReader::Record(tagGAMEDATAINDEX& r) {
    for (std::int32_t* v : {&r.Slot, &r.Year, &r.Month, &r.Day, &r.Hour, &r.Minute, &r.Second}) Int32(*v);
    TextField(*this, r.Caption);
    TextField(*this, r.ResumeTag);
    TextField(*this, r.AfterDialogTag);
    TextField(*this, r.ScriptFile);
    TextField(*this, r.FileName);
    char padding[2];
    Bytes(padding, sizeof padding);
}

}  // namespace vr::persist
