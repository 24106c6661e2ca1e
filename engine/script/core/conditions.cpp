// "if", "else" and "endif". A false condition, and an "else" reached from
// the then-branch, move CurrentLine forward to the next marker line; the one
// flag IfBlockActive tells the search whether to stop at an "else". Blocks
// therefore do not nest.

#include "common/platform/sjis.h"
#include "common/system/debug_log.h"
#include "engine/script/core/script_core.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace vr {

namespace {

enum class Operator { Equal, NotEqual, Greater, Less, GreaterEqual, LessEqual };

struct OperatorName {
    const char* Text;
    Operator Op;
};

constexpr OperatorName kOperators[] = {
    {"==", Operator::Equal}, {"!=", Operator::NotEqual},     {">", Operator::Greater},
    {"<", Operator::Less},   {">=", Operator::GreaterEqual}, {"<=", Operator::LessEqual},
};

bool Holds(Operator op, std::int32_t v1, std::int32_t v2) {
    switch (op) {
        case Operator::Equal: return v1 == v2;
        case Operator::NotEqual: return v1 != v2;
        case Operator::Greater: return v1 > v2;
        case Operator::Less: return v1 < v2;
        case Operator::GreaterEqual: return v1 >= v2;
        case Operator::LessEqual: return v1 <= v2;
    }
    return false;
}

bool EqualsIgnoreCase(std::string_view text, const char* word) {
    return text.size() == std::strlen(word) && strncasecmp(text.data(), word, text.size()) == 0;
}

}  // namespace

void ScriptCore::CheckCondition(const char* args) {
    const StringList tokens = CutArgs(args, 1);
    if (tokens.empty()) return;
    const std::int32_t v1 = GetFlagValue(tokens[0]);
    const std::int32_t v2 = tokens.size() >= 3 ? GetFlagValue(tokens[2]) : 0;

    // A lone value is compared with 0 by "==".
    const OperatorName* op = &kOperators[0];
    if (tokens.size() >= 2) {
        op = nullptr;
        for (const OperatorName& candidate : kOperators) {
            if (strcasecmp(tokens[1].c_str(), candidate.Text) == 0) {
                op = &candidate;
                break;
            }
        }
    }
    if (debuglog::On()) {
        std::string values = "(";
        values += std::to_string(v1);
        values += ')';
        values += op ? op->Text : "";
        values += std::to_string(v2);
        debuglog::WriteSjis("フラグ値評価 ", tokens[0], values);
    }
    // An unknown operator makes the line a no-op.
    if (op == nullptr) return;
    if (Holds(op->Op, v1, v2)) {
        Conditions.IfBlockActive = 1;
    } else {
        GetNextCondition();
    }
}

void ScriptCore::ElseCommand(const char*) { GetNextCondition(); }

void ScriptCore::GetNextCondition() {
    const std::int32_t end = std::min(SectionEndLine, static_cast<std::int32_t>(ScriptLines.size()));
    for (std::int32_t i = CurrentLine; i < end; ++i) {
        CurrentLine = i;
        // Markers are the raw lines: the whole rest after the first "++" must
        // be the word, so "++else ;note" is no marker.
        const std::string_view line = ScriptLines[static_cast<std::size_t>(i)];
        const std::size_t plus = sjis::Find(line, "++");
        if (plus == sjis::npos) continue;
        const std::string_view rest = line.substr(plus + 2);
        if (EqualsIgnoreCase(rest, "else")) {
            if (Conditions.IfBlockActive == 0) {
                Conditions.IfBlockActive = 1;
                return;
            }
        } else if (EqualsIgnoreCase(rest, "endif")) {
            Conditions.IfBlockActive = 0;
            return;
        }
    }
}

}  // namespace vr
