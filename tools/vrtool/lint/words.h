#pragma once
// Small text helpers the checks share: script words cut as commands cut
// them, names compared as the player compares them, text quoted for
// messages.

#include "common/platform/case_fold.h"
#include "common/platform/sjis.h"
#include "common/platform/string_list.h"
#include "common/system/TVrSystem.h"

#include <string>
#include <string_view>

namespace vrtool::lint {

// `text` cut at the argument delimiters, as every command cuts its arguments.
inline vr::StringList Words(const std::string& text) {
    vr::StringList tokens;
    vr::TVrSystem().DivideArgs(vr::kArgDelims, text.c_str(), tokens, 1);
    return tokens;
}

// Shift_JIS script text in double quotes, in UTF-8 for a message.
inline std::string Quoted(std::string_view sjisText) { return "\"" + vr::sjis::ToUtf8(sjisText) + "\""; }

}  // namespace vrtool::lint
