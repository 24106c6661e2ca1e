#pragma once
// TVrGraph: finds and loads every picture the player shows (BMP, PNG and
// the two wrapper formats GGF and GEF), and writes all four for tools.
//
// Loaded images arrive as surfaces (surface.h: QImage::Format_RGB32) whatever
// their stored format. Failures that leave the search quietly are values
// (false); a damaged file the reader cannot make sense of throws ImageError
// naming the file, and the caller's bitmap stays as it was.
//
// GGF: int32 width, int32 height (little-endian), then a whole BMP file; the
// image is cut or extended (with black) to the header's size.
// GEF: uint16 version 0x0100, uint8 compressed, uint8 reserved, int32 width,
// int32 height, then a whole BMP file (compressed 0, sized as in GGF) or a
// whole PNG stream (compressed non-zero; the header size is not used).

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>

#include <span>
#include <string>
#include <string_view>

namespace vr {

class TVrGraph {
public:
    // Only GEFSaveFile reads these.
    bool GEFUsePNG = false;     // write a PNG payload instead of a BMP one
    bool GEFInterlace = false;  // the PNG payload is interlaced (Adam7)

    // Finds `name` (a game-data path; without extension .BMP, .PNG, .GGF and
    // .GEF are tried in this order) and loads it into `bitmap`. True when an
    // image was loaded. An unknown extension or a missing file gives false
    // with `bitmap` untouched; a GGF or GEF its reader refuses lets the search
    // go on. A ".PNG" file without the PNG signature loads nothing yet ends
    // the search with true.
    bool LoadGraphicData(std::string_view name, QImage& bitmap);
    // Why LoadGraphicData(name) gave false, for a warning (UTF-8, to follow
    // the name): a file that is there but cannot be read or is not a
    // picture the readers take, else "not found". Right after that load it
    // answers without looking at the disk again.
    std::string WhyNotLoaded(std::string_view name) const;

    // Loads `name` with the reader of `type` (image_types.h). True unless the
    // GGF or GEF reader refuses; true for a type number out of range (nothing
    // is loaded).
    bool LoadTargetFile(int type, const std::string& name, QImage& bitmap);

    void BMPLoadFile(const std::string& name, QImage& bitmap);
    // Loads nothing when the file does not begin with the PNG signature.
    void PNGLoadFile(const std::string& name, QImage& bitmap);
    // False when the file cannot be opened (or for GEF, has a version other
    // than 0x0100).
    bool GGFLoadFile(const std::string& name, QImage& bitmap);
    bool GEFLoadFile(const std::string& name, QImage& bitmap);

    // Writers replace the file only once its content is complete; false when
    // the bitmap is empty or the file cannot be written.
    bool BMPSaveFile(const std::string& name, const QImage& bitmap);
    bool PNGSaveFile(const std::string& name, const QImage& bitmap);
    bool GGFSaveFile(const std::string& name, const QImage& bitmap);
    bool GEFSaveFile(const std::string& name, const QImage& bitmap);

    // The readers and writers on bytes in memory. Decoders throw ImageError
    // without a file name; DecodeGEF returns false for a wrong version.
    static QImage DecodeGGF(QByteArrayView bytes);
    static bool DecodeGEF(QByteArrayView bytes, QImage& bitmap);
    static QByteArray EncodeGGF(const QImage& bitmap);
    QByteArray EncodeGEF(const QImage& bitmap) const;

private:
    // What LoadGraphicData puts after `name` to make the names it tries,
    // in order: the picture extensions, or only "" when `name` has one.
    static std::span<const std::string_view> EndingsFor(std::string_view name);

    // What the last LoadGraphicData that gave false found: the first
    // candidate that was a file, or nothing.
    struct Miss {
        std::string name;
        std::string file;
    };
    Miss missed_;
};

}  // namespace vr
