#include "platform/xml/reports_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace quel {
namespace {

constexpr std::string_view kReportsFolderName = "QuellarionHTMLReports";

std::filesystem::path ReportsFolderPlace() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/')
    return std::filesystem::path(runtime) / kReportsFolderName;
  std::error_code error;
  std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (error) temporary = "/tmp";
  return temporary / (std::string(kReportsFolderName) + "-" + std::to_string(::getuid()));
}

}  // namespace

std::filesystem::path GetHtmlReportsFolder() {
  const std::filesystem::path folder = ReportsFolderPlace();
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  struct stat status {};
  if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::getuid()) return {};
  if ((status.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return {};
  return folder;
}

std::filesystem::path GetHtmlReportPath(std::string_view fileName) {
  const std::filesystem::path folder = GetHtmlReportsFolder();
  return folder.empty() ? folder : folder / fileName;
}

}  // namespace quel
