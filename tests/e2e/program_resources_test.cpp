// What the built program carries: the empty configuration slot, the manifest, version and icon.

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/win32_driver.h"

namespace kx {
namespace {

// Fixture that maps the built program with LOAD_LIBRARY_AS_DATAFILE and
// LOAD_LIBRARY_AS_IMAGE_RESOURCE, so its resources can be read and none of its code runs; each
// test reads one resource by type and name.
class ProgramResources : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryExA(test::WindowsPathOf(KX_KESTRIX_EXE).c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    // A fatal failure in SetUp makes gtest skip the test body, so Resource never runs against a
    // null module.
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }
  // Returns the raw bytes of one resource, or an empty string when FindResourceA finds none, so a
  // missing resource fails the comparison instead of crashing. FindResourceA takes the name before
  // the type, the reverse of this method's parameters.
  std::string Resource(LPCSTR type, LPCSTR name) const {
    HRSRC found = FindResourceA(module_, name, type);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module_, found);
    return std::string(static_cast<const char*>(LockResource(loaded)), SizeofResource(module_, found));
  }
  HMODULE module_ = nullptr;
};

TEST_F(ProgramResources, AnUnbrandedSlotOfStars) {
  // Same type, id and 65536 stars as the PeImageOptions defaults.
  EXPECT_EQ(Resource("STARFILE", MAKEINTRESOURCEA(103)), std::string(65536, '*'));
}

TEST_F(ProgramResources, ErrorPageTemplate) {
  const std::string page = Resource("ERRORDISP", MAKEINTRESOURCEA(102));
  EXPECT_NE(page.find("<html"), std::string::npos);
}

TEST_F(ProgramResources, ConnectionSettingsTemplateByteForByte) {
  std::ifstream source(test::WindowsPathOf(KX_INS_TEMPLATE), std::ios::binary);
  // Binary mode keeps the CRLF line ends, so the comparison is byte for byte.
  const std::string expected{std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
  const std::string carried = Resource("INSTEMPLATE", MAKEINTRESOURCEA(101));
  EXPECT_EQ(carried, expected);
  // What a checkout that turned the line ends into LF would lose.
  EXPECT_TRUE(carried.starts_with("[Entry]\r\nEntry_Name=default\r\n\r\n[Device] \r\n"));
  EXPECT_TRUE(carried.ends_with("[URL]\r\nNoWelcome = 1"));
}

TEST_F(ProgramResources, ManifestAsksForAdministratorAndCommonControls6) {
  const std::string manifest = Resource(MAKEINTRESOURCEA(24), MAKEINTRESOURCEA(1));  // RT_MANIFEST
  EXPECT_NE(manifest.find("level=\"requireAdministrator\""), std::string::npos);
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  EXPECT_NE(manifest.find("version=\"6.0.0.0\""), std::string::npos);
}

TEST_F(ProgramResources, VersionInformationAndIcon) {
  EXPECT_FALSE(Resource(MAKEINTRESOURCEA(16), MAKEINTRESOURCEA(1)).empty());  // RT_VERSION
  // The group icon is only looked up, not loaded.
  EXPECT_NE(FindResourceA(module_, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(14)), nullptr);  // RT_GROUP_ICON
}

}  // namespace
}  // namespace kx
