#pragma once

#include <charconv>

namespace engine {

// std::from_chars for a double (the general format: no leading spaces, no '+', no hex prefix,
// "inf" and "nan" taken), also where the standard library has only the whole-number one
// (LLVM's libc++ before version 20). Every library we build with reads a decimal to the
// nearest double, so the value is the same bits everywhere.
std::from_chars_result readDecimal(const char* first, const char* last, double& value);

}  // namespace engine
