#pragma once
// FluidSynth as Debian builds it loads a soundfont's samples in an OpenMP
// parallel region: a team of one thread per core, whose workers then spin
// for a while before they sleep, and would do so on every load. The
// soundfont loads on a thread of its own, where one thread does the work
// as well; this keeps regions started from the calling thread to that one.

namespace vr {

// Sets OpenMP's thread count for regions started from the calling thread to
// one, when the OpenMP runtime (libgomp) is in the process; otherwise does
// nothing. Call it on the thread that loads the soundfont, before it does.
void LimitOpenMpToThisThread();

}  // namespace vr
