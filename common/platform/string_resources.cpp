/*
 * Finds a built-in UTF-8 message by number and returns it in Shift_JIS, cut to a caller's buffer
 * size.
 */
#include "string_resources.h"

#include "sjis.h"

#include <string_view>

namespace vr {

namespace {

struct StringResource {
    std::uint32_t id;
    const char* utf8;
};

constexpr StringResource kStrings[] = {
    {1,
     "このゲームは、16ビット以上で美しく表示されるように最適化されています。\n"
     "現在の画面の設定では、一部色落ちするかもしれません。"},
    {2, "終了してよろしいですか？"},
};

}  // namespace

std::string LoadStringResource(std::uint32_t id, std::size_t bufferSize) {
    for (const StringResource& entry : kStrings) {
        if (entry.id != id) continue;
        const std::string text = sjis::FromUtf8(entry.utf8);
        std::size_t n = 0;
        // Without the zero test, bufferSize - 1 would wrap around and lift the limit.
        while (n < text.size() && bufferSize > 0) {
            const std::size_t len = sjis::CharLength(text, n);
            // Keeps one byte free and characters whole: size 4 holds one double-byte character,
            // not two.
            if (n + len > bufferSize - 1) break;
            n += len;
        }
        return text.substr(0, n);
    }
    return {};
}

}  // namespace vr
