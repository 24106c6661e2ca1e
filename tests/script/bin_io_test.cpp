/*
 * Checks how TVrBinIO turns script lines into BIN, TXT and GCS files and back, and how it picks a
 * file for a name with or without an extension. The BIN bytes are put together by hand with Int32
 * and Bin, so the format is tested against a second description of it and not only against its own
 * reader. Files live in a temporary folder for each test. The debug log and the file step hook are
 * shared by the whole process, so a test that starts one must also end it.
 */
#include "common/platform/atomic_file.h"
#include "common/system/debug_log.h"
#include "engine/script/core/TVrBinIO.h"
#include "engine/script/core/TVrLZW.h"
#include "engine/script/core/container_types.h"
#include "engine/script/core/script_limits.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace vr;
namespace fs = std::filesystem;

namespace {

// Lowest byte first. The value goes through an unsigned type so that negative numbers shift as
// plain bits: -5 becomes FB FF FF FF.
std::string Int32(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF), static_cast<char>((u >> 16) & 0xFF),
            static_cast<char>(u >> 24)};
}

// The count of lines, then for each line its length in bytes and its bytes, with no terminator:
// {"a", ""} takes 4 + 4 + 1 + 4 = 13 bytes. Nothing is folded or stripped here, so the callers
// pass the lines as they should stand in the file.
std::string Bin(std::initializer_list<std::string> lines) {
    std::string out = Int32(static_cast<std::int32_t>(lines.size()));
    for (const auto& line : lines) out += Int32(static_cast<std::int32_t>(line.size())) + line;
    return out;
}

}  // namespace

TEST(ExtractScriptString, Cases) {
    EXPECT_EQ(TVrBinIO::ExtractScriptString("abc"), "abc");
    EXPECT_EQ(TVrBinIO::ExtractScriptString(";x"), "");
    // The cut is made at the semicolon itself, so the space before it stays.
    EXPECT_EQ(TVrBinIO::ExtractScriptString("b ;c"), "b ");
    // "\x81;" is no character, but "\x83\x5C" is: neither hides a ";".
    EXPECT_EQ(TVrBinIO::ExtractScriptString("\x83\x5C;x"), "\x83\x5C");
}

TEST(BinFile, SaveDropsCommentsAndFoldsEmptyRuns) {
    vrtest::TempDir dir;
    TVrBinIO io;
    // Six lines become four: the second empty line joins the first, ";x" is empty once its comment
    // is gone and joins them too, "b ;c" ends the run as "b ", and the last empty line starts a
    // new run.
    StringList lines{"a", "", "", ";x", "b ;c", ""};
    ASSERT_TRUE(io.BINSaveFile(lines, dir / "t.bin"));
    EXPECT_EQ(vrtest::ReadFile(dir / "t.bin"), Bin({"a", "", "b ", ""}));
    // The old entry shows that loading replaces the list and does not append to it.
    StringList back{"stale"};
    ASSERT_TRUE(io.BINLoadFile(back, dir / "t.bin"));
    EXPECT_EQ(back, (StringList{"a", "", "b ", ""}));
    // Leading empty lines: the line before the first counts as not empty.
    EXPECT_EQ(TVrBinIO::EncodeBIN({"", "", "x"}), Bin({"", "x"}));
    EXPECT_EQ(TVrBinIO::EncodeBIN({}), Int32(0));
}

TEST(BinFile, DamagedFilesLoadNothing) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"cut count", "\x01\x00"},
        {"negative count", Int32(-1)},
        {"count beyond the file", Int32(0x7FFFFFFF) + Int32(0)},
        {"ends before the last line", Int32(2) + Int32(1) + "a"},
        {"negative length", Int32(1) + Int32(-5) + "abcdef"},
        {"length beyond the file", Int32(1) + Int32(100) + "abc"},
        {"cut length", Int32(1) + "\x01"},
    };
    vrtest::TempDir dir;
    TVrBinIO io;
    for (const auto& c : cases) {
        auto file = dir.Write("bad.bin", c.bytes);
        StringList lines{"stale"};
        EXPECT_FALSE(io.BINLoadFile(lines, file)) << c.what;
        // Lines read before the damage are dropped as well: the file that promises two lines and
        // holds only "a" must not leave "a" behind.
        EXPECT_TRUE(lines.empty()) << c.what;
    }
    StringList lines;
    EXPECT_FALSE(io.BINLoadFile(lines, dir / "missing.bin"));
}

