#include "engine/script/core/TVrBinIO.h"
#include "engine/script/core/TVrLZW.h"
#include "engine/script/core/gzip_reader.h"
#include "engine/script/core/script_limits.h"
#include "tests/support/temp_dir.h"
#include "tests/support/high_water.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

using namespace vr;
namespace fs = std::filesystem;

namespace {

std::string CommandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

std::size_t FileCount(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

fs::path Flate2() { return vrtest::TestData() / "flate2/usr/share/cargo/registry/flate2-1.0.25/tests"; }

// A gzip file of `size` zero bytes: it packs about 1000:1, so even the
// largest stays small on disk.
fs::path WriteZeros(const fs::path& file, std::uint64_t size) {
    gzFile out = gzopen(file.c_str(), "wb1");
    static const std::string zeros(1 << 20, '\0');
    for (std::uint64_t left = size; left > 0;) {
        const auto n = static_cast<unsigned>(std::min<std::uint64_t>(left, zeros.size()));
        if (gzwrite(out, zeros.data(), n) != static_cast<int>(n)) break;
        left -= n;
    }
    gzclose(out);
    return file;
}

// A GCS file of `count` empty lines: the BIN count, then a zero length a
// line, packed at the best level (about 1000:1).
fs::path WriteEmptyLines(const fs::path& file, std::uint32_t count) {
    gzFile out = gzopen(file.c_str(), "wb9");
    unsigned char head[4];
    for (int i = 0; i < 4; ++i) head[i] = static_cast<unsigned char>(count >> (8 * i));
    gzwrite(out, head, 4);
    static const std::string zeros(1 << 20, '\0');
    for (std::uint64_t left = std::uint64_t{count} * 4; left > 0;) {
        const auto n = static_cast<unsigned>(std::min<std::uint64_t>(left, zeros.size()));
        if (gzwrite(out, zeros.data(), n) != static_cast<int>(n)) break;
        left -= n;
    }
    gzclose(out);
    return file;
}

using vrtest::HighWaterKiB;
using vrtest::ResetHighWater;

}  // namespace

TEST(GcsFile, SystemGzipUnpacksItToTheBinBytes) {
    vrtest::TempDir dir;
    TVrBinIO io;
    // Enough text to span several 16384-byte chunks.
    StringList lines;
    for (int i = 0; i < 5000; ++i) lines.push_back("**sec" + std::to_string(i) + " line of text ;comment");
    ASSERT_TRUE(io.GCSSaveFile(lines, dir / "big.GCS"));
    EXPECT_EQ(CommandOutput("gzip -dc '" + (dir / "big.GCS").string() + "'"), TVrBinIO::EncodeBIN(lines));
    // The scratch file is gone and nothing else was left behind.
    EXPECT_EQ(FileCount(dir.path()), 1u);
    // zlib's header: level 6 writes no "fastest/best" flag (XFL 0).
    const std::string head = vrtest::ReadFile(dir / "big.GCS").substr(0, 10);
    EXPECT_EQ(head.substr(0, 3), "\x1f\x8b\x08");
    EXPECT_EQ(head[8], '\0');
}

TEST(GcsFile, GzipMadeByTheSystemLoads) {
    vrtest::TempDir dir;
    dir.Write("s.bin", TVrBinIO::EncodeBIN({"**sec1", "hello"}));
    ASSERT_EQ(std::system(("gzip -c '" + (dir / "s.bin").string() + "' > '" + (dir / "s.gcs").string() + "'").c_str()),
              0);
    TVrBinIO io;
    StringList lines;
    ASSERT_TRUE(io.GCSLoadFile(lines, dir / "s.gcs"));
    EXPECT_EQ(lines, (StringList{"**sec1", "hello"}));
}

TEST(GcsFile, ScratchFileNeverClobbersAnExistingFile) {
    vrtest::TempDir dir;
    dir.Write("opn.bi_", "mine");
    dir.Write("opn.gc_", "mine too");
    TVrBinIO io;
    ASSERT_TRUE(io.GCSSaveFile({"x"}, dir / "opn.gcs"));
    StringList lines;
    ASSERT_TRUE(io.GCSLoadFile(lines, dir / "opn.gcs"));
    EXPECT_EQ(lines, (StringList{"x"}));
    EXPECT_EQ(vrtest::ReadFile(dir / "opn.bi_"), "mine");
    EXPECT_EQ(vrtest::ReadFile(dir / "opn.gc_"), "mine too");
    EXPECT_EQ(FileCount(dir.path()), 3u);
}

TEST(GcsFile, DamagedStreamsLeaveLinesAsTheyWere) {
    vrtest::TempDir dir;
    TVrBinIO io;
    ASSERT_TRUE(io.GCSSaveFile({"one", "two", "three"}, dir / "good.gcs"));
    const std::string good = vrtest::ReadFile(dir / "good.gcs");
    std::string flipped = good;
    flipped[flipped.size() - 6] ^= 0x55;  // inside the CRC-32 trailer
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"cut before the trailer", good.substr(0, good.size() - 8)},
        {"wrong checksum", flipped},
    };
    for (const auto& c : cases) {
        auto file = dir.Write("bad.gcs", c.bytes);
        StringList lines{"kept"};
        EXPECT_FALSE(io.GCSLoadFile(lines, file)) << c.what;
        EXPECT_EQ(lines, (StringList{"kept"})) << c.what;
    }
    EXPECT_EQ(FileCount(dir.path()), 2u);
}

