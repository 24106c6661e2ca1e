// TVrPNG: the pixel-format table, the forms decoded images take, the forms
// bitmaps are written in, and what a damaged stream does.

#include "engine/images/image_error.h"
#include "engine/images/TVrPNG.h"
#include "engine/images/surface.h"
#include "tests/images/image_compare.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <sys/resource.h>
#include <zlib.h>

using namespace vr;

namespace {

// The bitmap and the Interlace flag must both be set before WriteData, which turns them into the
// stream. A failed write is recorded here but does not stop the calling test.
QByteArray Encode(const QImage& image, bool interlace = false) {
    TVrPNG png;
    png.SetBitmap(image);
    png.Interlace = interlace;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(png.WriteData(buffer));
    return bytes;
}

// The caller supplies the TVrPNG so it can inspect afterwards what reading left in it, such as
// Interlace or the palette. The bytes are copied because QBuffer takes a pointer to a non-const
// array.
QImage Decode(const QByteArray& bytes, TVrPNG& png) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    png.ReadData(buffer);
    return png.GetBitmap();
}

// Bit depth and colour type written into the IHDR of a PNG stream.
std::pair<int, int> Header(const QByteArray& png) {
    // Offset 24 is 8 signature bytes, 4 length, 4 type, 4 width and 4 height; the colour type
    // follows at 25. The casts keep bytes above 127 from turning negative.
    return {static_cast<unsigned char>(png[24]), static_cast<unsigned char>(png[25])};
}

// `colors` may be 1 to 256. Entries are all distinct because green is 255 - i. For an indexed
// image setPixel takes an index, and the modulo keeps it inside the table. At the default 7x5 the
// indices run up to 6 * 3 + 4 = 22, enough to use every entry of a 16-colour table.
QImage Palette(int colors, int width = 7, int height = 5) {
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < colors; ++i) table.push_back(qRgb(i * 7 % 256, 255 - i, i * 13 % 256));
    image.setColorTable(table);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, (x * 3 + y) % colors);
    return image;
}

// ru_maxrss is a high-water mark that never falls, counted in KiB on Linux. The difference of two
// readings is therefore growth beyond the earlier peak, not current use.
long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One PNG chunk: length, type, data and CRC.
QByteArray Chunk(const char* type, const QByteArray& data) {
    QByteArray chunk;
    // The length counts the data alone, without type or CRC, and goes out highest byte first like
    // the CRC below.
    const auto length = static_cast<std::uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8) chunk.append(static_cast<char>(length >> shift));
    chunk.append(type, 4).append(data);
    // The CRC covers type and data but not the length, hence the skip of 4 bytes. For an empty
    // IEND it still runs over the four type letters.
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(chunk.constData() + 4), static_cast<uInt>(chunk.size() - 4));
    for (int shift = 24; shift >= 0; shift -= 8) chunk.append(static_cast<char>(crc >> shift));
    return chunk;
}

