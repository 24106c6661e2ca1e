#include "case_free_names.h"

#include "sjis.h"

#include <QString>

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace vr {

namespace {

std::u16string Fold(const QString& s) {
    // Unicode simple case folding covers ASCII and the full-width Latin
    // letters, as the Windows file system does.
    return s.toCaseFolded().toStdU16String();
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char LowerAsciiLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Into `folded`, whose storage is reused from call to call.
void FoldUtf8Into(std::string_view utf8, std::u16string& folded) {
    // ASCII folds to its lower case, without the trip through QString that
    // most names would not need.
    if (IsAscii(utf8)) {
        folded.resize(utf8.size());
        std::transform(utf8.begin(), utf8.end(), folded.begin(),
                       [](char c) { return static_cast<char16_t>(LowerAsciiLetter(c)); });
        return;
    }
    folded = Fold(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::u16string FoldUtf8(std::string_view utf8) {
    std::u16string folded;
    FoldUtf8Into(utf8, folded);
    return folded;
}

void LowerAsciiInto(std::string_view bytes, std::string& out) {
    out.resize(bytes.size());
    std::transform(bytes.begin(), bytes.end(), out.begin(), LowerAsciiLetter);
}

std::string LowerAscii(std::string_view bytes) {
    std::string out;
    LowerAsciiInto(bytes, out);
    return out;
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
    folded_.emplace(FoldUtf8(name), name);
    ascii_.emplace(LowerAscii(name), name);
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
    // Folded in buffers kept for the next look-up: a folder's listing is
    // asked for many names in a row.
    thread_local std::u16string folded;
    FoldUtf8Into(wantedUtf8, folded);
    if (auto it = folded_.find(std::u16string_view(folded)); it != folded_.end()) return it->second;
    // An ASCII name's byte fold is its fold above, which found nothing.
    if (wanted == wantedUtf8 && IsAscii(wanted)) return std::nullopt;
    thread_local std::string lowered;
    LowerAsciiInto(wanted, lowered);
    if (auto it = ascii_.find(std::string_view(lowered)); it != ascii_.end()) return it->second;
    return std::nullopt;
}

}  // namespace vr
