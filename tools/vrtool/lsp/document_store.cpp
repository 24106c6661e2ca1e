/*
 * Holds the editor's texts by file and cuts them into lines without storing the lines apart. Each
 * new text rebuilds the table of line starts, and Line, MapOf and PlayerLines all read the text
 * through that table, so text_ and starts_ must change together. The store reaches its documents
 * through KeyOf, which lets different spellings of one path meet in one entry.
 */
#include "tools/vrtool/lsp/document_store.h"

#include "common/platform/sjis.h"
#include "engine/script/core/TVrBinIO.h"

namespace vrtool::lsp {

Document::Document(std::string uri, std::filesystem::path path, int version, std::string text)
    : uri_(std::move(uri)), path_(std::move(path)), version_(version), text_(std::move(text)) {
    Index();
}

void Document::Replace(int version, std::string text) {
    version_ = version;
    text_ = std::move(text);
    Index();
}

void Document::Index() {
    starts_.assign(1, 0);
    for (std::size_t i = 0; i < text_.size(); ++i) {
        if (text_[i] != '\r' && text_[i] != '\n') continue;
        if (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ++i;
        starts_.push_back(i + 1);
    }
}

// The view points into text_, so it holds only until the next Replace or the end of the document.
// A line past the end gives an empty view.
std::string_view Document::Line(std::size_t line) const {
    if (line >= starts_.size()) return {};
    std::size_t end = line + 1 < starts_.size() ? starts_[line + 1] : text_.size();
    // LF goes before CR, so CR LF, CR and LF are all taken off. The comparisons with the start
    // keep an empty line from reaching into the one before.
    if (end > starts_[line] && text_[end - 1] == '\n') --end;
    if (end > starts_[line] && text_[end - 1] == '\r') --end;
    return std::string_view(text_).substr(starts_[line], end - starts_[line]);
}

LineMap Document::MapOf(std::size_t line) const {
    const std::string_view text = Line(line);
    return LineMap::FromEditor(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

vr::TextLines Document::PlayerLines() const {
    // The line ends are ASCII and no Shift_JIS byte pair holds CR or LF, so
    // the text converts in pieces of whole lines (no copy of the whole text
    // in UTF-16 is ever held) and splits as the player splits it.
    constexpr std::size_t kPiece = 1 << 16;
    std::string sjis;
    sjis.reserve(text_.size());
    for (std::size_t line = 0; line < starts_.size();) {
        // Each piece takes at least one line, so a line longer than kPiece still moves the loop
        // on.
        std::size_t next = line + 1;
        while (next < starts_.size() && starts_[next] - starts_[line] < kPiece) ++next;
        const std::size_t end = next < starts_.size() ? starts_[next] : text_.size();
        sjis += vr::sjis::FromUtf8(std::string_view(text_).substr(starts_[line], end - starts_[line]));
        line = next;
    }
    // The room was reserved for the UTF-8 size, and Japanese text is shorter in Shift_JIS: a kana
    // takes 2 bytes instead of 3.
    sjis.shrink_to_fit();
    vr::TextLines lines;
    vr::TVrBinIO::TXTFromBytes(lines, std::move(sjis));
    return lines;
}

std::string DocumentStore::KeyOf(const std::filesystem::path& path) const {
    const std::string lexical = path.lexically_normal().string();
    if (auto known = keys_.find(lexical); known != keys_.end()) return known->second;
    std::error_code ec;
    const auto canonical = std::filesystem::weakly_canonical(path, ec);
    // When the path cannot be resolved its lexical form is the key, so a key is given either way
    // and is remembered for this spelling.
    return keys_.emplace(lexical, ec ? lexical : canonical.string()).first->second;
}

Document& DocumentStore::Open(std::string uri, const std::filesystem::path& path, int version, std::string text) {
    const std::string key = KeyOf(path);
    // emplace would keep an entry that is already there, so the old one goes first. Pointers to
    // the old document end here.
    docs_.erase(key);
    return docs_.emplace(key, Document(std::move(uri), path, version, std::move(text))).first->second;
}

void DocumentStore::Close(const std::filesystem::path& path) { docs_.erase(KeyOf(path)); }

Document* DocumentStore::Find(const std::filesystem::path& path) {
    const auto it = docs_.find(KeyOf(path));
    return it == docs_.end() ? nullptr : &it->second;
}

const Document* DocumentStore::Find(const std::filesystem::path& path) const {
    const auto it = docs_.find(KeyOf(path));
    return it == docs_.end() ? nullptr : &it->second;
}

}  // namespace vrtool::lsp
