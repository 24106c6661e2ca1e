/*
 * Answers the editor's questions about a game's scripts and turns lint findings into diagnostics.
 * Definition, references and hover run the lint with a Collector listening, then pick the recorded
 * site that the cursor stands on; completion and symbols parse the script at hand without a lint
 * run. The lint counts lines from 1 and columns in Shift_JIS characters, while the editor counts
 * lines from 0 and characters in UTF-16 units, so positions pass through a LineMap in both
 * directions. Each answer owns a TextCache that is handed to the MapOf calls it makes and dropped
 * with the answer.
 */
#include "tools/vrtool/lsp/queries.h"

#include "common/platform/sjis.h"
#include "engine/images/image_types.h"
#include "engine/script/core/command_help.h"
#include "engine/script/core/container_types.h"
#include "engine/script/core/script_error.h"
#include "tools/vrtool/lint/game_folder.h"
#include "tools/vrtool/lint/line_reader.h"
#include "tools/vrtool/lint/script_file.h"
#include "tools/vrtool/lint/words.h"
#include "tools/vrtool/lsp/protocol.h"

#include <QUrl>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string_view>

namespace vrtool::lsp {

namespace {

using lint::FileKind;
using lint::Reference;
using TextCache = std::map<std::string, vr::TextLines>;

constexpr std::string_view kDelims = " ,\t\n";  // the argument delimiters of every command
// ">>" and ">>nowait" lead on from anywhere in their line.
constexpr std::size_t kRestOfLine = 1u << 20;

// For text that comes out of scripts, which is Shift_JIS. Shown file names and lint messages go
// through QString::fromStdString directly and must not be converted a second time.
QString Utf8(std::string_view sjis) { return QString::fromStdString(vr::sjis::ToUtf8(sjis)); }

// Both numbers are zero-based and `character` counts UTF-16 units, so a lint line has to be
// lowered by one before it gets here.
QJsonObject Position(std::size_t line, int character) {
    return QJsonObject{{"line", static_cast<qint64>(line)}, {"character", character}};
}

QJsonObject Range(std::size_t line, int from, std::size_t endLine, int to) {
    return QJsonObject{{"start", Position(line, from)}, {"end", Position(endLine, to)}};
}

QJsonObject Location(const std::filesystem::path& path, const QJsonObject& range) {
    return QJsonObject{{"uri", UriOf(path)}, {"range", range}};
}

// A place a lint run names, in the lint's terms.
struct Site {
    std::string File;        // shown
    int Line = 0;            // 1-based
    int Column = 0;          // 1-based, Shift_JIS characters
    std::size_t Length = 0;  // bytes
};

// TargetLine stays 0 unless the section was found, and Hover reads that 0 as "not found".
// TargetFile can be set while TargetSection is negative: the script exists but the section does
// not.
struct RefSite {
    Site At;
    std::string TargetFile;  // shown; "" when the script is missing
    int TargetSection = -1;
    int TargetLine = 0;  // header line, 1-based
    std::string Name;
};

// Found may be empty; Definition passes over such a site.
struct FileSite {
    Site At;
    std::filesystem::path Found;
};

struct FlagSite {
    Site At;
    std::string Command;
};

// Keeps what one question needs of a lint run.
class Collector : public lint::LintObserver {
public:
    // Sites on this line of this file (definition, hover).
    std::string FromFile;
    // Lint lines start at 1, so -1 matches no line and leaves this question switched off. The same
    // holds for the other two questions at their defaults, which lets one class serve them all.
    int FromLine = -1;
    // References to this section (find references).
    std::string ToFile;
    int ToSection = -1;
    // Setters of this flag (hover).
    int Flag = -1;

    std::vector<RefSite> Refs;
    std::vector<FileSite> Files;
    std::vector<FlagSite> Flags;

