// The PO reader on untrusted translations: the input is a PO file read
// through libgettextpo, then the lookups the player makes with it.

#include "common/platform/leak_allowances.h"
#include "engine/translation/catalog.h"
#include "engine/translation/message_lookup.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/scratch_folder.h"

#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>

extern "C" const char* __lsan_default_suppressions() { return vr::kLeakAllowances; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzzing::WriteInput("translations/xx.po", data, size);
    std::vector<vr::tr::PoProblem> problems;
    const std::optional<vr::tr::Catalog> catalog = vr::tr::Catalog::Load(file, problems);
    for (const vr::tr::PoProblem& problem : problems) (void)vr::tr::Describe(problem);
    if (!catalog) return 0;
    const std::vector<std::string> lines{"\x83\x7e\x83\x49", "a", "", "\x95\x5c"};
    (void)vr::tr::TranslateMessage(*catalog, lines);
    (void)vr::tr::TranslateText(*catalog, "a");
    return 0;
}
