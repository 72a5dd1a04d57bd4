#pragma once
// A recording's text for a rule table; fails the test when the name is unknown.

#include <gtest/gtest.h>

#include "support/recorded_console.h"

namespace kx::test {

inline std::string RecordedText(std::string_view name, std::string_view host = "192.168.1.1") {
  auto text = recorded::Recording(name, host);
  EXPECT_TRUE(text.has_value()) << "no recording " << name;
  return text.value_or("");
}

}  // namespace kx::test
