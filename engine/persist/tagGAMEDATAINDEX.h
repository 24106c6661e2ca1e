#pragma once
// One save slot as it lies in the save index (940 bytes on disk), and the
// live save point, which uses the same record.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/platform/sjis.h"

namespace vr {

struct tagGAMEDATAINDEX {
    std::int32_t Slot = -1;  // 0..9 when used, -1 when empty
    std::int32_t Year = 0;
    std::int32_t Month = 0;
    std::int32_t Day = 0;
    std::int32_t Hour = 0;
    std::int32_t Minute = 0;
    std::int32_t Second = 0;
    char Caption[260] = {};
    char ResumeTag[65] = {};
    char AfterDialogTag[65] = {};  // only in the live save point
    char ScriptFile[260] = {};
    char FileName[260] = {};

    // The empty record: all zero except Slot -1.
    void Clear() { *this = tagGAMEDATAINDEX{}; }
};

// Stores `text` in a fixed text field: at most the field's size minus one
// byte, never half a double-byte character, zero-filled behind.
template <std::size_t N>
void SetText(char (&field)[N], std::string_view text) {
    std::size_t n = 0;
    while (n < text.size()) {
        std::size_t len = sjis::CharLength(text, n);
        if (n + len > N - 1) break;
        n += len;
    }
    std::memset(field, 0, N);
    if (n > 0) std::memcpy(field, text.data(), n);
}

// The text of a field, which always holds a terminator within its size.
template <std::size_t N>
std::string_view GetText(const char (&field)[N]) {
    return std::string_view(field, strnlen(field, N));
}

}  // namespace vr
