#include "png_codec.h"

#include "common/system/debug_log.h"
#include "engine/images/image_error.h"
#include "engine/images/png_pixel_formats.h"
#include "engine/images/surface.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <string>
#include <vector>

namespace vr {

namespace {

// libpng reports errors by calling the error handler, which must not
// return; it records the message and jumps back to the setjmp in RunRead or
// RunWrite. Everything with a destructor lives in the job, in the frame that
// called RunRead/RunWrite, so the jump skips no destructor.

struct ReadJob {
    QIODevice* stream = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;
    QImage image;
    std::vector<png_bytep> rows;
    bool interlaced = false;
    int greyScale = 1;  // 2-bit grey read as 4-bit: each level times this
    png_uint_32 height = 0;
    std::size_t trailingIdat = 0;  // IDAT bytes read after the last row
    bool trailingCut = false;      // reading stopped at compressed data past the last row
};

struct WriteJob {
    QIODevice* stream = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;
    QImage image;  // in the form the rows are written from
    int depth = 8;
    int colorType = PNG_COLOR_TYPE_RGB;
    bool interlace = false;
    std::vector<png_color> palette;
    std::vector<png_bytep> rows;
};

template <typename Job>
void OnError(png_structp png, png_const_charp message) {
    static_cast<Job*>(png_get_error_ptr(png))->error = message ? message : "libpng error";
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp message) {
    if (debuglog::On()) debuglog::Write(std::string("PNG: ") + (message ? message : ""));
}

// Compressed data that may follow the last row: the end of the deflate
// stream and its check value take a few bytes, and libpng reads IDAT data
// in slices of up to 8 KiB; this is generous.
constexpr std::size_t kMostTrailingIdat = 16384;
constexpr png_uint_32 kIdatChunk = 0x49444154;  // "IDAT"
constexpr int kAdam7Passes = 7;

// Whether libpng has every row and reads IDAT data only to find the end of
// the compressed stream: after the last row of a picture read in one pass
// its row number reaches the height, after the last pass of an interlaced
// one its pass number goes past the last.
bool ReadingIdatPastTheRows(png_structp png, const ReadJob& job) {
    if (png_get_io_chunk_type(png) != kIdatChunk || (png_get_io_state(png) & PNG_IO_MASK_LOC) != PNG_IO_CHUNK_DATA)
        return false;
    return job.interlaced ? png_get_current_pass_number(png) >= kAdam7Passes
                          : png_get_current_row_number(png) >= job.height;
}

void ReadBytes(png_structp png, png_bytep data, size_t length) {
    auto* job = static_cast<ReadJob*>(png_get_io_ptr(png));
    // After the last row libpng inflates the rest of the compressed stream
    // to find its end: a few megabytes of a stream that claims gigabytes
    // would cost seconds of inflating into nothing. Past a small allowance
    // what is left is trailing data and is not read.
    if (ReadingIdatPastTheRows(png, *job)) {
        job->trailingIdat += length;
        if (job->trailingIdat > kMostTrailingIdat) {
            job->trailingCut = true;
            png_error(png, "compressed data past the picture's last row");
        }
    }
    // A short read is damage: libpng must never see bytes that were not read.
    if (job->stream->read(reinterpret_cast<char*>(data), static_cast<qint64>(length)) != static_cast<qint64>(length))
        png_error(png, "the PNG stream ends early");
}

void WriteBytes(png_structp png, png_bytep data, size_t length) {
    auto* job = static_cast<WriteJob*>(png_get_io_ptr(png));
    if (job->stream->write(reinterpret_cast<const char*>(data), static_cast<qint64>(length)) !=
        static_cast<qint64>(length))
        png_error(png, "cannot write the PNG stream");
}

void FlushNothing(png_structp) {}

// The pixel format a valid PNG form that has no row of the pixel-format
// table is read as: the nearest form that has one. 1- and 2-bit palettes
// become 4-bit palettes and 2-bit grey 4-bit grey (the same colours
// exactly); 16-bit colour, with or without alpha, becomes 24-bit, each
// sample rounded to 8 bits.
PixelFormat NearestReadableFormat(int depth, int colorType) {
    if (colorType == PNG_COLOR_TYPE_PALETTE && (depth == 1 || depth == 2)) return PixelFormat::pf4bit;
    if (colorType == PNG_COLOR_TYPE_GRAY && depth == 2) return PixelFormat::pf4bit;
    if (depth == 16 && (colorType == PNG_COLOR_TYPE_RGB || colorType == PNG_COLOR_TYPE_RGB_ALPHA))
        return PixelFormat::pf24bit;
    return PixelFormat::pfCustom;
}

// The bitmap for the header just read, with the transforms that make libpng
// deliver rows in its layout. False (and job.error) for a format with no
// bitmap form. Calls no libpng function that can fail.
bool PrepareImage(ReadJob& job, png_uint_32 width, png_uint_32 height, int depth, int colorType) {
    PixelFormat format;
    bool monochrome;  // plain grey only; `grey` below counts grey with alpha too
    GetPixelFormat(format, monochrome, depth, colorType);
    if (format == PixelFormat::pfCustom) format = NearestReadableFormat(depth, colorType);
    if (!ImageSizeAllowed(width, height)) {
        job.error = "impossible image size " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    png_structp png = job.png;
    const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0;
    const bool grey = (colorType & PNG_COLOR_MASK_COLOR) == 0;  // with or without alpha
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    switch (format) {
        case PixelFormat::pf1bit:
            job.image = QImage(w, h, QImage::Format_Mono);
            job.image.setColorTable(GreyRamp(1));
            break;
        case PixelFormat::pf4bit:
        case PixelFormat::pf8bit: {
            const int bits = format == PixelFormat::pf4bit ? 4 : 8;
            if (depth < 8) png_set_packing(png);        // one byte a pixel, as Indexed8 holds them
            if (grey && depth == 2) job.greyScale = 5;  // levels 0..3 onto 0, 5, 10, 15 of 16
            if (alpha) png_set_strip_alpha(png);
            job.image = QImage(w, h, QImage::Format_Indexed8);
            if (grey) {
                job.image.setColorTable(GreyRamp(bits));
            } else {
                png_colorp entries = nullptr;
                int count = 0;
                png_get_PLTE(png, job.info, &entries, &count);
                // Indexes past the PLTE show black instead of reading past
                // the colour table.
                QList<QRgb> table(1 << bits, qRgb(0, 0, 0));
                for (int i = 0; i < std::min(count, 1 << bits); ++i)
                    table[i] = qRgb(entries[i].red, entries[i].green, entries[i].blue);
                job.image.setColorTable(table);
            }
            break;
        }
        case PixelFormat::pf24bit:
        case PixelFormat::pf32bit:
            if (depth == 16 && grey) png_set_strip_16(png);
            if (depth == 16 && !grey) png_set_scale_16(png);  // rounded to the nearest 8-bit level
            if (alpha) png_set_strip_alpha(png);
            if (grey) png_set_gray_to_rgb(png);
            png_set_bgr(png);
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // B, G, R, 0xFF: one RGB32 pixel
            job.image = QImage(w, h, kSurfaceFormat);
            break;
        default:
            job.error = "PNG pixel format without a bitmap form (bit depth " + std::to_string(depth) +
                        ", colour type " + std::to_string(colorType) + ")";
            return false;
    }
    if (job.image.isNull()) {
        job.error = "out of memory for a " + std::to_string(width) + " x " + std::to_string(height) + " image";
        return false;
    }
    if (job.interlaced) {
        png_set_interlace_handling(png);
        // Early passes combine into rows that hold nothing yet.
        job.image.fill(0);
    }
    job.rows.resize(height);
    for (int y = 0; y < h; ++y) job.rows[y] = job.image.scanLine(y);
    return true;
}

void ScaleGrey(ReadJob& job) {
    if (job.greyScale == 1) return;
    for (png_bytep row : job.rows)
        for (int x = 0; x < job.image.width(); ++x) row[x] = static_cast<png_byte>(row[x] * job.greyScale);
}

bool ReadSteps(ReadJob& job) {
    png_set_read_fn(job.png, &job, ReadBytes);
    png_set_user_limits(job.png, kMaxImageSide, kMaxImageSide);
    // Side chunks (text, colour profiles, gamma ...) are never used: skip
    // them unread, so that a length or a compressed text from the file never
    // becomes an allocation (libpng would take a 2 GiB text chunk at its word).
    png_set_keep_unknown_chunks(job.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(job.png, job.info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(job.png, job.info, &width, &height, &depth, &colorType, &interlace, nullptr, nullptr);
    job.interlaced = interlace != PNG_INTERLACE_NONE;
    job.height = height;
    if (!PrepareImage(job, width, height, depth, colorType)) return false;
    png_read_update_info(job.png, job.info);
    if (png_get_rowbytes(job.png, job.info) > static_cast<size_t>(job.image.bytesPerLine())) {
        job.error = "PNG rows do not fit the bitmap";
        return false;
    }
    png_read_image(job.png, job.rows.data());
    png_read_end(job.png, job.info);
    ScaleGrey(job);
    return true;
}

// A picture whose rows are complete is kept when only compressed data past
// them was refused (libpng itself takes extra compressed data as a warning).
bool RunRead(ReadJob& job) {
    if (setjmp(png_jmpbuf(job.png))) {
        if (!job.trailingCut) return false;
        OnWarning(job.png, job.error.c_str());
        job.error.clear();
        ScaleGrey(job);
        return true;
    }
    return ReadSteps(job);
}

// Chooses how `image` is written: depth and colour type from the pixel-format
// table, with images the table would misrepresent converted first (a 1-bit
// image with colours becomes a palette image; 15-, 16- and 32-bit images and
// every other format become 24-bit rows).
void PrepareWrite(WriteJob& job, const QImage& source) {
    QImage image = source;
    if (image.format() == QImage::Format_MonoLSB) image = image.convertToFormat(QImage::Format_Mono);
    if (image.format() == QImage::Format_Mono && !IsMonochrome(image))
        image = image.convertToFormat(QImage::Format_Indexed8);
    PixelFormat format = PixelFormatOf(image);
    bool monochrome = IsMonochrome(image);
    int used = 0;  // colour entries the PLTE must cover
    if (image.format() == QImage::Format_Indexed8) {
        used = static_cast<int>(image.colorCount());
        for (int y = 0; y < image.height(); ++y) {
            const uchar* row = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x) used = std::max(used, row[x] + 1);
        }
        if (format == PixelFormat::pf4bit && used > 16) {
            format = PixelFormat::pf8bit;  // indexes past the colour table need 8 bits
            monochrome = false;
        }
    }
    if (format != PixelFormat::pf1bit && format != PixelFormat::pf4bit && format != PixelFormat::pf8bit) {
        format = PixelFormat::pf24bit;
        image = ToSurface(image);
    }
    GetDepthColorType(format, monochrome, job.depth, job.colorType);
    job.image = image;
    if (job.colorType == PNG_COLOR_TYPE_PALETTE) {
        used = std::min(used, 1 << job.depth);
        job.palette.assign(used, png_color{0, 0, 0});
        for (int i = 0; i < std::min<int>(used, image.colorCount()); ++i) {
            const QRgb c = image.color(i);
            job.palette[i] = png_color{static_cast<png_byte>(qRed(c)), static_cast<png_byte>(qGreen(c)),
                                       static_cast<png_byte>(qBlue(c))};
        }
    }
    job.rows.resize(image.height());
    for (int y = 0; y < image.height(); ++y) job.rows[y] = const_cast<png_bytep>(job.image.constScanLine(y));
}

bool WriteSteps(WriteJob& job) {
    png_set_write_fn(job.png, &job, WriteBytes, FlushNothing);
    png_set_IHDR(job.png, job.info, static_cast<png_uint_32>(job.image.width()),
                 static_cast<png_uint_32>(job.image.height()), job.depth, job.colorType,
                 job.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (job.colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(job.png, job.info, job.palette.data(), static_cast<int>(job.palette.size()));
    png_write_info(job.png, job.info);
    if (job.colorType == PNG_COLOR_TYPE_RGB) {
        png_set_bgr(job.png);
        png_set_filler(job.png, 0, PNG_FILLER_AFTER);  // drop the padding byte of RGB32
    } else if (job.depth == 4) {
        png_set_packing(job.png);  // Indexed8 holds one pixel a byte
    }
    png_write_image(job.png, job.rows.data());
    png_write_end(job.png, job.info);
    return true;
}

bool RunWrite(WriteJob& job) {
    if (setjmp(png_jmpbuf(job.png))) return false;
    return WriteSteps(job);
}

}  // namespace

QImage DecodePng(QIODevice& stream, bool& interlaced) {
    ReadJob job;
    job.stream = &stream;
    job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnError<ReadJob>, OnWarning);
    if (job.png) job.info = png_create_info_struct(job.png);
    bool ok = job.png && job.info && RunRead(job);
    if (!job.png || !job.info) job.error = "libpng could not start";
    png_destroy_read_struct(&job.png, &job.info, nullptr);
    if (!ok) throw ImageError("", "damaged PNG: " + job.error);
    interlaced = job.interlaced;
    return job.image;
}

bool EncodePng(const QImage& image, bool interlace, QIODevice& stream, std::string& error) {
    if (image.isNull()) {
        error = "no image to write";
        return false;
    }
    WriteJob job;
    job.stream = &stream;
    job.interlace = interlace;
    PrepareWrite(job, image);
    job.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnError<WriteJob>, OnWarning);
    if (job.png) job.info = png_create_info_struct(job.png);
    bool ok = job.png && job.info && RunWrite(job);
    if (!job.png || !job.info) job.error = "libpng could not start";
    png_destroy_write_struct(&job.png, &job.info);
    if (!ok) error = job.error;
    return ok;
}

}  // namespace vr
