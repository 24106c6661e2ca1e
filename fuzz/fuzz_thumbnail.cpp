// Thumbnail files from the save folder, which anyone may have replaced:
// decoded as the save/load dialog's preview decodes them.

#include "engine/images/thumbnail.h"
#include "fuzz/fuzz_entry.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QImage picture = vr::DecodeThumbnail(bytes);
    // Only a picture of the one size is ever handed out.
    if (!picture.isNull() && (picture.width() != vr::kThumbnailWidth || picture.height() != vr::kThumbnailHeight))
        __builtin_trap();
    return 0;
}
