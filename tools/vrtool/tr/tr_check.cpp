/*
 * Checks a PO file against the texts of a game and reports what the player would cut, reject or
 * leave untranslated. RunCheck reads the PO file, then the game, and matches the two by msgid.
 * Each translation is measured with the player's own layout functions at the places its text is
 * used, and its line count is checked where a text has to stay on one line. Findings go out
 * through Diagnostics, whose error count decides the exit code; warnings alone do not fail the
 * check.
 */
#include "tools/vrtool/tr/tr_check.h"

#include "common/platform/sjis.h"
#include "engine/translation/po_file.h"
#include "tools/vrtool/lint/game_folder.h"
#include "tools/vrtool/tr/game_texts.h"
#include "engine/persist/game_config.h"
#include "engine/render/TVrSprite.h"
#include "engine/render/text_fit.h"
#include "engine/ui/translation_layout.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdlib>

#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string_view>

namespace vrtool::tr {

namespace {

int Usage(const std::string& message) {
    std::cerr << "vrtool tr check: " << message << " (see vrtool tr --help)\n";
    return kExitUsage;
}

// The line where each entry of `file` starts, in the order libgettextpo
// gives them (the header left out): its "msgctxt" or "msgid" keyword line,
// obsolete ones behind "#~". Only the keywords are looked for; the strings
// are libgettextpo's to read. Empty when the count does not match.
std::vector<std::size_t> EntryLines(const std::filesystem::path& path, const vr::tr::PoFile& po) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::size_t> starts;
    std::size_t pending = 0;
    std::size_t number = 0;
    // The word has to be followed by a space or tab, so "msgid_plural" does not count as a new
    // entry.
    auto keyword = [](std::string_view text, std::string_view word) {
        return text.substr(0, word.size()) == word && text.size() > word.size() &&
               (text[word.size()] == ' ' || text[word.size()] == '\t');
    };
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::string_view text(line);
        if (text.substr(0, 2) == "#~") {
            text.remove_prefix(2);
            while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
        }
        if (keyword(text, "msgctxt")) {
            pending = number;
        } else if (keyword(text, "msgid")) {
            starts.push_back(pending != 0 ? pending : number);
            pending = 0;
        }
    }
    // The header has a "msgid" line like the others and was counted; it goes, so that the
    // positions match those in po.Entries.
    if (po.HeaderAt >= 0 && static_cast<std::size_t>(po.HeaderAt) < starts.size())
        starts.erase(starts.begin() + po.HeaderAt);
    // One entry too many or too few would shift the lines after it, so no line numbers are given
    // rather than wrong ones.
    if (starts.size() != po.Entries.size()) starts.clear();
    return starts;
}

// Writes findings as "FILE:LINE: LEVEL: TEXT" and counts errors and warnings. Notes only point to
// a place and are not counted.
struct Diagnostics {
    std::ostream& out;
    int errors = 0;
    int warnings = 0;
    void Say(const std::string& file, std::size_t line, const char* level, const std::string& text) {
        out << file;
        if (line > 0) out << ':' << line;
        out << ": " << level << ": " << text << '\n';
        if (std::string_view(level) == "error") ++errors;
        if (std::string_view(level) == "warning") ++warnings;
    }
    void Note(const GameText& where, const std::string& text) {
        Say(where.File, static_cast<std::size_t>(where.Line), "note", text);
    }
};