TEST(GcsFile, UpstreamGzipFiles) {
    ASSERT_TRUE(fs::exists(Flate2() / "good-file.gz")) << "test data missing: " << Flate2();
    vrtest::TempDir dir;
    TVrLZW lzw;
    // A single member and two members both unpack whole.
    for (const char* name : {"good-file", "multi"}) {
        ASSERT_TRUE(lzw.GXCompress(1, Flate2() / (std::string(name) + ".gz"), dir / "out")) << name;
        EXPECT_EQ(vrtest::ReadFile(dir / "out"), vrtest::ReadFile(Flate2() / (std::string(name) + ".txt"))) << name;
    }
    // A damaged stream fails and leaves the destination as it was.
    dir.Write("out", "previous");
    EXPECT_FALSE(lzw.GXCompress(1, Flate2() / "corrupt-gz-file.bin", dir / "out"));
    EXPECT_EQ(vrtest::ReadFile(dir / "out"), "previous");
    // Text that unpacks fine but is no BIN file loads nothing.
    TVrBinIO io;
    StringList lines{"stale"};
    EXPECT_FALSE(io.GCSLoadFile(lines, Flate2() / "good-file.gz"));
    EXPECT_TRUE(lines.empty());
}

TEST(Lzw, MissingSourceFailsWithoutCreatingTheTarget) {
    vrtest::TempDir dir;
    TVrLZW lzw;
    EXPECT_FALSE(lzw.GXCompress(0, dir / "missing", dir / "out.gcs"));
    EXPECT_FALSE(lzw.GXCompress(1, dir / "missing", dir / "out.bin"));
    EXPECT_EQ(FileCount(dir.path()), 0u);
}

TEST(GzipReader, HonoursTheLimit) {
    vrtest::TempDir dir;
    const auto file = WriteZeros(dir / "z.gz", 100000);
    struct Case {
        std::uint64_t limit;
        bool loads;
    };
    for (const Case c : {Case{100000, true}, Case{99999, false}, Case{0, false}}) {
        GzipReader in(file, c.limit);
        std::string bytes(100000, 'x');
        const bool read = in.IsOpen() && in.Read(bytes.data(), bytes.size());
        ASSERT_EQ(read && in.Finish(), c.loads) << c.limit;
        if (c.loads) {
            EXPECT_EQ(bytes, std::string(100000, '\0'));
        }
    }
    EXPECT_FALSE(GzipReader(dir / "missing.gz", 100000).IsOpen());
    // Reading writes nothing beside the source.
    EXPECT_EQ(FileCount(dir.path()), 1u);
}