    // Keeps a reference if it stands on the asked line or leads to the asked section. What is
    // needed of the target is copied into the site, so nothing points into the lint's script
    // objects after the run.
    void OnReference(const lint::ScriptFile& from, int, const Reference& ref, const lint::ScriptFile* target,
                     int section) override {
        const bool here = from.Shown() == FromFile && ref.Line == FromLine;
        // The test for section >= 0 matters: an unresolved reference may carry -1, which would
        // otherwise equal a ToSection that was never set.
        const bool there = target != nullptr && section >= 0 && section == ToSection && target->Shown() == ToFile;
        if (!here && !there) return;
        RefSite site;
        // The length is that of the text the site covers: the script name for kScript, the section
        // name otherwise. A kNext reference has no name to measure, so it gets a length longer
        // than a line and covers everything right of its column.
        site.At = {from.Shown(), ref.Line, ref.Column,
                   ref.What == Reference::kNext     ? kRestOfLine
                   : ref.What == Reference::kScript ? ref.Script.size()
                                                    : ref.Name.size()};
        site.Name = ref.Name;
        if (target != nullptr) {
            site.TargetFile = target->Shown();
            site.TargetSection = section;
            if (section >= 0) site.TargetLine = target->HeaderLine(section);
        }
        Refs.push_back(std::move(site));
    }
    void OnFile(const lint::ScriptFile& from, int line, int column, const std::string& name, FileKind,
                const std::filesystem::path& found) override {
        // Only file and line are compared here; whether the cursor is on the name itself is
        // decided later by Covers, which needs the line's map.
        if (from.Shown() != FromFile || line != FromLine) return;
        Files.push_back({{from.Shown(), line, column, name.size()}, found});
    }
    void OnFlagSet(const lint::ScriptFile& from, int line, int column, const std::string& token, int flag,
                   const char* command) override {
        // No test of file or line: a flag belongs to the whole game, so setters in any script
        // count.
        if (flag != Flag) return;
        Flags.push_back({{from.Shown(), line, column, token.size()}, command});
    }
};

// The byte the cursor stands on, and the line's map.
struct Spot {
    LineMap Map;
    std::size_t Byte;
};

Spot SpotOf(const GameSession& game, const Cursor& at, TextCache& cache) {
    LineMap map = game.MapOf(at.Path, at.Line, cache);
    // Taken before the return statement, because the braces there are evaluated left to right and
    // the map would already be moved from.
    const std::size_t byte = map.ByteOf(at.Character);
    return {std::move(map), byte};
}

// The editor's range of a site.
QJsonObject RangeOf(const GameSession& game, const Site& site, TextCache& cache) {
    // Lint lines are 1-based. The max keeps a line of 0 from becoming a huge unsigned number.
    const auto line = static_cast<std::size_t>(std::max(site.Line - 1, 0));
    const LineMap map = game.MapOf(game.PathOf(site.File), line, cache);
    // Column to byte, then byte to UTF-16. In a line of ">>", one two-byte kana and "b", the "b"
    // is column 4, byte 4, but UTF-16 character 3.
    const std::size_t from = map.ByteOfColumn(site.Column);
    return Range(line, map.Utf16OfByte(from), line, map.Utf16OfByte(from + site.Length));
}

// Both ends count, so a cursor right behind the last letter is still on the site: a name of 4
// bytes at byte 5 covers 5 to 9.
bool Covers(const LineMap& map, const Site& site, std::size_t byte) {
    const std::size_t from = map.ByteOfColumn(site.Column);
    return byte >= from && byte <= from + site.Length;
}

// The first reference of the cursor's line that covers it.
const RefSite* RefAt(const Collector& found, const Spot& spot) {
    // The pointer returned leads into found.Refs, so the Collector must outlive it and must not
    // take in more references meanwhile.
    for (const RefSite& ref : found.Refs)
        if (ref.At.File == found.FromFile && Covers(spot.Map, ref.At, spot.Byte)) return &ref;
    return nullptr;
}

// Lints the whole game to learn what stands on the cursor's line. The report is thrown away; only
// what the observer caught is wanted. The cursor's line is 0-based and is raised by one to match
// the lint's.
Collector LintAt(const GameSession& game, const Cursor& at) {
    Collector found;
    found.FromFile = game.ShownOf(at.Path);
    found.FromLine = static_cast<int>(at.Line) + 1;
    lint::Report report;
    game.Lint(report, &found);
    return found;
}

lint::ScriptFile ScriptOf(const GameSession& game, const std::filesystem::path& path) {
    return lint::ScriptFile(game.ShownOf(path), game.LinesOf(path));
}

QJsonObject HeaderLocation(const GameSession& game, const std::string& file, int headerLine) {
    const auto line = static_cast<std::size_t>(std::max(headerLine - 1, 0));
    return Location(game.PathOf(file), Range(line, 0, line, 0));
}

// The word of the line around `byte`, with its start.
std::pair<std::string, std::size_t> WordAt(std::string_view line, std::size_t byte) {
    std::size_t start = 0;
    std::size_t i = 0;
    for (; i < line.size(); i += vr::sjis::CharLength(line, i)) {
        // A delimiter before `byte` moves the start behind it; the first one at or after `byte`
        // ends the word. In "set f10, 1" byte 5 gives "f10" with start 4, and so does byte 7, the
        // comma right behind it. On the second of two delimiters in a row the word is empty.
        const bool delim = kDelims.find(line[i]) != std::string_view::npos;
        if (delim && i >= byte) break;
        if (delim) start = i + 1;
    }
    if (start > byte) return {{}, byte};
    return {std::string(line.substr(start, i - start)), start};
}

std::string FileStem(const std::filesystem::path& path) {
    const std::string stem = path.stem().string();
    // Names on disk are UTF-8, or Shift_JIS bytes from an old archive.
    return QByteArrayView(stem.data(), static_cast<qsizetype>(stem.size())).isValidUtf8() ? stem
                                                                                          : vr::sjis::ToUtf8(stem);
}

}  // namespace

QString UriOf(const std::filesystem::path& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path.string())).toString(QUrl::FullyEncoded);
}

