// Start-up and close: creating the game, the per-user settings and the
// search for the data folders, the first script and section.

#include "common/platform/path_resolver.h"
#include "common/platform/registry.h"
#include "common/platform/sjis.h"
#include "common/system/debug_log.h"
#include "engine/media/audio_output.h"
#include "engine/persist/save_folder.h"
#include "engine/persist/save_file.h"
#include "engine/ui/TFormMain.h"
#include "engine/ui/sound_menu_items.h"
#include "engine/ui/start_problems.h"
#include "engine/ui/window_placement.h"

#include <QApplication>
#include <QScreen>

#include <filesystem>

namespace vr::ui {

namespace {

constexpr const char* kNoScriptFile = "該当するスクリプト・ファイルがありません。\n実行を中止します。";
constexpr const char* kDefaultScript = "opn";
constexpr const char* kDefaultSection = "sec1-1";

// The data folder kinds in search order, with their registry value (the
// same name as the configuration key) and whether optical discs are searched.
struct FolderKind {
    const char* name;
    std::string tagGAMECONFIG::*field;
    bool onDisc;
};

constexpr FolderKind kFolderKinds[] = {
    {"ScriptPath", &tagGAMECONFIG::ScriptPath, false}, {"GraphicsPath", &tagGAMECONFIG::GraphicsPath, true},
    {"VoicePath", &tagGAMECONFIG::VoicePath, true},    {"BgmPath", &tagGAMECONFIG::BgmPath, false},
    {"SePath", &tagGAMECONFIG::SePath, false},         {"MoviePath", &tagGAMECONFIG::MoviePath, true},
};

}  // namespace

void TFormMain::FormCreate() {
    // The file follows once the configuration has named the game's folder.
    if (options_.Debug && !debuglog::On()) debuglog::Start(QApplication::applicationName().toStdString());
    ScreenBitmap = NewSurface(640, 480);
    MsgBitmap = NewSurface(640, 130);

    if (const std::string problem = ConfigProblem(System.GetPathName()); !problem.empty()) {
        configMissing_ = true;
        Report(problem);
    }
    Script.LoadGameConfig();
    ShowTitle();
    if (options_.Debug) OpenDebugLogFile();
    StartTranslation();
    LoadSettings();
    FillRecentGames();
    if (options_.HoldsPlayerLock) persist::TidySaveFolder(Script.GameConfig);
    LoadReadMarks();
    Script.CheckEnableLoadData(nullptr);
    StartExtraSaves();
    Closing = false;
    InputEnabled = false;
    Skipping = false;
    Script.InitScriptSystem(true);
}

void TFormMain::FormShow() {
    Script.Clear(&ScreenBitmap);
    // Pictures are 24-bit; a display below 15 bits loses colours.
    if (QScreen* s = screen(); s && s->depth() < 15) System.ShowWarningMsgByRsrc(1);
    if (FirstRun == 0) {
        PlaceMsgWindow(true);
    } else {
        KeepOnScreen();
    }
    Script.SetScreenRect(Rect{0, 0, ScreenBitmap.width(), ScreenBitmap.height()});
    if (!Script.Persist.LoadEnabled) SetMenuEnabled("Load", false);
    for (int mode = 0; mode < 4; ++mode) {
        SetMenuChecked(kVoiceItems[mode], Script.Sound.VoiceMode == mode);
        SetMenuChecked(kSoundItems[mode], Script.Sound.SoundMode == mode);
    }
    if (System.IsSysNT()) SetMenuEnabled("DisplayFullScreen", false);
    CheckTextComfortItems();
    ChoiceCursor = -1;
    ChoiceIdle = true;
    ApplyHandheld();
    StartGame();
}

void TFormMain::LoadSettings() {
    const char* key = Script.GameConfig.RegName.c_str();
    FirstRun = System.GetRegIntValue(key, "FirstRun");
    savedPlace_ = QPoint(System.GetRegIntValue(key, "Left"), System.GetRegIntValue(key, "Top"));
    if (WindowsCanBePlaced()) move(savedPlace_);
    Script.Sound.VoiceMode = System.GetRegIntValue(key, "VoiceMode");
    Script.Sound.SoundMode = System.GetRegIntValue(key, "SoundMode");
    // A soundfont of the user's choice; loaded with the first music.
    Audio().NameSoundFont(System.GetRegString(key, "SoundFont"));
    LoadDisplaySettings();
    LoadHandheldSetting();
    comfort_.Settings = LoadTextComfortSettings(System, Script.GameConfig.RegName);
    LoadVolumes();

    std::vector<std::string> discs;
    System.GetCDROMDrive(discs);
    for (const FolderKind& kind : kFolderKinds) {
        std::string& field = Script.GameConfig.*kind.field;
        if (field.empty()) continue;
        const std::string value = field;
        std::string candidate = System.GetPathName() + value;
        if (!Paths().Exists(candidate)) {
            candidate = System.GetRegString(key, kind.name);
            if (kind.onDisc && !Paths().Exists(candidate)) {
                for (const std::string& root : discs) {
                    candidate = System.CheckPathString(root.c_str()) + value;
                    if (Paths().Exists(candidate)) break;
                }
            }
        }
        field = candidate;
    }
    ConfineGameNames(discs);
}

void TFormMain::ConfineGameNames(const std::vector<std::string>& discs) {
    // Names a script gives are looked up only inside the game folder, its
    // data folders (wherever they were found) and the discs: one that
    // climbs out of all of them is missing, with one line in the debug log.
    std::vector<std::filesystem::path> roots;
    auto add = [&roots](const std::string& folder) {
        if (auto found = Paths().Resolve(folder)) roots.push_back(*found);
    };
    add(System.GetPathName());
    for (const FolderKind& kind : kFolderKinds) {
        if (const std::string& field = Script.GameConfig.*kind.field; !field.empty()) add(field);
    }
    for (const std::string& disc : discs) add(disc);
    Paths().SetGameRoots(std::move(roots), [this](std::string_view path) { NameOutsideGame(path); });
}

void TFormMain::NameOutsideGame(std::string_view path) {
    debuglog::WriteSjis("ゲームフォルダの外を指すため無視しました：", path);
    // The one warning about it: the command's own "not found" gives way.
    Script.WarnOutside(std::string(path));
}

void TFormMain::SaveSettings() {
    registry::WriteBatch batch;  // one write of the file for all values
    // The player's own settings are kept per game by its name.
    SaveDisplaySettings();
    // A game without a registry name keeps no settings: they would land
    // beside every other game's.
    if (Script.GameConfig.RegName.empty()) return;
    const char* key = Script.GameConfig.RegName.c_str();
    System.SetRegIntValue(key, "FirstRun", 10);
    const QPoint place = WindowsCanBePlaced() ? pos() : savedPlace_;
    System.SetRegIntValue(key, "Left", place.x());
    System.SetRegIntValue(key, "Top", place.y());
    System.SetRegIntValue(key, "VoiceMode", Script.Sound.VoiceMode);
    System.SetRegIntValue(key, "SoundMode", Script.Sound.SoundMode);
    SaveTextComfortSettings(System, Script.GameConfig.RegName, comfort_.Settings);
    for (const FolderKind& kind : kFolderKinds) {
        const std::string& field = Script.GameConfig.*kind.field;
        if (!field.empty()) System.SetRegString(key, kind.name, field.c_str());
    }
}

void TFormMain::KeepOnScreen() {
    // The saved values stay in the registry as they are; only this start
    // uses another place, and the next close saves wherever the window is.
    if (!WindowsCanBePlaced()) return;
    QList<QRect> screens;
    for (const QScreen* s : QGuiApplication::screens()) screens.push_back(s->geometry());
    if (MostlyOnAScreen(frameGeometry(), screens)) return;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        move(CentredIn(primary->availableGeometry(), frameGeometry().size()));
    }
}

