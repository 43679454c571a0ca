#pragma once
// Where the UN/CEFACT exchange finds its settings: the working profile
// named by the program folder's initialisation file, its plans folder and
// folder for other files, and the import's "Include User Fields in Import"
// option. The options dialog and the import both use the working profile,
// so the option holds under any profile.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quel::cefact {

// "True" or "False" in any case; absent (empty) is true; anything else has
// no value.
std::optional<bool> ParseImportOption(std::string_view stored);

class CefactSettings {
 public:
  explicit CefactSettings(std::filesystem::path programFolder) : programFolder_(std::move(programFolder)) {}

  // The initialisation file's RegPath/WorkingKey ("" when it has none).
  std::string GetWorkingKey() const;
  // "PlanPath" of the working profile's options; empty when not set.
  std::string GetPlansFolder() const;
  // "GlobalOthersPath" of the working profile's options; empty when not set.
  std::string GetGlobalOthersFolder() const;
  // The style sheet's file: in the folder for other files when one is set;
  // else the user's copy in "OtherPath" when it exists, else the program's
  // own in Others/.
  std::filesystem::path StyleSheetPath(std::string_view fileName) const;

  // The stored option as text ("" when absent).
  std::string ReadImportOptionText() const;
  // The option for the dialog: true unless the stored text is "False".
  bool ReadDialogOption() const;
  // Written as the text "True" or "False"; false when it could not be.
  bool SaveImportOption(bool include) const;

 private:
  std::string OptionsKey() const;
  std::string ExchangeKey() const;

  std::filesystem::path programFolder_;
};

}  // namespace quel::cefact
