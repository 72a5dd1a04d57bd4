#pragma once
// The system's INI-file writer, which edits a file in place: a key's value is replaced where it
// stands, a missing key goes at the end of its section, a missing section at the end of the file.

#include <string>
#include <vector>

namespace kx {

class ProfileWriter {
 public:
  virtual ~ProfileWriter() = default;
  // Sets one key to `value`, written as plain text. False when the file could not be written.
  virtual bool WriteString(const std::string& path, const std::string& section, const std::string& key,
                           const std::string& value) = 0;
  // Replaces everything the section holds with `lines` ("key=value" each).
  virtual bool WriteSection(const std::string& path, const std::string& section,
                            const std::vector<std::string>& lines) = 0;
};

}  // namespace kx