void TFormMain::OpenDebugLogFile() {
    // Not into the working folder, which may be anywhere (or the game's own,
    // read-only one): beside the saves of this game.
    if (!debuglog::On() || !debuglog::FilePath().empty()) return;
    if (configMissing_) {
        Report("debug log on standard error only (without SYSCFG the game has no data folder)");
        return;
    }
    const std::filesystem::path folder = persist::SaveFolder(Script.GameConfig.AppName);
    if (debuglog::OpenFile(folder)) {
        Report("debug log: " + debuglog::FilePath().string());
    } else {
        Report("debug log on standard error only (cannot write into " + folder.string() + ")");
    }
}

void TFormMain::Report(const std::string& problem) const {
    if (options_.Report) options_.Report(problem);
}

void TFormMain::StartGame() {
    gameLoop_->SetEnabled(false);
    InputEnabled = true;
    std::string script = Script.GameConfig.StartUpFile.empty() ? kDefaultScript : Script.GameConfig.StartUpFile;
    if (!options_.StartScript.empty()) script = options_.StartScript;
    if (!Script.LoadScriptFile(script)) {
        // Without a configuration there is no script folder to name: the
        // line about the configuration has said what is wrong.
        if (!configMissing_) Report(MissingScript(Script.GameConfig.ScriptPath, script));
        System.ShowErrorMsg(sjis::FromUtf8(kNoScriptFile).c_str());
        return;
    }
    std::string section = Script.GameConfig.StartUpTag.empty() ? kDefaultSection : Script.GameConfig.StartUpTag;
    if (!options_.StartSection.empty()) section = options_.StartSection;
    // The first tick shows the missing section's box; say which it is now.
    if (!Script.HasSection(section)) Report(MissingSection(section, script));
    Script.NextTag = section;
    LoadMsgWndImage();
    PlaceMsgWindow(false);
    gameLoop_->StartNow();
}

}  // namespace vr::ui
