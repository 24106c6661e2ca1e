// Random values: the "random" command and the draw it shares with the
// screen-quake effect.

#include "common/platform/clock.h"
#include "common/platform/sjis.h"
#include "common/system/debug_log.h"
#include "engine/script/core/script_core.h"
#include "engine/script/core/c_random.h"
#include "engine/script/core/integer_literal.h"
#include "engine/script/core/script_error.h"

namespace vr {

void ScriptCore::SetRandomVal(const char* args) {
    const StringList tokens = CutArgs(args, 1);
    if (tokens.empty()) return;
    std::int32_t group = 0, index = 0;
    if (!GetFlagIndex(tokens[0].c_str(), group, index)) return;
    std::int32_t& flag = Flags.FlagTable[group][index];
    if (debuglog::On()) debuglog::WriteSjis("ランダム値・セット前 ", tokens[0], " = " + std::to_string(flag));

    // The maximum is a literal only; anything else leaves it at 10.
    std::int32_t maximum = 10;
    if (tokens.size() >= 2) TryStrToInt(tokens[1], maximum);
    flag = GetRandVal(0, maximum);

    if (debuglog::On()) debuglog::WriteSjis("ランダム値・セット後 ", tokens[0], " = " + std::to_string(flag));
}

std::int32_t ScriptCore::GetRandVal(std::int32_t low, std::int32_t modulus) {
    if (modulus == 0) throw ScriptError("a random value needs a maximum other than 0");
    // Seeded with the current second at every draw, as the games expect:
    // draws within one second start from the same value.
    CRandom generator;
    generator.Seed(static_cast<std::uint32_t>(Clock().WallSeconds()));
    // C remainder: never negative here, a negative modulus acts like its absolute value.
    std::int32_t r = generator.Next() % modulus;
    // Never the same value twice in a row.
    if (r == Flags.LastRandom) r = (r - 1 >= low) ? r - 1 : r + 1;
    Flags.LastRandom = r;
    return r;
}

}  // namespace vr
