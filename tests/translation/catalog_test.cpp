// The lookup of game text (Shift_JIS) in a translation, and messages made
// of several entries.

#include "common/platform/sjis.h"
#include "engine/translation/catalog.h"
#include "engine/translation/message_lookup.h"
#include "engine/translation/translation_files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using vr::sjis::FromUtf8;

// Ids and texts are UTF-8, as PO files are read; the catalog is then asked with the game's
// Shift_JIS bytes.
vr::tr::PoEntry Entry(const char* id, const char* text, bool fuzzy = false, bool obsolete = false) {
    vr::tr::PoEntry e;
    e.Id = id;
    e.Text = text;
    e.Fuzzy = fuzzy;
    e.Obsolete = obsolete;
    return e;
}

// Builds the catalog from entries in memory, so these tests need neither a file nor the PO parser.
vr::tr::Catalog Make(std::vector<vr::tr::PoEntry> entries) {
    vr::tr::PoFile file;
    file.Language = "en";
    file.Entries = std::move(entries);
    return vr::tr::Catalog(file);
}

TEST(Catalog, FindsFinishedEntriesByTheGamesShiftJisText) {
    vr::tr::PoEntry plural = Entry("猫", "cat");
    plural.Plural = true;
    vr::tr::PoEntry context = Entry("犬", "dog");
    context.Context = "menu";
    const vr::tr::Catalog catalog =
        Make({Entry("ミオ", "Mio"), Entry("レン", "Ren", true), Entry("古い", "old", false, true), Entry("空", ""),
              plural, context, Entry("한국", "Korea"), Entry("Quit", "Fin")});
    EXPECT_EQ(catalog.Language(), "en");
    // Has to stop the test on null, since the next line reads through the pointer.
    ASSERT_NE(catalog.Find(FromUtf8("ミオ")), nullptr);
    EXPECT_EQ(*catalog.Find(FromUtf8("ミオ")), "Mio");
    EXPECT_NE(catalog.Find("Quit"), nullptr);
    // Fuzzy, obsolete, empty, plural and context entries show the original.
    for (const char* id : {"レン", "古い", "空", "猫", "犬"}) EXPECT_EQ(catalog.Find(FromUtf8(id)), nullptr) << id;
    // Hangul has no Shift_JIS code: "??" must not find it.
    EXPECT_EQ(catalog.Find("??"), nullptr);
    // Of the eight entries only "ミオ" and "Quit" remain: five are left out for their state and the
    // Hangul one for having no code.
    EXPECT_EQ(catalog.Size(), 2u);
}

TEST(MessageLookup, CoversTheLinesWithTheLongestEntriesFirst) {
    // An id with a line feed covers several lines of a message, and a text with one gives several
    // lines on screen.
    const vr::tr::Catalog catalog = Make(
        {Entry("一\n二", "One and two"), Entry("一", "One"), Entry("三", "Three\nand a half"), Entry("表示", "Shown")});
    struct Case {
        std::vector<const char*> lines;
        std::vector<std::string> shown;
        bool complete;
    };
    // In the second case no entry covers "一" and "三" together, so each is looked up alone, and the
    // text of "三" makes three shown lines out of two. In the fourth, "二" exists only as the end of
    // a two-line entry, so the original stays and the message is not complete. An empty message
    // has nothing left untranslated and counts as complete.
    const Case cases[] = {
        {{"一", "二"}, {"One and two"}, true},
        {{"一", "三"}, {"One", "Three", "and a half"}, true},
        {{"一", "二", "三"}, {"One and two", "Three", "and a half"}, true},
        {{"二", "一"}, {"二", "One"}, false},
        {{"表示"}, {"Shown"}, true},  // 表 ends in the byte of "\"
        {{}, {}, true},
    };
    for (const Case& c : cases) {
        // The lines go in as Shift_JIS but come out as UTF-8, also where the original is kept.
        std::vector<std::string> lines;
        for (const char* l : c.lines) lines.push_back(FromUtf8(l));
        const vr::tr::TranslatedText shown = vr::tr::TranslateMessage(catalog, lines);
        EXPECT_EQ(shown.Lines, c.shown);
        EXPECT_EQ(shown.Complete, c.complete);
    }
    EXPECT_EQ(vr::tr::TranslateText(catalog, FromUtf8("表示")), "Shown");
    // Without an entry the original comes back, converted to UTF-8.
    EXPECT_EQ(vr::tr::TranslateText(catalog, FromUtf8("ミオ")), "ミオ");
}

TEST(TranslationFiles, TheDataFoldersFileWinsAndCodesNameNoPath) {
    vrtest::TempDir game, data;
    // Left open inside the msgstr: each file below adds its language code and closes the string.
    const std::string header = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\nLanguage: ";
    game.Write("translations/en.po", header + "en\\n\"\n");
    game.Write("translations/ru.po", header + "ru_RU\\n\"\n");
    data.Write("translations/en.po", header + "en_GB\\n\"\n");
    // The string of the msgid is never closed, so this file cannot be parsed.
    data.Write("translations/broken.po", "msgid \"a\nmsgstr\n");
    data.Write("translations/notes.txt", "not a translation");
    const auto list = vr::tr::ListTranslations(game.path(), data.path());
    // "en" is in both folders but is listed once, and notes.txt is passed over.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Code, "broken");
    EXPECT_EQ(list[0].Language, "broken");  // offered; choosing it says what is wrong
    EXPECT_EQ(list[1].Code, "en");
    // The language comes from the header where it can be read, "en_GB" here, while the code
    // remains the file's name.
    EXPECT_EQ(list[1].Language, "en_GB");
    EXPECT_EQ(list[1].Path, data / "translations/en.po");
    EXPECT_EQ(list[2].Language, "ru_RU");
    EXPECT_EQ(vr::tr::FindTranslation(game.path(), data.path(), "en"), data / "translations/en.po");
    // Only the game's folder has this one, so the search goes on there when the data folder has no
    // such file.
    EXPECT_EQ(vr::tr::FindTranslation(game.path(), data.path(), "ru"), game / "translations/ru.po");
    EXPECT_FALSE(vr::tr::FindTranslation(game.path(), data.path(), "de"));
    // The code becomes part of a file name, so separators, a leading dot, spaces and an empty code
    // are refused.
    for (const char* bad : {"", "../en", ".hidden", "en/x", "a b"}) EXPECT_FALSE(vr::tr::IsLanguageCode(bad)) << bad;
    EXPECT_TRUE(vr::tr::IsLanguageCode("sr@latin"));
}

}  // namespace
