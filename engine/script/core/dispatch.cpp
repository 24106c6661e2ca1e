// The five family dispatchers: find the keyword, cut the argument text and
// run the table entry. A keyword whose subsystem is not connected yet is
// written to the debug log; it is never message text.

#include "common/platform/sjis.h"
#include "common/system/debug_log.h"
#include "engine/script/core/script_core.h"
#include "engine/script/core/command_table.h"

#include <strings.h>

namespace vr {

namespace {

void RunEntry(ScriptCore& script, const CommandFamily& family, std::int32_t number, const char* args, Presenter* canvas,
              QImage* backBuffer) {
    if (number < 0 || static_cast<std::size_t>(number) >= family.Commands.size()) return;
    const CommandEntry& entry = family.Commands[static_cast<std::size_t>(number)];
    if (entry.Draw) {
        (script.*entry.Draw)(canvas, backBuffer, args);
    } else if (entry.Handler) {
        (script.*entry.Handler)(args);
    } else if (debuglog::On()) {
        std::string command = std::string(family.Prefix) + entry.Keyword;
        if (args && *args) command += std::string(" ") + args;
        debuglog::WriteSjis("未実装のコマンド：", command);
    }
}

// Finds the keyword of `family` in `text` and hands the argument text on.
// A line whose keyword matches nothing does nothing, but is warned about.
template <typename Exec>
void Dispatch(ScriptCore& script, const CommandFamily& family, const char* text, Exec exec) {
    if (text == nullptr) return;
    const std::string_view view(text);
    int number = 0;
    std::size_t offset = 0;
    if (!FindCommand(family, view, number, offset)) {
        // The prefix is ASCII and ends a character: the text converts the
        // same after it as alone.
        std::string warning = "unknown command \"";
        warning.append(family.Prefix);
        if (sjis::ConvertsUnchanged(view)) {
            warning.append(view);
        } else {
            warning.append(sjis::ToUtf8(view));
        }
        warning.append("\"");
        script.Warn(warning);
        return;
    }
    // The arguments are the rest of `text`, terminated where it is.
    exec(number, text + offset);
}

}  // namespace

StringList ScriptCore::CutArgs(const char* args, std::int32_t expected) const {
    StringList tokens;
    System.DivideArgs(kArgDelims, args ? args : "", tokens, expected);
    return tokens;
}

void ScriptCore::ScriptEffect(Presenter* canvas, QImage* backBuffer, const char* text) {
    // A bare "clear" hands its handler no argument text at all.
    const bool bareClear = text != nullptr && strcasecmp(text, "clear") == 0;
    Dispatch(*this, kScreenFamily, text, [&](int number, const char* args) {
        ScriptEffectExec(canvas, backBuffer, bareClear ? nullptr : args, number);
    });
}

void ScriptCore::ScriptEffectExec(Presenter* canvas, QImage* backBuffer, const char* args, std::int32_t number) {
    RunEntry(*this, kScreenFamily, number, args, canvas, backBuffer);
}

void ScriptCore::SoundEffect(const char* text) {
    Dispatch(*this, kSoundFamily, text, [&](int number, const char* args) { SoundEffectExec(number, args); });
}

void ScriptCore::SoundEffectExec(std::int32_t number, const char* args) {
    RunEntry(*this, kSoundFamily, number, args, nullptr, nullptr);
}

void ScriptCore::ExtEffect(const char* text) {
    Dispatch(*this, kControlFamily, text, [&](int number, const char* args) { ExtEffectExec(number, args); });
}

void ScriptCore::ExtEffectExec(std::int32_t number, const char* args) {
    RunEntry(*this, kControlFamily, number, args, nullptr, nullptr);
}

void ScriptCore::ExtEffectEx(const char* text) {
    Dispatch(*this, kClickPointFamily, text, [&](int number, const char* args) { ExtEffectExecEx(number, args); });
}

void ScriptCore::ExtEffectExecEx(std::int32_t number, const char* args) {
    RunEntry(*this, kClickPointFamily, number, args, nullptr, nullptr);
}

void ScriptCore::WndEffect(const char* text) {
    Dispatch(*this, kWindowFamily, text, [&](int number, const char* args) { WndEffectExec(number, args); });
}

void ScriptCore::WndEffectExec(std::int32_t number, const char* args) {
    RunEntry(*this, kWindowFamily, number, args, nullptr, nullptr);
}

}  // namespace vr
