#pragma once
// A minimal PE image with a resource section, for tests of the resource-slot walk without a
// cross-compiled executable.

#include <cstdint>
#include <string>

namespace kx::test {

struct PeImageOptions {
  bool pe32_plus = true;
  std::string type_name = "STARFILE";
  std::uint16_t id = 103;
  std::string data = std::string(65536, '*');
};

std::string BuildPeImage(const PeImageOptions& options);

}  // namespace kx::test
