#include "ui/forms/keys.h"

#include <cctype>

namespace kx {

// Upper- and lower-case letters give the same code, CR and LF both give kKeyReturn, and ';' and
// ':' (like '/' and '?') share a code. Any other character keeps its byte value.
int KeyCodeOf(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (std::isalpha(u)) return std::toupper(u);
  if (std::isdigit(u) || c == ' ') return u;
  switch (c) {
    case '\b': return kKeyBack;
    case '\t': return kKeyTab;
    case '\r':
    case '\n': return kKeyReturn;
    case 0x1B: return kKeyEscape;
    case '-': return 0xBD;  // VK_OEM_MINUS
    case '.': return 0xBE;  // VK_OEM_PERIOD
    case ',': return 0xBC;  // VK_OEM_COMMA
    case ';':
    case ':': return 0xBA;  // VK_OEM_1
    case '/':
    case '?': return 0xBF;  // VK_OEM_2
    default: return u;
  }
}

}  // namespace kx
