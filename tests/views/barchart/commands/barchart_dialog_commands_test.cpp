// Link Tasks and Rename Task IDs on the Gantt view with scripted dialogs:
// the refusals before the dialog, one entry per neighbouring pair in one
// step, Cancel changing nothing, and renaming over the view's rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/editing/serial_link_lags.h"
#include "document/editing/tasks/task_renumber.h"
#include "document/editing/undo/undo_list.h"
#include "model/fields/task_field_ids.h"
#include "model/records/link_record.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "tests/document/comparable_plan_stream.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/commands/barchart_dialog_commands.h"
#include "views/barchart/commands/barchart_structure_commands.h"

namespace quel {
namespace {

class BarchartDialogCommandsTest : public ViewUndoPlanTest {
 protected:
  void SelectRows(const std::vector<std::string>& ids) {
    View().Selection().Select(-1, RowOf(ids.front()));
    for (std::size_t i = 1; i < ids.size(); ++i) View().Selection().AddCell(-1, RowOf(ids[i]));
  }
  std::string Successors(const std::string& id) {
    return Plan().GetTaskFieldText(task_field::kSucceedingTasks, Task(id));
  }
  // A dialog answering with the choice; counts how often it was shown.
  LinkTasksDialog Answer(SerialLinkChoice answer, bool ok = true) {
    return [this, answer, ok](SerialLinkChoice& choice) {
      ++shownDialogs;
      choice = answer;
      return ok;
    };
  }
  int shownDialogs = 0;
};

TEST_F(BarchartDialogCommandsTest, LinksEachSelectedRowToTheNextInOneStep) {
  SelectRows({"A", "B", "D"});
  ASSERT_TRUE(LinkTasksOfBarchart(View(), Answer({kSerialLinkFinishToStart, "1", ""})));
  EXPECT_EQ(shownDialogs, 1);
  EXPECT_EQ(Successors("A"), "B[1]");
  EXPECT_EQ(Successors("B"), "D[1]");
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_EQ(UndoText().substr(0, UndoText().find('\t')), "Undo multiple links");
  Plan().OnUndo();
  EXPECT_EQ(Successors("A"), "");
  EXPECT_EQ(Successors("B"), "");
}

TEST_F(BarchartDialogCommandsTest, LadderGivesTwoEntriesPerPair) {
  SelectRows({"A", "B", "D"});
  ASSERT_TRUE(LinkTasksOfBarchart(View(), Answer({kSerialLinkLadder, "1", "2"})));
  // The logic links from each task to the next one, by kind.
  for (const auto& [from, to] : {std::pair{"A", "B"}, std::pair{"B", "D"}}) {
    const CTask& task = Task(from);
    int kinds = 0;
    for (int i = 0; i < task.SuccessorCount; ++i) {
      const CLink& link = *Plan().GetLink(task.FirstLink + task.PredecessorCount + i);
      if (link.Task == Index(to)) kinds |= 1 << link.Kind;
    }
    EXPECT_EQ(kinds, (1 << kLinkStartToStart) | (1 << kLinkFinishToFinish)) << from;
  }
  EXPECT_NE(Successors("A").find("ss"), std::string::npos);
  EXPECT_NE(Successors("A").find("ff"), std::string::npos);
}

TEST_F(BarchartDialogCommandsTest, AMonitorIsRefusedBeforeTheDialogAndCancelChangesNothing) {
  const std::string before = ComparablePlanStream(Plan());
  Task("C").TaskType = kTaskMonitor;
  SelectRows({"A", "C"});
  EXPECT_FALSE(LinkTasksOfBarchart(View(), Answer({kSerialLinkFinishToStart, "0", ""})));
  EXPECT_EQ(shownDialogs, 0);
  ASSERT_FALSE(Prompt().Messages().empty());
  EXPECT_EQ(Prompt().Messages().back().text, "You cannot link monitor tasks.");
  Task("C").TaskType = kTaskNormal;
  EXPECT_FALSE(LinkTasksOfBarchart(View(), Answer({kSerialLinkFinishToStart, "0", ""}, false)));
  EXPECT_EQ(shownDialogs, 1);
  EXPECT_TRUE(ComparablePlanStream(Plan()) == before);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(BarchartDialogCommandsTest, RenameRunsOverTheSelectedRows) {
  SelectRows({"B", "D"});
  std::string firstId;
  ASSERT_TRUE(RenameTaskIdsOfBarchart(View(), [&firstId](TaskRenumber& renumber) {
    firstId = renumber.GetFirstId();
    return renumber.OnOk("N1", "1", false);
  }));
  EXPECT_EQ(firstId, "B");
  EXPECT_GE(Index("N1"), 0);
  EXPECT_GE(Index("N2"), 0);
  EXPECT_EQ(Index("B"), -1);
  EXPECT_FALSE(RenameTaskIdsOfBarchart(View(), [](TaskRenumber&) { return false; }));
}

TEST_F(BarchartDialogCommandsTest, TheCommandsFollowTheSelectionAndOpenTheirDialogs) {
  CommandTarget target;
  int renames = 0;
  RegisterBarchartDialogCommands(
      target, [this] { return &View(); }, Answer({kSerialLinkFinishToStart, "0", ""}),
      [&renames](TaskRenumber&) {
        ++renames;
        return false;
      });
  const auto enabled = [&target](int command) {
    CommandState state(command);
    EXPECT_TRUE(target.RunUpdate(state));
    return state.enabled;
  };
  SelectRows({"A"});
  EXPECT_FALSE(enabled(kLinkTasksCommand));
  EXPECT_TRUE(enabled(kRenameTaskIdsCommand));
  SelectRows({"A", "B"});
  EXPECT_TRUE(enabled(kLinkTasksCommand));
  // Editing a cell turns both off.
  CommandState editing(kLinkTasksCommand, true);
  target.RunUpdate(editing);
  EXPECT_FALSE(editing.enabled);
  target.RunCommand(kLinkTasksCommand);
  EXPECT_EQ(shownDialogs, 1);
  EXPECT_EQ(Successors("A"), "B");
  target.RunCommand(kRenameTaskIdsCommand);
  EXPECT_EQ(renames, 1);
}

}  // namespace
}  // namespace quel
