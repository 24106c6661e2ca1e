/*
 * Encodes a picture as PNG in memory and writes it under the first free name built from local
 * time. Encoding comes before the folder is made, so a picture that cannot be encoded leaves
 * nothing on disk. These failures come back as text in Error with an empty File.
 */
#include "engine/ui/screenshot.h"

#include "common/platform/atomic_file.h"
#include "engine/persist/save_folder.h"

#include <QBuffer>
#include <QStandardPaths>

#include <cstdlib>
#include <ctime>

namespace vr::ui {

namespace {

constexpr const char* kAppFolder = "varnelo";
constexpr const char* kExtension = ".png";
// Taken names tried before giving up ("-2" ... ): more than a player presses in a second.
constexpr int kMaxSuffix = 1000;

}  // namespace

std::filesystem::path PicturesFolder() {
    // An empty value fails this test too, since its first character is the terminator.
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env == '/') return env;
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation).toStdString();
}

std::filesystem::path ScreenshotFolder(std::string_view appName) {
    return PicturesFolder() / kAppFolder / persist::GameFolderName(appName);
}

std::string ScreenshotStem(std::int64_t wallSeconds) {
    const std::time_t t = static_cast<std::time_t>(wallSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // A four-digit year gives 19 characters plus the terminator, so 20 of the 32 bytes are used.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    return text;
}

ScreenshotResult SaveScreenshot(const QImage& picture, const std::filesystem::path& folder, std::int64_t wallSeconds) {
    if (picture.isNull()) return {{}, "nothing is shown yet"};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) return {{}, "the picture cannot be written as PNG"};
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return {{}, "cannot make " + folder.string() + ": " + ec.message()};
    const std::string stem = ScreenshotStem(wallSeconds);
    for (int n = 1; n <= kMaxSuffix; ++n) {
        // n = 1 gives the bare stem, n = 2 adds "-2", and so on up to "-1000".
        const std::filesystem::path file = folder / (stem + (n == 1 ? "" : "-" + std::to_string(n)) + kExtension);
        // When the check itself fails, exists returns false, so the name goes on to the write,
        // which reports the failure.
        if (std::filesystem::exists(file, ec)) continue;
        if (!WriteFileAtomically(file, std::string_view(png.constData(), static_cast<std::size_t>(png.size())))) {
            return {{}, "cannot write " + file.string()};
        }
        return {file, {}};
    }
    return {{}, "every name for " + stem + " is taken in " + folder.string()};
}

}  // namespace vr::ui
