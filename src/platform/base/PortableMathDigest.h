#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::portable {

struct FunctionDigest {
    std::string name;
    uint64_t digest;  // FNV-1a over the bits of every result of the sweep
};

// Each function of PortableMath.h over a fixed sweep of arguments (its usual range, far
// arguments, zeros, infinities and NaN), digested. Two builds that give the same digests
// compute the same bits: the suite pins them, scripts/same-bits compares them across builds.
std::vector<FunctionDigest> sweepDigests();

}  // namespace engine::portable
