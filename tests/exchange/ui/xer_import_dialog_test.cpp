// "Varendel XER Import Options" offscreen over the requests the import
// asks: a click changes what is enabled at once, and the answer carries
// the state as left.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/app/choice_prompt.h"
#include "core/application_context.h"
#include "document/definitions/ui/definition_selector_dialog.h"
#include "exchange/ui/xer_import_dialog.h"
#include "exchange/xer/xer_project_choice.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Builds XER project choices, opens CVantry_XERImport on the request made from them, and checks
// which controls are enabled after real clicks. Most tests then copy the dialog's answer over a
// copy of the starting choice with TakeXerProjectAnswer and let CheckXerProjectChoice judge it,
// where 0 means accepted and another value is the number of the refusal. The dialog itself is
// neither shown nor run modally, so its state is read straight from the widgets. The last test
// also passes an ApplicationContext, which the workspace selector needs.
XerProjectChoice XerDialogChoice(std::initializer_list<const char*> names) {
  XerProjectChoice choice;
  int id = 1;
  // The numbers given to the projects start at 1 while `selected` is an index from 0: "Beta" in
  // {"Alpha", "Beta"} has number 2 but is selected as 1.
  for (const char* name : names) choice.projects.push_back({name, id++});
  choice.listedProjectCount = static_cast<int>(choice.projects.size());
  // A single project leaves nothing to choose, so it is selected and "all projects" is set as
  // well. With several, both fields keep their defaults, which the check refuses until the user
  // picks something.
  if (choice.projects.size() == 1) {
    choice.selected = 0;
    choice.allProjects = true;
  }
  // The path need not exist. The label shows its file name, while the full path stays in the
  // choice.
  choice.workspace = "/nowhere/Others/Varendel.wkspc";
  return choice;
}

class XerImportDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { TestApp(); }
};

TEST_F(XerImportDialogTest, OneProjectOpensTickedWithTheListAndCombinedNameDisabled) {
  const XerProjectChoice choice = XerDialogChoice({"Bridge"});
  CVantry_XERImport dialog(MakeXerProjectRequest(choice));
  EXPECT_EQ(dialog.windowTitle(), "Varendel XER Import Options");
  EXPECT_TRUE(dialog.AllProjects()->isChecked());
  EXPECT_FALSE(dialog.AllProjects()->isEnabled());
  EXPECT_FALSE(dialog.ProjectList()->isEnabled());
  EXPECT_FALSE(dialog.ProjectLabel()->isEnabled());
  EXPECT_FALSE(dialog.CombinedName()->isEnabled());
  EXPECT_FALSE(dialog.CombinedLabel()->isEnabled());
  // The answer is laid over a copy, so what the dialog opened with can still be compared. Here the
  // tick sits in a disabled box, yet it has to be carried for the check to accept the choice.
  XerProjectChoice taken = choice;
  TakeXerProjectAnswer(dialog.Answer(), taken);
  EXPECT_EQ(CheckXerProjectChoice(taken), 0u);
}

TEST_F(XerImportDialogTest, TickingAllProjectsAtOnceSwapsTheListForTheCombinedName) {
  const XerProjectChoice choice = XerDialogChoice({"Alpha", "Beta", "Gamma"});
  CVantry_XERImport dialog(MakeXerProjectRequest(choice));
  ASSERT_EQ(dialog.ProjectList()->count(), 3);
  EXPECT_FALSE(dialog.AllProjects()->isChecked());
  EXPECT_TRUE(dialog.AllProjects()->isEnabled());
  EXPECT_TRUE(dialog.ProjectList()->isEnabled());
  EXPECT_FALSE(dialog.CombinedName()->isEnabled());

  // Unticked with nothing chosen: OK is refused with "no project".
  XerProjectChoice unticked = choice;
  TakeXerProjectAnswer(dialog.Answer(), unticked);
  EXPECT_EQ(CheckXerProjectChoice(unticked), 8613u);

  // The click aims near the left edge, where the box's mark is, because a click beyond the mark
  // and label would not toggle it.
  QTest::mouseClick(dialog.AllProjects(), Qt::LeftButton, {}, QPoint(4, dialog.AllProjects()->height() / 2));
  EXPECT_TRUE(dialog.AllProjects()->isChecked());
  EXPECT_FALSE(dialog.ProjectList()->isEnabled());
  EXPECT_FALSE(dialog.ProjectLabel()->isEnabled());
  EXPECT_TRUE(dialog.CombinedName()->isEnabled());
  EXPECT_TRUE(dialog.CombinedLabel()->isEnabled());
  // Starts again from the untouched choice, so a set allProjects can come from the dialog's answer
  // alone.
  XerProjectChoice ticked = choice;
  TakeXerProjectAnswer(dialog.Answer(), ticked);
  EXPECT_TRUE(ticked.allProjects);
  EXPECT_EQ(CheckXerProjectChoice(ticked), 0u);
}

