// The input budget: no game file of N bytes may make the player use more
// than 256 MiB + 16 x N of memory. Each file here is made to cost far more
// than that in a reader that took its claims at their word (a size, a
// trailer, a count, a link); each is read by the player's own reader and the
// process's resident high-water mark may grow by no more than the budget.

#include "common/platform/clock.h"
#include "common/platform/registry.h"
#include "engine/images/TVrGraph.h"
#include "engine/images/image_error.h"
#include "engine/persist/read_marks.h"
#include "engine/script/TVrScript.h"
#include "engine/script/core/TVrBinIO.h"
#include "engine/script/core/TVrLZW.h"
#include "tests/support/temp_dir.h"
#include "tests/support/high_water.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QImage>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

// ASan keeps freed blocks resident in its quarantine; the budget is about
// what the readers themselves hold, so freed memory is given back at once.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=0"; }

namespace {

using vrtest::HighWaterKiB;
using vrtest::ResetHighWater;

void PutBE32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift);
}
void PutLE32(std::string& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>(v >> shift);
}
void PutLE16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v);
    out += static_cast<char>(v >> 8);
}

std::string PngChunk(const std::string& type, const std::string& data) {
    std::string chunk;
    PutBE32(chunk, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    chunk += body;
    PutBE32(chunk, static_cast<std::uint32_t>(
                       crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    return chunk;
}

// An RGB PNG whose header claims `side` x `side` pixels, with one row of data.
std::string PngClaiming(std::uint32_t side) {
    std::string ihdr;
    PutBE32(ihdr, side);
    PutBE32(ihdr, side);
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    const std::string row(1 + 3 * 16, '\0');
    std::string idat(compressBound(static_cast<uLong>(row.size())), '\0');
    uLongf packed = static_cast<uLongf>(idat.size());
    compress(reinterpret_cast<Bytef*>(idat.data()), &packed, reinterpret_cast<const Bytef*>(row.data()),
             static_cast<uLong>(row.size()));
    idat.resize(packed);
    return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) + PngChunk("IDAT", idat) + PngChunk("IEND", "");
}

// An 8-bit run-length BMP whose header claims `side` x `side` pixels and
// whose pixel data is only the end-of-picture mark.
std::string RleBmpClaiming(std::int32_t side) {
    constexpr std::uint32_t kPixels = 14 + 40 + 256 * 4;
    std::string bmp = "BM";
    PutLE32(bmp, kPixels + 2);
    PutLE32(bmp, 0);
    PutLE32(bmp, kPixels);
    PutLE32(bmp, 40);
    PutLE32(bmp, static_cast<std::uint32_t>(side));
    PutLE32(bmp, static_cast<std::uint32_t>(side));
    PutLE16(bmp, 1);
    PutLE16(bmp, 8);
    PutLE32(bmp, 1);  // BI_RLE8
    PutLE32(bmp, 2);
    PutLE32(bmp, 2835);
    PutLE32(bmp, 2835);
    PutLE32(bmp, 0);
    PutLE32(bmp, 0);
    bmp += std::string(256 * 4, '\0');
    bmp += std::string("\x00\x01", 2);
    return bmp;
}

// A GGF or GEF file of a 1 x 1 BMP whose header claims `side` x `side`.
std::string GraphClaiming(bool gef, std::uint32_t side) {
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(Qt::white);
    vr::TVrGraph graph;
    const QByteArray encoded = gef ? graph.EncodeGEF(one) : vr::TVrGraph::EncodeGGF(one);
    std::string bytes(encoded.constData(), static_cast<std::size_t>(encoded.size()));
    std::string sides;
    PutLE32(sides, side);
    PutLE32(sides, side);
    bytes.replace(gef ? 4 : 0, 8, sides);
    return bytes;
}

// A GCS whose gzip trailer claims `claimed` bytes unpacked.
std::string GcsClaiming(const fs::path& scratch, std::uint32_t claimed) {
    vr::TVrLZW().PackFromMemory(vr::TVrBinIO::EncodeBIN({"**start", "hello"}), scratch);
    std::ifstream in(scratch, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>(claimed >> (8 * i));
    return bytes;
}

// A GCS of the section "start" followed by `count` empty lines, all of
// them the section's message lines (written as BIN bytes: the writer folds
// runs of empty lines).
std::string GcsOfEmptyLines(const fs::path& scratch, std::uint32_t count) {
    std::string bin;
    PutLE32(bin, count + 1);
    PutLE32(bin, 7);
    bin += "**start";
    bin += std::string(std::size_t{count} * 4, '\0');
    vr::TVrLZW().PackFromMemory(bin, scratch, "wb9");
    std::ifstream in(scratch, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Read marks of `count` different short script names, a mark each.
std::string ManyReadMarks(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name;
        for (std::size_t n = i; name.empty() || n > 0; n /= 26) name += static_cast<char>('a' + n % 26);
        text += name + "\t1\n";
    }
    return text;
}

void LoadPicture(const fs::path& file) {
    vr::TVrGraph graph;
    QImage bitmap;
    try {
        EXPECT_FALSE(graph.LoadGraphicData(file.string(), bitmap) && !bitmap.isNull()) << file;
    } catch (const vr::ImageError&) {}
}

}  // namespace

TEST(InputBudget, CraftedFilesCostNoMoreThanTheBudget) {
    vrtest::TempDir dir;
    struct Case {
        const char* what;
        const char* name;                                  // the file in the game folder
        std::function<std::string()> bytes;                // its content; empty: made by `make`
        std::function<void(const fs::path& file)> read;    // the player's reader on it
        std::function<void(const fs::path& file)> make{};  // for files that are not plain bytes
    };
    const fs::path scratch = dir / "scratch.gz";
    const Case cases[] = {
        {"a PNG claiming 32767 x 32767 pixels (4 GiB)", "huge.png", [] { return PngClaiming(32767); }, LoadPicture},
        {"a run-length BMP claiming 32767 x 32767 pixels (1 GiB)", "huge.bmp", [] { return RleBmpClaiming(32767); },
         LoadPicture},
        {"a GGF of one pixel claiming 32767 x 32767", "huge.ggf", [] { return GraphClaiming(false, 32767); },
         LoadPicture},
        {"a GEF of one pixel claiming 32767 x 32767", "huge.gef", [] { return GraphClaiming(true, 32767); },
         LoadPicture},
        {"a GCS whose trailer claims 256 MiB", "liar.gcs", [&] { return GcsClaiming(scratch, 256u << 20); },
         [](const fs::path& file) {
             vr::TVrBinIO io;
             vr::TextLines lines;
             EXPECT_FALSE(io.GCSLoadFile(lines, file));
         }},
        {"a section of 16 M empty message lines, played", "empty.gcs",
         [&] { return GcsOfEmptyLines(scratch, 16u << 20); },
         [](const fs::path& file) {
             vr::ManualTickClock clock{100000};
             vr::InstallClock(&clock);
             {
                 vr::ScriptCore script;
                 script.GameConfig.ScriptPath = file.parent_path().string();
                 ASSERT_TRUE(script.LoadScriptFile("empty.gcs"));
                 script.InitScriptSystem(true);
                 script.NextTag = "start";
                 script.ScriptLoop(nullptr, nullptr);
                 EXPECT_LT(script.MessageLines.size(), 100u);
             }
             vr::InstallClock(nullptr);
         }},
        {"a registry file that is a link to /dev/zero",
         "registry/link",
         {},
         [](const fs::path&) {
             (void)vr::registry::ReadString(vr::registry::Root::CurrentUser, "Software\\Game", "Name");
             ::unsetenv("VARNELO_REGISTRY_DIR");
         },
         [](const fs::path& file) {
             ::setenv("VARNELO_REGISTRY_DIR", file.parent_path().c_str(), 1);
             fs::create_symlink("/dev/zero", vr::registry::FileOf(vr::registry::Root::CurrentUser));
             fs::create_symlink("/dev/zero", file);
         }},
        {"read marks of 4 M different script names (33 MB)", "save/read-marks.txt",
         [] { return ManyReadMarks(4u << 20); },
         [](const fs::path& file) {
             vr::persist::ReadMarks marks;
             EXPECT_FALSE(marks.Load(file));
         }},
        {"read marks of 1 M different script names (8 MB)", "save/read-marks.txt",
         [] { return ManyReadMarks(1u << 20); },
         [](const fs::path& file) {
             vr::persist::ReadMarks marks;
             EXPECT_TRUE(marks.Load(file));
             EXPECT_TRUE(marks.Marked("a", 1));
         }},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / "game" / c.name;
        fs::create_directories(file.parent_path());
        if (c.make) {
            c.make(file);
        } else {
            const std::string bytes = c.bytes();
            std::ofstream(file, std::ios::binary) << bytes;
        }
        const std::uint64_t size = fs::is_symlink(file) ? 0 : fs::file_size(file);
        ASSERT_TRUE(ResetHighWater());
        const long before = HighWaterKiB();
        c.read(file);
        const std::uint64_t grown = std::uint64_t(HighWaterKiB() - before) * 1024;
        EXPECT_LT(grown, (256u << 20) + 16 * size) << c.what << ": " << grown / 1024 << " KiB for " << size << " bytes";
    }
}
