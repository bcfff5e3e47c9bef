#pragma once
// libstdc++ has <coroutine>; the libc++ of the web toolchain only has the experimental header.
#if __has_include(<coroutine>)
#include <coroutine>
namespace rf::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace rf::coro
#else
#include <experimental/coroutine>
namespace rf::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace rf::coro
#endif
