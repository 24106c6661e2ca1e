#include "tools/vrtool/tr/tr_check.h"

#include "common/platform/sjis.h"
#include "engine/translation/po_file.h"
#include "tools/vrtool/lint/game_folder.h"
#include "tools/vrtool/tr/game_texts.h"

#include <fstream>
#include <iostream>
#include <map>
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
    if (po.HeaderAt >= 0 && static_cast<std::size_t>(po.HeaderAt) < starts.size())
        starts.erase(starts.begin() + po.HeaderAt);
    if (starts.size() != po.Entries.size()) starts.clear();
    return starts;
}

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

int LineCount(const std::string& text) {
    int lines = 1;
    for (const char c : text) lines += c == '\n' ? 1 : 0;
    return lines;
}

}  // namespace

int RunCheck(const Args& args) {
    if (args.size() != 2) return Usage("usage: vrtool tr check GAME_DIR FILE.po");
    std::error_code ec;
    if (!std::filesystem::is_directory(args[0], ec)) return Usage(args[0] + ": no such game folder");
    const std::filesystem::path poPath = args[1];
    Diagnostics d{std::cout};

    std::vector<vr::tr::PoProblem> problems;
    const std::optional<vr::tr::PoFile> po = vr::tr::ReadPoFile(poPath, problems);
    for (const vr::tr::PoProblem& p : problems) {
        d.Say(p.File, p.Line, p.Warning ? "warning" : "error", p.Text);
    }
    if (!po) {
        std::cout << "the translation cannot be used: the player shows the game untranslated\n";
        return kExitFailure;
    }

    const lint::GameFolder game(args[0]);
    std::vector<std::string> skipped;
    const std::vector<GameText> texts = ReadGameTexts(game, skipped);
    // Each text of the game by its msgid, with every place it is used.
    std::map<std::string, std::vector<const GameText*>> byId;
    for (const GameText& text : texts) byId[vr::sjis::ToUtf8(text.Sjis)].push_back(&text);

    const std::vector<std::size_t> lines = EntryLines(poPath, *po);
    auto lineOf = [&lines](std::size_t i) { return i < lines.size() ? lines[i] : 0; };
    const std::string shown = poPath.string();

    std::size_t translated = 0, untranslated = 0, fuzzy = 0, gone = 0;
    std::map<std::string, bool> inPo;
    std::map<int, const GameText*> changedLists;  // choice list -> the caption that changes it
    for (std::size_t i = 0; i < po->Entries.size(); ++i) {
        const vr::tr::PoEntry& entry = po->Entries[i];
        if (entry.Obsolete || !entry.Context.empty()) continue;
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
            if (text->Kind == TextKind::kChoice && LineCount(entry.Text) != 1 &&
                !changedLists.contains(text->ChoiceList)) {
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
    for (const auto& [id, places] : byId) {
        if (inPo.contains(id)) continue;
        ++missing;
    }
    if (missing > 0) {
        d.Say(shown, 0, "warning",
              std::to_string(missing) +
                  " texts of the game are not in the translation: merge it with a new "
                  "template (vrtool tr extract GAME -o game.pot; msgmerge -U " +
                  shown + " game.pot)");
    }
    std::cout << translated << " translated, " << untranslated << " untranslated, " << fuzzy << " fuzzy";
    if (gone > 0) std::cout << ", " << gone << " no longer in the game";
    if (missing > 0) std::cout << ", " << missing << " missing";
    std::cout << "; " << d.errors << " errors, " << d.warnings << " warnings\n";
    return d.errors > 0 ? kExitFailure : kExitOk;
}

}  // namespace vrtool::tr
