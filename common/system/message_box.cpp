// TVrSystem's message boxes: the text, by value or from the string table,
// goes to the installed shower.

#include "message_box.h"

#include "TVrSystem.h"
#include "common/system/debug_log.h"
#include "common/platform/sjis.h"
#include "common/platform/string_resources.h"

#include <algorithm>
#include <iostream>
#include <string_view>

namespace vr {

namespace {

bool ShowOnStandardError(MessageKind kind, const std::string& sjisText) {
    std::cerr << MessageCaption(kind) << ": " << sjis::ToUtf8(sjisText) << '\n';
    return false;
}

MessageBoxShower& Shower() {
    static MessageBoxShower shower = ShowOnStandardError;
    return shower;
}

// A box lays out every character it is given, and a line of a megabyte takes
// the toolkit many seconds; nobody reads past a few lines anyway.
constexpr std::size_t kMaxLineChars = 200;
constexpr std::string_view kEllipsis = "\x81\x63";  // "…" in Shift_JIS

// `text` with each line longer than kMaxLineChars characters cut and ended
// with "…"; the whole text goes to the debug log when anything was cut.
std::string ShortenLines(std::string_view text) {
    std::string out;
    bool cut = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t chars = 0;
        while (pos < text.size() && text[pos] != '\n' && chars < kMaxLineChars) {
            const std::size_t n = sjis::CharLength(text, pos);
            out.append(text.substr(pos, n));
            pos += n;
            ++chars;
        }
        if (pos < text.size() && text[pos] != '\n') {
            out += kEllipsis;
            cut = true;
            pos = std::min(text.find('\n', pos), text.size());
        }
        if (pos < text.size()) out += text[pos++];
    }
    if (cut) debuglog::WriteSjis("メッセージ（全文）：", text);
    return out;
}

bool Show(MessageKind kind, const char* text) { return Shower()(kind, text ? ShortenLines(text) : std::string()); }

}  // namespace

void InstallMessageBoxShower(MessageBoxShower shower) {
    Shower() = shower ? std::move(shower) : MessageBoxShower(ShowOnStandardError);
}

const char* MessageCaption(MessageKind kind) {
    switch (kind) {
        case MessageKind::Error: return "エラー";
        case MessageKind::Information: return "情報";
        case MessageKind::Warning: return "警告";
        case MessageKind::Confirmation: return "確認";
    }
    return "";
}

void TVrSystem::ShowErrorMsg(const char* text) const { Show(MessageKind::Error, text); }
void TVrSystem::ShowInfoMsg(const char* text) const { Show(MessageKind::Information, text); }
void TVrSystem::ShowWarningMsg(const char* text) const { Show(MessageKind::Warning, text); }
bool TVrSystem::ShowConfirmMsg(const char* text) const { return Show(MessageKind::Confirmation, text); }

void TVrSystem::ShowErroMsgByRsrc(std::uint32_t id) const { ShowErrorMsg(LoadStringResource(id).c_str()); }
void TVrSystem::ShowInfoMsgByRsrc(std::uint32_t id) const { ShowInfoMsg(LoadStringResource(id).c_str()); }
void TVrSystem::ShowWarningMsgByRsrc(std::uint32_t id) const { ShowWarningMsg(LoadStringResource(id).c_str()); }
bool TVrSystem::ShowConfirmMsgByRsrc(std::uint32_t id) const { return ShowConfirmMsg(LoadStringResource(id).c_str()); }

}  // namespace vr
