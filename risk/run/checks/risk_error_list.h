#pragma once
// The list behind the "Risk Errors and Warnings" window: the errors and
// warnings of a run (or of the input checks), shown one at a time with Prev
// and Next, and saved whole as a text file. The plan keeps the list until
// the next run; the window only shows it.
#include <filesystem>
#include <string>
#include <vector>

namespace quel {

// What the Save button proposes: the file name and the prompt's title
// (string 8418 "Save Risk Errors") and document type.
inline constexpr const char* kRiskErrorListFileName = "ErrorList.txt";
inline constexpr unsigned kRiskErrorListSaveTitle = 8418;
inline constexpr int kRiskErrorListDocumentType = 13;

class CRiskErrorList {
 public:
  CRiskErrorList() = default;
  // Each text is one error or warning, with its own line breaks.
  explicit CRiskErrorList(std::vector<std::string> texts);

  const std::vector<std::string>& GetTexts() const { return texts_; }
  int GetCount() const { return static_cast<int>(texts_.size()); }
  bool IsEmpty() const { return texts_.empty(); }
  int GetCurrent() const { return current_; }
  // Empty for an empty list.
  const std::string& GetCurrentText() const;
  // "Record %d of %d" (2135) with the current position from 1 and the count.
  std::string GetPositionText() const;

  bool CanGoPrev() const { return current_ > 0; }
  bool CanGoNext() const { return current_ + 1 < GetCount(); }
  // Move one text back or on; nothing at either end.
  void Prev();
  void Next();

 private:
  std::vector<std::string> texts_;
  int current_ = 0;
};

// The saved form: the title 8419 "Risk Errors", then for each text the
// separator 8029 followed by the text. Every line ends with CR LF (a text's
// own CR LF or LF included, never doubled); UTF-8 like all our text files.
std::string BuildRiskErrorListFile(const std::vector<std::string>& texts);

// Writes the saved form over `file` in one step: a folder that does not
// exist or a file that cannot be written leaves nothing behind (an old file
// stays as it was) and `error` names the file and what failed.
bool SaveRiskErrorList(const std::filesystem::path& file, const std::vector<std::string>& texts, std::string& error);

}  // namespace quel