// Looks for a section reference first, then for a file name. Null means there is nowhere to go.
QJsonValue Definition(const GameSession& game, const Cursor& at) {
    TextCache cache;
    const Collector found = LintAt(game, at);
    const Spot spot = SpotOf(game, at, cache);
    if (const RefSite* ref = RefAt(found, spot)) {
        // The script is missing, so there is no place to open. If the script exists but lacks the
        // section, the next line goes to its first line instead.
        if (ref->TargetFile.empty()) return QJsonValue::Null;
        return HeaderLocation(game, ref->TargetFile, ref->TargetSection >= 0 ? ref->TargetLine : 1);
    }
    for (const FileSite& file : found.Files) {
        if (!file.Found.empty() && Covers(spot.Map, file.At, spot.Byte)) {
            // The file may be a picture or a sound, which has no lines, so the range is just its
            // start.
            return Location(file.Found, Range(0, 0, 0, 0));
        }
    }
    return QJsonValue::Null;
}

// Works in two lint runs: the first finds which section the cursor means, the second gathers the
// references to it. They can't be merged, since the observer has to know the section before the
// run starts.
QJsonValue References(const GameSession& game, const Cursor& at, bool withDeclaration) {
    TextCache cache;
    Collector first = LintAt(game, at);
    const Spot spot = SpotOf(game, at, cache);
    std::string file;
    int section = -1;
    int headerLine = 0;
    // A reference under the cursor wins over a header on the same line. If it is unresolved,
    // section stays negative and the answer is an empty list.
    if (const RefSite* ref = RefAt(first, spot)) {
        file = ref->TargetFile;
        section = ref->TargetSection;
        headerLine = ref->TargetLine;
    } else {
        // On a header: the section itself.
        const lint::ScriptFile script = ScriptOf(game, at.Path);
        for (int i = 0; i < script.SectionCount(); ++i) {
            if (script.HeaderLine(i) == static_cast<int>(at.Line) + 1) {
                file = script.Shown();
                section = i;
                headerLine = script.HeaderLine(i);
            }
        }
    }
    if (section < 0) return QJsonArray();
    // A fresh Collector, with no cursor line set, so that it keeps only references leading to the
    // section and not the others on the cursor's line.
    Collector found;
    // Has to be the shown name, because OnReference compares it with target->Shown().
    found.ToFile = file;
    found.ToSection = section;
    lint::Report report;
    game.Lint(report, &found);
    QJsonArray locations;
    if (withDeclaration) locations.append(HeaderLocation(game, file, headerLine));
    for (const RefSite& ref : found.Refs)
        locations.append(Location(game.PathOf(ref.At.File), RangeOf(game, ref.At, cache)));
    return locations;
}

