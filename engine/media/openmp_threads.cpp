#include "engine/media/openmp_threads.h"

#include <dlfcn.h>

namespace vr {

namespace {

constexpr char kOpenMpRuntime[] = "libgomp.so.1";
constexpr char kSetThreads[] = "omp_set_num_threads";

}  // namespace

void LimitOpenMpToThisThread() {
    // Looked up, not linked: a FluidSynth built without OpenMP brings no
    // runtime, and the program must not load one for it. RTLD_NOLOAD finds
    // it also when it came with a library opened with RTLD_LOCAL (the media
    // module), which the global scope does not see.
    void* runtime = dlopen(kOpenMpRuntime, RTLD_LAZY | RTLD_NOLOAD);
    if (!runtime) return;
    using SetThreads = void (*)(int);
    if (auto set = reinterpret_cast<SetThreads>(dlsym(runtime, kSetThreads))) set(1);
    dlclose(runtime);  // only drops the reference RTLD_NOLOAD took
}

}  // namespace vr
