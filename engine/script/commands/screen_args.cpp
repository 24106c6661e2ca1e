/*
 * Reads the tokens of the two screen commands into records, in one forward pass for "out" and with
 * the sprite groups taken backwards for "draw". Both parsers need the text besides its tokens,
 * because file names are handed on as a stretch of the original text, which AfterTokens cuts out.
 * No state is kept between calls.
 */
#include "engine/script/commands/screen_args.h"

#include "engine/render/TVrSprite.h"
#include "engine/script/commands/command_args.h"
#include "engine/script/core/integer_literal.h"

#include <algorithm>

namespace vr {

namespace {

// Where the text continues after its first `count` tokens, taking each token
// and the one delimiter after it.
std::string AfterTokens(const std::string& text, const StringList& tokens, std::size_t count) {
    // For "1 bg a.bmp" and a count of 2 the offset is 2 + 3 = 5, which leaves "a.bmp".
    std::size_t offset = 0;
    for (std::size_t i = 0; i < count && i < tokens.size(); ++i) offset += tokens[i].size() + 1;
    // The last token may have no delimiter after it; the offset is then one past the end, where
    // substr would throw.
    return text.substr(std::min(offset, text.size()));
}

}  // namespace

DrawArgs ParseDrawArgs(const std::string& text, const StringList& tokens) {
    DrawArgs parsed;
    std::size_t pos = 0;
    if (!tokens.empty() && IsNumberToken(tokens[0]) && TryStrToInt(tokens[0], parsed.Effect)) pos = 1;
    if (pos < tokens.size() && SameWord(tokens[pos], "bg")) {
        parsed.Background = true;
        ++pos;
    }
    if (pos >= tokens.size()) {
        // "1 bg" is two tokens, so it yields neither steps nor ShowAll, and no sprite is shown.
        parsed.ShowAll = tokens.size() <= 1;
        return parsed;
    }
    int k = 0;
    std::int32_t s = 0, x = 0, y = 0;
    // The group "10 20 3" gives show slot 2, place it at (0, 20), then place it at (10, 20), so a
    // group without its x still has a position.
    for (std::size_t i = tokens.size(); i-- > pos;) {
        const std::string& token = tokens[i];
        if (!IsNumberToken(token)) {
            parsed.ImageNames = AfterTokens(text, tokens, pos);
            break;
        }
        std::int32_t value = 0;
        if (TryStrToInt(token, value)) {
            if (k == 0) {
                s = value - 1;
                parsed.Steps.push_back({SpriteStep::kShow, s, 0, 0});
            } else if (k == 1) {
                y = value;
                parsed.Steps.push_back({SpriteStep::kPlace, s, x, y});
            } else {
                x = value;
                parsed.Steps.push_back({SpriteStep::kPlace, s, x, y});
                x = y = 0;
            }
        }
        // A number token that fails to convert adds no step but keeps its place in the group.
        k = (k + 1) % 3;
    }
    return parsed;
}

OutArgs ParseOutArgs(const std::string& text, const StringList& tokens) {
    OutArgs parsed;
    // The first token is used up even when it is no number; the target starts at the second.
    if (!tokens.empty() && !TryStrToInt(tokens[0], parsed.Effect)) parsed.Effect = 0;
    if (tokens.size() < 2) return parsed;
    if (SameWord(tokens[1], "bg")) {
        parsed.What = OutArgs::kBackground;
        parsed.White = tokens.size() >= 3 && SameWord(tokens[2], "white");
        return parsed;
    }
    parsed.What = OutArgs::kSprites;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        std::int32_t n = 0;
        if (TryStrToInt(tokens[i], n) && n >= 1 && n <= TVrSprite::kSpriteCount) {
            parsed.Hidden.push_back(n - 1);
            continue;
        }
        // "0 2 face" hides slot 1 and also yields the names "2 face".
        parsed.EraseNames = AfterTokens(text, tokens, 1);
        break;
    }
    return parsed;
}

}  // namespace vr
