/*
 * Hands out paths below a private per-user folder, which is asked for anew on each call; an empty
 * path passes a failure on.
 */
#include "platform/xml/reports_folder.h"

#include "platform/files/private_folder.h"

namespace quel {

std::filesystem::path GetHtmlReportsFolder() {
  std::filesystem::path folder = PerUserFolderPlace("QuellarionHTMLReports");
  return MakePrivateFolder(folder) ? folder : std::filesystem::path();
}

std::filesystem::path GetHtmlReportPath(std::string_view fileName) {
  const std::filesystem::path folder = GetHtmlReportsFolder();
  return folder.empty() ? folder : folder / fileName;
}

}  // namespace quel
