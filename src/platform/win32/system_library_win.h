#pragma once
// Functions of system DLLs that the program needs only now and then (the shell, the IP helper, the
// browser's cache): loaded from the system folder the first time they are called, instead of by
// the loader at start, where each such DLL (with everything it pulls in) delays the launcher's
// first paint. The system folder only: the program runs elevated, and a DLL of the same name in
// its own folder or the current one must never be the one loaded.

#include <windows.h>

namespace kx::win32 {

// The module, loaded once and kept for the life of the process, as an imported DLL is; null when
// the system has no such DLL.
HMODULE SystemModule(const char* dll);

// A function of a system DLL by its declared type (`decltype(ShellExecuteA)`); null when missing.
template <class Function>
Function* SystemFunction(const char* dll, const char* name) {
  HMODULE module = SystemModule(dll);
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace kx::win32