TEST(TxtFile, LineEndingsOnReadAndCrLfOnWrite) {
    vrtest::TempDir dir;
    TVrBinIO io;
    StringList lines;
    // All three line ends in one file. CR LF counts as one end, so the pair after "four" gives a
    // single empty line, and "last" counts without any end.
    ASSERT_TRUE(io.TXTLoadFile(lines, dir.Write("a.txt", "one\r\ntwo\nthree\rfour\r\n\r\nlast")));
    EXPECT_EQ(lines, (StringList{"one", "two", "three", "four", "", "last"}));
    // An end at the close of the file finishes its line and does not open an empty one after it.
    ASSERT_TRUE(io.TXTLoadFile(lines, dir.Write("b.txt", "x\n")));
    EXPECT_EQ(lines, (StringList{"x"}));
    ASSERT_TRUE(io.TXTLoadFile(lines, dir.Write("c.txt", "")));
    EXPECT_TRUE(lines.empty());

    // Unlike BIN, TXT keeps comments and empty lines as they are, and the last line gets its CR LF
    // too.
    ASSERT_TRUE(io.TXTSaveFile({"a;not a comment", "", "b"}, dir / "out.txt"));
    EXPECT_EQ(vrtest::ReadFile(dir / "out.txt"), "a;not a comment\r\n\r\nb\r\n");
}

TEST(ScriptLines, OverlongLinesAreCutAtACharacterBoundaryAndLogged) {
    const std::string atLimit(kMaxScriptLine, 'a');
    const std::string over = atLimit + "bcd";
    // "a" then two-byte characters: the last whole one ends one byte short.
    std::string kana = "a";
    while (kana.size() <= kMaxScriptLine) kana += "\x82\xA0";
    struct Case {
        const char* what;
        std::string line;
        std::string kept;
        bool logged;
    };
    // The third line grows through the sizes 1, 3, 5 and so on. Keeping one byte less than the
    // limit is right for an even limit, where the last character starts on the last byte allowed;
    // an odd limit would need another expectation.
    const Case cases[] = {
        {"at the limit", atLimit, atLimit, false},
        {"over the limit", over, atLimit, true},
        {"two-byte character across the limit", kana, kana.substr(0, kMaxScriptLine - 1), true},
    };
    for (const Case& c : cases) {
        vrtest::TempDir dir;
        // Each case logs into its own folder, so the notes counted below come from its two loads
        // alone.
        debuglog::Start("t", dir.path());
        TVrBinIO io;
        StringList fromTxt, fromBin;
        ASSERT_TRUE(io.TXTLoadFile(fromTxt, dir.Write("s.txt", "first\r\n" + c.line + "\r\nlast")));
        ASSERT_TRUE(io.BINLoadFile(fromBin, dir.Write("s.bin", Bin({"first", c.line, "last"}))));
        const auto log = debuglog::FilePath();
        debuglog::Close();
        for (const StringList* lines : {&fromTxt, &fromBin}) {
            ASSERT_EQ(lines->size(), 3u) << c.what;
            // Compared with EXPECT_TRUE so that a failure prints the size and not the whole
            // overlong line.
            EXPECT_TRUE((*lines)[1] == c.kept) << c.what << ": kept " << (*lines)[1].size() << " bytes";
            // The line after the cut one must still be found: a BIN reader has to move on by the
            // stored length, not by the length it kept.
            EXPECT_EQ((*lines)[2], "last") << c.what;
        }
        const std::string text = vrtest::ReadFile(log);
        // The note gives the line's number counted from 1 and its full size before the cut.
        const std::string note = "2行目が長すぎるため切り詰めました：" + std::to_string(c.line.size()) + "バイト";
        std::size_t notes = 0;
        for (std::size_t at = text.find(note); at != std::string::npos; at = text.find(note, at + 1)) ++notes;
        // Two notes, one from the TXT load and one from the BIN load.
        EXPECT_EQ(notes, c.logged ? 2u : 0u) << c.what;
    }
}

