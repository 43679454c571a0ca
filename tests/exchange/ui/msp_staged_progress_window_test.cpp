// The Microsoft Project import's and export's stages in the program's
// progress window, offscreen: the title, the stage bar over the item bar and
// the stage's text over the current item's.
#include <QProgressBar>
#include <gtest/gtest.h>

#include <memory>

#include "exchange/msproject/msp_staged_progress.h"
#include "exchange/ui/exchange_dialogs.h"
#include "platform/ui/widgets/progress_dialog.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel {
namespace {

TEST(MspStagedProgressWindow, TheWindowShowsTheStageOverItsCurrentItem) {
  TestApp();
  CXmlDocumentWrapper definition;
  ASSERT_TRUE(definition.LoadXml("<Progress><Title>Microsoft Project Export</Title><Items>"
                                 "<Item><Name>Calendars</Name><Count>2</Count></Item>"
                                 "<Item><Name>Tasks</Name><Count>3</Count></Item></Items></Progress>"));
  MspStagedProgress stages;
  stages.ShowIn(MakeImportProgressWindow(nullptr));
  auto* window = dynamic_cast<CProgressDlg*>(stages.Window());
  ASSERT_NE(window, nullptr);
  stages.LoadStages(definition.GetRoot());
  EXPECT_EQ(window->windowTitle(), "Microsoft Project Export");
  ASSERT_TRUE(stages.StepStage("Calendars", "Exporting calendars..."));
  ASSERT_TRUE(stages.StepItem("Calendars", "Standard"));
  EXPECT_EQ(window->Text(), "Exporting calendars...\n(1 of 2) Standard");
  EXPECT_EQ(window->Bar()->maximum(), 2);
  EXPECT_EQ(window->Bar()->value(), 1);
  EXPECT_FALSE(window->DetailBar()->isHidden());
  EXPECT_EQ(window->DetailBar()->maximum(), 2);
  EXPECT_EQ(window->DetailBar()->value(), 1);

  ASSERT_TRUE(stages.StepStage("Tasks", "Exporting tasks..."));
  EXPECT_EQ(window->Text(), "Exporting tasks...") << "the last stage's item is not carried over";
  EXPECT_EQ(window->DetailBar()->value(), 0);
  EXPECT_FALSE(stages.StepItem("Links", "none")) << "a stage not loaded";
  ASSERT_TRUE(stages.StepItem("Tasks", "50% [done]"));
  EXPECT_EQ(window->Text(), "Exporting tasks...\n(1 of 3) 50% [done]") << "names are shown as they stand";
  EXPECT_EQ(window->Bar()->value(), 2);
  stages.Close();
  EXPECT_EQ(stages.Window(), nullptr);
}

}  // namespace
}  // namespace quel
