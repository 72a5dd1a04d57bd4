/*
 * Move-only owners for kernel handles and registry keys: each closes its handle when destroyed,
 * reset or reassigned, through a Closer policy that says which values count as open and how to
 * close one.
 */
#pragma once
// RAII owners for the Win32 handles the platform code opens.

#include <windows.h>

#include <utility>

namespace kx::win32 {

template <typename Handle, typename Closer>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle h) : h_(h) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& o) noexcept : h_(std::exchange(o.h_, Handle{})) {}
  UniqueHandle& operator=(UniqueHandle&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, Handle{});
    }
    return *this;
  }
  ~UniqueHandle() { reset(); }

  Handle get() const { return h_; }
  // Closes any held handle first, so passing out() to an open call never leaks the earlier one.
  Handle* out() {
    reset();
    return &h_;
  }
  explicit operator bool() const { return Closer::Valid(h_); }
  void reset() {
    if (Closer::Valid(h_)) Closer::Close(h_);
    h_ = Handle{};
  }
  // Gives up ownership without closing; the caller must close it.
  Handle release() { return std::exchange(h_, Handle{}); }

 private:
  Handle h_{};
};

struct KernelHandleCloser {
  // Both null and INVALID_HANDLE_VALUE mean no handle, as Win32 calls return one or the other on
  // failure.
  static bool Valid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Close(HANDLE h) { CloseHandle(h); }
};
struct RegistryKeyCloser {
  static bool Valid(HKEY h) { return h != nullptr; }
  static void Close(HKEY h) { RegCloseKey(h); }
};

using UniqueKernelHandle = UniqueHandle<HANDLE, KernelHandleCloser>;
using UniqueRegistryKey = UniqueHandle<HKEY, RegistryKeyCloser>;

}  // namespace kx::win32
