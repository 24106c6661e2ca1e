#pragma once
// The names of one folder, looked up as Windows looks up a file name: as
// written first (read as UTF-8, then the raw bytes), then without regard to
// letter case. A wanted name is read as Shift_JIS (game data) and compared
// with the names on disk read as UTF-8, then compared byte for byte with
// ASCII letters folded, so that raw Shift_JIS names on a disc match too.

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

    // The name on disk that `wanted` stands for, or nothing.
    std::optional<std::string> Find(std::string_view wanted) const;
    // The same, for a caller that has already read `wanted` as UTF-8.
    std::optional<std::string> Find(std::string_view wanted, std::string_view wantedUtf8) const;

private:
    std::unordered_set<std::string, ViewHash<>, std::equal_to<>> exact_;
    // Case-folded UTF-16 of the UTF-8 reading.
    std::unordered_map<std::u16string, std::string, ViewHash<std::u16string_view>, std::equal_to<>> folded_;
    std::unordered_map<std::string, std::string, ViewHash<>, std::equal_to<>> ascii_;  // ASCII letters lowered
};

}  // namespace vr
