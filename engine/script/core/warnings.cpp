// Warnings about what a game names but does not have: a picture, sound,
// movie or script that is not there, a command keyword that matches
// nothing. Play goes on as before; the warning only leaves a trace.

#include "common/platform/path_resolver.h"
#include "common/platform/sjis.h"
#include "common/system/debug_log.h"
#include "engine/script/core/script_core.h"

namespace vr {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// `file` relative to `folder` when it lies inside it, else as it is.
std::string RelativeTo(const std::filesystem::path& file, const std::filesystem::path& folder) {
    if (!folder.empty()) {
        const std::filesystem::path relative = file.lexically_normal().lexically_relative(folder.lexically_normal());
        if (!relative.empty() && *relative.begin() != "..") return relative.generic_string();
    }
    return file.generic_string();
}

}  // namespace

std::string ScriptCore::ShownPath(const std::string& sjisPath) const {
    // The game folder's own name is a real file name already; only the part
    // that came from game data is Shift_JIS.
    const std::string game = System.GetPathName();
    std::string_view rest = sjisPath;
    bool inside = false;
    if (!game.empty() && rest.starts_with(game) && (rest.size() == game.size() || IsSeparator(rest[game.size()]))) {
        rest.remove_prefix(game.size());
        inside = true;
    }
    std::string converted;
    if (!sjis::ConvertsUnchanged(rest)) {
        converted = sjis::ToUtf8(rest);
        rest = converted;
    }
    std::string shown;
    shown.reserve(rest.size() + 1);
    for (char c : rest) {
        if (IsSeparator(c)) {
            if (!shown.empty() && shown.back() != '/') shown += '/';
        } else {
            shown += c;
        }
    }
    // A path that was not inside the game folder keeps its root.
    if (!inside && !rest.empty() && IsSeparator(rest[0])) shown.insert(shown.begin(), '/');
    return shown;
}

void ScriptCore::CheckTextEncoding(const TextLines& lines, const std::filesystem::path& file) {
    if (file.empty() || !sjis::LooksLikeUtf8(lines) || !encodingWarned_.insert(file).second) return;
    const std::string text = "the text is UTF-8, not Shift_JIS: its Japanese is shown garbled (save it as Shift_JIS)";
    WarnAt(file, 0, text);
    if (NoticeHook) NoticeHook(file.string() + ": " + text);
}

void ScriptCore::Warn(const std::string& text) { WarnAt(ScriptFile, CurrentLine + 1, text); }

void ScriptCore::WarnOutside(const std::string& sjisPath) {
    // A name without extension is tried with each one in turn: one warning.
    auto stem = [](std::string_view path) { return path.substr(0, path.size() - ExtensionOf(path).size()); };
    if (!refusedName_.empty() && stem(refusedName_) == stem(sjisPath)) return;
    Warn("\"" + ShownPath(sjisPath) + "\" leads outside the game's folders: taken as missing");
    refusedName_ = sjisPath;
}

bool ScriptCore::RefusedAsOutside(const std::string& sjisPath) const {
    return !refusedName_.empty() && refusedName_.starts_with(sjisPath);
}

void ScriptCore::WarnAt(const std::filesystem::path& file, std::int32_t line, const std::string& text) {
    refusedName_.clear();
    const std::string shown = file.empty() ? std::string() : RelativeTo(file, System.GetPathName());
    if (shown.empty()) line = 0;
    std::string where = shown;
    if (line > 0) where += ':' + std::to_string(line);
    if (where == lastWarningWhere_ && text == lastWarningText_) return;
    lastWarningWhere_ = std::move(where);
    lastWarningText_ = text;
    if (debuglog::On()) {
        debuglog::Write("warning " + (lastWarningWhere_.empty() ? std::string() : lastWarningWhere_ + ": ") + text);
    }
    if (Observer) Observer->Warning(shown, line, text);
}

}  // namespace vr
