/*
 * Builds a minimal PE executable in memory for the branding tests. The headers fill the first
 * 0x400 bytes, followed by one .rsrc section holding a resource tree: a named type, one numbered
 * entry, one language, and a data entry pointing at the options' data bytes. Options select PE32
 * or PE32+, the type name, the id and the data, so tests can produce both image kinds and broken
 * variants. All fields are little-endian.
 */
#include "pe_image_builder.h"

namespace kx::test {
namespace {

// Writes into bytes that already exist; `s` must reach at least at + 1.
void Put16(std::string& s, std::size_t at, std::uint16_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string BuildPeImage(const PeImageOptions& o) {
  // Offset of the PE signature, recorded at 0x3C below.
  constexpr std::size_t kPe = 0x80;
  constexpr std::uint32_t kSectionRva = 0x1000;
  constexpr std::size_t kSectionOffset = 0x400;
  // PE32+ has a 16-byte larger optional header, which moves the data directories and the section
  // header.
  const std::size_t optional_size = o.pe32_plus ? 240 : 224;

  // Resource section: root dir (1 named entry) -> type dir (1 id entry) -> name dir (1 language)
  // -> data entry; then the type's name string, then the data.
  std::string rsrc(16 + 8, '\0');                       // root at 0
  const std::size_t type_dir = rsrc.size();
  rsrc.resize(rsrc.size() + 16 + 8);                    // type dir at 24
  const std::size_t name_dir = rsrc.size();
  rsrc.resize(rsrc.size() + 16 + 8);                    // language dir at 48
  const std::size_t data_entry = rsrc.size();
  rsrc.resize(rsrc.size() + 16);                        // data entry at 72
  const std::size_t name_string = rsrc.size();
  rsrc.resize(rsrc.size() + 2 + 2 * o.type_name.size());
  // Rounds the name's end up to 16 bytes. With "STARFILE", 88 + 2 + 16 = 106, which rounds to 112,
  // so the data starts at offset 112.
  rsrc.resize((rsrc.size() + 15) / 16 * 16);
  const std::size_t data_at = rsrc.size();
  rsrc += o.data;

  // Offset 12 of a directory header counts named entries and offset 14 counts numbered ones.
  Put16(rsrc, 12, 1);  // one named entry
  // A set high bit marks both the name offset and the subdirectory offset.
  Put32(rsrc, 16, 0x80000000u | static_cast<std::uint32_t>(name_string));
  Put32(rsrc, 20, 0x80000000u | static_cast<std::uint32_t>(type_dir));
  Put16(rsrc, type_dir + 14, 1);  // one numbered entry
  Put32(rsrc, type_dir + 16, o.id);
  Put32(rsrc, type_dir + 20, 0x80000000u | static_cast<std::uint32_t>(name_dir));
  Put16(rsrc, name_dir + 14, 1);
  Put32(rsrc, name_dir + 16, 0x409);
  // No high bit here: the language entry points at a leaf data entry, not another directory.
  Put32(rsrc, name_dir + 20, static_cast<std::uint32_t>(data_entry));
  // The data entry holds an RVA, so a reader maps it back to file offset 0x400 + data_at.
  Put32(rsrc, data_entry, kSectionRva + static_cast<std::uint32_t>(data_at));
  Put32(rsrc, data_entry + 4, static_cast<std::uint32_t>(o.data.size()));
  // A count of characters, followed by each name byte widened to two bytes.
  Put16(rsrc, name_string, static_cast<std::uint16_t>(o.type_name.size()));
  for (std::size_t i = 0; i < o.type_name.size(); ++i) Put16(rsrc, name_string + 2 + 2 * i, static_cast<unsigned char>(o.type_name[i]));

  std::string image(kSectionOffset, '\0');
  image[0] = 'M';
  image[1] = 'Z';
  Put32(image, 0x3C, kPe);
  image.replace(kPe, 4, std::string("PE\0\0", 4));
  const std::size_t coff = kPe + 4;
  Put16(image, coff, o.pe32_plus ? 0x8664 : 0x14C);
  Put16(image, coff + 2, 1);  // one section
  Put16(image, coff + 16, static_cast<std::uint16_t>(optional_size));
  const std::size_t optional = coff + 20;
  Put16(image, optional, o.pe32_plus ? 0x20B : 0x10B);
  // The data directories follow the fixed part; the four bytes before them give how many there
  // are.
  const std::size_t directories = optional + (o.pe32_plus ? 112 : 96);
  Put32(image, directories - 4, 16);
  // Offset 16 is the third directory, the resource table, covering the whole section.
  Put32(image, directories + 16, kSectionRva);
  Put32(image, directories + 20, static_cast<std::uint32_t>(rsrc.size()));
  const std::size_t section = optional + optional_size;
  image.replace(section, 5, ".rsrc");
  // Virtual and raw sizes are equal, so RVA minus 0x1000 plus 0x400 gives the file offset.
  Put32(image, section + 8, static_cast<std::uint32_t>(rsrc.size()));
  Put32(image, section + 12, kSectionRva);
  Put32(image, section + 16, static_cast<std::uint32_t>(rsrc.size()));
  Put32(image, section + 20, kSectionOffset);
  // Appended at 0x400, matching the section's raw pointer.
  image += rsrc;
  return image;
}

}  // namespace kx::test
