/*
 * Builds the conversion error's message in UTF-8 and keeps the rejected text alongside.
 */
#include "engine/script/script_error.h"

#include "common/platform/sjis.h"

namespace vr {

EConvertError::EConvertError(std::string_view text)
    : ScriptError("'" + sjis::ToUtf8(text) + "' is not a valid integer value"), text_(text) {}

}  // namespace vr
