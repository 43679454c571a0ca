// "Varendel XER Import Mappings" offscreen over the two-project fixture at
// the stored defaults: what opens selected, and the distribution box
// disabling the duration lists at once.
#include <QButtonGroup>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/app/choice_prompt.h"
#include "core/application_context.h"
#include "exchange/ui/xer_udf_mappings_dialog.h"
#include "exchange/xer/xer_table_access.h"
#include "exchange/xer/xer_udf_mappings.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/platform/ui/small_screen_fit.h"
#include "tests/support/recording_shell.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

// Opens the mapping dialog on the choice that OpenXerUdfMappings fills from a two-project file,
// and checks its opening state, its reaction to a click, its size and its Help button. Each test
// gets a fresh choice from OpenTwoProjectMappings and turns it into a request with
// MakeXerUdfRequest. The table reader is local to that function, so the choice is used after the
// reader is gone and must not depend on it. TakeXerUdfAnswer brings the dialog's state back into a
// copy of the choice.
XerUdfMappingChoice OpenTwoProjectMappings() {
  XerTableAccess file(SourceTreePath("tests/data/xer/two_projects.xer"));
  XerUdfMappingChoice choice;
  OpenXerUdfMappings(file, 2, choice);
  return choice;
}

class XerUdfMappingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { TestApp(); }
};

TEST_F(XerUdfMappingsDialogTest, TheDefaultsOpenOnRemainingDurationAndNothingWithADistributionInDays) {
  const XerUdfMappingChoice choice = OpenTwoProjectMappings();
  CVantryImportXERUDFMappings dialog(MakeXerUdfRequest(choice));
  EXPECT_EQ(dialog.windowTitle(), "Varendel XER Import Mappings");
  ASSERT_EQ(dialog.Pages()->count(), 2);
  EXPECT_EQ(dialog.Pages()->tabText(0), "Tasks");
  EXPECT_EQ(dialog.Pages()->tabText(1), "Probabilistic");
  EXPECT_EQ(dialog.List(kXerUdfMostLikely)->currentText(), "Remaining Duration");
  EXPECT_EQ(dialog.List(kXerUdfFunction)->currentText(), "<nothing>");
  EXPECT_EQ(dialog.List(kXerUdfCorrelation)->currentText(), "<nothing>");
  EXPECT_TRUE(dialog.CreateDistribution()->isChecked());
  // The checked id 0 is the days button. The numbering differs from the stored setting: with the
  // units untouched, the next test reads settings.Days as 1.
  EXPECT_EQ(dialog.Units()->checkedId(), 0);
  // Several projects: the prefix is ticked and cannot be changed.
  EXPECT_TRUE(dialog.Prefix()->isChecked());
  EXPECT_FALSE(dialog.Prefix()->isEnabled());
}

TEST_F(XerUdfMappingsDialogTest, UntickingCreateDistributionDisablesTheDurationListsAtOnce) {
  const XerUdfMappingChoice choice = OpenTwoProjectMappings();
  CVantryImportXERUDFMappings dialog(MakeXerUdfRequest(choice));
  // Checked before the click as well, so the disabled state found afterwards must come from
  // unticking the box.
  for (const XerUdfList list : {kXerUdfMin, kXerUdfMostLikely, kXerUdfMax}) EXPECT_TRUE(dialog.List(list)->isEnabled());
  QCheckBox& box = *dialog.CreateDistribution();
  QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(4, box.height() / 2));
  EXPECT_FALSE(box.isChecked());
  for (const XerUdfList list : {kXerUdfMin, kXerUdfMostLikely, kXerUdfMax}) {
    EXPECT_FALSE(dialog.List(list)->isEnabled());
    EXPECT_FALSE(dialog.ListLabel(list)->isEnabled());
  }
  // The distribution box governs the three duration lists and their labels; this list has to stay
  // usable without a distribution.
  EXPECT_TRUE(dialog.List(kXerUdfExists)->isEnabled());

  // The answer carries the state as left into the import's choice.
  XerUdfMappingChoice taken = choice;
  // The mapping is carried as the index in the list, not as its text, so index 1 must come back as
  // 1.
  dialog.List(kXerUdfExists)->setCurrentIndex(1);
  TakeXerUdfAnswer(dialog.Answer(), taken);
  EXPECT_EQ(taken.settings.DurDistribution, 0);
  EXPECT_EQ(taken.selected[kXerUdfExists], 1);
  EXPECT_EQ(taken.settings.Days, 1);
  // Taking an answer does not by itself ask for the mappings to be stored as defaults.
  EXPECT_FALSE(taken.saveAsDefault);
}

// The dialog, its Tasks page the tallest, opens within a 1366 x 768 screen.
TEST_F(XerUdfMappingsDialogTest, OpensWithinTheSmallScreen) {
  const XerUdfMappingChoice choice = OpenTwoProjectMappings();
  CVantryImportXERUDFMappings dialog(MakeXerUdfRequest(choice));
  dialog.show();
  // Pending events are handled first so that layout and window geometry have settled before the
  // measurement. frameGeometry() includes the window frame, which also has to fit on the screen.
  QCoreApplication::processEvents();
  const QSize opened = dialog.frameGeometry().size();
  EXPECT_LE(opened.width(), kSmallScreenArea.width());
  EXPECT_LE(opened.height(), kSmallScreenArea.height());
}

// Help opens the import page of the guide and leaves the dialog open.
TEST_F(XerUdfMappingsDialogTest, HelpOpensTheImportPageOfTheGuide) {
  ApplicationContext context;
  // The folder need not exist: RecordingShell keeps the path it is asked to open, and the test
  // compares that path.
  context.m_strProgramFolder = "/opt/program";
  auto shell = std::make_shared<RecordingShell>();
  context.SetShell(shell);
  const XerUdfMappingChoice choice = OpenTwoProjectMappings();
  CVantryImportXERUDFMappings dialog(MakeXerUdfRequest(choice), nullptr, &context);
  dialog.show();
  QPushButton* help = nullptr;
  // The button is found by part of its text, so a shortcut marker such as the one in "&Help" does
  // not hide it.
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text().contains("Help")) help = button;
  ASSERT_NE(help, nullptr);
  QTest::mouseClick(help, Qt::LeftButton);
  // Comparing the whole list also proves that one click opens the page just once.
  EXPECT_EQ(shell->OpenedFiles(), (std::vector<std::filesystem::path>{"/opt/program/Help/import_export.html"}));
  EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
}  // namespace quel
