// The workspace files written for the program folder: every one holds real
// views of its sheets (not stand-ins), and every name a workspace is looked
// up by is found where the program looks.
#include "views/common/delivered_workspaces.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/definitions/workspace_by_name.h"
#include "document/files/native/native_file_header.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"
#include "tests/views/common/tab_titles.h"
#include "tests/views/common/version7/view_block7_loading.h"
#include "views/barchart/view_barchart.h"
#include "views/common/arrangement_files.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/stored_view_placeholder.h"
#include "views/common/view_factory.h"
#include "views/pert/view_pert.h"
#include "views/resgraph/view_res_graph.h"
#include "views/ressheet/view_res_sheet.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Writes the delivered workspaces into a temporary program folder before each test, then loads
// them into new plans by path or by name. The same factory serves for writing and for showing, so
// the kinds in the files can be built as real views.
class DeliveredWorkspacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program folder is set to the same place the files are written to, since the lookups by
    // name search from the context and are not given the folder.
    context_.Context().m_strProgramFolder = folder_.path();
    context_.Context().options.otherPath = (folder_.path() / "user").string();
    std::string failure;
    ASSERT_TRUE(WriteDeliveredWorkspaces(context_.Context(), factory_, folder_.path(), failure)) << failure;
  }
  // A new plan shown in the view layer with every view kind.
  std::unique_ptr<CBrenmoDoc> NewPlan() {
    std::unique_ptr<CBrenmoDoc> plan = context_.MakeNewPlan();
    plan->SetPlanViews(std::make_unique<PlanWorkspaces>(plan.get(), factory_));
    return plan;
  }

  // Declared ahead of the context and the factory, so the folder is still there while they are
  // destroyed.
  TempDir folder_;
  DocumentTestContext context_;
  ViewFactory factory_ = EveryViewKind();
};

TEST_F(DeliveredWorkspacesTest, EachFileLaysAPlanOutWithItsSheetsOfRealViews) {
  for (const DeliveredWorkspace& workspace : DeliveredWorkspaces()) {
    SCOPED_TRACE(workspace.name);
    std::unique_ptr<CBrenmoDoc> plan = NewPlan();
    CQuelTabView& window = *GetPlanWorkspaces(*plan)->Window(0);
    ArrangementLoadRequest request;
    request.path = DeliveredWorkspacePath(workspace, folder_.path());
    request.replace = true;
    ASSERT_TRUE(LoadArrangementFile(window, request));
    // Asserted and not just expected, because the loop below uses the tab number as an index into
    // workspace.sheets. The pane count is asserted for the same reason.
    ASSERT_EQ(window.GetTabsNum(), static_cast<int>(workspace.sheets.size()));
    for (int tab = 0; tab < window.GetTabsNum(); ++tab) {
      const DeliveredSheet& expected = workspace.sheets[static_cast<std::size_t>(tab)];
      const CQuelSplitterView& sheet = *window.GetTabWnd(tab);
      EXPECT_EQ(sheet.m_strTitle, expected.title);
      ASSERT_EQ(sheet.GetPaneCount(), static_cast<int>(expected.panes.size()));
      for (int pane = 0; pane < sheet.GetPaneCount(); ++pane) {
        const CViewBase* view = sheet.GetPane(pane);
        EXPECT_EQ(view->GetViewType(), static_cast<int>(expected.panes[static_cast<std::size_t>(pane)]));
        // Checked in addition to the kind, which says what a pane stands for but not which class
        // shows it. The cast gives null for anything that is not a placeholder.
        EXPECT_EQ(dynamic_cast<const CStoredViewPlaceholder*>(view), nullptr) << expected.title << " pane " << pane;
      }
    }
    EXPECT_EQ(window.GetActiveTab(), 0);
  }
}

TEST_F(DeliveredWorkspacesTest, EveryNameTheImportersAskForIsFoundInTheProgramFolder) {
  for (const char* name : {"Standard.wkspc", "MSP.wkspc", "Varendel.wkspc", "MPX.wkspc", "Safran.wkspc", "Mallor.wkspc"}) {
    SCOPED_TRACE(name);
    // The named workspaces lie in the "Others" subfolder, while the default one is found directly
    // in the program folder.
    EXPECT_EQ(FindWorkspaceByName(context_.Context(), name), folder_.path() / "Others" / name);
  }
  EXPECT_EQ(FindDefaultWorkspace(context_.Context()), folder_.path() / "default.wkspc");
}

TEST_F(DeliveredWorkspacesTest, AWorkspaceFoundByNameOpensInTheWindowThatBecomesThePlans) {
  std::unique_ptr<CBrenmoDoc> plan = NewPlan();
  ASSERT_TRUE(OpenWorkspaceByName(*plan, "Safran.wkspc", DocTypeWorkspace, true, false));
  const PlanWorkspaces& windows = *GetPlanWorkspaces(*plan);
  // The workspace has to go into the window the plan already has. A count of two would mean that
  // it was opened beside it.
  ASSERT_EQ(windows.CountWindows(), 1);
  EXPECT_EQ(Titles(*windows.Window(0)), (std::vector<std::string>{"Activities", "Network"}));
  // A name installed nowhere falls back on the default workspace.
  ASSERT_TRUE(OpenWorkspaceByName(*plan, "Nowhere.wkspc", DocTypeWorkspace, true, false));
  EXPECT_EQ(Titles(*windows.Window(0)), (std::vector<std::string>{"Default Gantt", "Default Gantt 2"}));
  // Neither the successful lookup nor the fallback may show a message, so a missing name passes
  // without the user being told.
  EXPECT_TRUE(context_.Prompt().Shown().empty());
}

}  // namespace
}  // namespace quel