// Tries the cheapest answer first: command help needs no lint run, a flag or a section name needs
// one over the whole game. The first that fits is returned.
QJsonValue Hover(const GameSession& game, const Cursor& at, vr::ScriptCore& probe) {
    TextCache cache;
    const Spot spot = SpotOf(game, at, cache);
    const std::string& sjis = spot.Map.Sjis();
    const lint::ScriptLine line = lint::ReadLine(sjis);
    auto hover = [&](const QString& markdown, std::size_t from, std::size_t to) {
        return QJsonObject{{"contents", QJsonObject{{"kind", "markdown"}, {"value", markdown}}},
                           {"range", Range(at.Line, spot.Map.Utf16OfByte(from), at.Line, spot.Map.Utf16OfByte(to))}};
    };
    // PrefixAt must be 0 because the sum below counts from the start of the line: two bytes of
    // prefix, then KeywordAt.
    if (line.Kind == lint::LineKind::kCommand && line.PrefixAt == 0 && line.Keyword >= 0) {
        const std::size_t from = 2 + line.KeywordAt;
        const std::size_t to = from + std::strlen(lint::KeywordOf(line));
        if (spot.Byte >= from && spot.Byte <= to) {
            if (const vr::CommandHelp* help = vr::HelpOf(*line.Family, line.Keyword)) {
                return hover(
                    QString("`%1` — %2").arg(QString::fromUtf8(help->Grammar), QString::fromUtf8(help->Summary)), from,
                    to);
            }
        }
    }
    const auto [word, start] = WordAt(sjis, spot.Byte);
    std::int32_t group = 0, index = 0;
    bool isFlag = false;
    // The word may be anything, a section name for instance, and the probe can throw on it. A
    // throw leaves isFlag false, and the search goes on with section names.
    try {
        isFlag = !word.empty() && probe.GetFlagIndex(word.c_str(), group, index);
    } catch (const vr::EConvertError&) {
    } catch (const vr::ScriptError&) {}
    if (isFlag) {
        Collector found;
        // Group and index become the single number that OnFlagSet reports: group 2, index 5 is 2 *
        // kFlagsPerGroup + 5.
        found.Flag = group * vr::kFlagsPerGroup + index;
        lint::Report report;
        game.Lint(report, &found);
        QString text = QString("flag `f%1`").arg(found.Flag);
        if (found.Flags.empty()) {
            text += ": set nowhere in the game (it starts at 0 and keeps the value a save or the system data gives it)";
        } else {
            text += ", set by:";
            for (const FlagSite& set : found.Flags) {
                text += QString("\n- `%1` at %2:%3")
                            .arg(QString::fromUtf8(set.Command), QString::fromStdString(set.At.File))
                            .arg(set.At.Line);
            }
        }
        return hover(text, start, start + word.size());
    }
    // A section name: where it leads.
    const Collector found = LintAt(game, at);
    if (const RefSite* ref = RefAt(found, spot)) {
        QString text = QString("section `%1`").arg(Utf8(ref->Name));
        // Header lines count from 1, so a TargetLine of 0 means that the script or the section was
        // not found.
        text += ref->TargetLine > 0
                    ? QString(" — %1:%2").arg(QString::fromStdString(ref->TargetFile)).arg(ref->TargetLine)
                    : QString(" — not found");
        const std::size_t from = spot.Map.ByteOfColumn(ref->At.Column);
        return hover(text, from, from + ref->At.Length);
    }
    return QJsonValue::Null;
}