// A 16 x 16 RGB PNG of `picture`, in one pass or Adam7's seven, whose one
// deflate stream holds its rows and then `extra` zero bytes more.
QByteArray RgbPngWithExtraData(const QImage& picture, std::size_t extra, bool interlace) {
    struct Pass {
        int x0, y0, dx, dy;
    };
    // Each pass gives its first column and row, then its column and row steps. On 16 x 16 the
    // seven passes hold 4, 4, 8, 16, 32, 64 and 128 pixels, 256 together, so each pixel is stored
    // once.
    const std::vector<Pass> passes = interlace
                                         ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                                         : std::vector<Pass>{{0, 0, 1, 1}};
    QByteArray raw;
    for (const Pass& pass : passes) {
        // Each row of each pass starts with its own filter byte. For 16 x 16 that makes 16 * 49 =
        // 784 bytes in one pass, and 768 + 30 = 798 interlaced, since the seven passes have 30
        // rows.
        for (int y = pass.y0; y < picture.height(); y += pass.dy) {
            raw.append('\0');  // filter: none
            for (int x = pass.x0; x < picture.width(); x += pass.dx) {
                const QRgb c = picture.pixel(x, y);
                raw.append(static_cast<char>(qRed(c)))
                    .append(static_cast<char>(qGreen(c)))
                    .append(static_cast<char>(qBlue(c)));
            }
        }
    }
    // The extra bytes go in before compression, so the IDAT chunk keeps a correct length and CRC
    // and the surplus shows only on inflating.
    raw.append(QByteArray(static_cast<qsizetype>(extra), '\0'));
    QByteArray packed(static_cast<qsizetype>(compressBound(static_cast<uLong>(raw.size()))), '\0');
    // In and out: compress2 reads the room available here and replaces it with the bytes used, to
    // which the array is then cut. compressBound gives enough room for the worst case.
    uLongf packedSize = static_cast<uLongf>(packed.size());
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                        reinterpret_cast<const Bytef*>(raw.constData()), static_cast<uLong>(raw.size()), 9),
              Z_OK);
    packed.truncate(static_cast<qsizetype>(packedSize));
    // The size is fixed, so `picture` must be 16 x 16; another size would give rows that do not
    // match this header.
    QByteArray header = QByteArray::fromHex("0000001000000010");                  // 16 x 16
    header.append(QByteArray::fromHex(interlace ? "0802000001" : "0802000000"));  // 8-bit RGB
    return QByteArray::fromHex("89504e470d0a1a0a") + Chunk("IHDR", header) + Chunk("IDAT", packed) + Chunk("IEND", {});
}

// Keeps the indices of Palette and swaps only the colours, so a grey and a coloured image of one
// depth differ in nothing but the table. Depth 4 gives 16 entries, depth 8 gives 256.
QImage Grey(int depth) {
    QImage image = Palette(1 << depth);
    image.setColorTable(GreyRamp(depth));
    return image;
}

}  // namespace

TEST(PixelFormatTable, HeaderToFormat) {
    struct Case {
        int depth, type;
        PixelFormat format;
        bool monochrome;
    };
    // Monochrome follows colour type 0 alone, even where the format is pfCustom, as for 2-bit
    // grey. Grey with alpha (type 4) is not monochrome. Type 6 at depth 8 shares pf24bit with
    // plain RGB.
    const Case cases[] = {
        {4, 3, PixelFormat::pf4bit, false},    {8, 3, PixelFormat::pf8bit, false},
        {8, 2, PixelFormat::pf24bit, false},   {8, 6, PixelFormat::pf24bit, false},
        {1, 0, PixelFormat::pf1bit, true},     {4, 0, PixelFormat::pf4bit, true},
        {8, 0, PixelFormat::pf8bit, true},     {8, 4, PixelFormat::pf8bit, false},
        {16, 0, PixelFormat::pf32bit, true},   {16, 4, PixelFormat::pf32bit, false},
        {1, 3, PixelFormat::pfCustom, false},  {2, 3, PixelFormat::pfCustom, false},
        {2, 0, PixelFormat::pfCustom, true},   {16, 2, PixelFormat::pfCustom, false},
        {16, 6, PixelFormat::pfCustom, false},
    };
    for (const auto& c : cases) {
        // Neither variable has a starting value, so GetPixelFormat has to set both for every pair,
        // the pfCustom ones included.
        PixelFormat format;
        bool monochrome;
        TVrPNG::GetPixelFormat(format, monochrome, c.depth, c.type);
        EXPECT_EQ(format, c.format) << c.depth << "/" << c.type;
        EXPECT_EQ(monochrome, c.monochrome) << c.depth << "/" << c.type;
    }
}

