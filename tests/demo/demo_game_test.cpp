// The bundled demo game as the build assembled it, read through the engine:
// every picture a script names loads, every line is read as the command its
// author meant, and every section a line leads to is where the interpreter
// will look for it. A fault here would show in play only on the route that
// reaches it, or not at all (a missing picture is skipped quietly).

#include "common/platform/case_fold.h"
#include "common/platform/path_resolver.h"
#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "engine/images/TVrGraph.h"
#include "engine/render/message_wrap.h"
#include "engine/script/TVrScript.h"
#include "engine/script/core/command_table.h"
#include "tests/render/gui_app.h"

#include <gtest/gtest.h>

#include <QImage>

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace vr;

namespace {

const std::string kGame = VARNELO_DEMO_GAME_DIR;

std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> list;
    TVrSystem().DivideArgs(kArgDelims, text.c_str(), list, 99);
    return list;
}

bool StartsWithDigit(const std::string& s) { return !s.empty() && std::isdigit(static_cast<unsigned char>(s[0])); }

struct Section {
    std::string name;
    std::vector<std::string> lines;  // raw lines, comments still on them
};

// One script file as the interpreter indexes it.
struct Script {
    std::vector<Section> sections;
    // Index of the first section named `name` at or after `from`, or -1.
    int Find(const std::string& name, int from = 0) const {
        for (int i = from; i < static_cast<int>(sections.size()); ++i)
            if (vr::sjis::EqualsNoCase(sections[static_cast<std::size_t>(i)].name, name)) return i;
        return -1;
    }
};

// The demo's configuration and scripts, loaded once.
class DemoGame : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TVrSystem::SetProgramFolder(kGame);
        config_ = std::make_unique<TVrScript>();
        config_->LoadGameConfig();
    }
    static void TearDownTestSuite() { config_.reset(); }

    static std::string ScriptFolder() { return kGame + config_->GameConfig.ScriptPath; }
    static std::string GraphicsFolder() { return kGame + config_->GameConfig.GraphicsPath; }

    // The script `file` (name without extension), or nothing when it does
    // not load.
    static const Script* Get(const std::string& file) {
        static std::map<std::string, std::unique_ptr<Script>> cache;
        auto& slot = cache[file];
        if (!slot) {
            TVrScript s;
            s.GameConfig.ScriptPath = ScriptFolder();
            if (!s.LoadScriptFile(file)) return nullptr;
            slot = std::make_unique<Script>();
            for (std::int32_t i = 0; i < s.SectionCount; ++i) {
                const tagSCRIPTDATA* r = s.SeekOffset(i);
                const auto name = Tokens(std::string(s.SectionHeader(*r)));
                Section section{name.empty() ? "" : name[0], {}};
                for (int l = r->StartLine; l < r->EndLine; ++l)
                    section.lines.emplace_back(s.ScriptLines[static_cast<std::size_t>(l)]);
                slot->sections.push_back(std::move(section));
            }
        }
        return slot.get();
    }

    // The script files of the game folder, by name without extension.
    static std::vector<std::string> ScriptFiles() {
        std::vector<std::string> files;
        const auto folder = Paths().Resolve(ScriptFolder());
        if (!folder) return files;
        for (const auto& entry : std::filesystem::directory_iterator(*folder))
            files.push_back(entry.path().stem().string());
        std::sort(files.begin(), files.end());
        return files;
    }

    static inline std::unique_ptr<TVrScript> config_;
};

TEST_F(DemoGame, ItsConfigurationNamesWhatIsThere) {
    ASSERT_FALSE(config_->GameConfig.AppName.empty());
    const Script* start = Get(config_->GameConfig.StartUpFile);
    ASSERT_NE(start, nullptr) << config_->GameConfig.StartUpFile;
    EXPECT_GE(start->Find(config_->GameConfig.StartUpTag), 0) << config_->GameConfig.StartUpTag;
    QImage panel;
    EXPECT_TRUE(TVrGraph().LoadGraphicData(kGame + "\\" + config_->GameConfig.MsgWndBG, panel));
    EXPECT_EQ(panel.size(), QSize(640, 130));
    EXPECT_TRUE(sjis::Contains(config_->GameConfig.DataIndexStr, "\x81\x7C"))
        << "an empty slot is known by its full-width minus";
}

