#pragma once
// The error lookup's resources as the program carries them, read from the source tree into a fake:
// the page template and every advice text. KX_RESOURCES_DIR names the resources folder.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/fake_platform.h"

namespace kx::test {

inline std::string ReadResourceFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

inline void LoadErrorLookupResources(FakeResources& resources) {
  const std::filesystem::path folder = KX_RESOURCES_DIR;
  resources.items[{std::string("ERRORDISP"), 102}] = ReadResourceFile(folder / "errordisp.html");
  for (const char* type : {"DUNERROR", "MAILERROR"}) {
    std::string lower(type);
    for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
    for (const auto& entry : std::filesystem::directory_iterator(folder / "advice" / lower)) {
      const int id = std::stoi(entry.path().stem().string());
      resources.items[{std::string(type), id}] = ReadResourceFile(entry.path());
    }
  }
}

}  // namespace kx::test
