// The modeless error windows and the risk warnings dialog offscreen.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "document/risk/ui/risk_errors_window.h"
#include "document/risk/ui/risk_warnings_dialog.h"
#include "tests/document/document_test_context.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Drives the modeless error window and the risk warnings dialog through their widgets, without a
// plan document. Tests build a window from literal texts or from a bit mask of warnings, then read
// back its labels, the file it wrote, the prompts the context recorded or the mask that Apply
// returns. The save tests pass a callback that answers with a path under the temporary folder in
// place of a file prompt.
class RiskErrorWindows : public ::testing::Test {
 protected:
  RiskErrorWindows() { TestApp(); }
  DocumentTestContext context;
  TempDir folder;
};

TEST_F(RiskErrorWindows, OneTextDisablesPrevAndNext) {
  CRiskErrors window(context.Context(), {"Task A\r\nhas no calendar"}, {});
  window.show();
  EXPECT_EQ(window.PositionText()->text(), "Record 1 of 1");
  // The text goes in with a carriage return and line feed, and the box gives it back with a bare
  // line feed.
  EXPECT_EQ(window.TextBox()->toPlainText(), "Task A\nhas no calendar");
  EXPECT_FALSE(window.PrevButton()->isEnabled());
  EXPECT_FALSE(window.NextButton()->isEnabled());
  EXPECT_FALSE(window.isModal());
  QTest::mouseClick(window.OkButton(), Qt::LeftButton);
  EXPECT_FALSE(window.isVisible()) << "OK hides; the plan keeps the window";
}

// The longest line of any text shows whole in the box, the later ones too.
TEST_F(RiskErrorWindows, TheBoxIsWideEnoughForTheLongestLine) {
  const std::string longest = "Task A\r\nMost likely value is not the same as the remaining duration.";
  CRiskErrors window(context.Context(), {"Task B\r\nshort", longest}, {});
  window.show();
  // The layout must have settled before the viewport is measured. The longest line belongs to the
  // second text while the first is on show, so the width has to come from the whole list.
  QApplication::processEvents();
  const QString line = QStringLiteral("Most likely value is not the same as the remaining duration.");
  EXPECT_GT(window.TextBox()->viewport()->width(), window.TextBox()->fontMetrics().horizontalAdvance(line));
}

TEST_F(RiskErrorWindows, NextWalksToTheLastText) {
  CRiskErrors window(context.Context(), {"one", "two", "three"}, {});
  window.show();
  QTest::mouseClick(window.NextButton(), Qt::LeftButton);
  // The window starts at record 1, so two clicks reach record 3 of 3, where Next goes off and Prev
  // comes on.
  QTest::mouseClick(window.NextButton(), Qt::LeftButton);
  EXPECT_EQ(window.PositionText()->text(), "Record 3 of 3");
  EXPECT_EQ(window.TextBox()->toPlainText(), "three");
  EXPECT_FALSE(window.NextButton()->isEnabled());
  EXPECT_TRUE(window.PrevButton()->isEnabled());
  QTest::mouseClick(window.PrevButton(), Qt::LeftButton);
  EXPECT_EQ(window.PositionText()->text(), "Record 2 of 3");
}

TEST_F(RiskErrorWindows, SaveWritesTheListWhereThePromptSays) {
  const std::filesystem::path file = folder.path() / "errors.txt";
  std::string proposed;
  std::string title;
  CRiskErrors window(context.Context(), {"first", "second"}, [&](const std::string& name, const std::string& caption) {
    proposed = name;
    title = caption;
    return file.string();
  });
  QTest::mouseClick(window.SaveButton(), Qt::LeftButton);
  EXPECT_EQ(proposed, "ErrorList.txt");
  EXPECT_EQ(title, "Save Risk Errors");
  // Binary mode keeps the carriage returns; a text-mode read on Windows would drop them and the
  // comparison below would fail.
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The dashed line follows the heading and stands between the texts, but none comes after the
  // last text.
  const std::string separator = "\r\n" + std::string(86, '-') + "\r\n";
  EXPECT_EQ(text.str(), "Risk Errors" + separator + "first" + separator + "second");
}

TEST_F(RiskErrorWindows, SavingIntoAMissingFolderSaysWhyAndWritesNothing) {
  // Nothing creates the folder "missing", so the file cannot be opened. The window must report
  // this in exactly one message that names the file, and must not create the folder itself.
  const std::filesystem::path file = folder.path() / "missing" / "errors.txt";
  CRiskErrors window(context.Context(), {"first"}, [&](const std::string&, const std::string&) { return file.string(); });
  const std::size_t before = context.Prompt().Shown().size();
  QTest::mouseClick(window.SaveButton(), Qt::LeftButton);
  ASSERT_EQ(context.Prompt().Shown().size(), before + 1);
  EXPECT_NE(context.Prompt().Shown().back().text.find("errors.txt"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(RiskErrorWindows, WarningsOfAPlanAndOfNewPlans) {
  // The mask is 5, bits 0 and 2, so boxes 0 and 2 start checked and boxes 1 and 3 do not.
  const int mask = 1 | 4;  // most likely differs, completed task
  CRiskWarningList forPlan(RiskWarningListState::ForPlan(mask));
  EXPECT_EQ(forPlan.windowTitle(), "Risk Warnings");
  EXPECT_TRUE(forPlan.WarningBox(0)->isChecked());
  EXPECT_FALSE(forPlan.WarningBox(1)->isChecked());
  EXPECT_TRUE(forPlan.WarningBox(2)->isChecked());
  EXPECT_FALSE(forPlan.WarningBox(3)->isChecked());
  EXPECT_FALSE(forPlan.AllNewPlansBox()->isChecked());
  EXPECT_TRUE(forPlan.AllNewPlansBox()->isEnabled());
  forPlan.WarningBox(3)->setChecked(true);
  // Box 3 stands for bit 8, so checking it turns the old mask 5 into 13 while the other bits stay
  // as they were.
  EXPECT_EQ(forPlan.State().Apply(mask, &context.GetProfile()), 1 | 4 | 8);

  // Box 1 was off in the plan's dialog but is expected on here, so a plan's own mask must not leak
  // into the state for new plans.
  CRiskWarningList forNewPlans(RiskWarningListState::ForNewPlans(&context.GetProfile()));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(forNewPlans.WarningBox(i)->isChecked()) << i;
  EXPECT_TRUE(forNewPlans.AllNewPlansBox()->isChecked());
  EXPECT_FALSE(forNewPlans.AllNewPlansBox()->isEnabled());
}

}  // namespace
}  // namespace quel