// Every command is the one its first word names and is built; every message
// line stays a message; every section named by a line is found where the
// interpreter looks: a branch (">>name") from the section on in the same
// file, or in the file a "changesec" of its section loads; a jump, or the
// section after a save/load dialog, anywhere in the file; a save point's
// section in the file it names. A choice has one branch per caption.
TEST_F(DemoGame, EveryLineLeadsWhereItSays) {
    const std::vector<std::string> prefixes = {"<<", "--", "++", "##", "@@", ">>", "**"};
    const std::vector<const CommandFamily*> families = {&kScreenFamily, &kSoundFamily, &kControlFamily,
                                                        &kClickPointFamily, &kWindowFamily};
    const auto files = ScriptFiles();
    ASSERT_GE(files.size(), 2u);
    for (const std::string& file : files) {
        const Script* script = Get(file);
        ASSERT_NE(script, nullptr) << file;
        for (std::size_t si = 0; si < script->sections.size(); ++si) {
            const Section& section = script->sections[si];
            const std::string where = file + " " + sjis::ToUtf8(section.name);
            std::string changesTo;  // the file a "changesec" of this section loads
            std::vector<std::string> branches;
            std::size_t choices = 0;
            bool flows = false;   // ">>" or ">>nowait": on to the next section
            bool leaves = false;  // a jump, the end of the program, or a dialog that jumps after it
            for (const std::string& raw : section.lines) {
                const std::string at = where + ": " + sjis::ToUtf8(raw);
                if (!raw.empty() && raw[0] == ';') continue;
                const std::size_t semicolon = sjis::Find(raw, ';');
                const std::string line = raw.substr(0, semicolon);
                const std::string prefix = line.substr(0, 2);
                if (prefix == ">>") {
                    const std::string rest = line.substr(2);
                    if (rest.empty() || strcasecmp(rest.c_str(), "nowait") == 0) {
                        flows = true;
                    } else {
                        branches.push_back(rest);
                    }
                    continue;
                }
                const auto family = std::find_if(families.begin(), families.end(),
                                                 [&](const CommandFamily* f) { return prefix == f->Prefix; });
                if (family == families.end()) {
                    // Message text: the classifier would take any of these
                    // anywhere in the line as a command, and ";" cuts it.
                    EXPECT_FALSE(raw.empty()) << where << ": a blank line is an empty message line";
                    EXPECT_EQ(semicolon, sjis::npos) << at;
                    for (const auto& p : prefixes) EXPECT_FALSE(sjis::Contains(raw, p)) << at;
                    continue;
                }
                const std::string text = line.substr(2);
                int number = 0;
                std::size_t argsAt = 0;
                ASSERT_TRUE(FindCommand(**family, text, number, argsAt)) << at;
                const CommandEntry& entry = (*family)->Commands[static_cast<std::size_t>(number)];
                const auto words = Tokens(text);
                ASSERT_FALSE(words.empty()) << at;
                EXPECT_EQ(words[0], entry.Keyword) << at << ": read as \"" << entry.Keyword << "\"";
                EXPECT_TRUE(entry.Handler || entry.Draw) << at << ": not built yet";
                const std::string keyword = prefix + entry.Keyword;
                const std::string args = text.substr(std::min(argsAt, text.size()));
                const auto t = Tokens(args);
                if (keyword == "<<select" || keyword == "<<select_t" || keyword == "<<sys_sel") {
                    TVrScript s;
                    s.InitSelectShowList();
                    (s.*entry.Handler)(args.c_str());
                    choices = s.Choices.SelectList.size();
                    EXPECT_GT(choices, 0u) << at;
                    if (s.Choices.SelectMode == 2 && s.Choices.SelectDefault == -1) {
                        EXPECT_GE(script->Find(s.Choices.SelectTimeoutTag, static_cast<int>(si)), 0) << at;
                    }
                } else if (keyword == "++jump" || keyword == "++save" || keyword == "++load") {
                    if (!t.empty()) {
                        EXPECT_GE(script->Find(t[0]), 0) << at;
                        leaves = true;
                    }
                } else if (keyword == "++changesec") {
                    ASSERT_FALSE(t.empty()) << at;
                    changesTo = t[0];
                    EXPECT_NE(Get(changesTo), nullptr) << at;
                } else if (keyword == "++svpoint") {
                    ASSERT_GE(t.size(), 2u) << at;
                    const Script* target = Get(t[0]);
                    ASSERT_NE(target, nullptr) << at;
                    EXPECT_GE(target->Find(t[1]), 0) << at;
                } else if (keyword == "++sys_exit" || keyword == "++end") {
                    leaves = true;
                } else if (keyword == "##qset") {
                    // A click on the rectangle jumps to its section.
                    if (t.size() >= 5) {
                        EXPECT_GE(script->Find(t[4]), 0) << at;
                    }
                } else if (keyword == "##qstart") {
                    leaves = true;  // armed points wait for the click that leads on
                }
            }
            if (choices > 0) {
                EXPECT_EQ(branches.size(), choices) << where << ": one branch per choice";
            }
            for (const std::string& branch : branches) {
                const Script* target = changesTo.empty() ? script : Get(changesTo);
                const int from = changesTo.empty() ? static_cast<int>(si) : 0;
                EXPECT_TRUE(target && target->Find(branch, from) >= 0)
                    << where << ": no section " << sjis::ToUtf8(branch) << " further on";
            }
            EXPECT_TRUE(flows || leaves || !branches.empty()) << where << ": nothing leads on from here";
            if (flows && branches.empty() && changesTo.empty() && si + 1 == script->sections.size())
                ADD_FAILURE() << where << ": the last section has no section after it";
        }
    }
}

