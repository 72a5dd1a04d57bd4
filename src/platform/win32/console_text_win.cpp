/*
 * Converts text between code pages by way of UTF-16. Only the prefix that ends on a complete
 * character is converted, and the rest waits in pending_ for the next Feed. What counts as
 * complete depends on the source page. For UTF-8, the lead byte is found by looking back from the
 * end. Double-byte pages walk their lead bytes from the start. Single-byte pages take every byte.
 * Finish converts whatever remains.
 */
#include "platform/win32/console_text_win.h"

#include <windows.h>

namespace kx {
namespace {

// Each conversion runs twice, first to learn the length and then to fill. If any step fails, the
// bytes come back unchanged.
std::string Reencoded(unsigned from, unsigned to, std::string_view bytes) {
  if (bytes.empty() || from == to) return std::string(bytes);
  const int size = static_cast<int>(bytes.size());
  const int wide_length = MultiByteToWideChar(from, 0, bytes.data(), size, nullptr, 0);
  if (wide_length <= 0) return std::string(bytes);
  std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
  MultiByteToWideChar(from, 0, bytes.data(), size, wide.data(), wide_length);
  const int length = WideCharToMultiByte(to, 0, wide.data(), wide_length, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return std::string(bytes);
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(to, 0, wide.data(), wide_length, text.data(), length, nullptr, nullptr);
  return text;
}

// Length of the longest prefix that ends on a character boundary of UTF-8.
std::size_t CompleteUtf8Length(std::string_view bytes) {
  const std::size_t n = bytes.size();
  // Example: for "C3 A9" (two bytes), back 1 is a continuation byte; at back 2 the byte C3 needs
  // 2, and 2 < 2 is false, so all n bytes are complete. For a lone trailing "C3", back 1 needs 2,
  // so that lead byte is held back.
  for (std::size_t back = 1; back <= 4 && back <= n; ++back) {
    const auto c = static_cast<unsigned char>(bytes[n - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t needed = c < 0x80             ? 1
                               : (c & 0xE0) == 0xC0 ? 2
                               : (c & 0xF0) == 0xE0 ? 3
                               : (c & 0xF8) == 0xF0 ? 4
                                                    : 1;
    return back < needed ? n - back : n;
  }
  // Only continuation bytes were found in the last four: nothing is held back.
  return n;
}

}  // namespace

unsigned ConsoleCodePage() {
  return GetOEMCP();
}
unsigned ProgramCodePage() {
  return GetACP();
}

ConsoleTextDecoder::ConsoleTextDecoder(unsigned from_code_page, unsigned to_code_page)
    : from_(from_code_page), to_(to_code_page) {
  CPINFO info{};
  // Only double-byte pages need the lead-byte walk; UTF-8 has its own rule in CompleteLength.
  double_byte_ = from_ != CP_UTF8 && GetCPInfo(from_, &info) && info.MaxCharSize == 2;
}

std::size_t ConsoleTextDecoder::CompleteLength(std::string_view bytes) const {
  if (from_ == CP_UTF8) return CompleteUtf8Length(bytes);
  if (!double_byte_) return bytes.size();
  // Walk from the last boundary we know (the start), so that a trail byte is never taken for a lead.
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (IsDBCSLeadByteEx(from_, static_cast<BYTE>(bytes[i]))) {
      // A lead byte as the last byte: its trail byte is still to come, so the prefix stops before
      // it.
      if (i + 1 == bytes.size()) return i;
      i += 2;
    } else {
      ++i;
    }
  }
  return bytes.size();
}

std::string ConsoleTextDecoder::Feed(std::string_view bytes) {
  pending_.append(bytes);
  const std::size_t complete = CompleteLength(pending_);
  // After this, pending_ holds at most one incomplete character.
  std::string text = Reencoded(from_, to_, std::string_view(pending_).substr(0, complete));
  pending_.erase(0, complete);
  return text;
}

std::string ConsoleTextDecoder::Finish() {
  std::string text = Reencoded(from_, to_, pending_);
  pending_.clear();
  return text;
}

}  // namespace kx
