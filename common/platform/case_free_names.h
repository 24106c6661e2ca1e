#pragma once
// The names of one folder, looked up as Windows looks up a file name: as
// written first (read as UTF-8, then the raw bytes), then without regard to
// letter case. A wanted name is game data (Shift_JIS): its UTF-8 reading is
// compared with the names on disk that are UTF-8, and its bytes with the
// names on disk written as Shift_JIS bytes, each with only the ASCII
// letters that start a character folded (case_fold.h), so that ヂ never
// finds ア.

#include "view_hash.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace vr {

class CaseFreeNames {
public:
    CaseFreeNames() = default;
    // Lists `folder`; an unreadable folder gives no names.
    explicit CaseFreeNames(const std::filesystem::path& folder);

    // Adds one name as it stands on disk (raw bytes).
    void Add(const std::string& name);

    // The name on disk that `wanted` (Shift_JIS) stands for, or nothing.
    std::optional<std::string> Find(std::string_view wanted) const;
    // The same, for a caller that has already read `wanted` as UTF-8.
    std::optional<std::string> Find(std::string_view wanted, std::string_view wantedUtf8) const;
    // The name here that a name from another folder on disk stands for (a
    // file an update brings): one in UTF-8 is matched as UTF-8 and, when
    // Shift_JIS can hold it, as the Shift_JIS bytes it converts to; any
    // other is taken for Shift_JIS bytes.
    std::optional<std::string> FindDiskName(std::string_view name) const;

private:
    std::unordered_set<std::string, ViewHash<>, std::equal_to<>> exact_;
    // Names that are UTF-8, keyed by their fold.
    std::unordered_map<std::string, std::string, ViewHash<>, std::equal_to<>> utf8_;
    // Names past ASCII keyed by the fold of their bytes read as Shift_JIS.
    std::unordered_map<std::string, std::string, ViewHash<>, std::equal_to<>> sjis_;
};

}  // namespace vr
