/*
 * Finds picture files by name, decodes them into bitmaps and writes bitmaps out in four formats.
 * LoadGraphicData asks the path resolver for one existing candidate at a time and hands it to
 * LoadTargetFile, which picks the reader by extension. The GGF and GEF code strips or adds a small
 * header and leaves the payload to the BMP codec or TVrPNG. A reader's false lets the search go
 * on, while an ImageError ends it; missed_ carries the outcome to WhyNotLoaded.
 */
#include "TVrGraph.h"

#include "common/platform/path_resolver.h"
#include "engine/images/image_error.h"
#include "engine/images/TVrPNG.h"
#include "engine/images/bmp_codec.h"
#include "engine/images/image_files.h"
#include "engine/images/image_types.h"
#include "engine/images/surface.h"

#include <QBuffer>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vr {

namespace {

constexpr qsizetype kGGFHeaderSize = 8;
constexpr qsizetype kGEFHeaderSize = 12;
constexpr std::uint16_t kGEFVersion = 0x0100;

// The caller must have checked that four bytes exist from at onwards. Going through uint8 keeps a
// byte such as 0xFF from being sign-extended over the higher bits; bytes 80 02 00 00 give 640.
std::int32_t Int32At(QByteArrayView bytes, qsizetype at) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

void PutInt32(QByteArray& out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.append(static_cast<char>((u >> shift) & 0xFF));
}

// The BMP payload cut or extended to the header's size.
QImage SizedBmp(QByteArrayView payload, std::int32_t width, std::int32_t height) {
    if (!ImageSizeAllowed(width, height))
        throw ImageError("", "impossible image size " + std::to_string(width) + " x " + std::to_string(height));
    return ResizeSurface(DecodeBmp(payload), width, height);
}

// Runs a decoder on a file's bytes, naming the file in its error.
template <typename Decode>
auto WithFileName(const std::string& name, Decode decode) {
    try {
        return decode();
    } catch (const ImageError& e) {
        throw ImageError(DisplayName(name), e.reason());
    }
}

}  // namespace

QImage TVrGraph::DecodeGGF(QByteArrayView bytes) {
    if (bytes.size() < kGGFHeaderSize) throw ImageError("", "the GGF header is cut short");
    return SizedBmp(bytes.sliced(kGGFHeaderSize), Int32At(bytes, 0), Int32At(bytes, 4));
}

bool TVrGraph::DecodeGEF(QByteArrayView bytes, QImage& bitmap) {
    if (bytes.size() < kGEFHeaderSize) throw ImageError("", "the GEF header is cut short");
    const auto version =
        static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[0]) | static_cast<std::uint8_t>(bytes[1]) << 8);
    // Leaves before bitmap is touched, so after a refused version the search can go on with the
    // caller's picture intact.
    if (version != kGEFVersion) return false;
    if (bytes[2] != 0) {
        // The PNG stream is read in place, from offset 12 of the file.
        QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        buffer.seek(kGEFHeaderSize);
        TVrPNG png;
        png.LoadFromStream(buffer);
        bitmap = ToSurface(png.GetBitmap());
    } else {
        bitmap = SizedBmp(bytes.sliced(kGEFHeaderSize), Int32At(bytes, 4), Int32At(bytes, 8));
    }
    return true;
}

QByteArray TVrGraph::EncodeGGF(const QImage& bitmap) {
    QByteArray bmp = EncodeBmp(bitmap);
    if (bmp.isEmpty()) return {};
    QByteArray out;
    PutInt32(out, bitmap.width());
    PutInt32(out, bitmap.height());
    return out + bmp;
}

QByteArray TVrGraph::EncodeGEF(const QImage& bitmap) const {
    if (bitmap.isNull()) return {};
    QByteArray out;
    out.append('\x00').append('\x01');  // version 0x0100, little-endian
    out.append(GEFUsePNG ? '\x01' : '\x00');
    out.append('\x00');
    PutInt32(out, bitmap.width());
    PutInt32(out, bitmap.height());
    if (GEFUsePNG) {
        TVrPNG png;
        png.Interlace = GEFInterlace;
        png.SetBitmap(bitmap);
        QBuffer buffer(&out);
        // Append makes the PNG start after the 12 header bytes; without it writing would begin at
        // offset 0 and overwrite them.
        buffer.open(QIODevice::WriteOnly | QIODevice::Append);
        // By now out holds the header and perhaps part of a stream, so a failure returns an empty
        // array instead.
        if (!png.SaveToStream(buffer)) return {};
        return out;
    }
    QByteArray bmp = EncodeBmp(bitmap);
    return bmp.isEmpty() ? QByteArray() : out + bmp;
}

bool TVrGraph::LoadGraphicData(std::string_view name, QImage& bitmap) {
    // The name is noted before the search and the record is cleared only on success, so it also
    // survives an ImageError.
    missed_ = Miss{std::string(name), {}};
    const auto endings = EndingsFor(name);
    // Each further search starts one past the refused ending: for a name without extension, a
    // refused .GGF at index 2 leads on to index 3, .GEF.
    for (auto hit = Paths().FirstFile(name, endings); hit; hit = Paths().FirstFile(name, endings, hit->index + 1)) {
        const std::string candidate = std::string(name) + std::string(endings[hit->index]);
        if (missed_.file.empty()) missed_.file = candidate;
        if (LoadTargetFile(ImageTypeOf(ExtensionOf(candidate)), candidate, bitmap)) {
            missed_ = {};
            return true;
        }
    }
    return false;
}