TEST(GzipReader, ReadsSkipsAndChecksTheWholeStream) {
    vrtest::TempDir dir;
    std::string plain;
    for (int i = 0; i < 100000; ++i) plain += static_cast<char>(i * 7 % 251);
    TVrLZW lzw;
    ASSERT_TRUE(lzw.PackFromMemory(plain, dir / "p.gz"));
    {
        // Reads and skips across the chunks give the bytes where they are.
        GzipReader in(dir / "p.gz", plain.size());
        std::int32_t first = 0;
        ASSERT_TRUE(in.ReadInt32(first));
        EXPECT_EQ(static_cast<std::uint32_t>(first), 0x150E0700u);
        ASSERT_TRUE(in.Skip(70000 - 4));
        std::string middle(20000, '\0');
        ASSERT_TRUE(in.Read(middle.data(), middle.size()));
        EXPECT_EQ(middle, plain.substr(70000, 20000));
        // Past the end: the read fails, the stream itself is whole.
        EXPECT_FALSE(in.Skip(10001));
        EXPECT_TRUE(in.Finish());
    }
    // A stream cut short or with a wrong check fails, at the latest at its end.
    const std::string packed = vrtest::ReadFile(dir / "p.gz");
    std::string flipped = packed;
    flipped[flipped.size() - 6] ^= 0x55;
    for (const std::string& bytes : {packed.substr(0, packed.size() - 8), flipped}) {
        GzipReader in(dir.Write("bad.gz", bytes), plain.size());
        std::string all(plain.size(), '\0');
        EXPECT_FALSE(in.Read(all.data(), all.size()) && in.Finish());
        EXPECT_FALSE(in.Finish());
    }
    // A file that is not gzip reads as it is.
    GzipReader in(dir.Write("plain", "abcd"), 4);
    std::int32_t value = 0;
    ASSERT_TRUE(in.ReadInt32(value));
    EXPECT_EQ(value, 0x64636261);
    EXPECT_TRUE(in.Finish());
}

TEST(Lzw, TrailerClaimingMoreThanTheFileHoldsTakesNoSuchBuffer) {
    vrtest::TempDir dir;
    const fs::path file = dir / "liar.gcs";
    gzFile out = gzopen(file.c_str(), "wb6");
    ASSERT_EQ(gzwrite(out, "**start\r\n", 9), 9);
    gzclose(out);
    // The trailer's last four bytes: the unpacked size, little-endian.
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::uint32_t claimed = 200u << 20;
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<char>(claimed >> (8 * i));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    // The claim is believed only as far as the file could unpack.
    EXPECT_EQ(GzipReader(file, kMaxUnpackedScript).SizeHint(), fs::file_size(file) * 1032);
    ASSERT_TRUE(ResetHighWater());
    const long before = HighWaterKiB();
    TVrBinIO io;
    TextLines lines{"kept"};
    EXPECT_FALSE(io.GCSLoadFile(lines, file));  // the length check fails at the end
    EXPECT_EQ(lines, (TextLines{"kept"}));
    EXPECT_LT(HighWaterKiB() - before, 16 * 1024);
}

TEST(GcsFile, OversizedContainerIsRefusedWithoutHoldingIt) {
    vrtest::TempDir dir;
    const auto file = WriteZeros(dir / "huge.gcs", kMaxUnpackedScript + 1);
    ASSERT_LT(fs::file_size(file), 2u << 20);
    ASSERT_TRUE(ResetHighWater());
    const long before = HighWaterKiB();
    TVrBinIO io;
    StringList lines{"kept"};
    EXPECT_FALSE(io.GCSLoadFile(lines, file));
    EXPECT_EQ(lines, (StringList{"kept"}));
    // The refusal needs no buffer near the unpacked size.
    EXPECT_LT(HighWaterKiB() - before, 64 * 1024);
    EXPECT_EQ(FileCount(dir.path()), 1u);
}

