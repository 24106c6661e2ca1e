/*
 * Maps game-data names to disk paths through Paths(), reads files whole or up to a limit, and
 * writes them through an atomic replace.
 */
#include "image_files.h"

#include "common/platform/atomic_file.h"
#include "common/platform/path_resolver.h"
#include "common/platform/sjis.h"

#include <QStringDecoder>

#include <filesystem>
#include <fstream>

namespace vr {

std::optional<QByteArray> ReadImageFile(std::string_view name, qsizetype limit) {
    auto path = Paths().Resolve(name);
    if (!path) return std::nullopt;
    std::error_code ec;
    // The error_code form reports a file system error as false instead of throwing; a directory is
    // refused here too.
    if (!std::filesystem::is_regular_file(*path, ec)) return std::nullopt;
    // std::ifstream keeps the name's bytes as they are (a Shift_JIS name on
    // disk is not UTF-8, which QFile would need).
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    // A limit of 9 on a 5-byte file gives 5 bytes, so callers must check the size.
    if (limit >= 0 && size > limit) size = limit;
    in.seekg(0);
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    // The buffer starts uninitialized, so a short read must fail rather than return it.
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

bool WriteImageFile(std::string_view name, const QByteArray& bytes) {
    return WriteFileAtomically(Paths().ForWrite(name), std::string_view(bytes.constData(), bytes.size()));
}

std::string DisplayName(std::string_view name) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
    return utf8.hasError() ? sjis::ToUtf8(name) : std::string(name);
}

}  // namespace vr
