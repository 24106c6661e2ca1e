/*
 * Converts between a slot's record and its dialog text, and builds the slot's save file name.
 * SlotText and ReadSlotDate are a pair: the date fields must keep the same order in both.
 */
#include "slot_text.h"

#include "common/platform/leading_number.h"
#include "common/platform/sjis.h"
#include "common/system/TVrSystem.h"
#include "common/platform/text_field.h"

#include <vector>

namespace vr::persist {

bool IsEmptySlotText(std::string_view text) { return sjis::Contains(text, kEmptySlotMark); }

std::string SlotText(const tagGAMEDATAINDEX& r) {
    std::string text = std::to_string(r.Year) + "/" + std::to_string(r.Month) + "/" + std::to_string(r.Day) + " " +
                       std::to_string(r.Hour) + ":" + std::to_string(r.Minute) + ":" + std::to_string(r.Second) + " ";
    text += GetText(r.Caption);
    return text;
}

void ReadSlotDate(std::string_view text, tagGAMEDATAINDEX& record) {
    std::vector<std::string> tokens;
    TVrSystem().DivideArgs(kDateDelims, std::string(text).c_str(), tokens, 6);
    // The order follows SlotText: "9:5:0" at the end of the date gives hour 9, minute 5, second 0.
    std::int32_t* fields[] = {&record.Year, &record.Month, &record.Day, &record.Hour, &record.Minute, &record.Second};
    for (std::size_t i = 0; i < 6 && i < tokens.size(); ++i) *fields[i] = LeadingNumber(tokens[i]);
}

std::string SaveFileName(std::string_view appName, std::int32_t slot) {
    // The capacity of 7 includes a terminator, leaving six bytes. Stepping by whole characters
    // keeps a second byte equal to the backslash intact; "a/b" with slot 2 gives "a_b2".
    std::string prefix(FitText(appName, 7));
    for (std::size_t i = 0; i < prefix.size(); i += sjis::CharLength(prefix, i)) {
        if (prefix[i] == '/' || prefix[i] == '\\') prefix[i] = '_';
    }
    if (prefix.find("..") != std::string::npos) {
        for (char& c : prefix) {
            if (c == '.') c = '_';  // '.' is never the second byte of a character
        }
    }
    return prefix + std::to_string(slot);
}

}  // namespace vr::persist
