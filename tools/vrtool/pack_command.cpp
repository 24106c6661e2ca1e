// vrtool pack / unpack: convert a script container into another form.

#include "engine/script/core/TVrBinIO.h"
#include "engine/script/core/container_types.h"
#include "tools/vrtool/commands.h"

#include <filesystem>
#include <system_error>

namespace vrtool {

namespace {

// Returns 0 with `type` set. A negative type means the extension is unknown, and the caller gets
// FailUsage's code to pass on.
int TypeOrUsage(const std::string& path, int& type) {
    type = vr::ContainerTypeOf(vr::ExtensionOf(path));
    if (type < 0) return FailUsage(path + ": unknown extension (use .TXT, .BIN or .GCS)");
    return 0;
}

}  // namespace

int RunPack(const Args& args) {
    if (args.size() != 2) return FailUsage("usage: vrtool pack IN OUT");
    const std::string& in = args[0];
    const std::string& out = args[1];
    int inType = 0;
    int outType = 0;
    // Both names are checked before the disk is touched, so a bad OUT extension is reported
    // without reading IN.
    if (int rc = TypeOrUsage(in, inType)) return rc;
    if (int rc = TypeOrUsage(out, outType)) return rc;

    std::error_code ec;
    // With `ec` given, a failed lookup yields false instead of throwing.
    if (!std::filesystem::is_regular_file(in, ec)) return Fail(in + ": no such file");

    vr::TVrBinIO io;
    vr::StringList lines;
    // Saving starts only after the load succeeded, so a damaged IN leaves OUT as it was.
    if (!io.LoadTargetFile(inType, in, lines)) return Fail(in + ": damaged or unreadable container");
    if (!io.SaveTargetFile(outType, out, lines)) return Fail(out + ": cannot write");
    return 0;
}

}  // namespace vrtool
