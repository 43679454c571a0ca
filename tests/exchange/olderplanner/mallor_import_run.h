#pragma once
// Runs an older-planner import the way the import command does, with a
// scripted prompt, and looks at the plan it made.
#include <filesystem>

#include "exchange/olderplanner/mallor_import.h"
#include "platform/profile/profile.h"
#include "tests/exchange/framework/reader_import_run.h"

namespace quel {

class MallorImportRun : public ReaderImportRun {
 public:
  MallorImportRun()
      : ReaderImportRun([](ImportReaders& readers, ReaderProgressWindows windows) {
          RegisterMallorReader(readers, std::move(windows));
        }) {
    // Choices remembered by an earlier test would change what this one asks.
    Test().GetProfile().DeleteSection("Mallor");
  }
  std::filesystem::path Folder() { return Test().Files(); }
  Profile& UserProfile() { return Test().GetProfile(); }
  ApplicationContext& Context() { return Test().Context(); }
};

}  // namespace quel
