// TVrSystem's message boxes: the text, by value or from the string table,
// goes to the installed shower.

#include "message_box.h"

#include "TVrSystem.h"
#include "common/platform/sjis.h"
#include "common/platform/string_resources.h"

#include <iostream>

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

bool Show(MessageKind kind, const char* text) { return Shower()(kind, text ? std::string(text) : std::string()); }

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
bool TVrSystem::ShowConfirmMsgByRsrc(std::uint32_t id) const {
    return ShowConfirmMsg(LoadStringResource(id).c_str());
}

}  // namespace vr
