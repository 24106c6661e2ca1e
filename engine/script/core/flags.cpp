// The flag table, flag names, value expressions and the "set" command.

#include "common/platform/sjis.h"
#include "common/system/debug_log.h"
#include "engine/script/core/script_core.h"
#include "engine/script/core/colour_names.h"
#include "engine/script/core/integer_literal.h"
#include "engine/script/core/script_error.h"

#include <algorithm>
#include <string_view>
#include <strings.h>

namespace vr {

namespace {

// Two's complement arithmetic that wraps like the 32-bit flags do.
std::int32_t Wrap(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

void LogFlag(const char* prefix, const std::string& name, std::int32_t value) {
    if (debuglog::On()) debuglog::WriteSjis(prefix, name, " = " + std::to_string(value));
}

}  // namespace

void ScriptCore::InitFlagVal() {
    for (auto& group : Flags.FlagTable) std::fill(std::begin(group), std::end(group), 0);
}

bool ScriptCore::GetFlagIndex(const char* name, std::int32_t& group, std::int32_t& index) {
    if (name == nullptr || (name[0] != 'f' && name[0] != 'F')) return false;
    const std::string_view rest(name + 1);
    try {
        switch (rest.size()) {
            case 1:
            case 2:
                group = 0;
                index = StrToInt(rest);
                break;
            case 3:
                group = StrToInt(rest.substr(0, 1));
                index = StrToInt(rest.substr(1));
                break;
            case 4:
                group = StrToInt(rest.substr(0, 2));
                index = StrToInt(rest.substr(2));
                break;
            default: return false;
        }
    } catch (const EConvertError&) {
        throw EConvertError(name);  // name the whole flag, not the part
    }
    // A signed part (f-1, f-9-9) converts but addresses no flag.
    if (group < 0 || group >= kFlagGroups || index < 0 || index >= kFlagsPerGroup) {
        throw ScriptError("'" + sjis::ToUtf8(name) + "' is not a flag: flags are f0 to f9999");
    }
    return true;
}

std::int32_t ScriptCore::GetFlagValue(const std::string& text) {
    if (text.empty()) return 0;
    if (sjis::Contains(text, "cl_")) return GetClickPointColorValue(text);
    std::int32_t group = 0, index = 0;
    if (GetFlagIndex(text.c_str(), group, index)) return Flags.FlagTable[group][index];
    return StrToInt(text);
}

std::int32_t ScriptCore::GetClickPointColorValue(const std::string& name) const {
    for (const ColourName& colour : kColourNames) {
        if (strcasecmp(name.c_str(), colour.Name) == 0) return colour.Value;
    }
    return 0;
}

void ScriptCore::SetFlagVal(const char* args) {
    const StringList tokens = CutArgs(args, 1);
    if (tokens.empty()) return;
    std::int32_t group = 0, index = 0;
    if (!GetFlagIndex(tokens[0].c_str(), group, index)) return;

    // Both values are read before the flag changes, so it may stand on both sides.
    const std::int32_t v1 = tokens.size() >= 3 ? GetFlagValue(tokens[2]) : 0;
    const std::int32_t v2 = tokens.size() >= 5 ? GetFlagValue(tokens[4]) : 0;
    std::int32_t& flag = Flags.FlagTable[group][index];
    LogFlag("フラグ・セット前 ", tokens[0], flag);

    if (tokens.size() >= 4 && !tokens[3].empty()) {
        switch (tokens[3][0]) {
            case '+': flag = Wrap(std::int64_t{v1} + v2); break;
            case '-': flag = Wrap(std::int64_t{v1} - v2); break;
            case '*': flag = Wrap(std::int64_t{v1} * v2); break;
            case '/':
                // These have no value; the flag keeps its old one.
                if (v2 == 0 || (v1 == INT32_MIN && v2 == -1)) {
                    throw ScriptError("set " + sjis::ToUtf8(args) + ": " + std::to_string(v1) + " / " +
                                      std::to_string(v2) + " has no value");
                }
                flag = v1 / v2;
                break;
            default: break;  // any other operator leaves the flag as it is
        }
    } else {
        flag = v1;
    }
    LogFlag("フラグ・セット後 ", tokens[0], flag);
}

std::int32_t ScriptCore::GetFlagStatus(const char* text) { return GetFlagValue(text ? text : ""); }

void ScriptCore::SetFlagStatus(const char* args) { SetFlagVal(args); }

}  // namespace vr
