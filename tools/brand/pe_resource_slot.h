#pragma once
// Finding a custom resource's bytes inside a PE image (32- or 64-bit), by walking the resource
// directory: type (by name) -> name (by number) -> first language -> data entry.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kx::brand {

struct ResourceSlot {
  bool found = false;
  std::string error;  // why not, when not found
  std::size_t file_offset = 0;
  std::size_t size = 0;
};

ResourceSlot FindResourceSlot(std::string_view image, std::string_view type_name, std::uint16_t id);

}  // namespace kx::brand
