/*
 * Replaces text lines with catalog translations by a greedy search: from each line not yet covered
 * it tries the longest run first and shortens it until an entry matches.
 */
#include "engine/translation/message_lookup.h"

#include "common/platform/sjis.h"

namespace vr::tr {

namespace {

void AddLines(std::vector<std::string>& out, const std::string& text) {
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find('\n', from);
        out.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) return;
        from = end + 1;
    }
}

}  // namespace

TranslatedText TranslateMessage(const Catalog& catalog, std::span<const std::string> lines) {
    TranslatedText result;
    std::string key;
    for (std::size_t i = 0; i < lines.size();) {
        const std::string* found = nullptr;
        std::size_t end = lines.size();
        // With lines A, B, C and entries "A\nB" and "C", the keys tried are "A\nB\nC", then
        // "A\nB", which matches with end = 2; the search goes on at C.
        for (; end > i; --end) {
            key.clear();
            for (std::size_t k = i; k < end; ++k) {
                if (k > i) key += '\n';
                key += lines[k];
            }
            if ((found = catalog.Find(key)) != nullptr) break;
        }
        if (found != nullptr) {
            AddLines(result.Lines, *found);
            i = end;
        } else {
            // Just this one line is given up; the next round may still match from the line after
            // it.
            result.Lines.push_back(sjis::ToUtf8(lines[i]));
            result.Complete = false;
            ++i;
        }
    }
    return result;
}

std::string TranslateText(const Catalog& catalog, const std::string& sjis) {
    if (const std::string* found = catalog.Find(sjis)) return *found;
    return sjis::ToUtf8(sjis);
}

}  // namespace vr::tr
