// Entry of the Win32 platform test programs: a test run, or one of the helper children.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/runner_helpers_win.h"

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], kx::test::kHelperSwitch) == 0) {
    return kx::test::RunHelper(argv[2], argc >= 4 ? argv[3] : "");
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
