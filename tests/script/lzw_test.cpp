#include "engine/script/core/TVrBinIO.h"
#include "engine/script/core/TVrLZW.h"
#include "engine/script/core/script_limits.h"
#include "tests/support/temp_dir.h"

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

// The process's resident high-water mark, and setting it back to what is
// resident now, so that a test sees its own peak whatever ran before it.
long HighWaterKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}
bool ResetHighWater() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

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

TEST(Lzw, UnpackToMemoryHonoursTheLimit) {
    vrtest::TempDir dir;
    const auto file = WriteZeros(dir / "z.gz", 100000);
    TVrLZW lzw;
    struct Case {
        std::uint64_t limit;
        bool loads;
    };
    for (const Case c : {Case{100000, true}, Case{99999, false}, Case{0, false}}) {
        auto bytes = lzw.UnpackToMemory(file, c.limit);
        ASSERT_EQ(bytes.has_value(), c.loads) << c.limit;
        if (bytes) {
            EXPECT_EQ(*bytes, std::string(100000, '\0'));
        }
    }
    EXPECT_FALSE(lzw.UnpackToMemory(dir / "missing.gz", 100000));
    // Unpacking writes nothing beside the source.
    EXPECT_EQ(FileCount(dir.path()), 1u);
}

TEST(Lzw, FirstBufferIsWhatTheFileCanHold) {
    constexpr std::uint64_t kLimit = 256u << 20;
    struct Case {
        std::optional<std::uint64_t> claimed;
        std::uint64_t fileSize;
        std::uint64_t buffer;
    };
    const Case cases[] = {
        {1000, 50, 1001},                          // an honest trailer
        {200u << 20, 30, 30 * 1032 + 1},           // a few bytes claiming 200 MiB
        {200u << 20, 1u << 20, (200u << 20) + 1},  // large enough to hold it
        {std::nullopt, 10, 10 * 1032 + 1},         // no gzip trailer: not more than the file holds
        {std::nullopt, 1u << 30, (4u << 20) + 1},  // no trailer, a large file: the first guess
        {kLimit, 1u << 30, kLimit + 1},            // never past the limit
        {0, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TVrLZW::FirstUnpackBuffer(c.claimed, c.fileSize, kLimit), c.buffer)
            << c.claimed.value_or(0) << " " << c.fileSize;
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

    ASSERT_TRUE(ResetHighWater());
    const long before = HighWaterKiB();
    TVrLZW lzw;
    EXPECT_FALSE(lzw.UnpackToMemory(file, kMaxUnpackedScript));  // the length check fails at the end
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
