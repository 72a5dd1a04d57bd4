/*
 * Locates a custom resource's bytes in a PE image using bounds-checked little-endian reads. It
 * checks the MZ and PE signatures, finds the resource data directory, and maps RVAs to file
 * offsets through the section table. It then walks the resource tree: type matched by name, then
 * entry by number, then the first language, down to the data entry. Any failed read or unmapped
 * address returns an error slot from Fail. Only a complete walk sets found, along with an offset
 * and size into the same image.
 */
#include "pe_resource_slot.h"

#include <optional>
#include <vector>

namespace kx::brand {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  // Returns nullopt unless all four bytes lie in the view. Checking at > size first keeps size -
  // at from wrapping, so at = size - 3 fails.
  std::optional<std::uint32_t> U32(std::size_t at) const {
    if (at > bytes_.size() || bytes_.size() - at < 4) return std::nullopt;
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(bytes_[at + i]);
    return v;
  }
  std::optional<std::uint16_t> U16(std::size_t at) const {
    if (at > bytes_.size() || bytes_.size() - at < 2) return std::nullopt;
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes_[at]) |
                                      (static_cast<std::uint8_t>(bytes_[at + 1]) << 8));
  }

 private:
  std::string_view bytes_;
};

struct Section {
  std::uint32_t virtual_address, virtual_size, raw_offset, raw_size;
};

ResourceSlot Fail(std::string why) {
  ResourceSlot slot;
  slot.error = std::move(why);
  return slot;
}

}  // namespace

ResourceSlot FindResourceSlot(std::string_view image, std::string_view type_name, std::uint16_t id) {
  const Reader r(image);
  if (image.size() < 64 || image.substr(0, 2) != "MZ") return Fail("not a Windows executable (no MZ header)");
  const auto pe = r.U32(0x3C);
  // The image is at least 64 bytes here, so size() - 4 cannot underflow; the offset must leave
  // room for the four-byte signature.
  if (!pe || *pe > image.size() - 4 || image.substr(*pe, 4) != std::string_view("PE\0\0", 4)) {
    return Fail("not a Windows executable (no PE header)");
  }
  const std::size_t coff = *pe + 4;
  const auto section_count = r.U16(coff + 2);
  const auto optional_size = r.U16(coff + 16);
  const std::size_t optional = coff + 20;
  const auto magic = r.U16(optional);
  if (!section_count || !optional_size || !magic || (*magic != 0x10B && *magic != 0x20B)) {
    return Fail("not a Windows executable (bad optional header)");
  }
  // The data directories start after the fixed fields, which are 16 bytes longer in PE32+.
  const std::size_t directories = optional + (*magic == 0x20B ? 112 : 96);
  // The field just before the directories holds their count; the resource directory is index 2, so
  // fewer than three means none.
  const auto directory_count = r.U32(directories - 4);
  if (!directory_count || *directory_count < 3) return Fail("the executable has no resources");
  // Each directory is 8 bytes (RVA, size), so entry 2 starts 16 bytes in.
  const auto resource_rva = r.U32(directories + 2 * 8);
  if (!resource_rva || *resource_rva == 0) return Fail("the executable has no resources");

  std::vector<Section> sections;
  const std::size_t table = optional + *optional_size;
  // Section headers are 40 bytes each and follow the optional header, whose size comes from the
  // COFF header.
  for (std::size_t i = 0; i < *section_count; ++i) {
    const std::size_t s = table + i * 40;
    const auto vsize = r.U32(s + 8), vaddr = r.U32(s + 12), rsize = r.U32(s + 16), roff = r.U32(s + 20);
    if (!vsize || !vaddr || !rsize || !roff) return Fail("truncated section table");
    sections.push_back({*vaddr, *vsize, *roff, *rsize});
  }
  auto to_offset = [&](std::uint32_t rva) -> std::optional<std::size_t> {
    for (const auto& s : sections) {
      // An RVA belongs to a section within the larger of its virtual and raw sizes. A section at
      // 0x3000 maps RVA 0x3010 to raw_offset + 0x10.
      if (rva >= s.virtual_address && rva - s.virtual_address < std::max(s.virtual_size, s.raw_size)) {
        const std::size_t off = std::size_t{s.raw_offset} + (rva - s.virtual_address);
        if (off < image.size()) return off;
      }
    }
    return std::nullopt;
  };
  const auto root = to_offset(*resource_rva);
  if (!root) return Fail("the resource directory lies outside the file");

  // Entries of one directory: named ones first, then numbered ones.
  auto find_entry = [&](std::size_t dir, auto matches) -> std::optional<std::uint32_t> {
    // Counts sit at bytes 12 and 14 of the 16-byte header; the 8-byte entries follow it.
    const auto named = r.U16(dir + 12), numbered = r.U16(dir + 14);
    if (!named || !numbered) return std::nullopt;
    for (std::size_t i = 0; i < std::size_t{*named} + *numbered; ++i) {
      const std::size_t e = dir + 16 + i * 8;
      const auto name = r.U32(e), target = r.U32(e + 4);
      if (!name || !target) return std::nullopt;
      if (matches(*name)) return *target;
    }
    return std::nullopt;
  };
  auto name_is = [&](std::uint32_t name) {
    // Only named entries (high bit set) match. The low bits give a root-relative, length-prefixed
    // UTF-16 string, and each byte of type_name is compared with one code unit.
    if (!(name & 0x80000000u)) return false;
    const std::size_t s = *root + (name & 0x7FFFFFFFu);
    const auto len = r.U16(s);
    if (!len || *len != type_name.size()) return false;
    for (std::size_t i = 0; i < *len; ++i) {
      const auto ch = r.U16(s + 2 + 2 * i);
      if (!ch || *ch != static_cast<unsigned char>(type_name[i])) return false;
    }
    return true;
  };

  const auto type_dir = find_entry(*root, name_is);
  // A set high bit marks a subdirectory, which the type and name levels require; the language
  // entry must instead point at a data entry.
  if (!type_dir || !(*type_dir & 0x80000000u)) {
    return Fail("no \"" + std::string(type_name) + "\" resource in the executable");
  }
  const auto name_dir = find_entry(*root + (*type_dir & 0x7FFFFFFFu),
                                   [&](std::uint32_t name) { return name == id; });
  if (!name_dir || !(*name_dir & 0x80000000u)) {
    return Fail("no \"" + std::string(type_name) + "\" resource " + std::to_string(id) + " in the executable");
  }
  // The first language is taken, whatever it is.
  const auto language = find_entry(*root + (*name_dir & 0x7FFFFFFFu), [](std::uint32_t) { return true; });
  if (!language || (*language & 0x80000000u)) return Fail("malformed resource directory");
  // The data entry's offset is root-relative, but the RVA it holds is mapped through the sections.
  const std::size_t data_entry = *root + *language;
  const auto data_rva = r.U32(data_entry), data_size = r.U32(data_entry + 4);
  if (!data_rva || !data_size) return Fail("malformed resource directory");
  const auto offset = to_offset(*data_rva);
  // Comparing data_size with the remaining bytes avoids overflowing offset + size.
  if (!offset || *data_size > image.size() - *offset) return Fail("the resource data lies outside the file");
  ResourceSlot slot;
  slot.found = true;
  slot.file_offset = *offset;
  slot.size = *data_size;
  return slot;
}

}  // namespace kx::brand
