/*
 * Implements the handover fakes over FakeFiles. The profile writer reads a file's whole text,
 * edits it with SetProfileString or ReplaceProfileSection and writes it back. Short paths come
 * from the files' short-folder table, and environment text is expanded from a name table. The
 * program starter records each start and hands back a program whose ended flag the test controls.
 */
#include "support/fake_handover_platform.h"

#include <algorithm>
#include <cctype>

#include "startup/ini_writer.h"

namespace kx::test {
namespace {

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

class FakeStartedProgram final : public StartedProgram {
 public:
  // The ended flag is shared with the starter's record, so FakeProgramStarter::End changes what
  // Ended reports.
  FakeStartedProgram(std::uint32_t id, std::shared_ptr<bool> ended) : id_(id), ended_(std::move(ended)) {}
  std::uint32_t TaskId() const override { return id_; }
  bool Ended() const override { return *ended_; }

 private:
  std::uint32_t id_;
  std::shared_ptr<bool> ended_;
};

}  // namespace

bool FakeProfileWriter::Counted() {
  ++writes;
  // writes counts from 1 and includes failing calls. With fail_from 3, writes 1 and 2 succeed and
  // every call from the third on fails.
  return fail_from == 0 || writes < fail_from;
}

bool FakeProfileWriter::WriteString(const std::string& path, const std::string& section, const std::string& key,
                                    const std::string& value) {
  if (!Counted()) return false;
  // A missing file reads as empty text, so the first write creates the file with just this section
  // and key.
  return files_.WriteAll(path, SetProfileString(files_.ReadAll(path).value_or(""), section, key, value));
}

bool FakeProfileWriter::WriteSection(const std::string& path, const std::string& section,
                                     const std::vector<std::string>& lines) {
  if (!Counted()) return false;
  return files_.WriteAll(path, ReplaceProfileSection(files_.ReadAll(path).value_or(""), section, lines));
}

std::string FakeShortPaths::ShortPathOf(const std::string& path) const {
  if (!files_.Exists(path)) return "";
  for (const auto& [folder, short_folder] : files_.short_folders) {
    // The prefix match is case-sensitive, though the existence check is not. The first folder that
    // matches, in the table's iteration order, wins.
    if (path.starts_with(folder)) return short_folder + path.substr(folder.size());
  }
  return path;
}

std::string FakeEnvironment::Expand(const std::string& text) const {
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = text.find('%', pos);
    // A '%' with no closing partner stops the scan, and the rest is appended as it stands. With
    // A=1, "%A%x%" becomes "1x%".
    const std::size_t close = open == std::string::npos ? std::string::npos : text.find('%', open + 1);
    if (close == std::string::npos) break;
    out += text.substr(pos, open - pos);
    const std::string name = text.substr(open + 1, close - open - 1);
    const auto it =
        std::find_if(variables.begin(), variables.end(), [&](const auto& v) { return Upper(v.first) == Upper(name); });
    // An unknown name keeps both percent signs and its text.
    out += it != variables.end() ? it->second : text.substr(open, close - open + 1);
    pos = close + 1;
  }
  return out + text.substr(pos);
}

std::unique_ptr<StartedProgram> FakeProgramStarter::Start(const std::string& program, const std::string& command_line) {
  if (refuse) return nullptr;
  auto ended = std::make_shared<bool>(false);
  // Ids start at 1000 and grow by one with each recorded start. A refused start records nothing.
  const auto id = static_cast<std::uint32_t>(1000 + started.size());
  started.push_back({program, command_line, id, ended});
  return std::make_unique<FakeStartedProgram>(id, ended);
}

}  // namespace kx::test
