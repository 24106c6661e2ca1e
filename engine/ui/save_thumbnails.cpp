/*
 * Reads, writes and removes the picture beside a save, under a name derived from the save file's;
 * failures come back as a null picture or false.
 */
#include "engine/ui/save_thumbnails.h"

#include "common/platform/atomic_file.h"
#include "common/system/debug_log.h"
#include "engine/images/thumbnail.h"
#include "engine/persist/extra_saves.h"
#include "engine/persist/save_folder.h"

#include <filesystem>
#include <system_error>

namespace vr::ui {

namespace {

void RemoveThumbnail(std::string_view appName, const std::string& name) {
    // With an error code, a failed removal does not throw into the caller.
    std::error_code ec;
    if (auto old = persist::FindDataFile(appName, name)) std::filesystem::remove(*old, ec);
}

}  // namespace

QImage ReadSaveThumbnail(std::string_view appName, std::string_view saveFileName) {
    if (saveFileName.empty()) return {};
    auto file = persist::FindDataFile(appName, persist::ThumbnailName(saveFileName));
    if (!file) return {};
    auto bytes = persist::ReadDataFile(*file, kThumbnailFileLimit + 1);
    if (!bytes) return {};
    QImage picture = DecodeThumbnail(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
    // A missing or unreadable file has already returned quietly; only bytes that were read but do
    // not decode are logged.
    if (picture.isNull()) debuglog::Write("サムネイルが壊れています：" + file->string());
    return picture;
}

bool WriteSaveThumbnail(std::string_view appName, std::string_view saveFileName, const QImage& screen) {
    const std::string name = persist::ThumbnailName(saveFileName);
    // A null screen or a failed encoding leaves this empty; no file is then opened or logged, and
    // control falls through to the removal below.
    std::optional<std::string> png = screen.isNull() ? std::nullopt : EncodeThumbnail(MakeThumbnail(screen));
    auto file = png ? persist::DataFileForWrite(appName, name) : std::nullopt;
    if (file && WriteFileAtomically(*file, *png)) return true;
    if (png) debuglog::WriteSjis("サムネイルを書き込めません：", name);
    RemoveThumbnail(appName, name);
    return false;
}

std::function<std::optional<std::string>()> ThumbnailMaker(const QImage& screen) {
    // An empty function, not one that returns nothing: test it before the call, since calling it
    // throws.
    if (screen.isNull()) return nullptr;
    // The picture is shared, not copied: the window only ever replaces its
    // own, never paints into it.
    return [screen] { return EncodeThumbnail(MakeThumbnail(screen)); };
}

}  // namespace vr::ui
