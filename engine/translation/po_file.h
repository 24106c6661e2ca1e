#pragma once
// A PO file as GNU gettext's own reader (libgettextpo) reads it: its header
// fields and its entries, every text in UTF-8. A file in another charset is
// converted when its header names that charset; one that names none must be
// UTF-8. A file with a syntax error, one that is not a regular file or one
// above kMaxPoBytes is not read: the problems say why, with the file and
// line libgettextpo gives.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vr::tr {

// Larger files are refused: the biggest game's texts fit many times over,
// and the whole file is held in memory while it is read.
inline constexpr std::uintmax_t kMaxPoBytes = 32u * 1024u * 1024u;

struct PoProblem {
    std::string File;      // as given to ReadPoFile
    std::size_t Line = 0;  // 1-based; 0 when the problem is the whole file's
    std::string Text;      // UTF-8
    bool Warning = false;  // the file is read all the same
};

struct PoReference {
    std::string File;
    std::size_t Line = 0;
};

struct PoEntry {
    std::string Context;  // msgctxt, empty when none
    std::string Id;       // msgid
    std::string Text;     // msgstr (the first form of a plural entry)
    bool Plural = false;
    bool Fuzzy = false;
    bool Obsolete = false;
    std::vector<PoReference> References;  // the "#:" lines
};

struct PoFile {
    std::string Language;          // the header's "Language", empty when none
    std::string Charset;           // as the header names it, empty when it names none
    std::vector<PoEntry> Entries;  // in the file's order, the header left out
    // How many entries come before the header; -1 when there is none.
    std::ptrdiff_t HeaderAt = -1;
};

// Reads `path`. Nothing when it cannot be used; `problems` gets every
// problem found (warnings too).
std::optional<PoFile> ReadPoFile(const std::filesystem::path& path, std::vector<PoProblem>& problems);

// "FILE:LINE: TEXT" (or "FILE: TEXT"), as compilers write.
std::string Describe(const PoProblem& problem);

}  // namespace vr::tr