// Where the translation `text` of a game text is drawn is too small for it
// at the game's fonts: what the player cuts, or "" when it fits.
std::string Overflow(const GameText& where, const std::string& text, const vr::TVrSprite& sprite,
                     const QString& language) {
    constexpr int kScreenWidth = 640;
    const QString shown = QString::fromStdString(text);
    bool band = false;
    bool window = false;
    switch (where.Kind) {
        case TextKind::kMessage: {
            vr::ui::TranslatedMessage message;
            // Each line of the translation becomes a paragraph, and the message is fitted to both
            // the band and the window; each call reports through its last argument whether the
            // text had to be cut.
            message.Paragraphs = shown.split(QLatin1Char('\n'));
            vr::ui::FitBandMessage(sprite, kScreenWidth, message, language, band);
            vr::ui::FitWindowMessage(message, language, window);
            break;
        }
        case TextKind::kSpeaker: {
            // The speaker is measured alone, with no message text beside it.
            vr::ui::TranslatedMessage message;
            message.Speaker = shown;
            vr::ui::FitBandMessage(sprite, kScreenWidth, message, language, band);
            vr::ui::FitWindowMessage(message, language, window);
            break;
        }
        case TextKind::kChoice: {
            if (where.Command == "sys_sel") return {};  // the choice window grows to its captions
            QStringList captions;
            // Empty captions stand in for the choices above, so that the band measures this one in
            // its own row: index 2 gives two empty captions and then the text.
            for (int i = 0; i < where.ChoiceIndex; ++i) captions << QString();
            captions << shown;
            vr::ui::FitBandChoices(sprite, kScreenWidth, captions, language, band);
            vr::ui::FitWindowChoices({shown}, language, window);
            break;
        }
        case TextKind::kPointName: vr::ui::FitPointName(shown, language, window); break;
        case TextKind::kTitle: return {};
    }
    // Cut in either place is enough for a finding, which names the places concerned.
    if (!band && !window) return {};
    const std::string place = band && window ? "the message band and the message window"
                              : band         ? "the message band"
                                             : "the message window";
    return "the translation does not fit " + place + " even at " + std::to_string(vr::kMinFitPercent) +
           " % of the font: the player cuts it with an ellipsis";
}

// Counts line feeds plus one: "A" and "" give 1, "A\nB" gives 2, and a final line feed counts too,
// so "A\n" gives 2.
int LineCount(const std::string& text) {
    int lines = 1;
    for (const char c : text) lines += c == '\n' ? 1 : 0;
    return lines;
}

}  // namespace

