// The stages of a Microsoft Project run in a progress window: a stage of many
// items is shown at a bounded number of steps, always ending on its last.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "exchange/msproject/msp_staged_progress.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/exchange/msproject/kept_progress_window.h"

namespace quel {
namespace {

TEST(MspStagedProgress, ALongStageIsShownAtBoundedStepsEndingOnItsLastItem) {
  CXmlDocumentWrapper definition;
  ASSERT_TRUE(definition.LoadXml("<Progress><Title>Microsoft Project Import</Title><Items>"
                                 "<Item><Name>Tasks</Name><Count>50000</Count></Item>"
                                 "<Item><Name>Links</Name><Count>3</Count></Item></Items></Progress>"));
  // The test keeps its own share of the recorder, so it can still read the texts after the window
  // made from it has gone to `stages`.
  auto shown = std::make_shared<RecordingProgressWindow>();
  MspStagedProgress stages;
  stages.ShowIn(KeptProgressWindow::Make(shown));
  stages.LoadStages(definition.GetRoot());
  ASSERT_TRUE(stages.StepStage("Tasks", "Importing Tasks..."));
  // Counted after StepStage, so the stage's own first text stays out of the bound checked below.
  const std::size_t before = shown->Texts().size();
  for (int task = 1; task <= 50000; ++task) stages.StepItem("Tasks", "Task " + std::to_string(task));
  // 201 texts for 50000 items means that, on average, no more than about one item in 249 reaches
  // the window.
  EXPECT_LE(shown->Texts().size() - before, 201u);
  EXPECT_EQ(shown->Text(), "Importing Tasks...\n(50000 of 50000) Task 50000");
  EXPECT_EQ(shown->DetailPosition(), 50000);

  ASSERT_TRUE(stages.StepStage("Links", "Importing Links..."));
  for (int link = 1; link <= 3; ++link) stages.StepItem("Links", "Link " + std::to_string(link));
  EXPECT_EQ(shown->Text(), "Importing Links...\n(3 of 3) Link 3") << "a short stage shows every item";
  // Looks at the text before the last one: item 2 must have been shown too, which the final text
  // alone would not prove.
  EXPECT_EQ(shown->Texts().end()[-2], "Importing Links...\n(2 of 3) Link 2");
  // The stages keep the item's text without the stage's caption line in front of it.
  EXPECT_EQ(stages.Stages().GetItemText(), "(3 of 3) Link 3");
}

}  // namespace
}  // namespace quel
