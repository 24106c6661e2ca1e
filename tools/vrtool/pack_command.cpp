// vrtool pack / unpack: convert a script container into another form.

#include "engine/script/core/TVrBinIO.h"
#include "engine/script/core/container_types.h"
#include "tools/vrtool/command_line.h"
#include "tools/vrtool/commands.h"

#include <filesystem>
#include <system_error>

namespace vrtool {

namespace {

// Gives 0 and sets `type` when the extension names a container; otherwise reports the path and
// gives the usage status for the caller to return.
int TypeOrUsage(const char* command, const std::string& path, int& type) {
    type = vr::ContainerTypeOf(vr::ExtensionOf(path));
    if (type < 0) return FailUsage(command, path + ": unknown extension (use .TXT, .BIN or .GCS)");
    return 0;
}

// pack and unpack are one command under two names.
int Convert(const char* command, const Args& args) {
    CommandLine line(command);
    if (auto done = line.Parse(args)) return *done;
    if (line.Positional().size() != 2) return FailUsage(command, "usage: vrtool " + std::string(command) + " IN OUT");
    const std::string& in = line.Positional()[0];
    const std::string& out = line.Positional()[1];
    int inType = 0;
    int outType = 0;
    // Both extensions are judged before any file is touched, so a wrong OUT name ends the command
    // with nothing read or written.
    if (int rc = TypeOrUsage(command, in, inType)) return rc;
    if (int rc = TypeOrUsage(command, out, outType)) return rc;

    std::error_code ec;
    if (!std::filesystem::is_regular_file(in, ec)) return Fail(command, in + ": no such file");

    vr::TVrBinIO io;
    // The lines are the form between the two containers: "opn.gcs opn.txt" loads as GCS and saves
    // as TXT. The extensions alone choose the direction, whichever name the command was called by.
    vr::StringList lines;
    if (!io.LoadTargetFile(inType, in, lines)) return Fail(command, in + ": damaged or unreadable container");
    if (!io.SaveTargetFile(outType, out, lines)) return Fail(command, out + ": cannot write");
    return 0;
}

}  // namespace

int RunPack(const Args& args) { return Convert("pack", args); }

int RunUnpack(const Args& args) { return Convert("unpack", args); }

}  // namespace vrtool
