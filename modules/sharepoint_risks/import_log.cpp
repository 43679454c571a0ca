/*
 * Chooses the log's folder, makes the file anew and writes lines to it. Until Open has succeeded,
 * lines are dropped. Timed entries pass the progress switch and then use the plain line writer,
 * which ignores that switch.
 */
#include "modules/sharepoint_risks/import_log.h"

#include <cstdio>
#include <ctime>

#include "companions/common/special_folders.h"
#include "core/app/clock.h"
#include "platform/files/user_folders.h"

namespace quel::sharepoint {

std::filesystem::path ImportLogFolder(const std::string& dataFolderName) {
  const std::string data = GetSpecialFolderPath(kFolderUserData, {});
  if (!data.empty()) return std::filesystem::path(data) / dataFolderName;
  std::filesystem::path state;
  // A relative path in the variable is ignored, as the XDG rules ask.
  if (const char* home = std::getenv("XDG_STATE_HOME"); home != nullptr && *home == '/')
    state = home;
  else
    state = HomeFolder() / ".local" / "state";
  return state / "Quellarion Software";
}

bool ImportLog::Open(const std::filesystem::path& folder, std::string& error) {
  // A folder that cannot be made shows up below, when the file fails to open.
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  file_ = folder / kLogFileName;
  out_.open(file_, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "Cannot create '" + file_.string() + "'.";
    return false;
  }
  return true;
}

void ImportLog::WriteLogEntry(const std::string& text) {
  if (!progressOn_) return;
  const std::time_t now = std::chrono::system_clock::to_time_t(clock_.Now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[80];
  // `tm_mon` counts from 0 and `tm_year` from 1900, so 2 and 124 print as 03 and 2024.
  std::snprintf(stamp, sizeof stamp, "%02d%02d%04d %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1,
                local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
  WriteLogLine(std::string(stamp) + " : " + text);
}

void ImportLog::WriteLogLine(const std::string& text) {
  if (!out_.is_open()) return;
  out_ << text << "\r\n";
  // Flushed line by line, so earlier lines have left the stream's buffer if the run breaks off.
  out_.flush();
}

void ImportLog::Close() {
  if (out_.is_open()) out_.close();
}

}  // namespace quel::sharepoint