// Every message, wrapped as the player wraps it, stays inside the panel's
// frame (its inner edge 4 pixels from the right of the 640-pixel band),
// measured with the message lines' own text records.
TEST_F(DemoGame, EveryMessageStaysInsideThePanel) {
    vrtest::EnsureGuiApp();
    constexpr std::int32_t kPanelInnerRight = 640 - 6;
    const std::vector<std::string> prefixes = {"<<", "--", "++", "##", "@@", ">>"};
    for (const std::string& file : ScriptFiles()) {
        for (const Section& section : Get(file)->sections) {
            StringList message{section.name};
            for (const std::string& raw : section.lines) {
                if (raw.empty() || raw[0] == ';') continue;
                if (std::any_of(prefixes.begin(), prefixes.end(),
                                [&](const std::string& p) { return sjis::Contains(raw, p); }))
                    continue;
                message.push_back(raw);
            }
            if (message.size() < 2) continue;
            WrapMsgLines(message);
            for (std::size_t n = 1; n < message.size() && n <= 4; ++n) {
                Rect rect;
                config_->Sprite.SetDrawTextRect(static_cast<std::int32_t>(n), message[n], rect);
                EXPECT_LE(rect.Right, kPanelInnerRight)
                    << file << " " << sjis::ToUtf8(section.name) << ": " << sjis::ToUtf8(message[n]);
            }
        }
    }
}

// Every picture a script names loads through the engine's loader, and the
// game reads each of the four formats.
TEST_F(DemoGame, EveryPictureItNamesLoads) {
    std::set<std::string> names;
    for (const std::string& file : ScriptFiles()) {
        for (const Section& section : Get(file)->sections) {
            for (const std::string& raw : section.lines) {
                const std::string line = raw.substr(0, sjis::Find(raw, ';'));
                if (line.rfind("<<", 0) != 0) continue;
                const std::string text = line.substr(2);
                int number = 0;
                std::size_t argsAt = 0;
                if (!FindCommand(kScreenFamily, text, number, argsAt)) continue;
                const std::string keyword = kScreenFamily.Commands[static_cast<std::size_t>(number)].Keyword;
                const auto t = Tokens(text.substr(std::min(argsAt, text.size())));
                if (keyword == "back" && !t.empty()) names.insert(t[0]);
                if (keyword == "load")
                    for (const auto& token : t)
                        if (!StartsWithDigit(token)) names.insert(token);
            }
        }
    }
    ASSERT_FALSE(names.empty());
    std::set<std::string> formats;
    for (const std::string& name : names) {
        const std::string path = GraphicsFolder() + "\\" + name;
        QImage image;
        EXPECT_TRUE(TVrGraph().LoadGraphicData(path, image)) << name;
        EXPECT_FALSE(image.isNull()) << name;
        for (const char* ext : {".BMP", ".PNG", ".GGF", ".GEF"}) {
            if (Paths().Resolve(path + ext)) {
                formats.insert(ext);
                break;
            }
        }
    }
    EXPECT_EQ(formats, (std::set<std::string>{".BMP", ".PNG", ".GGF", ".GEF"}));
}

}  // namespace
