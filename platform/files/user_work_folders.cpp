/*
 * MakeUserWorkFolders tries the four folders in turn and gathers the failures, so that one bad
 * folder does not keep the others from being made. MakeUserWorkFoldersAndReport joins them into a
 * single warning and asks nothing when there are none.
 */
#include "platform/files/user_work_folders.h"

#include <algorithm>
#include <system_error>

#include "core/application_context.h"
#include "core/app/application_options.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "platform/string_ids.h"

namespace quel {

namespace fs = std::filesystem;

std::vector<FolderFailure> MakeUserWorkFolders(const ApplicationOptions& options) {
  std::vector<FolderFailure> failures;
  for (const std::string* setting :
       {&options.planPath, &options.otherPath, &options.templatesPath, &options.autoSavePath}) {
    if (setting->empty()) continue;
    const fs::path folder(*setting);
    // Two settings may name the same folder. Looking through the failures is enough, since a
    // folder made the first time passes the is_directory test the second time.
    const bool reported = std::any_of(failures.begin(), failures.end(),
                                      [&](const FolderFailure& failure) { return failure.folder == folder; });
    if (reported) continue;
    std::error_code error;
    if (fs::is_directory(folder, error)) continue;
    // create_directories asks for every permission; the umask takes its share.
    fs::create_directories(folder, error);
    if (!error && fs::is_directory(folder, error)) continue;
    // No call reported an error, yet there is no folder; without a code of its own the reason
    // would read as success.
    if (!error) error = std::make_error_code(std::errc::not_a_directory);
    failures.push_back({folder, error.message()});
  }
  return failures;
}

void MakeUserWorkFoldersAndReport(ApplicationContext& context) {
  const std::vector<FolderFailure> failures = MakeUserWorkFolders(context.options);
  if (failures.empty()) return;
  std::string list;
  for (const FolderFailure& failure : failures) {
    if (!list.empty()) list += '\n';
    list += failure.folder.string() + ": " + failure.reason;
  }
  PromptRequest request;
  request.text = Format(LoadResString(kStrFoldersNotMade), list);
  request.caption = LoadResString(kStrProductName);
  request.icon = PromptIcon::Warning;
  context.Prompt().Ask(request);
}

}  // namespace quel
