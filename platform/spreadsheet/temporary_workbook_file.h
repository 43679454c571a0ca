#pragma once
// A temporary file for the libraries that want a file name (libxlsxwriter
// writes one, FreeXL reads one), in a folder of the user's own, removed
// when it goes out of scope.
#include <filesystem>
#include <string>
#include <string_view>

namespace quel {

class TemporaryWorkbookFile {
 public:
  TemporaryWorkbookFile() = default;
  TemporaryWorkbookFile(const TemporaryWorkbookFile&) = delete;
  TemporaryWorkbookFile& operator=(const TemporaryWorkbookFile&) = delete;
  ~TemporaryWorkbookFile();

  // Creates an empty file ending in `extension` (".xlsx"); false with the
  // reason.
  bool Create(std::string_view extension, std::string& reason);
  // Creates it holding the bytes.
  bool CreateWith(std::string_view extension, std::string_view bytes, std::string& reason);
  const std::filesystem::path& Path() const { return path_; }
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path folder_;
};

}  // namespace quel
