#pragma once
// Modal message boxes. Flags and answers use the system's own values so that rules can state them
// exactly (MB_ICONERROR | MB_SETFOREGROUND and so on).

#include <cstdint>
#include <string>

namespace kx {

inline constexpr std::uint32_t kMbOk = 0x0;
inline constexpr std::uint32_t kMbOkCancel = 0x1;
inline constexpr std::uint32_t kMbYesNo = 0x4;
inline constexpr std::uint32_t kMbIconError = 0x10;
inline constexpr std::uint32_t kMbIconQuestion = 0x20;
inline constexpr std::uint32_t kMbIconWarning = 0x30;
inline constexpr std::uint32_t kMbIconInformation = 0x40;
inline constexpr std::uint32_t kMbSetForeground = 0x10000;

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows the box modally and returns the button pressed (kIdOk, kIdYes, ...).
  virtual int Show(const std::string& text, const std::string& title, std::uint32_t flags) = 0;
};

}  // namespace kx
