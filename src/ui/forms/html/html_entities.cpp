#include "ui/forms/html/html_entities.h"

#include <cstring>

#include "ui/forms/html/html_text.h"

namespace kx::html {
namespace {

struct NamedEntity {
  std::string_view name;
  char byte;
};

// Windows-1252 bytes, the pages' own character set.
constexpr NamedEntity kNamedEntities[] = {
    {"nbsp", '\xA0'},  {"quot", '"'},      {"amp", '&'},      {"lt", '<'},        {"gt", '>'},      {"apos", '\''},
    {"copy", '\xA9'},  {"reg", '\xAE'},    {"trade", '\x99'}, {"middot", '\xB7'}, {"bull", '\x95'}, {"ndash", '\x96'},
    {"mdash", '\x97'}, {"hellip", '\x85'}, {"laquo", '\xAB'}, {"raquo", '\xBB'},
};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A code point as one byte of the page's character set; '?' for what it cannot hold.
char CodePointByte(long code) {
  if (code <= 0 || code > 255) {
    switch (code) {
      case 0x2018: return '\x91';
      case 0x2019: return '\x92';
      case 0x201C: return '\x93';
      case 0x201D: return '\x94';
      case 0x2022: return '\x95';
      case 0x2013: return '\x96';
      case 0x2014: return '\x97';
      case 0x2026: return '\x85';
      case 0x20AC: return '\x80';
      default: return '?';
    }
  }
  return static_cast<char>(static_cast<unsigned char>(code));
}

// Decodes the reference that starts at text[0] == '&'; returns the characters it used, 0 if none.
std::size_t DecodeOne(std::string_view text, std::string& out) {
  if (text.size() < 2) return 0;
  if (text[1] == '#') {
    std::size_t i = 2;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    const std::size_t digits_start = i;
    long code = 0;
    for (; i < text.size(); ++i) {
      const int digit = hex ? HexValue(text[i]) : (IsAsciiDigit(text[i]) ? text[i] - '0' : -1);
      if (digit < 0) break;
      code = code * (hex ? 16 : 10) + digit;
      if (code > 0x10FFFF) code = 0x110000;  // stays out of range however many digits follow
    }
    if (i == digits_start) return 0;
    if (i < text.size() && text[i] == ';') ++i;
    out += CodePointByte(code);
    return i;
  }
  for (const auto& entity : kNamedEntities) {
    if (text.size() < 1 + entity.name.size()) continue;
    // Names compare exactly, as browsers do for these ("&NBSP;" is no space).
    if (text.compare(1, entity.name.size(), entity.name) != 0) continue;
    std::size_t used = 1 + entity.name.size();
    if (used < text.size() && text[used] == ';') {
      ++used;
    } else if (used < text.size() && (IsAsciiAlpha(text[used]) || IsAsciiDigit(text[used]))) {
      continue;  // part of a longer word ("&amplifier"), not this reference
    }
    out += entity.byte;
    return used;
  }
  return 0;
}

}  // namespace

void AppendDecoded(std::string_view text, std::string& out) {
  std::size_t i = 0;
  while (i < text.size()) {
    const void* found = std::memchr(text.data() + i, '&', text.size() - i);
    const std::size_t amp =
        found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : text.size();
    out.append(text, i, amp - i);
    if (amp == text.size()) break;
    const std::size_t used = DecodeOne(text.substr(amp), out);
    if (used == 0) {
      out += '&';
      i = amp + 1;
    } else {
      i = amp + used;
    }
  }
}

}  // namespace kx::html
