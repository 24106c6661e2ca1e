// The forms a BMP file may take, each written here byte by byte (headers
// from OS/2 1.x to V4, 1 to 32 bits per pixel, run-length data, colour
// masks, rows bottom-up and top-down), against the pixels they hold. The
// reader is Qt's, behind DecodeBmp; these files are not made with it.

#include "engine/images/image_error.h"
#include "engine/images/bmp_codec.h"
#include "engine/images/surface.h"
#include "tests/images/image_compare.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace vr;

namespace {

constexpr int kWidth = 7;  // odd: every row needs padding in some form
constexpr int kHeight = 5;
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

// Colours whose channels are 0 or full, so that every bit depth holds them
// exactly.
const std::vector<QRgb> kColours = {qRgb(0, 0, 0),   qRgb(255, 255, 255), qRgb(255, 0, 0),   qRgb(0, 255, 0),
                                    qRgb(0, 0, 255), qRgb(255, 255, 0),   qRgb(0, 255, 255), qRgb(255, 0, 255)};

// Palette index of pixel (x, y) for a palette of `n` colours.
int IndexAt(int x, int y, int n) { return (x + 2 * y + x * y) % n; }

QImage Picture(int colours) {
    QImage image(kWidth, kHeight, kSurfaceFormat);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            image.setPixel(x, y, kColours[static_cast<std::size_t>(IndexAt(x, y, colours))]);
        }
    }
    return image;
}

void Put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

struct Masks {
    std::uint32_t red, green, blue, alpha;
};

// What goes into a file besides its pixel data.
struct Form {
    std::uint32_t headerSize = 40;  // 12 (OS/2 1.x), 40, 52, 56 or 108
    std::uint16_t bits = 24;
    std::uint32_t compression = kRgb;
    int paletteSize = 0;
    std::optional<Masks> masks = std::nullopt;  // after a 40-byte header, inside a larger one
    bool topDown = false;
};

std::string BmpFile(const Form& form, const std::string& pixels) {
    std::string header;
    if (form.headerSize == 12) {
        Put32(header, 12);
        Put16(header, kWidth);
        Put16(header, kHeight);
        Put16(header, 1);
        Put16(header, form.bits);
    } else {
        Put32(header, form.headerSize);
        Put32(header, kWidth);
        Put32(header, static_cast<std::uint32_t>(form.topDown ? -kHeight : kHeight));
        Put16(header, 1);
        Put16(header, form.bits);
        Put32(header, form.compression);
        Put32(header, static_cast<std::uint32_t>(pixels.size()));
        Put32(header, 2835);
        Put32(header, 2835);
        Put32(header, static_cast<std::uint32_t>(form.paletteSize));
        Put32(header, 0);
        if (form.masks && form.headerSize > 40) {
            Put32(header, form.masks->red);
            Put32(header, form.masks->green);
            Put32(header, form.masks->blue);
            if (form.headerSize > 52) Put32(header, form.masks->alpha);
        }
        header.resize(form.headerSize, '\0');  // a V4 header's colour space: zeros
        if (form.masks && form.headerSize == 40) {
            Put32(header, form.masks->red);
            Put32(header, form.masks->green);
            Put32(header, form.masks->blue);
        }
    }
    // An OS/2 1.x header has no colour count: its table is full.
    const int entries = form.headerSize == 12 ? 1 << form.bits : form.paletteSize;
    for (int i = 0; i < entries; ++i) {
        const QRgb c = i < form.paletteSize ? kColours[static_cast<std::size_t>(i)] : qRgb(0, 0, 0);
        header += static_cast<char>(qBlue(c));
        header += static_cast<char>(qGreen(c));
        header += static_cast<char>(qRed(c));
        if (form.headerSize != 12) header += '\0';
    }
    std::string file = "BM";
    Put32(file, static_cast<std::uint32_t>(14 + header.size() + pixels.size()));
    Put32(file, 0);
    Put32(file, static_cast<std::uint32_t>(14 + header.size()));
    return file + header + pixels;
}

// The rows of the picture in file order, each padded to four bytes, with
// `pixel` writing one pixel's bits into the row.
template <typename WritePixel>
std::string Rows(const Form& form, WritePixel pixel) {
    const std::size_t stride = (static_cast<std::size_t>(kWidth) * form.bits + 31) / 32 * 4;
    std::string out;
    for (int i = 0; i < kHeight; ++i) {
        const int y = form.topDown ? i : kHeight - 1 - i;
        std::string row(stride, '\0');
        for (int x = 0; x < kWidth; ++x) pixel(row, x, y);
        out += row;
    }
    return out;
}

