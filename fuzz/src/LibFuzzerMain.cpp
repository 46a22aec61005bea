// The libFuzzer entry point of one target, compiled once per target in the fuzz build with
// SURVIVOR_FUZZ_ENTRY naming its function.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::SURVIVOR_FUZZ_ENTRY(data, size);
}
