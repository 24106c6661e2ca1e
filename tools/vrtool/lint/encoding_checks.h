#pragma once
// The bytes of script and configuration lines: Shift_JIS is expected.

#include "common/platform/string_list.h"
#include "common/platform/text_lines.h"
#include "tools/vrtool/lint/diagnostics.h"

#include <string>
#include <string_view>

namespace vrtool::lint {

// Reports UTF-8 text (once per file, at its first line), bytes that are not
// Shift_JIS and lines that end in half a double-byte character.
// True when `text` ends in a lead byte that has lost its second byte.
bool EndsInHalfCharacter(std::string_view text);

void CheckEncoding(const std::string& shown, const vr::StringList& lines, Report& report);
void CheckEncoding(const std::string& shown, const vr::TextLines& lines, Report& report);

}  // namespace vrtool::lint