int RunCheck(const Args& args, std::ostream& out) {
    if (args.size() != 2) return Usage("usage: vrtool tr check GAME_DIR FILE.po");
    std::error_code ec;
    if (!std::filesystem::is_directory(args[0], ec)) return Usage(args[0] + ": no such game folder");
    const std::filesystem::path poPath = args[1];
    Diagnostics d{out};

    std::vector<vr::tr::PoProblem> problems;
    const std::optional<vr::tr::PoFile> po = vr::tr::ReadPoFile(poPath, problems);
    // Problems are printed even when the file could be read, and its errors count towards the exit
    // code.
    for (const vr::tr::PoProblem& p : problems) {
        d.Say(p.File, p.Line, p.Warning ? "warning" : "error", p.Text);
    }
    if (!po) {
        out << "the translation cannot be used: the player shows the game untranslated\n";
        return kExitFailure;
    }

    const lint::GameFolder game(args[0]);
    // Fonts are measured as the player draws them, with the game's text records.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QGuiApplication keeps references to argc and argv, so both are declared before it and
    // outlive it.
    int argc = 1;
    char name[] = "vrtool";
    char* argv[] = {name, nullptr};
    // One application per process: the fuzz target makes its own.
    std::optional<QGuiApplication> app;
    if (QCoreApplication::instance() == nullptr) app.emplace(argc, argv);
    vr::TVrSprite sprite;
    vr::tagGAMECONFIG config;
    // The text records of the configuration set up the sprite's fonts; this has to come before any
    // call of Overflow, which measures with them.
    vr::persist::ReadGameConfigLines(game.ConfigLines(), config, [&sprite](const char* value) {
        sprite.SetDrawTextAttribute(vr::ParseTextAttribute(sprite, value));
    });
    const QString language = QString::fromStdString(po->Language);
    std::vector<std::string> skipped;
    const std::vector<GameText> texts = ReadGameTexts(game, skipped);
    // Each text of the game by its msgid, with every place it is used.
    std::map<std::string, std::vector<const GameText*>> byId;
    // The pointers lead into texts, which is const and stays in place until the function returns.
    for (const GameText& text : texts) byId[vr::sjis::ToUtf8(text.Sjis)].push_back(&text);

    const std::vector<std::size_t> lines = EntryLines(poPath, *po);
    auto lineOf = [&lines](std::size_t i) { return i < lines.size() ? lines[i] : 0; };
    const std::string shown = poPath.string();

    // An entry that gets past the first test below adds to exactly one of these four counts.
    std::size_t translated = 0, untranslated = 0, fuzzy = 0, gone = 0;
    std::map<std::string, bool> inPo;
    std::map<int, const GameText*> changedLists;  // choice list -> the caption that changes it
    for (std::size_t i = 0; i < po->Entries.size(); ++i) {
        const vr::tr::PoEntry& entry = po->Entries[i];
        // The game's texts have no context, so an entry with one matches none of them; a text
        // found only in such an entry is counted as missing.
        if (entry.Obsolete || !entry.Context.empty()) continue;
        // Noted before the other tests, so that a fuzzy or untranslated entry is not reported as
        // missing as well.
        inPo[entry.Id] = true;
        const auto used = byId.find(entry.Id);
        if (used == byId.end()) {
            ++gone;
            d.Say(shown, lineOf(i), "warning",
                  "\"" + entry.Id +
                      "\" is no longer a text of the game (it was changed or removed): merge the "
                      "translation with a new template (vrtool tr extract GAME -o game.pot; msgmerge -U " +
                      shown + " game.pot)");
            continue;
        }
        // Tested before the empty text: a fuzzy entry counts as fuzzy whether or not it has a
        // translation, and is not measured.
        if (entry.Fuzzy) {
            ++fuzzy;
            continue;
        }
        if (entry.Text.empty()) {
            ++untranslated;
            continue;
        }
        ++translated;
        for (const GameText* text : used->second) {
            if (const std::string overflow = Overflow(*text, entry.Text, sprite, language); !overflow.empty()) {
                d.Say(shown, lineOf(i), "warning", "\"" + entry.Id + "\": " + overflow);
                if (text->Line > 0) d.Note(*text, "shown here");
                break;
            }
            const bool addsLines = LineCount(entry.Text) != 1;
            // One error for each choice list, however many of its captions have line breaks. There
            // is no break here, so a caption used in several lists is reported for each of them.
            if (text->Kind == TextKind::kChoice && addsLines && !changedLists.contains(text->ChoiceList)) {
                changedLists[text->ChoiceList] = text;
                d.Say(shown, lineOf(i), "error",
                      "the translation of the choice \"" + entry.Id + "\" has " +
                          std::to_string(LineCount(entry.Text)) +
                          " lines: its choice list would have more lines than choices (a choice is one line)");
                d.Note(*text, "the choice list of \"" + text->Command + "\" is here");
            } else if ((text->Kind == TextKind::kSpeaker || text->Kind == TextKind::kPointName ||
                        text->Kind == TextKind::kTitle) &&
                       LineCount(entry.Text) != 1) {
                d.Say(shown, lineOf(i), "warning",
                      "the translation of \"" + entry.Id + "\" has line breaks, but it is shown on one line");
                if (text->Line > 0) d.Note(*text, "used here");
                break;
            }
        }
    }
    std::size_t missing = 0;
    // Counts distinct texts, not places: a line used in five scripts and absent from the file adds
    // 1.
    for (const auto& [id, places] : byId) {
        if (inPo.contains(id)) continue;
        ++missing;
    }
    // One warning with the total, tied to the file and not to a line.
    if (missing > 0) {
        d.Say(shown, 0, "warning",
              "the translation lacks " + std::to_string(missing) +
                  " of the game's texts: merge it with a new "
                  "template (vrtool tr extract GAME -o game.pot; msgmerge -U " +
                  shown + " game.pot)");
    }
    out << translated << " translated, " << untranslated << " untranslated, " << fuzzy << " fuzzy";
    if (gone > 0) out << ", " << gone << " no longer in the game";
    if (missing > 0) out << ", " << missing << " missing";
    out << "; " << d.errors << " errors, " << d.warnings << " warnings\n";
    return d.errors > 0 ? kExitFailure : kExitOk;
}

}  // namespace vrtool::tr
