#pragma once
// The system's standard dialog that asks where to save a file.

#include <optional>
#include <string>
#include <vector>

namespace kx {

struct FileType {
  std::string label;      // "Web page (*.htm)"
  std::string pattern;    // "*.htm;*.html"
  std::string extension;  // "htm": given to a name typed without one
};

struct SaveRequest {
  std::string title;
  std::string file_name;  // proposed in the dialog
  std::vector<FileType> types;
};

struct SaveChoice {
  std::string path;      // full path, with the extension of the chosen type when the user typed none
  std::size_t type = 0;  // index of the chosen type in SaveRequest::types
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Asks modally, over the program's active window; nullopt when the user cancels.
  virtual std::optional<SaveChoice> AskSavePath(const SaveRequest& request) = 0;
};

}  // namespace kx
