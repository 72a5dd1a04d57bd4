/*
 * Runs the shared INI cases through ReadProfileString, then checks cutting to the buffer and
 * falling back to the default.
 */
#include "startup/ini_reader.h"

#include <gtest/gtest.h>

#include "startup/ini_cases.h"

namespace kx {
namespace {

TEST(IniReader, ReadsLikeTheSystemProfileReader) {
  for (const test::IniCase& c : test::kIniCases) {
    EXPECT_EQ(ReadProfileString(c.ini, c.section, c.key, "", 260), c.expected) << c.what;
  }
}

TEST(IniReader, CutsToTheBufferAndFallsBackToTheDefault) {
  const std::string ini = "[A]\nlong=" + std::string(300, 'x') + "\n";
  // A 260-character buffer keeps 259 of the 300 characters. A line with no '=' still counts as a
  // key with an empty value.
  EXPECT_EQ(ReadProfileString(ini, "A", "long", "", 260).size(), 259u);
  EXPECT_EQ(ReadProfileString(ini, "A", "none", "fallback", 260), "fallback");
  EXPECT_FALSE(FindProfileValue(ini, "A", "none"));
  EXPECT_EQ(FindProfileValue("[A]\nflag\n", "A", "flag"), std::optional<std::string>(""));
}

}  // namespace
}  // namespace kx
