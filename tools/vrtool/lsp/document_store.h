#pragma once
// The scripts an editor has open: their text as the editor holds it (UTF-8,
// as the protocol sends it), by file.

#include "common/platform/text_lines.h"
#include "tools/vrtool/lsp/line_map.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vrtool::lsp {

class Document {
public:
    Document(std::string uri, std::filesystem::path path, int version, std::string text);

    const std::string& Uri() const { return uri_; }
    const std::filesystem::path& Path() const { return path_; }
    int Version() const { return version_; }
    void Replace(int version, std::string text);

    std::size_t LineCount() const { return starts_.size(); }
    // Line `line` (0-based) of the editor's text, without its line end.
    std::string_view Line(std::size_t line) const;
    LineMap MapOf(std::size_t line) const;
    // The lines as the player would read them once saved in Shift_JIS.
    vr::TextLines PlayerLines() const;

private:
    void Index();

    std::string uri_;
    std::filesystem::path path_;
    int version_ = 0;
    std::string text_;
    std::vector<std::size_t> starts_;  // where each line starts; lines end at CR LF, CR or LF
};

class DocumentStore {
public:
    // Keys are the files' canonical paths (worked out once a path: every
    // diagnostic and every script the lint reads asks).
    std::string KeyOf(const std::filesystem::path& path) const;

    Document& Open(std::string uri, const std::filesystem::path& path, int version, std::string text);
    void Close(const std::filesystem::path& path);
    Document* Find(const std::filesystem::path& path);
    const Document* Find(const std::filesystem::path& path) const;
    const std::map<std::string, Document>& All() const { return docs_; }

private:
    std::map<std::string, Document> docs_;
    mutable std::map<std::string, std::string> keys_;
};

}  // namespace vrtool::lsp
