// The PERT view's filter commands: apply, re-apply and ignore, the chains of
// the current task and "Show Only Bookmarked Tasks", with their undo steps
// and the new layout each change asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/editing/undo/undo_list.h"
#include "model/filters/filter.h"
#include "model/sorting/task_list.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "tests/views/pert/pert_test_plan.h"
#include "tests/views/pert/recording_view_host.h"
#include "views/pert/view_pert.h"

namespace quel {
namespace {

using PertIds = std::vector<std::string>;

// A -> B -> C, D -> C, E alone.
class PertFilterTest : public PertTestPlan {
 protected:
  // The links make C, the current task, depend on everything but E: its predecessor chain is A, B,
  // C and D, its successor chain C alone. Adding and linking tasks does not tell the view, so
  // RecalcLayout has to follow before Shown can see the five tasks.
  PertFilterTest() : view(plan.get()) {
    view.SetHost(&host);
    for (const char* id : {"A", "B", "C", "D", "E"}) Add(id);
    Link(0, 1);
    Link(1, 2);
    Link(3, 2);
    view.RecalcLayout();
    view.MutableState().currentTask = 2;
  }
  ~PertFilterTest() override { view.SetHost(nullptr); }

  // Reads the task list and not the layout, so no paint is needed first. Sorting keeps the
  // comparisons independent of the list's own order.
  PertIds Shown() {
    PertIds ids;
    CTaskList& list = *view.GetTaskList();
    for (int position = 0; position < list.GetVisibleCount(); ++position)
      ids.push_back(Task(list.GetVisibleTaskAt(position)).ID);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // Appends one criterion per ID and joins them by Or, so a task passes when its ID matches one of
  // them. No field is set here, since a new criterion compares the ID. The reference is fetched
  // anew after each append and not held across the next one.
  CFilter OnlyIds(const PertIds& ids) {
    CFilter filter(&plan->GetTaskFields());
    filter.SetDescription("Chosen");
    for (const std::string& id : ids) {
      FilterCriterion& criterion = filter.GetCriterion(filter.AppendCriterion());
      criterion.Logic = kFilterOr;
      criterion.Selection = id;
    }
    return filter;
  }
  // Lays the network out at once, so that a dirty layout seen afterwards comes from the command
  // that followed.
  void ClearLayout() { view.LayoutNetwork(); }
  std::string UndoText() { return plan->OnUpdateUndo().text; }
  int UndoCount() { return plan->GetUndoHistory().GetUndoCount(); }
  int Checked(int command) {
    CommandState state(command);
    EXPECT_TRUE(view.Commands().RunUpdate(state)) << command;
    return state.checked;
  }

  RecordingViewHost host;
  CViewPERT view;
};

TEST_F(PertFilterTest, AnAppliedFilterShowsItsTasksClearsTheChainsAndIsOneUndoStep) {
  // Written straight into the settings, without a command, so the single undo step below is the
  // one ApplyFilter makes.
  view.Settings().filterSuccessors = true;
  CFilter mine = OnlyIds({"A", "E"});
  ClearLayout();
  view.ApplyFilter(&mine);
  EXPECT_EQ(Shown(), (PertIds{"A", "E"}));
  EXPECT_TRUE(view.IsLayoutDirty());
  EXPECT_FALSE(view.Settings().filterSuccessors);
  EXPECT_TRUE(plan->IsModified());
  plan->OnUndo();
  EXPECT_EQ(Shown().size(), 5U);
  plan->OnRedo();
  EXPECT_EQ(Shown(), (PertIds{"A", "E"}));
}

TEST_F(PertFilterTest, IgnoreNamesItsStepByTheNewStateAndReapplyTakesTheFilterBack) {
  CFilter mine = OnlyIds({"B"});
  view.ApplyFilter(&mine);
  view.Settings().filterPredecessors = true;
  view.ClearFilter();
  EXPECT_TRUE(view.Filter().GetIgnoreFilter());
  EXPECT_EQ(Checked(33199), 1);
  EXPECT_EQ(Shown().size(), 5U);
  EXPECT_FALSE(view.Settings().filterPredecessors);
  EXPECT_NE(UndoText().find("ignore filter"), std::string::npos) << UndoText();
  // The step names overlap, as "cancel ignore filter" contains "ignore filter". The absence of
  // "cancel" is what tells switching on from switching off.
  EXPECT_EQ(UndoText().find("cancel"), std::string::npos) << UndoText();

  view.Commands().RunCommand(33199);
  EXPECT_FALSE(view.Filter().GetIgnoreFilter());
  EXPECT_NE(UndoText().find("cancel ignore filter"), std::string::npos) << UndoText();

  // Ignoring starts again here, so that 33192 has a state to leave and the list goes back to B
  // alone.
  view.IgnoreFilter();
  view.Commands().RunCommand(33192);
  EXPECT_FALSE(view.Filter().GetIgnoreFilter());
  EXPECT_EQ(Shown(), (PertIds{"B"}));
}

TEST_F(PertFilterTest, AChainOnAndOffLeavesTheFilterDefinitionAndClearsTheOtherChain) {
  struct Case {
    int command;
    PertIds chain;
    const char* showText;
    const char* cancelText;
  };
  CFilter mine = OnlyIds({"A", "B", "C", "D"});
  view.ApplyFilter(&mine);
  // The filter already keeps E out, so C's predecessor chain equals the unchained list. The first
  // case therefore rests on the tick, the dirty layout and the step's name, while the second
  // narrows the list to C.
  for (const Case& c : {Case{33188, {"A", "B", "C", "D"}, "show chain of predecessors", "cancel chain of predecessors"},
                        Case{33189, {"C"}, "show chain of successors", "cancel chain of successors"}}) {
    // A chain starts from the current task, so both rounds have to begin at C.
    view.MutableState().currentTask = 2;
    ClearLayout();
    view.Commands().RunCommand(c.command);
    EXPECT_EQ(Shown(), c.chain) << c.command;
    EXPECT_EQ(Checked(c.command), 1) << c.command;
    EXPECT_TRUE(view.IsLayoutDirty()) << c.command;
    EXPECT_TRUE(view.Filter() == mine) << c.command;
    EXPECT_NE(UndoText().find(c.showText), std::string::npos) << UndoText();
    view.Commands().RunCommand(c.command);
    EXPECT_EQ(Shown(), (PertIds{"A", "B", "C", "D"})) << c.command;
    EXPECT_TRUE(view.Filter() == mine) << c.command;
    EXPECT_NE(UndoText().find(c.cancelText), std::string::npos) << UndoText();
  }
  // The argument true stands for the predecessors. Switching that chain on second must clear the
  // successors' flag, so the two are not both set.
  view.ToggleChain(false);
  view.ToggleChain(true);
  EXPECT_TRUE(view.Settings().filterPredecessors);
  EXPECT_FALSE(view.Settings().filterSuccessors);
}

TEST_F(PertFilterTest, UndoAndRedoOfAChainStepPutTheTickBackWithTheList) {
  view.MutableState().currentTask = 2;
  view.Commands().RunCommand(33189);
  ASSERT_EQ(Checked(33189), 1);
  // The second chain replaces the first. Undo walks back from predecessors to successors to no
  // chain, and redo takes the same path forward, with the ticks following at each stop.
  view.MutableState().currentTask = 2;
  view.Commands().RunCommand(33188);
  plan->OnUndo();
  EXPECT_EQ(Checked(33189), 1);
  EXPECT_EQ(Checked(33188), 0);
  plan->OnUndo();
  EXPECT_EQ(Checked(33189), 0);
  EXPECT_EQ(Shown().size(), 5U);
  plan->OnRedo();
  EXPECT_EQ(Checked(33189), 1);
  EXPECT_EQ(Shown(), (PertIds{"C"}));
  plan->OnRedo();
  EXPECT_EQ(Checked(33188), 1);
  EXPECT_EQ(Checked(33189), 0);
}

TEST_F(PertFilterTest, AChainWithoutAUsableCurrentTaskDoesNothing) {
  const int steps = UndoCount();
  view.MutableState().currentTask = -1;
  view.ToggleChain(true);
  Task(2).ID = std::string(33, 'x');
  // The ID was changed in the record itself, so the index from IDs to tasks has to be rebuilt
  // before C is looked up again.
  plan->GetRecords().InvalidateTaskIdIndex();
  view.MutableState().currentTask = 2;
  view.ToggleChain(false);
  EXPECT_EQ(UndoCount(), steps);
  EXPECT_FALSE(view.Settings().filterPredecessors);
  EXPECT_FALSE(view.Settings().filterSuccessors);
  EXPECT_EQ(Shown().size(), 5U);
}

TEST_F(PertFilterTest, ShowOnlyBookmarkedTwiceRestoresTheOwnFilterAndOnlyTheFirstToggleIsAStep) {
  CFilter mine = OnlyIds({"A", "B"});
  view.ApplyFilter(&mine);
  // E is bookmarked but kept out by the filter. Seeing E alone shows that the mode replaces the
  // filter for a while instead of narrowing its result.
  Task(4).Bookmark = true;
  const int steps = UndoCount();
  view.Commands().RunCommand(35878);
  EXPECT_EQ(Shown(), (PertIds{"E"}));
  EXPECT_EQ(Checked(35878), 1);
  EXPECT_TRUE(view.Filter() == mine);
  EXPECT_EQ(UndoCount(), steps + 1);
  EXPECT_NE(UndoText().find("show only bookmarked tasks"), std::string::npos) << UndoText();
  view.Commands().RunCommand(35878);
  EXPECT_EQ(Shown(), (PertIds{"A", "B"}));
  EXPECT_EQ(Checked(35878), 0);
  EXPECT_EQ(UndoCount(), steps + 1);

  // Applying a filter leaves the mode first.
  view.ToggleBookmarkedOnly();
  // D has no bookmark, so it could not be shown if the mode were still on.
  CFilter other = OnlyIds({"D"});
  view.ApplyFilter(&other);
  EXPECT_FALSE(view.IsBookmarkedOnly());
  EXPECT_EQ(Shown(), (PertIds{"D"}));
}

}  // namespace
}  // namespace quel
