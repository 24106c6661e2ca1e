// The core alone: commands of the subsystems above it are not connected.
// Each writes the debug-log line of such a command and does nothing else, so
// a script that uses them still runs; TVrScript overrides every one.

#include "common/system/debug_log.h"
#include "engine/script/core/script_core.h"

namespace vr {

namespace {

// Null or empty args log the command alone; otherwise "<<draw" with "a 1" logs "<<draw a 1".
void NotConnected(const std::string& command, const char* args) {
    debuglog::WriteSjis("未実装のコマンド：", args && *args ? command + " " + args : command);
}

}  // namespace

// Only the log is written: no picture is loaded and ScreenDirty keeps its value.
void ScriptCore::LoadBGImage(const char* args) { NotConnected("<<back", args); }
void ScriptCore::LoadSpriteCommand(const char* args) { NotConnected("<<load", args); }
void ScriptCore::LoadSpriteSetCommand(const char* args) { NotConnected("<<ldset", args); }
// The presenter and image are not touched here or in the screen commands below.
void ScriptCore::DrawCommand(Presenter*, QImage*, const char* args) { NotConnected("<<draw", args); }
void ScriptCore::OutCommand(Presenter*, QImage*, const char* args) { NotConnected("<<out", args); }
void ScriptCore::ClearCommand(Presenter*, QImage*, const char* args) { NotConnected("<<clear", args); }
void ScriptCore::FlushScreen(Presenter*, QImage*, const char* args) { NotConnected("<<flush", args); }
void ScriptCore::QuakeScreen(Presenter*, QImage*, const char* args) { NotConnected("<<quake", args); }
// AnimActive is not set, so this command gives the tick no animation to run; StartScroll likewise
// leaves ScrollActive alone.
void ScriptCore::StartAnimation(Presenter*, QImage*, const char* args) { NotConnected("<<animstart", args); }
void ScriptCore::StartScroll(Presenter*, QImage*, const char* args) { NotConnected("<<scroll", args); }
// ScriptLoop calls this on each tick that gets that far while AnimActive is set. Clearing the flag
// ends those calls and lets a pending scroll have its turn.
void ScriptCore::AnimExec(QImage*) { AnimActive = false; }
void ScriptCore::ScrollExec(Presenter*, QImage*) { ScrollActive = false; }

// Reached only after SoundMode has let the command through, so a muted sound leaves no log line.
void ScriptCore::SoundPlay(bool music, const char* args) { NotConnected(music ? "--bgm" : "--se", args); }
// MaleVoiceCommand and FemaleVoiceCommand set WaveKind before they call this; that is how the two
// are told apart here.
void ScriptCore::VoicePlay(const char* args) {
    NotConnected(Sound.WaveKind == kWaveFemaleVoice ? "--wv" : "--mv", args);
}
void ScriptCore::SoundStop() { NotConnected("--stop", nullptr); }

void ScriptCore::AVIPlay(const char* args) { NotConnected("<<aviplay", args); }
void ScriptCore::AVIStop(const char*) { NotConnected("<<avistop", nullptr); }

void ScriptCore::SetSavePointData(const char* args) { NotConnected("++svpoint", args); }
// DataDialogRequest stays as it was, so the main window is not asked for a dialog; the same holds
// for the load request.
void ScriptCore::RequestSaveDialog(const char* args) { NotConnected("++save", args); }
void ScriptCore::RequestLoadDialog(const char* args) { NotConnected("++load", args); }
void ScriptCore::SaveSystemData(const char* args) { NotConnected("++syssv", args); }
void ScriptCore::LoadSystemData(const char* args) { NotConnected("++sysld", args); }
void ScriptCore::CheckEnableLoadData(const char* args) { NotConnected("++checkld", args); }

void ScriptCore::LoadClickPointImage(const char* args) { NotConnected("##qimg", args); }
// LoadClickPointImage above stores no image, so there is nothing to release.
void ScriptCore::FreeClickPointImage() {}
// Gives -1 for every position, since no click point image is held.
std::int32_t ScriptCore::ClickPointImageColour(std::int32_t, std::int32_t) const { return -1; }

}  // namespace vr