std::string Indexed(const Form& form) {
    return Rows(form, [&](std::string& row, int x, int y) {
        const int index = IndexAt(x, y, form.paletteSize);
        const int bit = x * form.bits;
        const int shift = 8 - form.bits - bit % 8;
        char& byte = row[static_cast<std::size_t>(bit / 8)];
        byte = static_cast<char>(byte | index << shift);
    });
}

// A channel of 0 or 255 under `mask`: 0 or all of the mask's bits.
std::uint32_t Channel(int value, std::uint32_t mask) { return value ? mask : 0; }

std::string Packed(const Form& form, const Masks& masks, int colours) {
    return Rows(form, [&](std::string& row, int x, int y) {
        const QRgb c = kColours[static_cast<std::size_t>(IndexAt(x, y, colours))];
        const std::uint32_t v =
            Channel(qRed(c), masks.red) | Channel(qGreen(c), masks.green) | Channel(qBlue(c), masks.blue) | masks.alpha;
        for (int b = 0; b < form.bits / 8; ++b) {
            row[static_cast<std::size_t>(x * form.bits / 8 + b)] = static_cast<char>(v >> (8 * b));
        }
    });
}

// Run-length data of the picture: each row as encoded runs of equal
// pixels and absolute stretches of three or more, then end of line.
std::string RunLength(int bits, int colours) {
    std::string out;
    for (int y = kHeight - 1; y >= 0; --y) {
        std::vector<int> row;
        for (int x = 0; x < kWidth; ++x) row.push_back(IndexAt(x, y, colours));
        for (std::size_t x = 0; x < row.size();) {
            std::size_t run = 1;
            while (x + run < row.size() && row[x + run] == row[x]) ++run;
            if (run >= 2 || row.size() - x < 3) {
                out += static_cast<char>(run);
                out += static_cast<char>(bits == 8 ? row[x] : row[x] << 4 | row[x]);
                x += run;
                continue;
            }
            const std::size_t count = std::min<std::size_t>(row.size() - x, 3);
            std::string absolute;
            for (std::size_t i = 0; i < count; ++i) {
                if (bits == 8) {
                    absolute += static_cast<char>(row[x + i]);
                } else if (i % 2 == 0) {
                    absolute += static_cast<char>(row[x + i] << 4);
                } else {
                    absolute.back() = static_cast<char>(absolute.back() | row[x + i]);
                }
            }
            if (absolute.size() % 2) absolute += '\0';
            out += '\0';
            out += static_cast<char>(count);
            out += absolute;
            x += count;
        }
        out += std::string("\0\0", 2);
    }
    return out + std::string("\0\1", 2);
}

// A stream that skips: three pixels of entry 1 on the bottom row, a delta of
// two right and one up, two pixels of entry 2, end of line, a row of entry
// 3, end of bitmap. Skipped pixels are palette entry 0.
std::string SkippingRunLength(int bits) {
    const auto pair = [bits](int index) { return static_cast<char>(bits == 8 ? index : index << 4 | index); };
    std::string out;
    out += '\3';
    out += pair(1);
    out += std::string("\0\2\2\1", 4);
    out += '\2';
    out += pair(2);
    out += std::string("\0\0", 2);
    out += '\7';
    out += pair(3);
    return out + std::string("\0\1", 2);
}

QImage SkippingPicture() {
    QImage image(kWidth, kHeight, kSurfaceFormat);
    image.fill(kColours[0]);
    for (int x = 0; x < 3; ++x) image.setPixel(x, 4, kColours[1]);
    for (int x = 5; x < 7; ++x) image.setPixel(x, 3, kColours[2]);
    for (int x = 0; x < kWidth; ++x) image.setPixel(x, 2, kColours[3]);
    return image;
}

// A full channel of n bits reads as its bits at the top of the byte (as
// Windows reads 5-bit channels: 31 is F8, not FF).
int FullChannel(std::uint32_t mask) {
    const int n = std::popcount(mask);
    return ((1 << n) - 1) << (8 - n);
}

// The picture as a packed form with `masks` holds it.
QImage PackedPicture(const Masks& masks) {
    QImage image = Picture(8);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const QRgb c = image.pixel(x, y);
            image.setPixel(x, y,
                           qRgb(qRed(c) ? FullChannel(masks.red) : 0, qGreen(c) ? FullChannel(masks.green) : 0,
                                qBlue(c) ? FullChannel(masks.blue) : 0));
        }
    }
    return image;
}

