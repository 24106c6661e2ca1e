#include "engine/ui/start_problems.h"

#include "common/platform/path_resolver.h"
#include "common/platform/sjis.h"
#include "engine/script/core/container_types.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace vr::ui {

namespace {

constexpr const char* kConfigName = "SYSCFG";

// The real folder when it exists, else the text as the game wrote it with
// "/" for "\\", so the line still shows what was looked for.
std::string ShownFolder(const std::string& sjisFolder) {
    if (sjisFolder.empty()) return fs::current_path().string();
    if (auto real = Paths().Resolve(sjisFolder)) return real->string();
    std::string text = sjis::ToUtf8(sjisFolder);
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// The names the container loader tries for `name`: the name itself when it
// has an extension, else the name with each container extension in order.
std::vector<std::string> TriedNames(const std::string& name) {
    if (!ExtensionOf(name).empty()) return {name};
    std::vector<std::string> names;
    for (std::string_view ext : kContainerExtensions) names.push_back(name + std::string(ext));
    return names;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + sjis::ToUtf8(name);
    return text;
}

}  // namespace

std::string ConfigProblem(const std::string& sjisFolder) {
    const std::vector<std::string> names = TriedNames(kConfigName);
    for (const std::string& name : names) {
        auto file = Paths().Resolve(sjisFolder + "\\" + name);
        if (!file || !fs::is_regular_file(*file)) continue;
        // The loader reads the first one found and nothing else.
        if (std::ifstream(*file, std::ios::binary).is_open()) return {};
        return "cannot read " + file->string();
    }
    return "no " + names.back() + " in " + ShownFolder(sjisFolder) + " (tried " + Joined(names) + ")";
}

std::string MissingScript(const std::string& sjisFolder, const std::string& sjisName) {
    return "start-up script \"" + sjis::ToUtf8(sjisName) + "\" not found in " + ShownFolder(sjisFolder) + " (tried " +
           Joined(TriedNames(sjisName)) + ")";
}

std::string MissingSection(const std::string& sjisSection, const std::string& sjisScript) {
    return "section \"" + sjis::ToUtf8(sjisSection) + "\" is not in " + sjis::ToUtf8(sjisScript);
}

}  // namespace vr::ui