TEST(LoadTargetFile, UnknownTypeReadsNothing) {
    vrtest::TempDir dir;
    TVrBinIO io;
    StringList lines{"kept"};
    EXPECT_FALSE(io.LoadTargetFile(3, dir.Write("a.txt", "x"), lines));
    // An unknown type leaves the list as it was, while a damaged or oversized file empties it.
    EXPECT_EQ(lines, (StringList{"kept"}));
}

// Line ends are stored in 32 bits: a file whose text could pass them is
// refused before anything is read (the file is sparse: no disk is used).
TEST(ScriptLines, FilesBeyondTheReachOfTheLineEndsAreRefused) {
    vrtest::TempDir dir;
    debuglog::Start("t", dir.path());
    TVrBinIO io;
    struct Case {
        const char* name;
        int type;
    };
    for (const Case c : {Case{"huge.txt", kContainerTXT}, Case{"huge.bin", kContainerBIN}}) {
        const fs::path file = dir.Write(c.name, "x");
        // One byte past the limit. Read as BIN, the "x" and the zeros after it would be a count of
        // 120 and then zero lengths, so the size has to be the reason for the refusal, not a bad
        // header.
        fs::resize_file(file, std::uint64_t{TextLines::kMaxBytes} + 1);
        TextLines lines{"stale"};
        EXPECT_FALSE(io.LoadTargetFile(c.type, file, lines)) << c.name;
        EXPECT_TRUE(lines.empty()) << c.name;
    }
    const auto log = debuglog::FilePath();
    debuglog::Close();
    EXPECT_NE(vrtest::ReadFile(log).find("ファイルが大きすぎます："), std::string::npos);
}

// A script of a million empty lines (as BIN, GCS and TXT) keeps none of
// the buffer it was read into: its lines cost their four-byte ends and
// little more, not the file's size again.
TEST(ScriptLines, EmptyLinesCostTheirEndsOnly) {
    vrtest::TempDir dir;
    TVrBinIO io;
    constexpr std::size_t kLines = 1'000'000;
    // Written by hand: saving folds runs of empty lines. The line count,
    // then a zero length for each line.
    std::string bin(4 + 4 * kLines, '\0');
    // The count, lowest byte first: 1,000,000 is 0x000F4240, so the bytes are 40 42 0F 00. The
    // zeros after it already serve as the lengths.
    for (int k = 0; k < 4; ++k) bin[static_cast<std::size_t>(k)] = static_cast<char>(kLines >> (8 * k));
    dir.Write("e.bin", bin);
    // A GCS holds the packed bytes of a BIN, so the same buffer serves for both files.
    ASSERT_TRUE(TVrLZW().PackFromMemory(bin, dir.path() / "e.gcs"));
    std::string crlf;
    for (std::size_t i = 0; i < kLines; ++i) crlf += "\r\n";
    dir.Write("e.txt", crlf);
    struct Case {
        const char* name;
        int type;
    };
    for (const Case c : {Case{"e.bin", kContainerBIN}, Case{"e.gcs", kContainerGCS}, Case{"e.txt", kContainerTXT}}) {
        TextLines lines;
        ASSERT_TRUE(io.LoadTargetFile(c.type, dir.path() / c.name, lines)) << c.name;
        EXPECT_EQ(lines.size(), kLines) << c.name;
        // The ends take 4,000,000 bytes and the bound is 5,000,000. Holding on to the input as
        // well would add about 4,000,000 for BIN or 2,000,000 for TXT and pass it.
        EXPECT_LE(lines.HeldBytes(), 5 * kLines) << c.name;
    }
}

class LoadScriptDataTest : public ::testing::Test {
protected:
    // Joined with a backslash, so LoadScriptData has to take that separator on every platform the
    // test runs on.
    std::string Path(const std::string& name) { return dir.path().string() + "\\" + name; }
    vrtest::TempDir dir;
    TVrBinIO io;
    StringList lines;
};

