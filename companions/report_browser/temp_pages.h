#pragma once
// The browser's temporary copies of pages ("RPV..." files) in the user's
// private temporary folder, removed when the browser ends.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quel::reportbrowser {

class TempPages {
 public:
  explicit TempPages(std::filesystem::path folder);
  ~TempPages();
  TempPages(const TempPages&) = delete;
  TempPages& operator=(const TempPages&) = delete;

  // A new file holding the text and a line break; "" for an empty text or
  // when it cannot be written.
  std::string WriteTempHtml(std::string_view html);
  // A copy of `file` under its own name with the ending ".html", in a
  // folder of its own; "" when it cannot be made.
  std::string CopyForBrowser(const std::filesystem::path& file);
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::vector<std::filesystem::path> made_;
};

}  // namespace quel::reportbrowser
