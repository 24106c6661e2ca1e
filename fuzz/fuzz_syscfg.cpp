// SYSCFG files from untrusted games: the lines go through the configuration
// reader, and every "CharSet" value through the text attribute parser.

#include "engine/persist/game_config.h"
#include "engine/render/TVrSprite.h"
#include "fuzz/fuzz_entry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vr::TVrSprite sprite;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    vr::StringList lines;
    for (std::size_t begin = 0; begin <= text.size();) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        lines.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    vr::tagGAMECONFIG config;
    vr::persist::ReadGameConfigLines(lines, config,
                                     [](const char* value) { (void)vr::ParseTextAttribute(sprite, value); });
    return 0;
}
