#include "ui/itools/browser_settings.h"

#include <algorithm>

#include "startup/config_reader.h"
#include "ui/itools/tool_boxes.h"

namespace kx {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower;
}

}  // namespace

std::optional<std::string> HomePageToWrite(std::string_view typed) {
  std::string page = TrimSpaces(typed);
  if (page.empty()) return std::nullopt;
  const std::string lower = Lower(page);
  // An address that already names the secure scheme is kept as typed: "http://" in front of it
  // would make it an address that leads nowhere.
  if (lower == "about:blank" || lower.starts_with("http://") || lower.starts_with("https://")) return page;
  return "http://" + page;
}

void SetHomePage(Registry& registry, MessageBoxes& boxes, std::string_view typed) {
  const auto page = HomePageToWrite(typed);
  if (!page) {
    ShowWarning(boxes, "Please Enter a URL First !!");
    return;
  }
  registry.SetString(RegistryRoot::kCurrentUser, kBrowserMainKey, "Start Page", *page);
  ShowInformation(boxes, "Home Page Set.");
}

void RemoveProxy(Registry& registry, MessageBoxes& boxes) {
  registry.SetDword(RegistryRoot::kCurrentUser, kInternetSettingsKey, "ProxyEnable", 0);
  registry.DeleteKey(RegistryRoot::kCurrentUser, kConnectionsKey);
  ShowInformation(boxes, "Proxy settings removed.");
}

}  // namespace kx
