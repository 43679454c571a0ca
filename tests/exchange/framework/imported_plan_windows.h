#pragma once
// Imports into plans shown in the program's windows, with the test's own
// folder for other files ("user") and program folder ("program"): where an
// importer finds the workspace it lays the new plan out from.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/views/common/tab_titles.h"
#include "tests/views/common/workspace_file_writer.h"
#include "views/common/plan_workspaces.h"

namespace quel {

class ImportedPlanWindows {
 public:
  explicit ImportedPlanWindows(ImportTestContext& test) : test_(test) {
    test.Context().options.otherPath = UserFolder().string();
    test.Context().m_strProgramFolder = test.Files() / "program";
    std::filesystem::create_directories(UserFolder());
    test.Host().onCreate = &ShowIn;
  }
  std::filesystem::path UserFolder() const { return test_.Files() / "user"; }
  std::filesystem::path OthersFolder() const { return test_.Files() / "program" / "Others"; }
  // A workspace whose first sheet has the title.
  bool Write(const std::filesystem::path& path, const std::string& title) {
    return WriteTitledWorkspace(test_.Context(), path, title);
  }
  static void ShowIn(CBrenmoDoc& plan) { plan.SetPlanViews(std::make_unique<PlanWorkspaces>(&plan, ViewFactory())); }
  static std::vector<std::string> TitlesOf(const CBrenmoDoc& plan) {
    const PlanWorkspaces* windows = GetPlanWorkspaces(plan);
    return windows != nullptr && windows->Window(0) != nullptr ? Titles(*windows->Window(0))
                                                               : std::vector<std::string>();
  }

 private:
  ImportTestContext& test_;
};

}  // namespace quel
