// The keyword tables of the five command families, in matching order.
// Entries with no member belong to subsystems that connect them when they are
// built; the comment names the member the description gives for them and
// what the family's selector does around it.

#include "engine/script/core/command_table.h"

#include "common/platform/sjis.h"
#include "engine/script/core/script_core.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vr {

namespace {

using S = ScriptCore;

constexpr CommandEntry kScreenCommands[] = {
    {"back", &S::LoadBGImage, nullptr},
    {"load", &S::LoadSpriteCommand, nullptr},
    {"ldset", &S::LoadSpriteSetCommand, nullptr},
    {"sys_sel", &S::SelectExecSys, nullptr},
    {"show_sel", &S::SelectShowList, nullptr},
    {"select_ex", &S::SelectExecEx, nullptr},
    {"select_t", &S::SelectExecTimed, nullptr},
    {"select", &S::SelectExecPlain, nullptr},
    {"draw", nullptr, &S::DrawCommand},          // DrawScreen, then ScreenDirty
    {"out", nullptr, &S::OutCommand},            // OutScreen, then ScreenDirty
    {"clear", nullptr, &S::ClearCommand},        // ClearScreen (null arguments for a bare "clear"), then ScreenDirty
    {"animstart", nullptr, &S::StartAnimation},  // AnimActive and ScreenDirty, then GetAnimData
    {"animend", &S::StopAnimation, nullptr},
    {"scroll", nullptr, &S::StartScroll},  // ScrollActive and ScreenDirty, then GetScrollData
    {"scrlend", &S::StopScroll, nullptr},
    {"aviplay", &S::AVIPlay, nullptr},
    {"avistop", &S::AVIStop, nullptr},
    {"flush", nullptr, &S::FlushScreen},
    {"quake", nullptr, &S::QuakeScreen},
};

constexpr CommandEntry kSoundCommands[] = {
    {"se", &S::SoundEffectCommand, nullptr}, {"bgm", &S::MusicCommand, nullptr},
    {"mv", &S::MaleVoiceCommand, nullptr},   {"wv", &S::FemaleVoiceCommand, nullptr},
    {"stop", &S::SoundStopCommand, nullptr},
};

constexpr CommandEntry kControlCommands[] = {
    {"set", &S::SetFlagVal, nullptr},
    {"random", &S::SetRandomVal, nullptr},
    {"endif", &S::CloseCondition, nullptr},
    {"if", &S::CheckCondition, nullptr},
    {"else", &S::ElseCommand, nullptr},
    {"jump", &S::JumpTagName, nullptr},
    {"wait", &S::GetWaitTime, nullptr},
    {"getmiditime", &S::MidiTimeCommand, nullptr},
    {"checkld", &S::CheckEnableLoadData, nullptr},
    {"changesec", &S::ChangeSection, nullptr},
    {"svpoint", &S::SetSavePointData, nullptr},
    {"save", &S::RequestSaveDialog, nullptr},
    {"load", &S::RequestLoadDialog, nullptr},
    {"syssv", &S::SaveSystemData, nullptr},
    {"sysld", &S::LoadSystemData, nullptr},
    {"sysinactive", &S::SetInactive, nullptr},
    {"end", &S::EndGame, nullptr},
    {"sys_exit", &S::ExitProgram, nullptr},
};

constexpr CommandEntry kClickPointCommands[] = {
    {"qset", &S::SetClickPointData, nullptr},
    {"qimg", &S::LoadClickPointImage, nullptr},
    {"qstart", &S::StartClickPointCommand, nullptr},  // StartSensitiveClickPoint
    {"qend", &S::StopClickPointCommand, nullptr},     // StopSensiteviClickPoint
};

constexpr CommandEntry kWindowCommands[] = {
    {"bwnd", &S::ShowTimeWnd, nullptr},
    {"bmode", &S::SetBattleMode, nullptr},
    {"hpg", &S::ShowHPGage, nullptr},
    {"target", &S::SetTargetData, nullptr},
};

}  // namespace

const CommandFamily kScreenFamily{"<<", kScreenCommands};
const CommandFamily kSoundFamily{"--", kSoundCommands};
const CommandFamily kControlFamily{"++", kControlCommands};
const CommandFamily kClickPointFamily{"##", kClickPointCommands};
const CommandFamily kWindowFamily{"@@", kWindowCommands};

bool FindCommand(const CommandFamily& family, std::string_view text, int& number, std::size_t& argsOffset) {
    // Where the characters start, worked out once for all the keywords: a
    // keyword is found only there, never inside a double-byte character.
    // (Kept from command to command: nothing it calls looks up a command.)
    thread_local std::vector<char> starts;
    starts.assign(text.size(), 0);
    for (std::size_t i = 0; i < text.size(); i += sjis::CharLength(text, i)) starts[i] = 1;
    for (std::size_t k = 0; k < family.Commands.size(); ++k) {
        const char* keyword = family.Commands[k].Keyword;
        std::size_t pos = text.find(keyword);
        while (pos != std::string_view::npos && !starts[pos]) pos = text.find(keyword, pos + 1);
        if (pos == std::string_view::npos) continue;
        number = static_cast<int>(k);
        // The byte after the keyword separates it from its arguments.
        argsOffset = std::min(pos + std::strlen(keyword) + 1, text.size());
        return true;
    }
    return false;
}

}  // namespace vr
