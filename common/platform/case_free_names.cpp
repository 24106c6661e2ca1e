#include "case_free_names.h"

#include "case_fold.h"
#include "sjis.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace vr {

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

CaseFreeNames::CaseFreeNames(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        Add(it->path().filename().native());
    }
}

void CaseFreeNames::Add(const std::string& name) {
    exact_.insert(name);
    // The first name of a fold wins, as the first match of a listing would.
    // A name of Shift_JIS bytes is left out of the UTF-8 folds: folding its
    // bytes as UTF-8 would fold its trail bytes.
    if (utf8::IsValid(name)) utf8_.emplace(utf8::FoldCase(name), name);
    // An ASCII name's Shift_JIS fold is its UTF-8 fold.
    if (!IsAscii(name)) sjis_.emplace(sjis::FoldCase(name), name);
}

std::optional<std::string> CaseFreeNames::Find(std::string_view wanted) const {
    return Find(wanted, sjis::ToUtf8(wanted));
}

std::optional<std::string> CaseFreeNames::Find(std::string_view wanted, std::string_view wantedUtf8) const {
    // As written: the UTF-8 reading first, then the raw bytes.
    if (auto it = exact_.find(wantedUtf8); it != exact_.end()) return *it;
    if (wanted != wantedUtf8) {
        if (auto it = exact_.find(wanted); it != exact_.end()) return *it;
    }
    // Folded in a buffer kept for the next look-up: a folder's listing is
    // asked for many names in a row.
    thread_local std::string folded;
    utf8::FoldCaseInto(wantedUtf8, folded);
    if (auto it = utf8_.find(std::string_view(folded)); it != utf8_.end()) return it->second;
    if (IsAscii(wanted)) return std::nullopt;
    sjis::FoldCaseInto(wanted, folded);
    if (auto it = sjis_.find(std::string_view(folded)); it != sjis_.end()) return it->second;
    return std::nullopt;
}

std::optional<std::string> CaseFreeNames::FindDiskName(std::string_view name) const {
    if (!utf8::IsValid(name)) return Find(name, sjis::ToUtf8(name));
    if (auto it = exact_.find(name); it != exact_.end()) return *it;
    thread_local std::string folded;
    utf8::FoldCaseInto(name, folded);
    if (auto it = utf8_.find(std::string_view(folded)); it != utf8_.end()) return it->second;
    if (IsAscii(name)) return std::nullopt;
    // Only a name Shift_JIS holds whole: one with "?" for what it cannot
    // hold would stand for other names too.
    const std::string bytes = sjis::FromUtf8(name);
    if (sjis::ToUtf8(bytes) != name) return std::nullopt;
    if (auto it = exact_.find(bytes); it != exact_.end()) return *it;
    sjis::FoldCaseInto(bytes, folded);
    if (auto it = sjis_.find(std::string_view(folded)); it != sjis_.end()) return it->second;
    return std::nullopt;
}

}  // namespace vr
