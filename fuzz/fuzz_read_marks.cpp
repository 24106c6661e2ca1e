// The read marks of a game's save folder ("read-marks.txt"): the input is
// the file. It is loaded, asked, marked and written back, and what is
// written must load to the same marks.

#include "engine/persist/read_marks.h"
#include "fuzz/scratch_folder.h"
#include "fuzz/fuzz_entry.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzzing::WriteInput("data/varnelo/game/read-marks.txt", data, size);
    vr::persist::ReadMarks marks;
    if (!marks.Load(file)) return 0;
    (void)marks.Marked("opn.txt", 3);
    marks.Mark("fuzz.txt", 7);
    if (!marks.Save()) return 0;
    vr::persist::ReadMarks again;
    if (!again.Load(file) || !again.Marked("fuzz.txt", 7)) std::abort();
    return 0;
}