namespace {

// Edit has to be set before the first Add, since it is copied into the item as it is added.
struct Completions {
    QJsonArray Items;
    QJsonObject Edit;  // the range a choice replaces
    void Add(const QString& label, int kind, const QString& detail, const QString& doc = {}) {
        // The explicit textEdit makes the editor replace exactly what was typed, instead of
        // guessing word borders, which would go wrong on names with unusual characters.
        QJsonObject item{{"label", label},
                         {"kind", kind},
                         {"detail", detail},
                         {"textEdit", QJsonObject{{"range", Edit}, {"newText", label}}}};
        if (!doc.isEmpty()) item["documentation"] = doc;
        Items.append(item);
    }
};

void AddSections(Completions& out, const lint::ScriptFile& script) {
    std::set<std::string> seen;
    for (int i = 0; i < script.SectionCount(); ++i) {
        const std::string name = script.Name(i);
        // Unnamed sections can't be referred to by name and are left out. Names that are equal
        // once their case is folded are offered once, with the line of the first.
        if (name.empty() || !seen.insert(vr::sjis::FoldCase(name)).second) continue;
        out.Add(Utf8(name), protocol::kItemReference,
                QString("section, %1:%2").arg(QString::fromStdString(script.Shown())).arg(script.HeaderLine(i)));
    }
}

void AddFiles(Completions& out, const lint::GameFolder& game, const std::string& setting,
              std::span<const std::string_view> extensions, const char* what) {
    std::set<std::string> seen;
    for (const lint::FoundFile& file : game.FilesOf(setting, extensions)) {
        const std::string stem = FileStem(file.Path);
        // Choices are stems, without extension. "bg01.png" and "bg01.bmp" would give a single
        // "bg01", described by whichever FilesOf lists first.
        if (!seen.insert(stem).second) continue;
        out.Add(QString::fromStdString(stem), protocol::kItemFile,
                QString("%1, %2").arg(what, QString::fromStdString(game.Shown(file.Path))));
    }
}

constexpr std::array<std::string_view, 1> kMovieExtensions = {".avi"};
constexpr std::array<std::string_view, 1> kVoiceExtensions = {".wav"};

}  // namespace

