/*
 * Builds the registry key for a game's settings and reads or writes single values, with the root
 * fixed to the current user so that callers pass only key and value name.
 */
#include "engine/ui/own_settings.h"

#include "common/platform/registry.h"
#include "common/platform/sjis.h"
#include "engine/persist/save_folder.h"

namespace vr::ui {

// The folder name is converted from UTF-8 to Shift_JIS before it joins the key, so the result
// suits the functions below as it stands.
std::string OwnGameKey(std::string_view appName) {
    // The save folder's name has no "\\" and no leading dot: one key level.
    return std::string(kOwnSettingsKey) + "\\Games\\" + sjis::FromUtf8(persist::GameFolderName(appName));
}

std::optional<std::int32_t> ReadOwnInt(std::string_view key, std::string_view name) {
    return registry::ReadInt(registry::Root::CurrentUser, key, name);
}

std::optional<std::string> ReadOwnString(std::string_view key, std::string_view name) {
    return registry::ReadString(registry::Root::CurrentUser, key, name);
}

void WriteOwnInt(std::string_view key, std::string_view name, std::int32_t value) {
    registry::WriteInt(registry::Root::CurrentUser, key, name, value);
}

void WriteOwnString(std::string_view key, std::string_view name, std::string_view value) {
    registry::WriteString(registry::Root::CurrentUser, key, name, value);
}

}  // namespace vr::ui
