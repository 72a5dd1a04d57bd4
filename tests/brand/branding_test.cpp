/*
 * Tests the branding library in-process: finding the resource slot in PE32 and PE32+ images,
 * applying a configuration and identifier, and reading them back. Every refusal must carry an
 * error that names its cause and must leave the result image empty, so a caller has nothing
 * half-branded to write. Configurations the reader accepts but the startup checks reject can be
 * forced through. Text the reader cannot use at all is refused even with force.
 */
#include "branding.h"

#include <gtest/gtest.h>

#include "pe_image_builder.h"
#include "pe_resource_slot.h"
#include "startup/config_block.h"
#include "startup/ini_reader.h"

namespace kx::brand {
namespace {

// CRLF line ends, as an editor on Windows saves them. The read-back checks that they survive
// unchanged.
constexpr char kIni[] =
    "[skinning]\r\nwindow1wh=481,121\r\n[Connection Tools]\r\nDNSResolutionHost=www.a.example\r\n"
    "ISPServer=mail.a.example\r\n";
// Exactly 32 hexadecimal digits, the form the identifier checks require.
constexpr char kId[] = "FEDCBA9876543210FEDCBA9876543210";

// The slot is located by type name and numeric id in both header widths. The default image's slot
// must be 65536 bytes of '*'.
TEST(ResourceSlot, FoundInBothImageKinds) {
  for (bool plus : {true, false}) {
    const std::string image = test::BuildPeImage({.pe32_plus = plus});
    const ResourceSlot slot = FindResourceSlot(image, "STARFILE", 103);
    ASSERT_TRUE(slot.found) << slot.error;
    EXPECT_EQ(slot.size, 65536u);
    EXPECT_EQ(image.substr(slot.file_offset, slot.size), std::string(65536, '*'));
  }
}

TEST(Branding, AppliesAndReadsBack) {
  const std::string image = test::BuildPeImage({});
  // The last argument false means not forced, so the startup checks apply.
  const BrandResult branded = ApplyBranding(image, kIni, kId, false);
  ASSERT_EQ(branded.error, "");
  // Branding overwrites the slot in place, so the image length never changes.
  EXPECT_EQ(branded.image.size(), image.size());
  const BrandingInfo info = ReadBranding(branded.image);
  ASSERT_EQ(info.error, "");
  EXPECT_EQ(info.identifier, kId);
  EXPECT_EQ(info.unique_id, UniqueId(kId));
  EXPECT_EQ(info.ini_text, kIni);

  // Without an identifier a fresh one is drawn each time.
  const BrandResult a = ApplyBranding(image, kIni, "", false);
  // Two draws from the same input must differ; a fixed or reused identifier would fail here.
  const BrandResult b = ApplyBranding(image, kIni, "", false);
  EXPECT_TRUE(IsValidIdentifier(a.identifier));
  EXPECT_NE(a.identifier, b.identifier);
}

TEST(Branding, RefusesBadInputWithAReason) {
  const std::string image = test::BuildPeImage({});
  struct Case {
    const char* what;
    std::string image;
    std::string ini;
    std::string id;
    const char* reason;
  };
  // Each case breaks one rule. The expected reason is a substring, so wording around it may
  // change.
  const Case cases[] = {
      {"not a PE file", "hello", kIni, kId, "not a Windows executable"},
      {"no slot", test::BuildPeImage({.type_name = "OTHER"}), kIni, kId, "no \"STARFILE\" resource"},
      {"slot of the wrong size", test::BuildPeImage({.data = std::string(1000, '*')}), kIni, kId, "1000 bytes"},
      {"wrong identifier", image, kIni, "1234", "32 hexadecimal digits"},
      {"identifier with a non-hex digit", image, kIni, "FEDCBA9876543210FEDCBA987654321G", "32 hexadecimal"},
      {"too large", image, std::string(60000, ';'), kId, "at most 49125 bytes"},
      {"no comma in window1wh", image,
       "[skinning]\nwindow1wh=481 121\n[Connection Tools]\nISPServer=a\nDNSResolutionHost=b\n", kId, "window1wh"},
      {"empty ISPServer", image, "[skinning]\nwindow1wh=1,1\n[Connection Tools]\nDNSResolutionHost=b\n", kId,
       "ISPServer"},
      {"empty DNSResolutionHost", image, "[skinning]\nwindow1wh=1,1\n[Connection Tools]\nISPServer=a\n", kId,
       "DNSResolutionHost"},
  };
  for (const Case& c : cases) {
    const BrandResult r = ApplyBranding(c.image, c.ini, c.id, false);
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
    // A refused image is empty, not a partial copy.
    EXPECT_TRUE(r.image.empty()) << c.what;
  }
  // --force brands a configuration that would not start, for testing the refusals themselves.
  EXPECT_EQ(ApplyBranding(image, "[skinning]\nwindow1wh=1\n", kId, true).error, "");
}

// Notepad saves with a byte-order mark: the UTF-8 one is dropped, so the first section still reads.
TEST(Branding, DropsAUtf8ByteOrderMark) {
  // The mark is stripped before storing, so the read-back text equals kIni exactly.
  const BrandResult branded = ApplyBranding(test::BuildPeImage({}), std::string("\xEF\xBB\xBF") + kIni, kId, false);
  ASSERT_EQ(branded.error, "");
  const BrandingInfo info = ReadBranding(branded.image);
  EXPECT_EQ(info.ini_text, kIni);
  // The first key of the first section must read back as 481,121; a surviving mark would hide the
  // section heading.
  EXPECT_EQ(ReadProfileString(info.ini_text, "skinning", "window1wh", "", 260), "481,121");
}

// What would leave the copy without a configuration it can read is refused, even with --force.
TEST(Branding, RefusesTextWithoutConfigurationEvenWhenForced) {
  const std::string image = test::BuildPeImage({});
  // Widens each byte to two, zero byte first for big-endian and second for little-endian, after
  // the matching two-byte mark.
  auto utf16 = [](std::string_view text, bool big_endian) {
    std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : text) out += big_endian ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
  };
  struct Case {
    const char* what;
    std::string ini;
    const char* reason;
  };
  const Case cases[] = {
      {"UTF-16, little-endian", utf16(kIni, false), "UTF-16"},
      {"UTF-16, big-endian", utf16(kIni, true), "UTF-16"},
      {"UTF-16 without a mark", utf16(kIni, false).substr(2), "UTF-16"},
      {"empty", "", "no key=value"},
      {"only a byte-order mark and blanks", "\xEF\xBB\xBF \r\n\r\n", "no key=value"},
      {"headings and comments only", "[skinning]\r\n; window1wh=481,121\r\n[Connection Tools]\r\n", "no key=value"},
      {"keys outside any section", "window1wh=481,121\r\nISPServer=a\r\n", "no key=value"},
  };
  for (const Case& c : cases) {
    // Each case runs unforced and forced; both must fail the same way.
    for (const bool force : {false, true}) {
      const BrandResult r = ApplyBranding(image, c.ini, kId, force);
      EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
      EXPECT_TRUE(r.image.empty()) << c.what;
    }
  }
}

TEST(Branding, ReadingAnUnbrandedOrCorruptCopyFails) {
  // The default image's slot still holds its filler, so it reads as never branded.
  EXPECT_NE(ReadBranding(test::BuildPeImage({})).error.find("not been branded"), std::string::npos);
  // A full slot of other bytes is not valid branding and must read as corrupt.
  EXPECT_NE(ReadBranding(test::BuildPeImage({.data = std::string(65536, 'A')})).error.find("corrupt"),
            std::string::npos);
  // Two bytes are too short to hold PE headers.
  EXPECT_NE(ReadBranding("MZ").error.find("not a Windows executable"), std::string::npos);
}

}  // namespace
}  // namespace kx::brand
