#pragma once
// Where a game's translations are: "translations/LANG.po" in the game
// folder and in the game's data folder (the per-user folder beside its
// saves), so that a translation can be added to a game installed read-only.
// Where both hold one for the same LANG, the data folder's is used.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vr::tr {

inline constexpr const char* kTranslationsFolder = "translations";
inline constexpr const char* kPoExtension = ".po";

struct TranslationFile {
    std::string Code;  // LANG: the name of the file without ".po", what --lang names
    std::filesystem::path Path;
    std::string Language;  // the header's "Language", or Code when it names none
};

// Whether `code` can name a translation file: letters, digits, "_", "-",
// "@" and "."; not empty, no leading dot, so no path.
bool IsLanguageCode(std::string_view code);

// The file for `code`, or nothing when neither folder has it.
std::optional<std::filesystem::path> FindTranslation(const std::filesystem::path& gameDir,
                                                     const std::filesystem::path& dataDir, std::string_view code);

// Every translation of the game, sorted by Code. Reads each file's header.
std::vector<TranslationFile> ListTranslations(const std::filesystem::path& gameDir,
                                              const std::filesystem::path& dataDir);

}  // namespace vr::tr
