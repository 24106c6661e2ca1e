// The pad module's one exported name.

#include "engine/pad/pad_module.h"
#include "engine/pad/sdl_pad_reader.h"

// The name must stay that of kNewPadReaderSymbol.
extern "C" __attribute__((visibility("default"))) vr::PadReader* varnelo_pad_new_reader(const vr::PadHost* host);

extern "C" vr::PadReader* varnelo_pad_new_reader(const vr::PadHost* host) {
    if (!host || host->Interface != vr::kPadModuleInterface) return nullptr;
    auto* reader = new vr::SdlPadReader(host->MappingFile ? host->MappingFile : "");
    if (reader->Started()) return reader;
    delete reader;
    return nullptr;
}
