// The libFuzzer entry point of one target, compiled once per target in the fuzz build with
// SURVIVOR_FUZZ_ENTRY naming its function.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const fuzz::Target& target : fuzz::kTargets)
        if (target.run == &fuzz::SURVIVOR_FUZZ_ENTRY && target.prepare) target.prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::SURVIVOR_FUZZ_ENTRY(data, size);
}
