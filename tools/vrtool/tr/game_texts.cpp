/*
 * Collects the translatable texts of a game: the title first, then those of each script in the
 * order of the shown names. ReadGameTexts loads each script and hands its sections one by one to a
 * single SectionReader, which gathers message lines into runs and lets a ScriptCore parse the
 * choice and click-point commands. What it finds goes through Collector, which drops empty texts
 * and sets aside those that do not survive conversion. The reader is shared by all scripts so that
 * choice lists are numbered across the whole game.
 */
#include "tools/vrtool/tr/game_texts.h"

#include "common/platform/sjis.h"
#include "engine/script/core/TVrBinIO.h"
#include "engine/script/core/command_table.h"
#include "engine/script/core/container_types.h"
#include "engine/script/core/script_core.h"
#include "tools/vrtool/lint/line_reader.h"
#include "tools/vrtool/lint/script_file.h"

#include <strings.h>

#include <algorithm>
#include <map>

namespace vrtool::tr {

namespace {

constexpr const char* kNoSpeaker = "non";

// Whether the interpreter reads `text` back to the same bytes: a text that
// is not Shift_JIS has no UTF-8 msgid that finds it again.
bool RoundTrips(const std::string& text) { return vr::sjis::FromUtf8(vr::sjis::ToUtf8(text)) == text; }

// The one way into the result list. Both vectors belong to the caller of ReadGameTexts or to that
// function, so a Collector must not outlive them.
struct Collector {
    std::vector<GameText>& out;
    std::vector<std::string>& skipped;
    void Add(GameText text) {
        // An empty text would become an empty msgid, which a PO file reserves for its header.
        if (text.Sjis.empty()) return;
        if (!RoundTrips(text.Sjis)) {
            skipped.push_back(text.File + ":" + std::to_string(text.Line));
            return;
        }
        out.push_back(std::move(text));
    }
};

// The scripts the player would load: for each name, the file it finds first.
std::vector<lint::FoundFile> ScriptFiles(const lint::GameFolder& game) {
    std::map<std::string, lint::FoundFile> byShown;  // sorted as shown
    for (const lint::FoundFile& file : game.FilesOf(game.Config().ScriptPath, vr::kContainerExtensions)) {
        // The configuration file may lie among the scripts; it is not one of them.
        if (game.HasConfig() && game.Shown(file.Path) == game.ConfigName()) continue;
        const auto found = game.FindScript(file.Path.stem().string());
        const lint::FoundFile& used = found ? *found : file;
        // Files that share a stem all lead to the one FindScript returns, and emplace keeps it
        // once.
        byShown.emplace(game.Shown(used.Path), used);
    }
    std::vector<lint::FoundFile> files;
    for (auto& [shown, file] : byShown) files.push_back(file);
    return files;
}

class SectionReader {
public:
    SectionReader(const lint::GameFolder& game, Collector& collect, int& choiceLists)
        : collect_(collect), choiceLists_(choiceLists) {
        // The probe reads choices and click points under the game's own configuration.
        probe_.GameConfig = game.Config();
    }

