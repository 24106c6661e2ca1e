#include "data_file.h"

#include "common/platform/case_fold.h"
#include "common/platform/text_field.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vr::persist {

void ByteWriter::Int32(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    const char bytes[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                           static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
    bytes_.append(bytes, sizeof bytes);
}

void ByteWriter::Int32s(const std::int32_t* values, std::size_t count) {
    // The file's words are little-endian, as the values already lie in
    // memory on such hosts: one copy instead of an append each.
    if constexpr (std::endian::native == std::endian::little) {
        bytes_.append(reinterpret_cast<const char*>(values), count * sizeof(std::int32_t));
        return;
    }
    bytes_.reserve(bytes_.size() + count * sizeof(std::int32_t));
    for (std::size_t i = 0; i < count; ++i) Int32(values[i]);
}

bool ByteWriter::FixedText(std::string_view text, std::size_t size) {
    const std::string_view fitted = FitText(text, size);
    bytes_.append(fitted);
    bytes_.append(size - fitted.size(), '\0');
    return true;
}

void ByteReader::Bytes(char* dest, std::size_t size) {
    // The test comes before the subtraction because pos_ may already lie past the end, where the
    // unsigned difference would wrap to a huge count.
    const std::size_t available = pos_ < data_.size() ? data_.size() - pos_ : 0;
    const std::size_t n = std::min(size, available);
    if (n > 0) std::memcpy(dest, data_.data() + pos_, n);
    if (n < size) short_ = true;
    // Moves on by the full size even after a short read, so later fields find nothing left instead
    // of taking bytes that belong to this one.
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
    // With the bytes 01 02 left and a value of 0x11223344, the result is 0x11220201; the two
    // absent bytes set short_ and still advance pos_.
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

void ByteReader::Int32s(std::int32_t* values, std::size_t count) {
    if constexpr (std::endian::native == std::endian::little) {
        const std::size_t size = count * sizeof(std::int32_t);
        if (pos_ < data_.size() && data_.size() - pos_ >= size) {
            // All of them are there, in the byte order they have in memory.
            std::memcpy(values, data_.data() + pos_, size);
            pos_ += size;
            return;
        }
    }
    for (std::size_t i = 0; i < count; ++i) Int32(values[i]);
}

bool ByteReader::FixedText(std::string_view text, std::size_t size) {
    std::string block(size, '\0');
    Bytes(block.data(), size);
    // AppName is Shift_JIS: a file of another game whose name differs in a
    // trail byte's letter case is another game's.
    return sjis::EqualsNoCase(std::string_view(block.data(), strnlen(block.data(), size)), FitText(text, size));
}

void ByteReader::Padding(std::size_t size) {
    if (pos_ >= data_.size() || data_.size() - pos_ < size) short_ = true;
    pos_ += size;
}

}  // namespace vr::persist
