#pragma once
// The folders of the user's own work that the options name: plans, others
// (views, filters, sorts and the like), templates and backups. The program
// makes the missing ones at every start, so that saving into them works
// from the first start on and after a folder was removed.
#include <filesystem>
#include <string>
#include <vector>

namespace quel {

class ApplicationContext;
struct ApplicationOptions;

struct FolderFailure {
  std::filesystem::path folder;
  std::string reason;
};

// Makes each missing folder with its parents, with the user's umask. Gives
// every folder that could not be made, once, in the options' order; an
// empty setting is no folder.
std::vector<FolderFailure> MakeUserWorkFolders(const ApplicationOptions& options);

// Makes the folders and names those that could not be made in one message.
void MakeUserWorkFoldersAndReport(ApplicationContext& context);

}  // namespace quel