TEST(GcsFile, EmptyLinesUpToTheUnpackedLimitStayWithinTheBudget) {
    // The most empty lines the unpacked limit lets through, from a file of
    // about 250 KB: the line ends alone take 256 MiB, so the unpacked bytes
    // may never be held beside them.
    vrtest::TempDir dir;
    constexpr auto kCount = static_cast<std::uint32_t>((kMaxUnpackedScript - 4) / 4);
    const auto file = WriteEmptyLines(dir / "empty.gcs", kCount);
    const std::uint64_t fileSize = fs::file_size(file);
    ASSERT_LT(fileSize, 512u << 10);
    ASSERT_TRUE(ResetHighWater());
    const long before = HighWaterKiB();
    TVrBinIO io;
    TextLines lines;
    ASSERT_TRUE(io.GCSLoadFile(lines, file));
    const long grown = HighWaterKiB() - before;
    EXPECT_EQ(lines.size(), kCount);
    EXPECT_EQ(lines.back(), "");
    EXPECT_LT(std::uint64_t(grown) * 1024, (256u << 20) + 16 * fileSize) << grown << " KiB";
}

TEST(GcsFile, LinesLoadAlikeHoweverTheStreamIsMade) {
    // The one reading sized by the trailer, and the counted readings for
    // files whose trailer does not size their lines, give the lines the BIN
    // reader gives for the same bytes.
    vrtest::TempDir dir;
    TVrLZW lzw;
    auto packed = [&](std::string_view bytes) {
        EXPECT_TRUE(lzw.PackFromMemory(bytes, dir / "member.gz"));
        return vrtest::ReadFile(dir / "member.gz");
    };
    StringList shortLines{"**start", "", "text \x82\xA0", std::string(kMaxScriptLine + 100, 'a'), "++end"};
    // More than 16 MiB kept of lines cut by a third: too loose a fit to keep.
    StringList longLines(300, std::string(kMaxScriptLine * 3 / 2, 'b'));
    const std::string small = TVrBinIO::EncodeBIN(shortLines);
    const std::string large = TVrBinIO::EncodeBIN(longLines);
    std::string lyingTrailer = packed(small);
    lyingTrailer[lyingTrailer.size() - 4] ^= 1;  // the claimed size, one off
    struct Case {
        const char* what;
        std::string file;
        std::string bin;  // what it unpacks to; empty: refused
    };
    const Case cases[] = {
        {"one member", packed(small), small},
        {"two members", packed(small.substr(0, small.size() / 2)) + packed(small.substr(small.size() / 2)), small},
        {"bytes after the lines", packed(small + std::string(1000, 'x')), small + std::string(1000, 'x')},
        {"not gzip", small, small},
        {"long lines, cut", packed(large), large},
        {"long lines, two members", packed(large.substr(0, 100)) + packed(large.substr(100)), large},
        {"a trailer claiming one byte more or less", lyingTrailer, ""},
    };
    TVrBinIO io;
    for (const Case& c : cases) {
        TextLines lines{"kept"};
        const bool loaded = io.GCSLoadFile(lines, dir.Write("s.gcs", c.file));
        ASSERT_EQ(loaded, !c.bin.empty()) << c.what;
        if (!loaded) {
            EXPECT_EQ(lines, (TextLines{"kept"})) << c.what;
            continue;
        }
        TextLines expected;
        ASSERT_TRUE(TVrBinIO::DecodeBIN(c.bin, expected)) << c.what;
        EXPECT_EQ(lines, expected) << c.what;
        EXPECT_LE(lines.HeldBytes(), expected.HeldBytes() + expected.HeldBytes() / 4 + 64) << c.what;
    }
}