std::span<const std::string_view> TVrGraph::EndingsFor(std::string_view name) {
    static constexpr std::string_view kAsWritten[] = {""};
    const std::string_view ext = ExtensionOf(name);
    if (ext.empty()) return kImageExtensions;
    // An empty list leaves the search nothing to try, so a file with a foreign extension never
    // reaches a reader.
    if (ImageTypeOf(ext) < 0) return {};
    return kAsWritten;
}

std::string TVrGraph::WhyNotLoaded(std::string_view name) const {
    if (const std::string_view ext = ExtensionOf(name); !ext.empty() && ImageTypeOf(ext) < 0)
        return "is not a picture: no reader for \"" + DisplayName(ext) + "\" files";
    // The load just tried has looked at the disk already.
    std::string file;
    // Another name, or one that has loaded since, is not on record and needs a fresh search for
    // its first existing candidate.
    if (name == missed_.name) {
        file = missed_.file;
    } else if (const auto endings = EndingsFor(name); auto hit = Paths().FirstFile(name, endings)) {
        file = std::string(name) + std::string(endings[hit->index]);
    }
    if (file.empty()) return "not found";
    const std::string shown = "\"" + DisplayName(ExtensionOf(file)) + "\" file";
    auto bytes = ReadImageFile(file, kGEFHeaderSize);
    if (!bytes) return "cannot be read: its " + shown + " does not open";
    // A file shorter than two bytes has no version to show and falls through to the general
    // refusal below.
    if (ImageTypeOf(ExtensionOf(file)) == kImageGEF && bytes->size() >= 2) {
        const unsigned version = static_cast<std::uint8_t>((*bytes)[0]) | static_cast<std::uint8_t>((*bytes)[1]) << 8;
        if (version != kGEFVersion) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%04X", version);
            return "cannot be read: its " + shown + " has version " + hex + ", not 0100";
        }
    }
    return "cannot be read: its " + shown + " is refused by the reader";
}

bool TVrGraph::LoadTargetFile(int type, const std::string& name, QImage& bitmap) {
    // The BMP and PNG readers report failure by throwing, so coming back counts as true, even from
    // a PNG file that was skipped. Only GGF and GEF can send LoadGraphicData on to its next
    // ending.
    switch (type) {
        case kImageBMP: BMPLoadFile(name, bitmap); return true;
        case kImagePNG: PNGLoadFile(name, bitmap); return true;
        case kImageGGF: return GGFLoadFile(name, bitmap);
        case kImageGEF: return GEFLoadFile(name, bitmap);
        default: return true;
    }
}

void TVrGraph::BMPLoadFile(const std::string& name, QImage& bitmap) {
    auto bytes = ReadImageFile(name);
    if (!bytes) throw ImageError(DisplayName(name), "cannot open the file");
    bitmap = WithFileName(name, [&] { return DecodeBmp(*bytes); });
}

void TVrGraph::PNGLoadFile(const std::string& name, QImage& bitmap) {
    // A file that cannot be opened fails this test as well, so it is passed over here instead of
    // raising the error LoadFromFile would throw.
    if (!TVrPNG::IsFileType(name)) return;
    TVrPNG png;
    png.LoadFromFile(name);
    bitmap = ToSurface(png.GetBitmap());
}

bool TVrGraph::GGFLoadFile(const std::string& name, QImage& bitmap) {
    auto bytes = ReadImageFile(name);
    if (!bytes) return false;
    bitmap = WithFileName(name, [&] { return DecodeGGF(*bytes); });
    return true;
}

bool TVrGraph::GEFLoadFile(const std::string& name, QImage& bitmap) {
    auto bytes = ReadImageFile(name);
    if (!bytes) return false;
    return WithFileName(name, [&] { return DecodeGEF(*bytes, bitmap); });
}

bool TVrGraph::BMPSaveFile(const std::string& name, const QImage& bitmap) {
    QByteArray bytes = EncodeBmp(bitmap);
    // An empty array means encoding failed; the && then skips the write, so an existing file keeps
    // its content.
    return !bytes.isEmpty() && WriteImageFile(name, bytes);
}

// Interlace stays at its default false here; GEFInterlace affects GEF files only.
bool TVrGraph::PNGSaveFile(const std::string& name, const QImage& bitmap) {
    TVrPNG png;
    png.SetBitmap(bitmap);
    return png.SaveToFile(name);
}

bool TVrGraph::GGFSaveFile(const std::string& name, const QImage& bitmap) {
    QByteArray bytes = EncodeGGF(bitmap);
    return !bytes.isEmpty() && WriteImageFile(name, bytes);
}

bool TVrGraph::GEFSaveFile(const std::string& name, const QImage& bitmap) {
    // Uses GEFUsePNG and GEFInterlace as they stand now, so set them before the call.
    QByteArray bytes = EncodeGEF(bitmap);
    return !bytes.isEmpty() && WriteImageFile(name, bytes);
}

}  // namespace vr
