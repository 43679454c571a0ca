#pragma once
// "Save Log File": the rules behind the dialog that saves a recorded log
// where the user chooses (always with the ending ".asl"), and the folder
// helpers it uses.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quel {

class IFileDialogSystem;
class IPrompt;
class BlackBoxRecorder;
class BlackBoxValues;

namespace supportcapture {

inline constexpr std::string_view kLogExtension = ".asl";
inline constexpr std::string_view kDefaultLogName = "LogFile.asl";
inline constexpr std::string_view kLoggerCaption = "SupportCapture";

// True when something is at the path. Otherwise, with `create`, makes it
// (asking first when `showMessage`); without, tells "The folder '<path>'
// does not exist." when `showMessage`.
bool FolderExists(std::string_view path, bool showMessage, bool create, IPrompt& prompt);
// Makes the folder and every missing folder above it; "?" or "*" in the
// path is a bad name. On failure the user is told why, and false.
bool CreateFolder(std::string_view path, IPrompt& prompt);

// The recorder writes its log to this temporary file first.
std::filesystem::path TemporaryLogFile(const std::filesystem::path& temporaryFolder);

class LogSaver {
 public:
  LogSaver(BlackBoxRecorder& recorder, const BlackBoxValues& values, IPrompt& prompt, IFileDialogSystem& dialogs,
           std::filesystem::path temporaryFolder);

  // The path the dialog proposes: the last saved one, else "LogFile.asl" in
  // the Others folder.
  std::string ProposedPath() const;
  // "...": the save dialog in `folder` (the recording profile's folder when
  // empty) proposing `name`; the chosen path, none when cancelled.
  std::optional<std::string> ChooseSavePath(std::string folder, std::string name);
  // "&Save" with the typed path (which a file dialog may replace). True
  // when the log was saved and the dialog closes.
  bool Save(std::string& typedPath);

 private:
  void Offer(std::string& typedPath, std::string folder, std::string name);
  BlackBoxRecorder& recorder_;
  const BlackBoxValues& values_;
  IPrompt& prompt_;
  IFileDialogSystem& dialogs_;
  std::filesystem::path temporaryFolder_;
};

}  // namespace supportcapture
}  // namespace quel