QJsonValue Completion(const GameSession& game, const Cursor& at) {
    TextCache cache;
    const Spot spot = SpotOf(game, at, cache);
    // Only the text left of the cursor is parsed, so whatever follows can't change which keyword
    // or argument is being completed.
    const std::string before = spot.Map.Sjis().substr(0, spot.Byte);
    const lint::ScriptLine line = lint::ReadLine(before);
    Completions out;
    auto editFrom = [&](std::size_t byte) {
        // The range ends at the cursor; text to the right of it stays when a choice is taken.
        out.Edit = Range(at.Line, spot.Map.Utf16OfByte(byte), at.Line, at.Character);
    };
    // Built from the whole file, unlike `line`, so that sections below the cursor are offered too.
    const lint::ScriptFile script = ScriptOf(game, at.Path);
    if (line.Kind == lint::LineKind::kFlow && line.PrefixAt == 0) {
        editFrom(2);
        AddSections(out, script);
        return out.Items;
    }
    if (line.Kind != lint::LineKind::kCommand || line.PrefixAt != 0) return out.Items;
    const std::string typed = before.substr(2);
    // No delimiter yet means the keyword itself is still being typed. All keywords of the family
    // are offered, without filtering by what was typed.
    if (typed.find_first_of(kDelims) == std::string::npos) {
        editFrom(2);
        const auto help = vr::HelpOf(*line.Family);
        for (std::size_t k = 0; k < line.Family->Commands.size(); ++k) {
            const char* keyword = line.Family->Commands[k].Keyword;
            out.Add(QString::fromUtf8(keyword), protocol::kItemKeyword,
                    k < help.size() ? QString::fromUtf8(help[k].Grammar) : QString(),
                    k < help.size() ? QString::fromUtf8(help[k].Summary) : QString());
        }
        return out.Items;
    }
    if (line.Keyword < 0) return out.Items;
    // Which argument the cursor is in, and what it has of it.
    const bool fresh = kDelims.find(before.back()) != std::string_view::npos;
    const vr::StringList words = lint::Words(line.Args);
    // Arguments count from 0. With "a, " the cursor is behind a delimiter, so one word gives
    // argument 1 with nothing typed; with "a, b" the second word is argument 1 with one byte
    // typed, and that byte is what a choice replaces.
    const std::size_t arg = fresh ? words.size() : (words.empty() ? 0 : words.size() - 1);
    const std::size_t typedBytes = fresh || words.empty() ? 0 : words.back().size();
    // The min keeps the subtraction from wrapping below zero.
    editFrom(spot.Byte - std::min(typedBytes, spot.Byte));
    const std::string keyword = lint::KeywordOf(line);
    const lint::GameFolder folder(game.Dir());
    const vr::tagGAMECONFIG& config = folder.Config();
    const vr::CommandFamily& family = *line.Family;
    // Families are told apart by address, so line.Family must point at these shared objects and
    // never at a copy.
    if (&family == &vr::kControlFamily) {
        if ((keyword == "jump" || keyword == "save" || keyword == "load") && arg == 0) AddSections(out, script);
        if (keyword == "wait" && arg == 2) AddSections(out, script);
        if ((keyword == "changesec" || keyword == "svpoint") && arg == 0) {
            AddFiles(out, folder, config.ScriptPath, vr::kContainerExtensions, "script");
        }
        if (keyword == "svpoint" && arg == 1 && !words.empty()) {
            // The section belongs to the script named in the first argument, not to the one being
            // edited. If that script is not found, nothing is offered.
            if (auto other = folder.FindScript(words[0])) AddSections(out, ScriptOf(game, other->Path));
        }
    } else if (&family == &vr::kScreenFamily) {
        // "back" takes a picture only as its first argument, while "load" is offered pictures at
        // any position.
        if ((keyword == "back" && arg == 0) || keyword == "load") {
            AddFiles(out, folder, config.GraphicsPath, vr::kImageExtensions, "picture");
        }
        if (keyword == "ldset" && arg == 0)
            AddFiles(out, folder, config.GraphicsPath, vr::kContainerExtensions, "sprite set");
        if (keyword == "aviplay" && arg == 0) AddFiles(out, folder, config.MoviePath, kMovieExtensions, "movie");
        if (keyword == "select_t" && arg == 1) AddSections(out, script);
    } else if (&family == &vr::kSoundFamily) {
        if (keyword == "se" && arg == 0) AddFiles(out, folder, config.SePath, lint::kSoundExtensions, "sound");
        if (keyword == "bgm" && arg == 0) AddFiles(out, folder, config.BgmPath, lint::kSoundExtensions, "music");
        if (keyword == "mv" || keyword == "wv") AddFiles(out, folder, config.VoicePath, kVoiceExtensions, "voice");
    } else if (&family == &vr::kClickPointFamily) {
        if (keyword == "qimg" && arg == 0) AddFiles(out, folder, config.GraphicsPath, vr::kImageExtensions, "picture");
        if (keyword == "qset" && arg == 4) AddSections(out, script);
    }
    return out.Items;
}

