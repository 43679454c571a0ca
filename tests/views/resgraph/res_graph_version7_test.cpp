// What a resource graph takes of a stored version-7 view block, read
// through the block reader into a real view of a plan window.
#include "views/resgraph/res_graph_version7.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/filters/filter.h"
#include "model/sorting/task_list.h"
#include "platform/archive.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"
#include "tests/views/common/version7/view_block7_loading.h"
#include "tests/views/common/version7/view_block7_writer.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_tab_view.h"
#include "views/common/version7/view_load7.h"
#include "views/resgraph/res_graph_settings.h"
#include "views/resgraph/view_res_graph.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Members are destroyed in reverse order, so the plan goes before the context that made it and the
// folder last.
class ResGraphVersion7Test : public ::testing::Test {
 protected:
  // The graph must be registered with the factory before a block is read, as the reader has to
  // create the view.
  void SetUp() override {
    ViewFactory factory;
    RegisterResGraphView(factory);
    plan_ = context_.MakeNewPlan();
    plan_->SetPlanViews(std::make_unique<PlanWorkspaces>(plan_.get(), factory));
  }
  // Takes the sample by value because it sets the kind itself. The counter gives each read its own
  // file, graph1.pln, graph2.pln and so on, so one test can read several blocks. A block that
  // loads as another kind of view makes the reference cast throw, which fails the test.
  CViewResGraph& Read(View7BlockSample sample, const std::string& options = {}) {
    sample.kind = 'g';
    const fs::path file = folder_.path() / ("graph" + std::to_string(++files_) + ".pln");
    return dynamic_cast<CViewResGraph&>(*LoadView7BlockFile(*plan_, file, WriteView7Block(sample), options));
  }

  TempDir folder_;
  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
  int files_ = 0;
};

TEST_F(ResGraphVersion7Test, TheGraphTakesItsStylesFromTheRecordUnlessTheTokensGiveTheColours) {
  View7BlockSample sample;
  // Each series has four numbers in the record, so index 4 begins styles[1]; the type comes first
  // and the colour index last.
  sample.graphStyles[4] = 2;      // style 2: a line
  sample.graphStyles[4 + 3] = 12;  // red
  const ResGraphSettings& fromRecord = Read(sample).Settings();
  EXPECT_EQ(fromRecord.styles[1].type, 2);
  EXPECT_EQ(fromRecord.styles[1].colour, 0x0000FFu);
  // A full string's graph colour group (K+150 on) wins over the record.
  std::string tokens = "0";
  // Builds 158 fields split by '#', numbered from 0. Those from 151 to 156 hold their own number
  // and the rest after the first are empty, so the colour found below tells which field was read:
  // 152 for styles[1].
  for (int n = 1; n < 158; ++n) tokens += "#" + std::string(n >= 151 && n <= 156 ? std::to_string(n) : "");
  sample.settings = tokens;
  const ResGraphSettings& fromTokens = Read(sample).Settings();
  // The tokens replace the colour only; the type still comes from the record.
  EXPECT_EQ(fromTokens.styles[1].type, 2);
  EXPECT_EQ(fromTokens.styles[1].colour, 152u);
  // With the graph switched off neither applies.
  EXPECT_EQ(Read(sample, "GRAPH=0").Settings().styles[1], ResGraphSettings().styles[1]);
}

TEST_F(ResGraphVersion7Test, TheGanttChartsFilterIsCopiedToTheGraphsTaskList) {
  View7BlockSample sample;
  sample.filterDescription = "Critical";
  sample.criteria = {{'a', 2, 0, 0, "Pour"}};
  CViewResGraph& graph = Read(sample);
  ASSERT_NE(graph.GetTaskList(), nullptr);
  EXPECT_EQ(graph.GetTaskList()->GetFilter().GetDescription(), "Critical");
  EXPECT_EQ(graph.GetTaskList()->GetFilter().GetCriteriaCount(), 1);
  // The same sample read with the filter switched off leaves the task list without criteria.
  EXPECT_EQ(Read(sample, "FILTER=0").GetTaskList()->GetFilter().GetCriteriaCount(), 0);
}

}  // namespace
}  // namespace quel
