/*
 * Checks one fuzz input against the address reader: text that InetAddr accepts must print through
 * InetNtoa as a strict dotted quad and read back to the same value. An empty result means the
 * input passed; any other text describes the failure.
 */
#include "net/dotted_quad_fuzz_step.h"

#include "net/dotted_quad.h"
#include "platform/sockets.h"

namespace kx::test {
namespace {

// Four decimal numbers of 0 to 255 without leading zeros, between three dots.
bool IsDottedQuad(std::string_view text) {
  int parts = 0;
  while (true) {
    const std::size_t dot = text.find('.');
    const std::string_view part = text.substr(0, dot);
    if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == '0')) return false;
    int value = 0;
    for (const char c : part) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    if (value > 255) return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  return parts == 4;
}

}  // namespace

std::string FuzzDottedQuad(std::string_view bytes) {
  const std::uint32_t address = InetAddr(bytes);
  // An all-ones result counts as not an address, so rejected input passes.
  if (address == kInaddrNone) return {};
  const std::string text = InetNtoa(address);
  if (!IsDottedQuad(text)) return "written as \"" + text + "\"";
  if (InetAddr(text) != address) return "\"" + text + "\" does not read back as the address it was written from";
  return {};
}

}  // namespace kx::test
