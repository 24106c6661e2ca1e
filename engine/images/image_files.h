#pragma once
// File access shared by the image readers and writers: game-data paths are
// found without regard to letter case, files are read whole and replaced
// atomically.

#include <QByteArray>

#include <optional>
#include <string>
#include <string_view>

namespace vr {

// The content of the file `name` names (at most its first `limit` bytes when
// `limit` is not negative), or nothing when it cannot be found or read.
std::optional<QByteArray> ReadImageFile(std::string_view name, qsizetype limit = -1);

// Replaces the file `name` names with `bytes`; false on failure.
bool WriteImageFile(std::string_view name, const QByteArray& bytes);

// `name` as UTF-8 for messages: kept when it already is UTF-8, else taken as
// Shift_JIS.
std::string DisplayName(std::string_view name);

}  // namespace vr
