// The single-player lock: the input is a lock file left in the runtime
// folder (its process id and host as another process wrote them, or
// anything else). What the file holds must never stop the lock being
// taken: only a live holder's flock does.

#include "common/platform/instance_lock.h"
#include "fuzz/scratch_folder.h"
#include "fuzz/fuzz_entry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool runtime = [] {
        setenv("XDG_RUNTIME_DIR", (fuzzing::ScratchFolder() / "run").c_str(), 1);
        return true;
    }();
    (void)runtime;
    const QString name = QStringLiteral("Fuzz");
    fuzzing::WriteInput(vr::InstanceLock::PathOf(name).toStdString(), data, size);
    vr::InstanceLock lock(name);
    (void)lock.TryLock();
    return 0;
}
