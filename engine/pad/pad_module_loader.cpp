/*
 * Turns a list of possible module paths into a working pad reader: the first path that exists is
 * opened with dlopen, its factory is looked up by name, and the factory makes the reader. A
 * failure at any of these steps gives a null reader and a reason in `error`. The paths beside and
 * relative to the running executable are worked out separately.
 */
#include "engine/pad/pad_module_loader.h"

#include "engine/pad/pad_module.h"
#include "engine/pad/pad_reader.h"

#include <dlfcn.h>

#include <system_error>

namespace fs = std::filesystem;

namespace vr {

namespace {

constexpr const char* kOwnProgramLink = "/proc/self/exe";

}  // namespace

std::unique_ptr<PadReader> LoadPadReader(const std::vector<fs::path>& candidates, const std::string& mappingFile,
                                         std::string& error) {
    std::error_code ec;
    fs::path file;
    for (const fs::path& candidate : candidates) {
        if (fs::exists(candidate, ec)) {
            file = candidate;
            break;
        }
    }
    if (file.empty()) {
        error = std::string("cannot find ") + kPadModuleFile;
        return nullptr;
    }
    // An absolute path, so that no library path is searched. The module
    // stays loaded: SDL keeps threads and handlers of its own.
    const fs::path absolute = fs::absolute(file, ec);
    // RTLD_NOW resolves every function here, so a missing library or symbol is reported as a load
    // error instead of ending the program at a later call.
    void* handle = dlopen(absolute.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = "cannot load " + absolute.string() + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    auto make = reinterpret_cast<NewPadReaderFunction>(dlsym(handle, kNewPadReaderSymbol));
    if (!make) {
        dlclose(handle);
        error = absolute.string() + " is not a pad module of this program";
        return nullptr;
    }
    // `host` only borrows the string's characters, which is enough because the reader's
    // constructor is done with them before make returns.
    const PadHost host{kPadModuleInterface, mappingFile.c_str()};
    std::unique_ptr<PadReader> reader(make(&host));
    if (!reader) error = "SDL's controller support did not start (or " + absolute.string() + " is of another build)";
    return reader;
}

std::vector<fs::path> PadModulePlaces() {
    std::error_code ec;
    // Following the link gives the executable's real place, whatever the working directory.
    const fs::path own = fs::read_symlink(kOwnProgramLink, ec);
    if (ec || own.empty()) return {};
    const fs::path folder = own.parent_path();
    return {folder / kPadModuleFile,
            (folder / VARNELO_INSTALLED_LIB_DIR / kPadModuleFolder / kPadModuleFile).lexically_normal()};
}

}  // namespace vr
