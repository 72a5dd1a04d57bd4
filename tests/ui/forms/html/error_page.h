#pragma once
// The error page as the error lookup fills it: the program's template with the code and the advice
// put in place of its two placeholders. KX_RESOURCES_DIR names the folder of the template.

#include <fstream>
#include <sstream>
#include <string>

namespace kx::test {

inline std::string ErrorPage(const std::string& code, const std::string& advice) {
  std::ifstream file(KX_RESOURCES_DIR "/errordisp.html", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  std::string page = text.str();
  auto replace_all = [&page](const std::string& from, const std::string& to) {
    for (std::size_t at = page.find(from); at != std::string::npos; at = page.find(from, at + to.size())) {
      page.replace(at, from.size(), to);
    }
  };
  replace_all("****", "<span style='font-size: 12pt;'>" + advice + "</span>");
  replace_all("errcode", "<span style='font-size: 12pt;'>" + code + "</span>");
  return page;
}

}  // namespace kx::test
