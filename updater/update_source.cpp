#include "updater/update_source.h"

#include "common/platform/atomic_file.h"
#include "common/platform/case_free_names.h"

namespace fs = std::filesystem;

namespace vr::updater {

UpdateSource ReadUpdateSource(const fs::path& medium, const char* name) {
    UpdateSource source;
    source.Shown = medium / name;
    std::error_code ec;
    // The medium is a native path; only the folder's own name is matched
    // without regard to case ("DATA", "data").
    const auto onDisk = CaseFreeNames(medium).Find(name);
    const fs::path found = medium / onDisk.value_or(name);
    if (!fs::is_directory(found, ec)) {
        source.Error = ec ? ec : std::make_error_code(std::errc::not_a_directory);
        if (!onDisk) source.Error = std::make_error_code(std::errc::no_such_file_or_directory);
        return source;
    }
    source.Folder = found;
    source.Shown = found;
    fs::directory_iterator it(found, ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        // The kind comes with the listing; only a link is looked through.
        std::error_code kindError;
        fs::file_status status = it->symlink_status(kindError);
        if (fs::is_symlink(status)) status = it->status(kindError);
        if (fs::is_directory(status)) continue;  // subfolders are not part of an update
        // A dangling link counts as a file: its copy fails with the reason.
        source.Entries.push_back(
            {it->path().filename().native(), fs::is_regular_file(status) || !fs::exists(status) || kindError});
    }
    source.Error = ec;
    if (ec) source.Entries.clear();
    return source;
}

int RemoveScratchFiles(const fs::path& folder, const char* tag) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kindError;
        if (!IsScratchName(it->path().filename().native(), tag) || !it->is_regular_file(kindError) ||
            it->is_symlink(kindError)) {
            continue;
        }
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

}  // namespace vr::updater
