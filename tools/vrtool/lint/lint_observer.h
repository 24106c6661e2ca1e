#pragma once
// What a lint run learns on its way besides its findings: the sections the
// lines lead to, the files commands name and the flags they set. Editors
// (vrtool lsp) and the route map (vrtool graph) read the game through it, so
// that they see it exactly as the checks do.

#include "tools/vrtool/lint/reference.h"

#include <filesystem>
#include <string>

namespace vrtool::lint {

class ScriptFile;

// The kind of a file a command names, by the folder it is looked up in.
enum class FileKind { kPicture, kSpriteSet, kSound, kMusic, kVoice, kMovie, kScript };

class LintObserver {
public:
    virtual ~LintObserver() = default;

    // A script is about to be walked; it lives as long as the linter.
    virtual void OnScript(const ScriptFile& file) { (void)file; }

    // `ref` of section `fromSection` of `from`, resolved: `target` is null
    // when its script is missing, `section` -1 when the name is not found.
    virtual void OnReference(const ScriptFile& from, int fromSection, const Reference& ref, const ScriptFile* target,
                             int section) {
        (void)from, (void)fromSection, (void)ref, (void)target, (void)section;
    }
    // A file named at `line`:`column` (1-based, Shift_JIS characters) by
    // `name` (bytes as written); `found` is empty when the player finds none.
    virtual void OnFile(const ScriptFile& from, int line, int column, const std::string& name, FileKind kind,
                        const std::filesystem::path& found) {
        (void)from, (void)line, (void)column, (void)name, (void)kind, (void)found;
    }
    // Flag `flag` (its number) given as `token` is set by `command`.
    virtual void OnFlagSet(const ScriptFile& from, int line, int column, const std::string& token, int flag,
                           const char* command) {
        (void)from, (void)line, (void)column, (void)token, (void)flag, (void)command;
    }
};

}  // namespace vrtool::lint
