#pragma once
// The workspace files that come with the program: the default workspace in
// the program folder and, in its "Others" folder, the workspaces importers
// lay their new plans out from. The build writes them with the views'
// own stored form, so they always match what the program reads.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/value_archive.h"

namespace quel {

class ApplicationContext;
class ViewFactory;

struct DeliveredSheet {
  std::string title;
  // The panes from top to bottom.
  std::vector<StoredViewKind> panes;
};

struct DeliveredWorkspace {
  // The file name the program looks the workspace up by.
  std::string name;
  // In the program folder itself (the default workspace) or in "Others".
  bool inProgramFolder = false;
  std::vector<DeliveredSheet> sheets;
};

const std::vector<DeliveredWorkspace>& DeliveredWorkspaces();
// The workspace's path under the program folder.
std::filesystem::path DeliveredWorkspacePath(const DeliveredWorkspace& workspace,
                                             const std::filesystem::path& programFolder);

// Writes every delivered workspace under the program folder, each view made
// by the factory. False at the first file that cannot be written, with the
// reason in `failure`.
bool WriteDeliveredWorkspaces(ApplicationContext& context, const ViewFactory& factory,
                              const std::filesystem::path& programFolder, std::string& failure);

}  // namespace quel
