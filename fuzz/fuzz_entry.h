#pragma once
// The entry points libFuzzer (and replay_main.cpp) call; each target defines
// LLVMFuzzerTestOneInput and, when it needs a set-up, LLVMFuzzerInitialize.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
