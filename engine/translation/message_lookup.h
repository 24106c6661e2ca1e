#pragma once
// A message as a translation shows it. A message is the text lines one run
// of a section put on screen; where "if" blocks chose some of them, the
// message is made of several of the pieces "vrtool tr extract" wrote as
// entries of their own. So the lines are covered from the first on by the
// longest run of lines the catalog holds as one entry (lines joined by
// "\n"); a line that no entry covers is shown as written.

#include "engine/translation/catalog.h"

#include <span>
#include <string>
#include <vector>

namespace vr::tr {

struct TranslatedText {
    std::vector<std::string> Lines;  // UTF-8, the line breaks of the translations split
    bool Complete = true;            // every line was covered by a translation
};

// `lines` are the text lines as written (Shift_JIS), without the header.
TranslatedText TranslateMessage(const Catalog& catalog, std::span<const std::string> lines);

// One text (a speaker, a caption, a name): its translation or, without
// one, the text as written; both UTF-8.
std::string TranslateText(const Catalog& catalog, const std::string& sjis);

}  // namespace vr::tr
