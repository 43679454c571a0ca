#pragma once
// Plan windows for tests that only record the definition files (workspaces,
// sheets) a step asks them to load, of one file type.
#include <filesystem>
#include <vector>

#include "document/files/native/plan_views_store.h"

namespace quel {

class RecordingPlanViews final : public IPlanViewsStore {
 public:
  // `windows` is the count the plan sees when it is saved.
  RecordingPlanViews(std::vector<std::filesystem::path>& loaded, int type, int windows)
      : loaded_(loaded), type_(type), windows_(windows) {}
  int CountWindows() const override { return windows_; }
  void StoreWindow(int, CArchive&, int) override {}
  void LoadWindows(int, CArchive&, int) override {}
  bool LoadWorkspaceFile(const std::filesystem::path& path, int type, bool) override {
    if (type == type_) loaded_.push_back(path);
    return true;
  }

 private:
  std::vector<std::filesystem::path>& loaded_;
  int type_;
  int windows_;
};

}  // namespace quel