    // Walks the lines of one section, then adds its speaker. Runs and the blank flag do not carry
    // over: blank_ is reset at the start and the last run is flushed at the end.
    void Read(const lint::ScriptFile& script, int index) {
        script_ = &script;
        const vr::tagSCRIPTDATA& record = script.Sections()[static_cast<std::size_t>(index)];
        section_ = vr::sjis::ToUtf8(script.Name(index));
        const std::string header(script.Header(index));
        speaker_ = vr::sjis::ToUtf8(header);
        bool anyText = false;
        blank_ = false;
        const std::size_t first = collect_.out.size();  // the speaker goes before the section's texts
        // The section's EndLine is exclusive and may lie past the last line, so it is cut to the
        // script's length.
        const auto end = std::min<std::size_t>(static_cast<std::size_t>(record.EndLine), script.Lines().size());
        for (auto i = static_cast<std::size_t>(record.StartLine); i < end; ++i) {
            const lint::ScriptLine line = lint::ReadLine(script.Lines()[i]);
            const int number = static_cast<int>(i) + 1;
            switch (line.Kind) {
                case lint::LineKind::kComment:
                case lint::LineKind::kFlow: break;
                case lint::LineKind::kMessage:
                    // An empty line ends what the player shows of the message,
                    // unless an "if" block leaves it out.
                    if (line.Text.empty()) {
                        Flush();
                        blank_ = true;
                    } else if (!blank_) {
                        // The run is placed at its first line. Commands other than "if", "else"
                        // and "endif" do not end it, so text before and after one of them is
                        // joined into the same message.
                        if (run_.empty()) runLine_ = number;
                        run_.push_back(line.Text);
                        anyText = true;
                    }
                    break;
                case lint::LineKind::kCommand:
                    if (line.Keyword >= 0) Command(line, number);
                    break;
            }
        }
        Flush();
        // A header counts as a speaker only if the section has text to speak. The "non" header, in
        // upper or lower case, stands for no speaker.
        if (anyText && strcasecmp(header.c_str(), kNoSpeaker) != 0) {
            GameText text;
            text.Kind = TextKind::kSpeaker;
            text.Sjis = header;
            text.File = script.Shown();
            text.Line = script.HeaderLine(index);
            text.Section = section_;
            const std::size_t before = collect_.out.size();
            collect_.Add(std::move(text));
            // Moves the speaker from the end to the front of its section's texts. With first at 5
            // and messages at 5 and 6, the speaker is added at 7 and ends at 5, the messages at 6
            // and 7. Nothing moves if Add dropped the speaker or the section stored no other text.
            if (collect_.out.size() > before && before > first) {
                std::rotate(collect_.out.begin() + static_cast<std::ptrdiff_t>(first), collect_.out.end() - 1,
                            collect_.out.end());
            }
        }
    }

private:
    void Command(const lint::ScriptLine& line, int number) {
        const std::string keyword = lint::KeywordOf(line);
        if (line.Family == &vr::kControlFamily && (keyword == "if" || keyword == "else" || keyword == "endif")) {
            // Text on either side of a branch may or may not be shown together, so the run is cut
            // here. An empty line in one branch must not silence the text after it, so blank_ is
            // cleared too.
            Flush();
            blank_ = false;
        } else if (line.Family == &vr::kScreenFamily &&
                   (keyword == "select" || keyword == "select_t" || keyword == "sys_sel")) {
            // The probe is reused for each command, so the captions of the one before are cleared
            // first.
            probe_.InitSelectShowList();
            probe_.Choices = vr::ChoiceState{};
            if (keyword == "select") probe_.SelectExecPlain(line.Args.c_str());
            if (keyword == "select_t") probe_.SelectExecTimed(line.Args.c_str());
            if (keyword == "sys_sel") probe_.SelectExecSys(line.Args.c_str());
            // The number is used up even when the command yields no captions, so that no two
            // commands share one.
            const int list = choiceLists_++;
            int index = 0;
            for (const std::string& caption : probe_.Choices.SelectList) {
                GameText text = Place(TextKind::kChoice, caption, number);
                text.Command = keyword;
                text.ChoiceList = list;
                // Advances for captions that Add drops as well, so the index stays the caption's
                // place on screen.
                text.ChoiceIndex = index++;
                collect_.Add(std::move(text));
            }
        } else if (line.Family == &vr::kClickPointFamily && keyword == "qset") {
            // With the chain emptied first, its last element can only be the point of this line; a
            // line that adds none leaves it empty.
            probe_.FreeClickPointDataChain();
            probe_.SetClickPointData(line.Args.c_str());
            if (!probe_.ClickPoints.ClickPointChain.empty())
                collect_.Add(Place(TextKind::kPointName, probe_.ClickPoints.ClickPointChain.back().PointName, number));
        }
    }

    GameText Place(TextKind kind, std::string sjis, int line) const {
        GameText text;
        text.Kind = kind;
        text.Sjis = std::move(sjis);
        text.File = script_->Shown();
        text.Line = line;
        text.Section = section_;
        text.Speaker = speaker_;
        return text;
    }

    // Ends the current run as one message: the lines "A" and "B" become "A\nB" with Lines at 2.
    // Does nothing when no line is waiting, so it can be called at any boundary.
    void Flush() {
        if (run_.empty()) return;
        std::string joined;
        for (const std::string& line : run_) {
            if (!joined.empty()) joined += '\n';
            joined += line;
        }
        GameText text = Place(TextKind::kMessage, std::move(joined), runLine_);
        text.Lines = static_cast<int>(run_.size());
        collect_.Add(std::move(text));
        run_.clear();
    }

    Collector& collect_;
    int& choiceLists_;
    vr::ScriptCore probe_;  // the interpreter's readers of choices and click points
    // Set by each Read; the script lives only for one pass of the loop in ReadGameTexts.
    const lint::ScriptFile* script_ = nullptr;
    std::string section_;
    std::string speaker_;
    std::vector<std::string> run_;
    int runLine_ = 0;
    bool blank_ = false;  // an empty text line ran
};

}  // namespace

std::vector<std::string> ScriptNames(const lint::GameFolder& game) {
    std::vector<std::string> names;
    for (const lint::FoundFile& file : ScriptFiles(game)) names.push_back(game.Shown(file.Path));
    return names;
}

std::vector<GameText> ReadGameTexts(const lint::GameFolder& game, std::vector<std::string>& skipped) {
    std::vector<GameText> texts;
    Collector collect{texts, skipped};
    if (game.HasConfig()) {
        // Line keeps its default of 0, which later code takes as having no line to point to.
        GameText title;
        title.Kind = TextKind::kTitle;
        title.Sjis = game.Config().AppName;
        title.File = game.ConfigName();
        collect.Add(std::move(title));
    }
    int choiceLists = 0;
    SectionReader reader(game, collect, choiceLists);
    for (const lint::FoundFile& file : ScriptFiles(game)) {
        vr::TextLines lines;
        vr::TVrBinIO().LoadTargetFile(file.Type, file.Path, lines);
        const lint::ScriptFile script(game.Shown(file.Path), std::move(lines));
        for (int i = 0; i < script.SectionCount(); ++i) reader.Read(script, i);
    }
    return texts;
}

}  // namespace vrtool::tr
