/*
 * Finds translation files by language code in the game folder and the data folder. FindTranslation
 * looks up one code, while ListTranslations gathers them all. Their folder orders are opposite,
 * because the one takes the first hit and the other lets later hits overwrite earlier ones;
 * changing either order alone would make them disagree.
 */
#include "engine/translation/translation_files.h"

#include "engine/translation/po_file.h"

#include <algorithm>
#include <map>

namespace vr::tr {

namespace fs = std::filesystem;

bool IsLanguageCode(std::string_view code) {
    if (code.empty() || code.front() == '.') return false;
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '@' || c == '.';
    });
}

std::optional<fs::path> FindTranslation(const fs::path& gameDir, const fs::path& dataDir, std::string_view code) {
    if (!IsLanguageCode(code)) return std::nullopt;
    const std::string name = std::string(code) + kPoExtension;
    for (const fs::path& dir : {dataDir, gameDir}) {
        // An empty folder path would make the search relative to the working directory.
        if (dir.empty()) continue;
        const fs::path file = dir / kTranslationsFolder / name;
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::vector<TranslationFile> ListTranslations(const fs::path& gameDir, const fs::path& dataDir) {
    // The map's key order is what sorts the result by code.
    std::map<std::string, fs::path> byCode;
    for (const fs::path& dir : {gameDir, dataDir}) {  // the data folder's last: it wins
        if (dir.empty()) continue;
        std::error_code ec;
        // A folder that is missing sets ec, so the loop body does not run.
        for (fs::directory_iterator it(dir / kTranslationsFolder, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& file = it->path();
            if (file.extension() != kPoExtension || !it->is_regular_file(ec)) continue;
            const std::string code = file.stem().string();
            if (IsLanguageCode(code)) byCode[code] = file;
        }
    }
    std::vector<TranslationFile> found;
    for (const auto& [code, path] : byCode) {
        std::vector<PoProblem> problems;
        // The problems are dropped here; just the language name is wanted.
        const std::optional<PoFile> file = ReadPoFile(path, problems);
        // A file that cannot be read is offered all the same: choosing it says why.
        found.push_back({code, path, file && !file->Language.empty() ? file->Language : code});
    }
    return found;
}

}  // namespace vr::tr
