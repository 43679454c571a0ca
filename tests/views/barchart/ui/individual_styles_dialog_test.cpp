// The Individual Task Style dialog offscreen on a real plan: six pages in
// order, blank controls where the selected tasks differ (and OK keeping
// each task's own value), the line-style rule of the Other page, the
// summary controls, Reset's question, and the view using individual styles
// again after OK.
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/fields/task_field_ids.h"
#include "platform/ui/colour_picker.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/geometry/barchart_rows.h"
#include "views/barchart/styles/individual_style_parts.h"
#include "views/barchart/ui/barchart_style_dialog_commands.h"
#include "views/barchart/ui/individual_styles_dialog.h"
#include "views/barchart/ui/styles_pane.h"

namespace quel {

namespace {

using Parts = IndividualStyleParts;

// Opens the dialog on one or more selected tasks through FormatIndividualStyles and checks which
// controls it enables or leaves blank, then what it writes to each task. SelectRows fixes the
// tasks, Run hands the shown dialog to a driver, and IndividualStyleParts reads the task values
// before and after. The rule running through the tests is that a control the user leaves alone
// must not overwrite values that differ between tasks. An OK or a Reset over several values is one
// undo step.
class IndividualStylesDialogTest : public ViewUndoPlanTest {
 protected:
  void SetUp() override {
    TestApp();
    ViewUndoPlanTest::SetUp();
  }
  // The first id starts a new selection and the others are added to it. The list must not be
  // empty, because front() is read at once.
  void SelectRows(const std::vector<std::string>& ids) {
    View().Selection().Select(0, RowOf(ids.front()));
    for (std::size_t i = 1; i < ids.size(); ++i) View().Selection().AddCell(0, RowOf(ids[i]));
  }
  // The driver returns nothing: how it closes the dialog, by accept(), reject() or Reset, decides
  // the result.
  bool Run(const std::function<void(CIndividualStylesDlg&)>& drive) {
    return FormatIndividualStyles(View(), nullptr, [&drive](CIndividualStylesDlg& dialog) {
      dialog.show();
      drive(dialog);
    });
  }
  // Picks an entry of a closed list the way the user does: open it, move
  // to the entry, Enter.
  static void Choose(QComboBox* combo, int index) {
    combo->setFocus();
    // Setting the index alone does not emit activated(), so a handler on that signal would miss
    // the choice; hence the explicit emit that follows.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
};

TEST_F(IndividualStylesDialogTest, SixPagesInTheirOrder) {
  SelectRows({"A"});
  // The dialog takes task indexes, not rows, and is built here without being run.
  CIndividualStylesDlg dialog(View(), {Index("A")});
  QStringList names;
  for (int tab = 0; tab < dialog.Tabs()->count(); ++tab) names << dialog.Tabs()->tabText(tab);
  EXPECT_EQ(names.join(QLatin1Char(',')).toStdString(), "Bar Styles,Bar Text,Text Style,Symbol 1,Symbol 2,Other");
  EXPECT_EQ(dialog.Show()->count(), 4);
  EXPECT_EQ(dialog.LineStyle(0)->count(), 9);
  EXPECT_EQ(dialog.FontChoice(0)->currentIndex(), 0);
  EXPECT_EQ(dialog.BarText(0)->currentIndex(), 0);
}

TEST_F(IndividualStylesDialogTest, DifferingValuesShowBlankAndOkKeepsThem) {
  // The top text, the show mode and the font style are made different for A and B, so all three
  // controls have no common value to show.
  Parts::BarText(Task("A"), BarTextPlace::top).SetField(Plan().GetTaskFields(), task_field::kStart);
  Parts::BarText(Task("B"), BarTextPlace::top).SetField(Plan().GetTaskFields(), task_field::kFinish);
  Parts::Show(Task("A")) = 2;
  Parts::Show(Task("B")) = 3;
  Task("A").FontStyle = kFontBold;
  SelectRows({"A", "B"});
  ASSERT_TRUE(Run([](CIndividualStylesDlg& dialog) {
    // An index of -1 is a combo box with no entry chosen, which is how differing values appear.
    EXPECT_EQ(dialog.BarText(0)->currentIndex(), -1);
    EXPECT_EQ(dialog.Show()->currentIndex(), -1);
    EXPECT_EQ(dialog.FontChoice(0)->currentIndex(), -1);
    // Only the text colour is set.
    dialog.TextColour()->SetColour(0x00FF00);
    dialog.accept();
  }));
  // Each task keeps its own value, because OK writes the changed controls and skips the blank
  // ones.
  EXPECT_EQ(Parts::BarText(Task("A"), BarTextPlace::top).GetFieldId(), task_field::kStart);
  EXPECT_EQ(Parts::BarText(Task("B"), BarTextPlace::top).GetFieldId(), task_field::kFinish);
  EXPECT_EQ(Parts::Show(Task("A")), 2);
  EXPECT_EQ(Parts::Show(Task("B")), 3);
  EXPECT_EQ(Task("A").FontStyle, kFontBold);
  EXPECT_EQ(Task("B").FontStyle, 0);
  // The colour that was set reaches B as well, and changing both tasks adds one undo step.
  EXPECT_EQ(Parts::TextColour(Task("B")), 0x00FF00);
  EXPECT_EQ(UndoCount(), 1);
}

TEST_F(IndividualStylesDialogTest, NoLineAboveDisablesItsColourAndStoresStyleOne) {
  // D starts with a drawn line above in style 3 with a colour, and nothing set below, so just the
  // first colour control is enabled.
  Parts::SetLineStyle(Task("D"), kLineAbove, 3);
  Parts::LineColour(Task("D"), kLineAbove) = 0xFF;
  SelectRows({"D"});
  ASSERT_TRUE(Run([](CIndividualStylesDlg& dialog) {
    EXPECT_TRUE(dialog.LineColour(0)->isEnabled());
    EXPECT_FALSE(dialog.LineColour(1)->isEnabled());
    // Entry 1 is "no line": the colour is cleared to -1 as well as disabled, so no old colour
    // stays on the task.
    Choose(dialog.LineStyle(0), 1);
    EXPECT_FALSE(dialog.LineColour(0)->isEnabled());
    EXPECT_EQ(dialog.LineColour(0)->Colour(), -1);
    // A drawn style makes an unset colour white.
    Choose(dialog.LineStyle(1), 4);
    EXPECT_TRUE(dialog.LineColour(1)->isEnabled());
    EXPECT_EQ(dialog.LineColour(1)->Colour(), 0xFFFFFF);
    dialog.accept();
  }));
  // The entry index is the stored style number, so entry 1 is stored as 1 and entry 4 as 4.
  EXPECT_EQ(Parts::LineStyle(Task("D"), kLineAbove), 1);
  EXPECT_EQ(Parts::LineColour(Task("D"), kLineAbove), -1);
  EXPECT_EQ(Parts::LineStyle(Task("D"), kLineBelow), 4);
}

TEST_F(IndividualStylesDialogTest, SummaryControlsNeedEverySelectedTaskToBeASummary) {
  // S1 is a summary and A is not. The value 2 is there to show that OK leaves it alone while the
  // controls are disabled.
  Parts::MultipleBars(Task("S1")) = 2;
  SelectRows({"S1", "A"});
  ASSERT_TRUE(Run([](CIndividualStylesDlg& dialog) {
    for (int mode = 0; mode < 4; ++mode) EXPECT_FALSE(dialog.MultipleBars(mode)->isEnabled());
    EXPECT_FALSE(dialog.IgnoreOutlineColours()->isEnabled());
    EXPECT_FALSE(dialog.ChildLinks()->isEnabled());
    dialog.accept();
  }));
  EXPECT_EQ(Parts::MultipleBars(Task("S1")), 2);
  // Both are summaries now, so the same controls become usable.
  SelectRows({"S1", "S3"});
  ASSERT_TRUE(Run([](CIndividualStylesDlg& dialog) {
    EXPECT_TRUE(dialog.MultipleBars(3)->isEnabled());
    // S1 and S3 differ: no button on.
    for (int mode = 0; mode < 4; ++mode) EXPECT_FALSE(dialog.MultipleBars(mode)->isChecked());
    // The click gives the two tasks a common choice, so OK stores mode 1 on both, replacing S1's
    // own 2.
    QTest::mouseClick(dialog.MultipleBars(1), Qt::LeftButton);
    Choose(dialog.IgnoreOutlineColours(), 0);
    dialog.accept();
  }));
  EXPECT_EQ(Parts::MultipleBars(Task("S1")), 1);
  EXPECT_EQ(Parts::MultipleBars(Task("S3")), 1);
  // Entry 0 of this list is stored as 1, so the index is not the value.
  EXPECT_EQ(Parts::IgnoreOutlineColours(Task("S3")), 1);
}

TEST_F(IndividualStylesDialogTest, MilestoneWithANormalTaskPutsThePaneInNeitherMode) {
  // One milestone beside a normal task is enough to take the bar pane out of both modes. The
  // symbol pages do not depend on this and stay in symbol mode.
  Task("D").TaskType = kTaskFinishMilestone;
  SelectRows({"D", "A"});
  CIndividualStylesDlg dialog(View(), {Index("D"), Index("A")});
  EXPECT_FALSE(dialog.BarPane()->Model().symbolMode);
  EXPECT_FALSE(dialog.BarPane()->Model().barMode);
  EXPECT_FALSE(dialog.BarPane()->List(PaneList::barStyle)->isEnabled());
  EXPECT_TRUE(dialog.SymbolPane(0)->Model().symbolMode);
}

TEST_F(IndividualStylesDialogTest, ResetAsksAndNoKeepsTheDialogOpen) {
  Task("A").FontStyle = kFontItalic;
  SelectRows({"A"});
  // The answers are used in order: No for the first click on Reset, Yes for the second.
  Prompt().Script(PromptResult::No);
  Prompt().Script(PromptResult::Yes);
  // Off beforehand, so the check for 1 at the end shows that Reset turns individual styles back
  // on.
  View().Settings().m_useIndividualStyles = 0;
  ASSERT_TRUE(Run([](CIndividualStylesDlg& dialog) {
    QTest::mouseClick(dialog.ResetButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    // After No the dialog is still open and its outcome has not moved from its starting value.
    EXPECT_EQ(dialog.End(), IndividualStylesEnd::cancelled);
    QTest::mouseClick(dialog.ResetButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // Reset closes with its own code, neither Accepted nor Rejected, and the command still returns
    // true for it.
    EXPECT_EQ(dialog.result(), 5);
  }));
  ASSERT_EQ(Prompt().Messages().size(), 2U);
  EXPECT_EQ(Prompt().Messages()[0].buttons, PromptButtons::YesNo);
  EXPECT_EQ(Task("A").FontStyle, 0);
  EXPECT_EQ(View().Settings().m_useIndividualStyles, 1U);
  EXPECT_EQ(UndoCount(), 1);
  // The italic style comes back with a single undo.
  Plan().OnUndo();
  EXPECT_EQ(Task("A").FontStyle, kFontItalic);
}

TEST_F(IndividualStylesDialogTest, CancelLeavesTasksOptionAndUndoList) {
  SelectRows({"A"});
  // Off beforehand, so a Cancel that switched the option on would be noticed.
  View().Settings().m_useIndividualStyles = 0;
  EXPECT_FALSE(Run([](CIndividualStylesDlg& dialog) {
    dialog.TextColour()->SetColour(0xFF);
    dialog.reject();
  }));
  EXPECT_EQ(Parts::TextColour(Task("A")), -1);
  EXPECT_EQ(View().Settings().m_useIndividualStyles, 0U);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(IndividualStylesDialogTest, TheFormatCommandsAreOnlyForATaskRowAndNotWhileEditing) {
  CommandTarget target;
  // The view is passed as a function, so the commands ask for it when their state is updated.
  RegisterBarchartStyleDialogCommands(target, [this] { return &View(); }, [] { return nullptr; });
  struct Case {
    int id;
    bool onTask;
    bool editing;
    bool enabled;
  };
  // The third case differs from the first just by editing, and the second just by the missing
  // task. The lines command needs no task, while the outline colours are refused during editing
  // even on one.
  for (const Case& c : {Case{kIndividualTaskStylesCommand, true, false, true},
                        Case{kIndividualTaskStylesCommand, false, false, false},
                        Case{kIndividualTaskStylesCommand, true, true, false}, Case{kFormatLinesCommand, false, false, true},
                        Case{kOutlineColoursCommand, true, true, false}}) {
    // Without a task the row chosen is RowCount(), one past the last row, since rows count from 0.
    if (c.onTask)
      SelectRows({"A"});
    else
      View().Selection().Select(0, View().Rows().RowCount());
    // A fresh state for each case, so that an earlier result cannot carry over. RunUpdate() must
    // return true, or the command was not registered at all.
    CommandState state(c.id, c.editing);
    ASSERT_TRUE(target.RunUpdate(state)) << c.id;
    EXPECT_EQ(state.enabled, c.enabled) << c.id << " " << c.onTask << " " << c.editing;
  }
}

}  // namespace
}  // namespace quel
