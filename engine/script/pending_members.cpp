// Members that the tick and the sound filters call but whose subsystems are
// not built yet. Each writes one debug-log line naming what was asked; a
// subsystem deletes its members here when it defines them in its own folder.

#include "common/system/debug_log.h"
#include "engine/script/TVrScript.h"

namespace vr {

namespace {

void NotBuilt(const std::string& what, const char* args) {
    debuglog::WriteSjis("未実装のコマンド：", args && *args ? what + " " + args : what);
}

}  // namespace

void TVrScript::SoundPlay(bool music, const char* args) { NotBuilt(music ? "--bgm" : "--se", args); }

void TVrScript::VoicePlay(const char* args) { NotBuilt(Sound.WaveKind == 3 ? "--wv" : "--mv", args); }

void TVrScript::SoundStop() { NotBuilt("--stop", nullptr); }

}  // namespace vr
