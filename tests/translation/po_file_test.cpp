// PO files read through libgettextpo: what is kept of each entry, and the
// files that are refused (syntax errors with their line, charsets that
// cannot be converted, sizes above the limit).

#include "engine/translation/po_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using vr::tr::PoProblem;
using vr::tr::ReadPoFile;

constexpr const char* kUtf8Header =
    "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\nLanguage: en\\n\"\n\n";

// The state of an entry is kept, not acted on: fuzzy, untranslated and obsolete entries are all in
// the result, and leaving them out is up to the user of the file.
TEST(PoFile, KeepsEveryEntryWithItsStateInFileOrder) {
    vrtest::TempDir dir;
    const auto file = dir.Write("en.po", std::string(kUtf8Header) +
                                             "#: opn.txt:12 opn.txt:30\n"
                                             "msgid \"ミオ\"\nmsgstr \"Mio\"\n\n"
                                             "#, fuzzy\nmsgid \"レン\"\nmsgstr \"Ren\"\n\n"
                                             "msgid \"二行\\nの文\"\nmsgstr \"\"\n\n"
                                             "msgctxt \"menu\"\nmsgid \"ミオ\"\nmsgstr \"Mio (menu)\"\n\n"
                                             "#~ msgid \"古い\"\n#~ msgstr \"old\"\n");
    std::vector<PoProblem> problems;
    const auto po = ReadPoFile(file, problems);
    ASSERT_TRUE(po) << (problems.empty() ? "" : vr::tr::Describe(problems[0]));
    EXPECT_EQ(po->Language, "en");
    EXPECT_EQ(po->Charset, "UTF-8");
    // The header is not counted as an entry. "ミオ" counts twice, because the one with a context is
    // an entry of its own.
    ASSERT_EQ(po->Entries.size(), 5u);
    EXPECT_EQ(po->Entries[0].Id, "ミオ");
    EXPECT_EQ(po->Entries[0].Text, "Mio");
    ASSERT_EQ(po->Entries[0].References.size(), 2u);
    EXPECT_EQ(po->Entries[0].References[1].File, "opn.txt");
    EXPECT_EQ(po->Entries[0].References[1].Line, 30u);
    EXPECT_TRUE(po->Entries[1].Fuzzy);
    // The escape in the PO text has become a real line feed.
    EXPECT_EQ(po->Entries[2].Id, "二行\nの文");
    EXPECT_EQ(po->Entries[2].Text, "");
    EXPECT_EQ(po->Entries[3].Context, "menu");
    EXPECT_TRUE(po->Entries[4].Obsolete);
}

// The bytes of "Grüße" are split into two literals before the "e", because a hex escape in C++
// takes every hex digit that follows and would read \xdfe as one number.
TEST(PoFile, ConvertsTheCharsetTheHeaderNames) {
    vrtest::TempDir dir;
    // "Grüße" in ISO-8859-1; a Shift_JIS file whose second bytes include "\".
    const auto latin = dir.Write("de.po",
                                 "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n"
                                 "msgid \"x\"\nmsgstr \"Gr\xfc\xdf"
                                 "e\"\n");
    // The second byte of the first character is 0x5c, the code of a backslash. Reading byte by
    // byte would see an escape there; the parser has to go by the charset to get "表示".
    const auto sjis = dir.Write("ja.po",
                                "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=SHIFT_JIS\\n\"\n\n"
                                "msgid \"y\"\nmsgstr \"\x95\x5c\x8e\xa6\"\n");
    std::vector<PoProblem> problems;
    const auto de = ReadPoFile(latin, problems);
    ASSERT_TRUE(de);
    EXPECT_EQ(de->Entries[0].Text, "Grüße");
    const auto ja = ReadPoFile(sjis, problems);
    ASSERT_TRUE(ja);
    EXPECT_EQ(ja->Entries[0].Text, "表示");
}

struct Refused {
    const char* name;
    std::string bytes;
    std::size_t line;      // of the first problem, 0 for the whole file
    const char* mentions;  // in the first problem's text
};

TEST(PoFile, RefusesFilesItCannotUseAndSaysWhere) {
    const Refused cases[] = {
        // libgettextpo (and msgfmt) name the line after the string left open.
        {"syntax error", std::string(kUtf8Header) + "msgid \"a\"\nmsgstr \"b\n\nmsgid c\n", 6, "within string"},
        {"no charset and not UTF-8", "msgid \"a\"\nmsgstr \"\xe4\xff\"\n", 0, "charset"},
        {"says UTF-8 but is not", std::string(kUtf8Header) + "msgid \"a\"\nmsgstr \"\xff\"\n", 5, "multibyte"},
        {"unknown charset",
         "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=NO-SUCH-SET\\n\"\n\n"
         "msgid \"a\"\nmsgstr \"b\"\n",
         0, "NO-SUCH-SET"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        vrtest::TempDir dir;
        const auto file = dir.Write("x.po", c.bytes);
        std::vector<PoProblem> problems;
        EXPECT_FALSE(ReadPoFile(file, problems));
        ASSERT_FALSE(problems.empty());
        const PoProblem* first = nullptr;
        // Warnings may stand among the problems, but they are not why a file is refused, so the
        // first real error is the one checked.
        for (const PoProblem& p : problems)
            if (!p.Warning && !first) first = &p;
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->File, file.string());
        // For 0 the line is not compared; only the file and the text are checked.
        if (c.line > 0) {
            EXPECT_EQ(first->Line, c.line) << vr::tr::Describe(*first);
        }
        EXPECT_NE(first->Text.find(c.mentions), std::string::npos) << vr::tr::Describe(*first);
    }
}

TEST(PoFile, RefusesAFileAboveTheLimitAndAMissingOne) {
    vrtest::TempDir dir;
    const auto big = dir / "big.po";
    {
        // The block closes the stream, so the header is on disk before the file is resized.
        std::ofstream out(big);
        out << kUtf8Header;
    }
    // Growing the file fills it with zero bytes, which gives a file one byte above the limit
    // without writing it all out.
    std::filesystem::resize_file(big, vr::tr::kMaxPoBytes + 1);
    std::vector<PoProblem> problems;
    EXPECT_FALSE(ReadPoFile(big, problems));
    // Just the size is reported; the zero bytes bring no syntax errors of their own.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].Text.find("MiB"), std::string::npos);
    // Cleared between reads, so that each count belongs to one read.
    problems.clear();
    EXPECT_FALSE(ReadPoFile(dir / "none.po", problems));
    EXPECT_EQ(problems.size(), 1u);
    problems.clear();
    // A folder exists but cannot be read as a file; it too must give a problem and not an empty
    // result.
    EXPECT_FALSE(ReadPoFile(dir.path(), problems));  // a folder
    EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
