#pragma once

// C++20 coroutines' library part. The browser build's libc++ 13 has it only as
// <experimental/coroutine>, in std::experimental; its clang 14 looks there as well, so naming
// those types in std makes the rest of the code the same for every library.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