TEST(PixelFormatTable, FormatToHeader) {
    struct Case {
        PixelFormat format;
        bool monochrome;
        int depth, type;
    };
    // Not the reverse of the table above: 15, 16, 24 and 32-bit colour and pfCustom all become
    // 8-bit RGB. The monochrome flag changes the outcome for pf4bit, pf8bit and pf32bit, but
    // pf24bit ignores it, and pf1bit is grey even without it.
    const Case cases[] = {
        {PixelFormat::pf1bit, false, 1, 0},  {PixelFormat::pf4bit, false, 4, 3},   {PixelFormat::pf4bit, true, 4, 0},
        {PixelFormat::pf8bit, false, 8, 3},  {PixelFormat::pf8bit, true, 8, 0},    {PixelFormat::pf15bit, false, 8, 2},
        {PixelFormat::pf16bit, false, 8, 2}, {PixelFormat::pf24bit, false, 8, 2},  {PixelFormat::pf32bit, false, 8, 2},
        {PixelFormat::pf32bit, true, 16, 0}, {PixelFormat::pfCustom, false, 8, 2}, {PixelFormat::pf24bit, true, 8, 2},
    };
    for (const auto& c : cases) {
        int depth = 0, type = 0;
        TVrPNG::GetDepthColorType(c.format, c.monochrome, depth, type);
        EXPECT_EQ(depth, c.depth) << static_cast<int>(c.format) << c.monochrome;
        EXPECT_EQ(type, c.type) << static_cast<int>(c.format) << c.monochrome;
    }
}

TEST(PngAdapter, ColourRowsAreBlueGreenRedInMemory) {
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(0x11, 0x22, 0x33));
    source.setPixel(1, 0, qRgb(0xAA, 0xBB, 0xCC));
    TVrPNG png;
    const QImage image = Decode(Encode(source), png);
    // The byte checks below assume four bytes a pixel, so another format has to end the test
    // first.
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    // Reads raw memory instead of pixel(), which would hide the byte order. RGB32 stores the
    // number 0xFFRRGGBB, so blue comes first on a little-endian machine.
    const uchar* row = image.constScanLine(0);
    EXPECT_EQ(row[0], 0x33);
    EXPECT_EQ(row[1], 0x22);
    EXPECT_EQ(row[2], 0x11);
    EXPECT_EQ(row[3], 0xFF);
}

TEST(PngAdapter, AlphaIsDroppedNotBlended) {
    QImage source(2, 2, QImage::Format_ARGB32);
    // Blending would lose this colour completely at alpha 0, and over black would turn the
    // half-transparent 10, 20, 30 below into about 5, 10, 15. Getting the exact values back rules
    // both out.
    source.fill(qRgba(200, 100, 50, 0));  // fully transparent, colour kept
    source.setPixel(1, 1, qRgba(10, 20, 30, 128));
    const QByteArray bytes = Encode(source);
    EXPECT_EQ(Header(bytes), std::make_pair(8, 2));  // written without alpha
    TVrPNG png;
    const QImage image = Decode(bytes, png);
    EXPECT_EQ(image.pixel(0, 0), qRgb(200, 100, 50));
    EXPECT_EQ(image.pixel(1, 1), qRgb(10, 20, 30));
}

// Each bitmap form is written with the header the table gives and reads back
// with the same pixels.
TEST(PngAdapter, WritesEachFormWithItsHeader) {
    // Nine pixels need two bytes a row with a single bit used in the second, so a reader or writer
    // that handles whole bytes only would lose the last column.
    QImage mono(9, 3, QImage::Format_Mono);
    mono.setColorTable(GreyRamp(1));
    for (int x = 0; x < 9; ++x) mono.setPixel(x, x % 3, 1);
    // Same bits as `mono` with red and blue as colours. A 1-bit grey PNG has no place for a
    // palette, so this one must move up to a 4-bit palette image.
    QImage colouredMono = mono.copy();
    colouredMono.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    struct Case {
        const char* what;
        QImage image;
        int depth, type;
    };
    // The 15-bit and 16-bit rows lose colour precision in convertToFormat, before anything is
    // written. They are compared with the converted image, so the round trip itself still has to
    // be exact.
    const Case cases[] = {
        {"1-bit grey", mono, 1, 0},
        {"1-bit with colours", colouredMono, 4, 3},
        {"4-bit palette", Palette(16), 4, 3},
        {"4-bit palette, 5 colours", Palette(5), 4, 3},
        {"4-bit grey", Grey(4), 4, 0},
        {"8-bit palette", Palette(200), 8, 3},
        {"8-bit grey", Grey(8), 8, 0},
        {"24-bit surface", vrtest::PatternImage(13, 7), 8, 2},
        {"15-bit", vrtest::PatternImage(13, 7).convertToFormat(QImage::Format_RGB555), 8, 2},
        {"16-bit", vrtest::PatternImage(13, 7).convertToFormat(QImage::Format_RGB16), 8, 2},
        {"RGB888", vrtest::PatternImage(13, 7).convertToFormat(QImage::Format_RGB888), 8, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool interlace : {false, true}) {
            const QByteArray bytes = Encode(c.image, interlace);
            EXPECT_EQ(Header(bytes), std::make_pair(c.depth, c.type));
            EXPECT_EQ(bytes[28], interlace ? 1 : 0);
            TVrPNG png;
            EXPECT_EQ(vrtest::ImageDifference(Decode(bytes, png), c.image), "");
            // The object is new and has only read, so its Interlace flag must come from the
            // stream.
            EXPECT_EQ(png.Interlace, interlace);
        }
    }
}

