#pragma once
// Pixel loops that come in a VEX-encoded (AVX2) form as well as a baseline
// one choose between them at run time. Besides doing more bytes a step, the
// VEX form keeps clear of the penalty plain SSE instructions pay while the
// upper halves of the vector registers are dirty, which Qt's own AVX code
// (QImage::fill) leaves behind.

namespace vr {

// True when the processor has AVX2 and the wide forms are allowed.
bool WideKernels();

// False keeps every pixel loop to its baseline form, so that tests can
// check both forms on one machine.
void AllowWideKernels(bool allowed);

}  // namespace vr