TEST_F(LoadScriptDataTest, WithoutExtensionTriesGcsBinTxtInOrder) {
    // The files are added from the last choice to the first and none is removed, so each load
    // shows the new type winning over those already there. The upper-case letters in the names
    // also test that case is ignored.
    dir.Write("opn.TXT", "from txt");
    ASSERT_TRUE(io.LoadScriptData(lines, Path("opn")));
    EXPECT_EQ(lines, (StringList{"from txt"}));

    dir.Write("OPN.bin", Bin({"from bin"}));
    ASSERT_TRUE(io.LoadScriptData(lines, Path("opn")));
    EXPECT_EQ(lines, (StringList{"from bin"}));

    ASSERT_TRUE(io.GCSSaveFile({"from gcs"}, dir / "opn.gcs"));
    ASSERT_TRUE(io.LoadScriptData(lines, Path("opn")));
    EXPECT_EQ(lines, (StringList{"from gcs"}));

    EXPECT_FALSE(io.LoadScriptData(lines, Path("none")));
}

TEST_F(LoadScriptDataTest, WithExtensionAcceptsOnlyThatFile) {
    dir.Write("opn.bin", Bin({"bin"}));
    // A given extension is binding: opn.bin is there, but asking for .txt does not fall back to
    // it.
    EXPECT_FALSE(io.LoadScriptData(lines, Path("opn.txt")));
    EXPECT_FALSE(io.LoadScriptData(lines, Path("opn.dat")));
    dir.Write("opn.dat", "x");
    // The file exists now, but its extension names no container type, so it is still refused.
    EXPECT_FALSE(io.LoadScriptData(lines, Path("opn.dat")));
    ASSERT_TRUE(io.LoadScriptData(lines, Path("OPN.Bin")));
    EXPECT_EQ(lines, (StringList{"bin"}));
}

TEST_F(LoadScriptDataTest, FoundButDamagedStillCountsAsFound) {
    // A count of five with no lines after it.
    dir.Write("bad.bin", Int32(5));
    lines = {"stale"};
    // The result only says that a file was found. That its content could not be read shows in the
    // empty list alone.
    EXPECT_TRUE(io.LoadScriptData(lines, Path("bad")));
    EXPECT_TRUE(lines.empty());
}

namespace {

// The folder a GCS is being packed into, and every name that appeared in it
// while the packing changed the disk.
fs::path g_packFolder;
// RecordNames takes no arguments, so it gets the folder and keeps its findings through these two
// variables. Both must be set up before the hook is installed.
std::vector<std::string> g_seenNames;

// Runs at many steps of one save, so a name already noted is not added again.
void RecordNames() {
    for (const auto& name : vrtest::SortedNames(g_packFolder)) {
        if (std::find(g_seenNames.begin(), g_seenNames.end(), name) == g_seenNames.end()) g_seenNames.push_back(name);
    }
}

}  // namespace

// Packing writes nothing but the output's own temporary file: no BIN
// scratch file appears beside it at any step, and a file of that name that
// was there stays untouched.
TEST(GcsFile, PackedFromMemoryWithNoScratchFile) {
    vrtest::TempDir dir;
    dir.Write("opn.bi_", "someone else's");
    g_packFolder = dir.path();
    g_seenNames.clear();
    SetFileStepHook(RecordNames);
    TVrBinIO io;
    const bool saved = io.GCSSaveFile({"**sec1-1", "text ;note", "", ">>"}, dir / "opn.gcs");
    // Taken out before the first ASSERT, which leaves the test when it fails; otherwise later
    // tests would go on calling RecordNames.
    SetFileStepHook(nullptr);
    ASSERT_TRUE(saved);
    for (const std::string& name : g_seenNames) {
        EXPECT_TRUE(name == "opn.bi_" || name == "opn.gcs" || name.starts_with(".opn.gcs.")) << name;
    }
    EXPECT_EQ(vrtest::SortedNames(dir.path()), (std::vector<std::string>{"opn.bi_", "opn.gcs"}));
    // The name "opn.bi_" is allowed in the list above because the file was there from the start,
    // so only its content can show that packing did not write to it.
    EXPECT_EQ(vrtest::ReadFile(dir / "opn.bi_"), "someone else's");
    StringList lines;
    ASSERT_TRUE(io.GCSLoadFile(lines, dir / "opn.gcs"));
    // The comment is cut as in a BIN, and the space before it stays.
    EXPECT_EQ(lines, (StringList{"**sec1-1", "text ", "", ">>"}));
}