// Lists the sections in file order, each reaching from its header to its last line. The protocol
// wants selectionRange to lie inside range, which is why the name is marked on the header line.
QJsonValue Symbols(const GameSession& game, const std::filesystem::path& file) {
    TextCache cache;
    const lint::ScriptFile script = ScriptOf(game, file);
    QJsonArray symbols;
    for (int i = 0; i < script.SectionCount(); ++i) {
        const vr::tagSCRIPTDATA& record = script.Sections()[static_cast<std::size_t>(i)];
        const auto header = static_cast<std::size_t>(std::max(record.StartLine - 1, 0));
        // Never above the header: with StartLine 5 and EndLine 0 the last line is 4, the same as
        // the header's zero-based line.
        const auto last = static_cast<std::size_t>(std::max(record.EndLine - 1, record.StartLine - 1));
        const LineMap headerMap = game.MapOf(file, header, cache);
        const LineMap lastMap = game.MapOf(file, last, cache);
        std::string name = script.Name(i);
        // The search starts at byte 2, behind the header's prefix. A result past the end of the
        // line is cut to the end.
        const std::size_t nameAt = std::min(vr::sjis::Find(headerMap.Sjis(), name, 2), headerMap.Sjis().size());
        // The protocol allows no empty symbol name, hence the placeholder.
        QJsonObject symbol{{"name", name.empty() ? QString("(unnamed)") : Utf8(name)},
                           {"detail", Utf8(script.Header(i))},
                           {"kind", protocol::kSymbolFunction},
                           {"range", Range(header, 0, last, lastMap.Utf16Length())},
                           {"selectionRange", Range(header, headerMap.Utf16OfByte(nameAt), header,
                                                    headerMap.Utf16OfByte(nameAt + name.size()))}};
        symbols.append(symbol);
    }
    return symbols;
}

// Groups the findings of one full lint run by document. A file without findings has no entry at
// all, so a caller that published some for it earlier has to send an empty list itself to clear
// them.
std::map<std::string, QJsonArray> Diagnostics(const GameSession& game) {
    lint::Report report;
    game.Lint(report);
    TextCache cache;
    std::map<std::string, QJsonArray> byUri;
    for (const lint::Diagnostic* d : report.Sorted()) {
        const std::filesystem::path path = game.PathOf(d->File);
        QJsonObject range = Range(0, 0, 0, 0);
        // A finding without a line concerns the file as a whole and stays at its very start.
        if (d->Line > 0) {
            const auto line = static_cast<std::size_t>(d->Line - 1);
            const LineMap map = game.MapOf(path, line, cache);
            // Without a column the whole line is marked.
            if (d->Column <= 0) {
                range = Range(line, 0, line, map.Utf16Length());
            } else {
                // The finding marks a place; the word there is underlined.
                const std::string_view sjis = map.Sjis();
                const std::size_t from = map.ByteOfColumn(d->Column);
                std::size_t to = from;
                while (to < sjis.size() && kDelims.find(sjis[to]) == std::string_view::npos)
                    to += vr::sjis::CharLength(sjis, to);
                // The place is itself a delimiter, so the loop did not move. One character is
                // taken to keep the mark visible; at the end of the line there is none, and the
                // range stays empty.
                if (to == from && to < sjis.size()) to += vr::sjis::CharLength(sjis, to);
                range = Range(line, map.Utf16OfByte(from), line, map.Utf16OfByte(to));
            }
        }
        // Any level other than error or warning is sent as information.
        const int severity = d->Level == lint::Severity::kError     ? protocol::kSeverityError
                             : d->Level == lint::Severity::kWarning ? protocol::kSeverityWarning
                                                                    : protocol::kSeverityInformation;
        byUri[game.UriFor(path)].append(QJsonObject{{"range", range},
                                                    {"severity", severity},
                                                    {"code", QString::fromUtf8(lint::InfoOf(d->Id).Name)},
                                                    {"source", "vrtool lint"},
                                                    {"message", QString::fromStdString(d->Message)}});
    }
    return byUri;
}

}  // namespace vrtool::lsp
