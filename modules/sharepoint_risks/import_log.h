#pragma once
// The run's log "LoadRisksFromProjectServer.txt", made anew for each run:
// progress entries (with their date and time) only when the user asked for
// a log, error reports always. A log that cannot be opened writes nothing
// and the run goes on.
#include <filesystem>
#include <fstream>
#include <string>

namespace quel {
class IClock;
}

namespace quel::sharepoint {

inline constexpr const char* kLogFileName = "LoadRisksFromProjectServer.txt";

// The user's data folder and the program's data folder name; without a
// data folder, the user's state folder.
std::filesystem::path ImportLogFolder(const std::string& dataFolderName);

class ImportLog {
 public:
  explicit ImportLog(const IClock& clock) : clock_(clock) {}
  // False with the reason when the file cannot be made.
  bool Open(const std::filesystem::path& folder, std::string& error);
  void SetProgressOn(bool on) { progressOn_ = on; }
  // "DDMMYYYY HH:MM:SS : text", with the option on only.
  void WriteLogEntry(const std::string& text);
  void WriteLogLine(const std::string& text);
  void Close();
  const std::filesystem::path& File() const { return file_; }

 private:
  const IClock& clock_;
  std::ofstream out_;
  std::filesystem::path file_;
  bool progressOn_ = true;
};

}  // namespace quel::sharepoint