// Qt has no 4-bit format, so the picture arrives as Indexed8. Its palette must still hold exactly
// the 16 stored entries, not a table filled up to 256.
TEST(PngAdapter, FourBitPaletteKeepsSixteenEntries) {
    TVrPNG png;
    const QImage image = Decode(Encode(Palette(16)), png);
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(png.GetPalette(), Palette(16).colorTable());
}

TEST(PngAdapter, ReadsFromTheStreamPositionAndStopsAtTheEnd) {
    const QByteArray stream = Encode(vrtest::PatternImage(5, 4));
    // Twelve bytes in front put the PNG where a GEF file has its payload, and the text behind it
    // must stay unread. A reader that took the stream in large blocks would leave the position
    // past the end of the PNG.
    QByteArray file = QByteArray(12, 'h') + stream + QByteArray("trailing bytes");
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    buffer.seek(12);
    TVrPNG png;
    png.ReadData(buffer);
    EXPECT_EQ(buffer.pos(), 12 + stream.size());
    EXPECT_EQ(vrtest::ImageDifference(png.GetBitmap(), vrtest::PatternImage(5, 4)), "");
}

// Compressed data past the last row is not inflated: a stream that would
// unpack to far more than the picture is read only a little way past its
// rows, and the picture is kept. A stream with only its proper end is
// read to IEND.
TEST(PngAdapter, CompressedDataPastTheRowsIsNotInflated) {
    const QImage picture = vrtest::PatternImage(16, 16);
    // `extra` counts zero bytes after the last row. 100 of them are tolerated and the file is
    // still read to its end; 64 MiB are not followed, yet that is no error either, and the picture
    // must come out whole.
    struct Case {
        const char* name;
        std::size_t extra;
        bool interlace;
        bool readToTheEnd;
    } cases[] = {
        {"rows only", 0, false, true},
        {"a few bytes more", 100, false, true},
        {"64 MiB more", std::size_t{64} << 20, false, false},
        {"interlaced, rows only", 0, true, true},
        {"interlaced, 64 MiB more", std::size_t{64} << 20, true, false},
    };
    for (const Case& c : cases) {
        QByteArray file = RgbPngWithExtraData(picture, c.extra, c.interlace);
        QBuffer buffer(&file);
        buffer.open(QIODevice::ReadOnly);
        TVrPNG png;
        png.ReadData(buffer);
        EXPECT_EQ(vrtest::ImageDifference(png.GetBitmap(), picture), "") << c.name;
        // Zeros pack at roughly 1000 to 1, so 64 MiB become a file of some tens of KiB. Stopping
        // before half of it shows that the surplus was left alone.
        if (c.readToTheEnd) EXPECT_EQ(buffer.pos(), file.size()) << c.name;
        else EXPECT_LT(buffer.pos(), file.size() / 2) << c.name << ", of " << file.size() << " bytes";
    }
}

