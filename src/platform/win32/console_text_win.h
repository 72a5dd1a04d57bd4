#pragma once
// Turning a console tool's bytes into the program's text, one read at a time.

#include <string>
#include <string_view>

namespace kx {

// The code page the console tools write in (the OEM one) and the one the program's texts use (the
// ANSI one).
unsigned ConsoleCodePage();
unsigned ProgramCodePage();

// Re-encodes bytes from one code page to another as they arrive. A character whose bytes are split
// between two reads is held back until its last byte comes. Bytes of an unknown code page pass
// through unchanged.
class ConsoleTextDecoder {
 public:
  ConsoleTextDecoder(unsigned from_code_page, unsigned to_code_page);

  // The text of every complete character received so far and not yet returned.
  std::string Feed(std::string_view bytes);
  // The rest, an incomplete last character included (as the code page's default character).
  std::string Finish();

 private:
  std::size_t CompleteLength(std::string_view bytes) const;

  unsigned from_;
  unsigned to_;
  bool double_byte_ = false;
  std::string pending_;
};

}  // namespace kx