struct Variant {
    std::string name;
    std::string bytes;
    QImage expected;
    bool runLength = false;
};

std::vector<Variant> Variants() {
    std::vector<Variant> v;
    const auto indexed = [&](const std::string& name, Form form) {
        v.push_back({name, BmpFile(form, Indexed(form)), Picture(form.paletteSize)});
    };
    indexed("1 bit", {.bits = 1, .paletteSize = 2});
    indexed("4 bits", {.bits = 4, .paletteSize = 8});
    indexed("8 bits", {.bits = 8, .paletteSize = 8});
    indexed("8 bits, top-down", {.bits = 8, .paletteSize = 8, .topDown = true});
    indexed("8 bits, OS/2 1.x header", {.headerSize = 12, .bits = 8, .paletteSize = 8});
    indexed("4 bits, OS/2 1.x header", {.headerSize = 12, .bits = 4, .paletteSize = 8});
    for (const std::uint16_t bits : {std::uint16_t{4}, std::uint16_t{8}}) {
        const Form form{.bits = bits, .compression = bits == 8 ? kRle8 : kRle4, .paletteSize = 8};
        const std::string kind = bits == 8 ? "RLE8" : "RLE4";
        v.push_back({kind, BmpFile(form, RunLength(bits, 8)), Picture(8), true});
        v.push_back(
            {kind + " with a delta and an early end", BmpFile(form, SkippingRunLength(bits)), SkippingPicture(), true});
    }
    const auto packed = [&](const std::string& name, Form form, Masks masks) {
        v.push_back({name, BmpFile(form, Packed(form, masks, 8)), PackedPicture(masks)});
    };
    const Masks x555{0x7C00, 0x03E0, 0x001F, 0};
    packed("16 bits x555, no masks", {.bits = 16}, x555);
    packed("16 bits 565", {.bits = 16, .compression = kBitFields, .masks = Masks{0xF800, 0x07E0, 0x001F, 0}},
           {0xF800, 0x07E0, 0x001F, 0});
    packed("16 bits x444, masks in a 52-byte header",
           {.headerSize = 52, .bits = 16, .compression = kBitFields, .masks = Masks{0x0F00, 0x00F0, 0x000F, 0}},
           {0x0F00, 0x00F0, 0x000F, 0});
    packed("16 bits a555, masks in a 56-byte header",
           {.headerSize = 56, .bits = 16, .compression = kBitFields, .masks = Masks{0x7C00, 0x03E0, 0x001F, 0x8000}},
           {0x7C00, 0x03E0, 0x001F, 0x8000});
    packed("24 bits", {.bits = 24}, {0xFF0000, 0x00FF00, 0x0000FF, 0});
    packed("24 bits, top-down", {.bits = 24, .topDown = true}, {0xFF0000, 0x00FF00, 0x0000FF, 0});
    packed("32 bits", {.bits = 32}, {0xFF0000, 0x00FF00, 0x0000FF, 0});
    packed("32 bits, alpha in a V4 header",
           {.headerSize = 108,
            .bits = 32,
            .compression = kBitFields,
            .masks = Masks{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}},
           {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000});
    packed("32 bits, masks in another order",
           {.bits = 32, .compression = kBitFields, .masks = Masks{0x0000FF00, 0x00FF0000, 0xFF000000, 0}},
           {0x0000FF00, 0x00FF0000, 0xFF000000, 0});
    return v;
}

}  // namespace

TEST(BmpVariants, EachFormLoadsItsPixels) {
    for (const Variant& v : Variants()) {
        SCOPED_TRACE(v.name);
        QImage image;
        EXPECT_NO_THROW(image = DecodeBmp(QByteArrayView(v.bytes.data(), static_cast<qsizetype>(v.bytes.size()))));
        EXPECT_EQ(image.format(), kSurfaceFormat);
        EXPECT_EQ(vrtest::ImageDifference(image, v.expected), "");
    }
}

// Every cut of a file either fails cleanly or, for run-length data, loads
// with every pixel defined (ASan watches the rest).
TEST(BmpVariants, CutFilesFailOrStayDefined) {
    for (const Variant& v : Variants()) {
        SCOPED_TRACE(v.name);
        for (std::size_t cut = 0; cut < v.bytes.size(); ++cut) {
            try {
                const QImage image = DecodeBmp(QByteArrayView(v.bytes.data(), static_cast<qsizetype>(cut)));
                EXPECT_TRUE(v.runLength) << "cut at " << cut << " loaded";
                EXPECT_EQ(image.size(), QSize(kWidth, kHeight));
            } catch (const ImageError&) {}
        }
    }
}