// Every prefix of a stream, and every single damaged byte past the
// signature, fails with ImageError and leaves the bitmap as it was.
TEST(PngAdapter, DamagedStreamsFailAndKeepTheBitmap) {
    // Interlaced, at 6x5, just large enough to reach column 4 and row 4, where the second and
    // third passes begin. All seven passes therefore hold pixels, and the cuts and changes reach
    // each of them.
    const QByteArray good = Encode(vrtest::PatternImage(6, 5), true);
    const QImage before = vrtest::PatternImage(2, 2, 7);
    // Each call uses a fresh TVrPNG that already holds `before`, so no damaged stream can profit
    // from the state an earlier one left.
    auto check = [&](const QByteArray& bad, const std::string& what) {
        TVrPNG png;
        png.SetBitmap(before);
        QByteArray copy = bad;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_THROW(png.ReadData(buffer), ImageError) << what;
        EXPECT_EQ(vrtest::ImageDifference(png.GetBitmap(), before), "") << what;
    };
    // Begins with the empty stream and ends one byte short, as the full length would be the good
    // stream.
    for (qsizetype cut = 0; cut < good.size(); ++cut) check(good.left(cut), "cut at " + std::to_string(cut));
    for (qsizetype at = 8; at < good.size(); ++at) {
        QByteArray bad = good;
        // XOR with a nonzero value changes the byte whatever it was. In a chunk's type, data or
        // CRC, CRC-32 is certain to notice a change confined to one byte.
        bad[at] = static_cast<char>(bad[at] ^ 0x5A);
        check(bad, "byte " + std::to_string(at) + " changed");
    }
}

// A text chunk whose length field claims nearly 2 GiB: refused without the
// reader allocating (and clearing) that much first, which would show in the
// process's peak resident size.
TEST(PngAdapter, HugeSideChunkLengthIsDamageNotAnAllocation) {
    const QByteArray good = Encode(vrtest::PatternImage(3, 3));
    QByteArray bad = good.left(33);  // signature and IHDR
    // 0x7A000024 is 2,046,820,388, just under the 2^31 - 1 a PNG length may reach, so the number
    // is legal in itself. Only 48 bytes of chunk data follow it.
    bad.append(QByteArray::fromHex("7a000024"));
    bad.append("tEXtSoftware");
    bad.append(QByteArray(40, '\0'));
    TVrPNG png;
    QBuffer buffer(&bad);
    buffer.open(QIODevice::ReadOnly);
    const long peakBefore = PeakResidentKiB();
    EXPECT_THROW(png.ReadData(buffer), ImageError);
    // The limit is 256 MiB, given in KiB. It leaves room for ordinary growth but lies far below
    // the 1952 MiB the chunk claims.
    EXPECT_LT(PeakResidentKiB() - peakBefore, 256 * 1024);
    EXPECT_TRUE(png.GetBitmap().isNull());
}

TEST(PngAdapter, WriteFailureIsReported) {
    TVrPNG png;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Opened for reading only, so the second WriteData fails at the device even though a bitmap is
    // set by then. Both failures come back as false, not as an exception.
    buffer.open(QIODevice::ReadOnly);
    EXPECT_FALSE(png.WriteData(buffer));  // no bitmap
    png.SetBitmap(vrtest::PatternImage(4, 4));
    EXPECT_FALSE(png.WriteData(buffer));  // the device refuses to write
}

TEST(PngAdapter, FileTypeNeedsTheWholeSignature) {
    vrtest::TempDir dir;
    const QByteArray good = Encode(vrtest::PatternImage(2, 2));
    struct Case {
        const char* name;
        std::string bytes;
        bool png;
    };
    // The content decides, not the name: all files end in .png. The eight signature bytes are
    // enough without any chunk after them, and seven are too few.
    const Case cases[] = {
        {"a.png", std::string(good.constData(), good.size()), true},
        {"sig.png", std::string(good.constData(), 8), true},
        {"short.png", std::string(good.constData(), 7), false},
        {"bmp.png", "BM and so on", false},
        {"empty.png", "", false},
    };
    for (const auto& c : cases) {
        dir.Write(c.name, c.bytes);
        EXPECT_EQ(TVrPNG::IsFileType((dir / c.name).string()), c.png) << c.name;
    }
    // A missing file is simply not a PNG to IsFileType, while LoadFromFile treats the same file as
    // an error and throws.
    EXPECT_FALSE(TVrPNG::IsFileType((dir / "missing.png").string()));
    TVrPNG png;
    EXPECT_THROW(png.LoadFromFile((dir / "missing.png").string()), ImageError);
}