TEST_F(XerImportDialogTest, AChosenProjectIsAnswered) {
  const XerProjectChoice choice = XerDialogChoice({"Alpha", "Beta"});
  CVantry_XERImport dialog(MakeXerProjectRequest(choice));
  QListWidget& list = *dialog.ProjectList();
  list.show();
  // An item view takes mouse events on its viewport, and visualItemRect gives viewport
  // coordinates, so the click is sent there and not to the list itself. Row 1 is "Beta", answered
  // as selected 1.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());
  XerProjectChoice taken = choice;
  TakeXerProjectAnswer(dialog.Answer(), taken);
  EXPECT_EQ(taken.selected, 1);
  EXPECT_EQ(CheckXerProjectChoice(taken), 0u);
}

TEST_F(XerImportDialogTest, HourDisablesTheDayLengthAtOnceYetItsTextIsStillChecked) {
  XerProjectChoice choice = XerDialogChoice({"Bridge"});
  // "25" is a day length that the check refuses with 8614. Keeping it in the field shows that the
  // text is still read after the field is disabled, so switching to hours does not get a bad day
  // length past the check.
  choice.hoursPerDay = "25";
  CVantry_XERImport dialog(MakeXerProjectRequest(choice));
  EXPECT_TRUE(dialog.Hours()->isEnabled());
  // The group's button ids are the planning unit constants, so the id of the checked button is
  // also the value that arrives in planningUnit.
  auto* hour = qobject_cast<QRadioButton*>(dialog.Units()->button(kXerPlanHours));
  ASSERT_NE(hour, nullptr);
  QTest::mouseClick(hour, Qt::LeftButton, {}, QPoint(4, hour->height() / 2));
  EXPECT_FALSE(dialog.HoursLabel()->isEnabled());
  EXPECT_FALSE(dialog.Hours()->isEnabled());
  EXPECT_FALSE(dialog.HoursUnit()->isEnabled());
  XerProjectChoice taken = choice;
  TakeXerProjectAnswer(dialog.Answer(), taken);
  EXPECT_EQ(taken.planningUnit, kXerPlanHours);
  EXPECT_EQ(CheckXerProjectChoice(taken), 8614u);
  QRadioButton* day = qobject_cast<QRadioButton*>(dialog.Units()->button(kXerPlanDays));
  // Going back to days must enable the field again, or the refused text could not be corrected.
  QTest::mouseClick(day, Qt::LeftButton, {}, QPoint(4, day->height() / 2));
  EXPECT_TRUE(dialog.Hours()->isEnabled());
}

TEST_F(XerImportDialogTest, TheWorkspaceLineNamesTheWorkspaceFile) {
  CVantry_XERImport dialog(MakeXerProjectRequest(XerDialogChoice({"Bridge"})));
  EXPECT_EQ(dialog.Workspace()->text(), "Currently selected - Varendel.wkspc");
}

TEST_F(XerImportDialogTest, SelectWorkspaceTakesTheChosenTemplateAndACancelKeepsTheShownOne) {
  TempDir folder;
  const std::filesystem::path user = folder.path() / "user";
  std::filesystem::create_directories(user);
  // The temporary stream closes at the end of the statement, so the template is on disk before the
  // selector looks for it. Its content does not matter, as the test just picks the file.
  std::ofstream(user / "Site layout.wkspc") << "x";
  ApplicationContext context;
  context.options.otherPath = user.string();
  // This folder is named but not created, so the user folder's single template is what row 0 of
  // the selector refers to.
  context.options.globalOthersPath = (folder.path() / "shared").string();
  const XerProjectChoice choice = XerDialogChoice({"Bridge"});
  CVantry_XERImport dialog(MakeXerProjectRequest(choice), nullptr, &context);
  ASSERT_TRUE(dialog.SelectWorkspace()->isEnabled());

  // Pick the one template in the selector and OK.
  auto answerSelector = [&dialog](bool choose) {
    // click() below blocks while the selector is open, so its answer is queued first and runs
    // inside the selector's event loop. `choose` is captured by value because the parameter is
    // gone when the timer fires; the dialog outlives the timer and can be held by reference.
    QTimer::singleShot(50, [&dialog, choose] {
      auto* selector = dialog.findChild<CDocFileSelectorDlg*>();
      ASSERT_NE(selector, nullptr);
      if (!choose) {
        selector->reject();
        return;
      }
      selector->Model().SelectRow(0);
      selector->accept();
    });
  };
  // Cancel comes first, while the original workspace is still shown. Both the label and the full
  // path must stay unchanged.
  answerSelector(false);
  dialog.SelectWorkspace()->click();
  EXPECT_EQ(dialog.Workspace()->text(), "Currently selected - Varendel.wkspc");
  EXPECT_EQ(dialog.WorkspacePath(), choice.workspace);

  answerSelector(true);
  dialog.SelectWorkspace()->click();
  EXPECT_EQ(dialog.Workspace()->text(), "Currently selected - Site layout.wkspc");
  XerProjectChoice taken = choice;
  TakeXerProjectAnswer(dialog.Answer(), taken);
  // The label shows the bare file name, but the answer carries the full path of the chosen
  // template.
  EXPECT_EQ(taken.workspace, user / "Site layout.wkspc");

  // Without a program context there is nothing to choose from.
  CVantry_XERImport plain(MakeXerProjectRequest(choice));
  EXPECT_FALSE(plain.SelectWorkspace()->isEnabled());
}

}  // namespace
}  // namespace quel
