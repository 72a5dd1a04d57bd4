/*
 * Decodes RFC 2047 encoded words in header text into Windows-1252 bytes. DecodeEncodedWords tries
 * EncodedWordAt at each position. That splits out the charset, the encoding letter and the
 * payload, decodes the payload with DecodeB or DecodeQ, and converts the bytes with ToAnsi; for
 * UTF-8, Utf8ToAnsi walks the sequences and maps each code point through AnsiOf. Any failure on
 * the way yields nothing, and the scanner then copies the raw characters, so a broken word stays
 * as it came.
 */
#include "ui/itools/mail/encoded_words.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "startup/base64.h"
#include "ui/itools/mail/pop3_text.h"

namespace kx {
namespace {

enum class Charset { kAscii, kLatin1, kWindows1252, kUtf8 };

// Matching ignores case through UpperAscii and accepts a few spellings of each name; any other
// charset yields nothing, which leaves the whole word undecoded.
std::optional<Charset> KnownCharset(std::string_view name) {
  // RFC 2231 allows a language after "*": "UTF-8*en".
  name = name.substr(0, name.find('*'));
  const std::string upper = UpperAscii(name);
  if (upper == "UTF-8" || upper == "UTF8") return Charset::kUtf8;
  if (upper == "ISO-8859-1" || upper == "ISO8859-1" || upper == "LATIN1") return Charset::kLatin1;
  if (upper == "WINDOWS-1252" || upper == "CP1252") return Charset::kWindows1252;
  if (upper == "US-ASCII" || upper == "ASCII") return Charset::kAscii;
  return std::nullopt;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Underscore stands for a space and =XX for the byte XX, so "a_b=41" gives "a bA"; a "=" without
// two hex digits after it refuses the whole word instead of being copied.
std::optional<std::string> DecodeQ(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '_') {
      out += ' ';
    } else if (text[i] == '=') {
      // Both hex digits must lie inside the text: for "=4" at the end, i + 2 equals the size and
      // the word is refused.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::optional<std::string> DecodeB(std::string_view text) {
  static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // Only whole 4-character groups pass, and every character must be in the alphabet except "="
  // padding in the last position, or in the last two when both are "=": "QQ==" and "QQQ=" pass,
  // "QQ=Q" fails.
  if (text.size() % 4 != 0) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool pad = text[i] == '=' && i >= text.size() - 2 && (i == text.size() - 1 || text.back() == '=');
    if (!pad && kAlphabet.find(text[i]) == std::string_view::npos) return std::nullopt;
  }
  const auto bytes = Base64Decode(text);
  return std::string(bytes.begin(), bytes.end());
}

// Windows-1252's characters 0x80 to 0x9F, as Unicode code points (0 where the code page has none).
constexpr std::array<std::uint16_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Code points below 0x80 and from 0xA0 to 0xFF keep their value as the byte; one found in the
// table becomes 0x80 plus its index, the zero entries never matching; anything else becomes "?".
char AnsiOf(std::uint32_t code_point) {
  if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) return static_cast<char>(code_point);
  for (std::size_t i = 0; i < kWindows1252High.size(); ++i) {
    if (kWindows1252High[i] != 0 && kWindows1252High[i] == code_point) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// The lead byte fixes how many continuation bytes follow and keeps its payload bits; each
// continuation adds six bits. For C3 A9: 0xC3 & 0x1F = 0x03, then (0x03 << 6) | (0xA9 & 0x3F) =
// 0xE9, which AnsiOf keeps as byte 0xE9.
std::optional<std::string> Utf8ToAnsi(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
      code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3, code = lead & 0x07;
    } else {
      return std::nullopt;
    }
    // A sequence cut off by the end of the text refuses the word instead of reading past the end.
    if (extra > 0 && i + extra >= bytes.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms and surrogates are not text.
    if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      return std::nullopt;
    }
    out += AnsiOf(code);
    i += 1 + extra;
  }
  return out;
}

// The bytes come by value and the single-byte sets are edited in place; US-ASCII turns every byte
// from 0x80 up into "?".
std::optional<std::string> ToAnsi(Charset charset, std::string bytes) {
  switch (charset) {
    case Charset::kUtf8: return Utf8ToAnsi(bytes);
    case Charset::kAscii:
      for (char& c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) c = '?';
      }
      return bytes;
    case Charset::kLatin1:
      // Latin-1's 0x80 to 0x9F are control characters, not Windows-1252's letters.
      for (char& c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 && u < 0xA0) c = '?';
      }
      return bytes;
    case Charset::kWindows1252: return bytes;
  }
  return std::nullopt;
}

// One encoded word at the start of `text`: its decoded text and length, or nothing.
std::optional<std::pair<std::string, std::size_t>> EncodedWordAt(std::string_view text) {
  // The layout is "=?" charset "?" one encoding letter "?" payload "?="; q1 is the question mark
  // after the charset, so text[q1 + 2] must close the single letter.
  if (text.substr(0, 2) != "=?") return std::nullopt;
  const auto q1 = text.find('?', 2);
  if (q1 == std::string_view::npos || q1 + 2 >= text.size() || text[q1 + 2] != '?') return std::nullopt;
  const auto end = text.find("?=", q1 + 3);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view payload = text.substr(q1 + 3, end - (q1 + 3));
  if (payload.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
  const auto charset = KnownCharset(text.substr(2, q1 - 2));
  if (!charset) return std::nullopt;
  const char encoding = text[q1 + 1];
  std::optional<std::string> bytes;
  // A letter other than B or Q leaves bytes empty, so the word is refused.
  if (encoding == 'B' || encoding == 'b') bytes = DecodeB(payload);
  if (encoding == 'Q' || encoding == 'q') bytes = DecodeQ(payload);
  if (!bytes) return std::nullopt;
  auto decoded = ToAnsi(*charset, std::move(*bytes));
  if (!decoded) return std::nullopt;
  // end counts from the word's start, so end + 2 is the full length the scanner skips.
  return std::pair{std::move(*decoded), end + 2};
}

}  // namespace

// A word is tried at every position, even inside other text. Blanks after a decoded word are
// copied at once but their start is remembered, and a following word cuts the output back:
// "=?UTF-8?Q?a?= =?UTF-8?Q?b?=" gives "ab", while "=?UTF-8?Q?a?= x" keeps "a x".
std::string DecodeEncodedWords(std::string_view text) {
  std::string out;
  std::size_t pending_blanks_start = std::string::npos;  // blanks after a decoded word, held back
  bool after_word = false;
  std::size_t i = 0;
  while (i < text.size()) {
    if (auto word = EncodedWordAt(text.substr(i))) {
      if (after_word && pending_blanks_start != std::string::npos) {
        // Blanks between two encoded words are not part of the text.
        out.resize(pending_blanks_start);
      }
      out += word->first;
      i += word->second;
      after_word = true;
      pending_blanks_start = std::string::npos;
      continue;
    }
    if (text[i] == ' ' || text[i] == '\t') {
      if (after_word && pending_blanks_start == std::string::npos) pending_blanks_start = out.size();
    } else {
      // Any other character ends the run, so blanks between a word and plain text stay.
      after_word = false;
      pending_blanks_start = std::string::npos;
    }
    out += text[i];
    ++i;
  }
  return out;
}

}  // namespace kx
