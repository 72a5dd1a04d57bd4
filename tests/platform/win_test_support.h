#pragma once
// Small helpers of the Win32 platform tests.

#include <windows.h>

#include <string>

namespace kx::test {

inline std::string ThisProgramPath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

// The folder of this program, without a trailing backslash.
inline std::string ThisProgramFolder() {
  std::string path = ThisProgramPath();
  return path.substr(0, path.find_last_of('\\'));
}

inline std::wstring Widened(const std::string& text, UINT code_page) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(static_cast<std::size_t>(MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()),
                                                           wide.data(), static_cast<int>(wide.size()))));
  return wide;
}

inline std::string Narrowed(const std::wstring& wide, UINT code_page) {
  std::string text(wide.size() * 4, '\0');
  text.resize(
      static_cast<std::size_t>(WideCharToMultiByte(code_page, 0, wide.data(), static_cast<int>(wide.size()),
                                                   text.data(), static_cast<int>(text.size()), nullptr, nullptr)));
  return text;
}

// A UTF-8 text in the program's (ANSI) code page.
inline std::string InProgramCodePage(const std::string& utf8) {
  return Narrowed(Widened(utf8, CP_UTF8), CP_ACP);
}

// Sets an environment variable (which child processes inherit) for the life of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    char old[1024] = {};
    const DWORD n = GetEnvironmentVariableA(name, old, sizeof old);
    had_ = n > 0 && n < sizeof old;
    if (had_) old_ = old;
    SetEnvironmentVariableA(name, value);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() { SetEnvironmentVariableA(name_.c_str(), had_ ? old_.c_str() : nullptr); }

 private:
  std::string name_;
  std::string old_;
  bool had_ = false;
};

}  // namespace kx::test
