/*
 * Turns text that failed integer conversion into a UTF-8 error message, while the exception keeps
 * the original Shift_JIS bytes for Text().
 */
#include "engine/script/core/script_error.h"

#include "common/platform/sjis.h"

namespace vr {

namespace {

std::string ConvertMessage(std::string_view text) {
    std::string message = "'";
    message += sjis::ToUtf8(text);
    message += "' is not a valid integer value";
    return message;
}

}  // namespace

EConvertError::EConvertError(std::string_view text) : ScriptError(ConvertMessage(text)), text_(text) {}

}  // namespace vr
