#pragma once
// The translations of one PO file, looked up by the game's own text: the
// Shift_JIS bytes a script holds. Only entries a translator finished count:
// fuzzy and obsolete entries, an empty msgstr, plural entries and entries
// with a context are left out, so their texts show as written. A msgid that
// Shift_JIS cannot hold can never be a game's text and is left out too.

#include "engine/translation/po_file.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vr::tr {

class Catalog {
public:
    Catalog() = default;
    explicit Catalog(const PoFile& file);

    // Reads `path` (ReadPoFile); nothing when it cannot be used.
    static std::optional<Catalog> Load(const std::filesystem::path& path, std::vector<PoProblem>& problems);

    // The translation (UTF-8) of the game text `sjis`, or null.
    const std::string* Find(std::string_view sjis) const {
        const auto it = bySjis_.find(sjis);
        return it == bySjis_.end() ? nullptr : &it->second;
    }
    const std::string& Language() const { return language_; }
    std::size_t Size() const { return bySjis_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> bySjis_;
    std::string language_;
};

}  // namespace vr::tr
