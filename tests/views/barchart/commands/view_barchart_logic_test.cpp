// The logic view: a sheet with a Gantt pane, a second Gantt pane and a PERT
// pane of one plan. A pane made a logic view follows the selection of the
// others of its sheet with the trace around the selected task.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/records/link_record.h"
#include "model/fields/field_name.h"
#include "model/records/task_record.h"
#include "model/sorting/sort_spec.h"
#include "model/sorting/task_list.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "platform/drawing/text_measurer.h"
#include "tests/document/document_test_context.h"
#include "tests/views/barchart/quiet_view_host.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/view_barchart.h"
#include "views/common/follow/logic_view_settings.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_factory.h"
#include "views/pert/view_pert.h"

namespace quel {
namespace {

using LogicIds = std::vector<std::string>;

// L1 -> L2 -> L3 -> L4 -> L5.
class LogicViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plan_ = context_.MakeNewPlan();
    ViewFactory factory;
    RegisterBarchartView(factory);
    // The sheet holds both kinds of pane, so both are registered before the workspaces are built
    // with the factory.
    RegisterPertView(factory);
    plan_->SetPlanViews(std::make_unique<PlanWorkspaces>(plan_.get(), factory));
    for (int i = 0; i < 5; ++i) {
      CTask task;
      task.ID = "L" + std::to_string(i + 1);
      task.Start = 2 * i;
      task.Finish = 2 * i + 2;
      ASSERT_TRUE(plan_->AppendTask(task, false));
      if (i > 0) {
        // Linked inside the loop, since task i - 1 is already in the plan when task i arrives. The
        // result is one unbranched chain in which each task starts when the one before finishes.
        ASSERT_TRUE(plan_->AddLink(i - 1, i, 0, kLinkFinishToStart, false));
      }
    }
    first_ = dynamic_cast<CViewBarchart*>(Sheet().GetPane(0));
    ASSERT_NE(first_, nullptr);
    // The sheet takes ownership of the new pane and returns it, so the fixture keeps a plain
    // pointer. A failed cast gives null, which the checks below catch.
    second_ = dynamic_cast<CViewBarchart*>(Sheet().AddPane(std::make_unique<CViewBarchart>(plan_.get()), -1, true));
    pert_ = dynamic_cast<CViewPERT*>(Sheet().AddPane(std::make_unique<CViewPERT>(plan_.get()), -1, true));
    ASSERT_NE(second_, nullptr);
    ASSERT_NE(pert_, nullptr);
    plan_->UpdateViewBases(nullptr, kHintGeneral);
    Pert().RecalcLayout();
  }
  CQuelSplitterView& Sheet() { return *GetPlanWorkspaces(*plan_)->Window(0)->GetTabWnd(0); }
  CViewBarchart& Gantt(int pane) { return pane == 0 ? *first_ : *second_; }
  CViewPERT& Pert() { return *pert_; }
  LogicIds Rows(CViewBarchart& view) {
    LogicIds ids;
    for (int row = 0; row < view.Rows().RowCount(); ++row)
      if (const int task = view.GetTaskAtRow(row); task >= 0) ids.push_back(plan_->GetTask(task)->ID);
    return ids;
  }
  LogicIds Shown(CViewPERT& view) {
    LogicIds ids;
    CTaskList& list = *view.GetTaskList();
    for (int position = 0; position < list.GetVisibleCount(); ++position)
      ids.push_back(plan_->GetTask(list.GetVisibleTaskAt(position))->ID);
    // A PERT pane is read through its task list and not through rows. Sorting the IDs makes the
    // comparison independent of the list's order.
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // The dialog as a user leaves it with OK.
  static std::function<bool(LogicViewSettings&)> Accept(std::function<void(LogicViewSettings&)> change) {
    // The change is captured by value, so the callback stays valid after Accept returns. Returning
    // true stands for OK and false for Cancel.
    return [change](LogicViewSettings& values) {
      change(values);
      return true;
    };
  }
  void MakeLogicView(CViewBarchart& view) {
    // Changes one value and leaves the others as the pane supplied them, so the tests start from
    // the default of one level each way.
    view.OnLogicViewSettings(Accept([](LogicViewSettings& values) { values.logicView = true; }));
  }
  void Select(CViewBarchart& view, int task) { ASSERT_TRUE(view.GoToTask(task, false)); }

  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
  // These point to panes that the sheet owns and must not be deleted here.
  CViewBarchart* first_ = nullptr;
  CViewBarchart* second_ = nullptr;
  CViewPERT* pert_ = nullptr;
};

TEST_F(LogicViewTest, ASelectionInTheOtherPaneShowsItsTraceOneLevelEachWay) {
  MakeLogicView(Gantt(1));
  Select(Gantt(0), 2);  // L3
  // One level back from L3 is L2 and one level forward is L4; L1 and L5 are two links away.
  EXPECT_EQ(Rows(Gantt(1)), (LogicIds{"L2", "L3", "L4"}));
  EXPECT_EQ(Gantt(1).LogicTask(), 2);
  int current = -1;
  ASSERT_TRUE(Gantt(1).GetCurrentTask(&current));
  EXPECT_EQ(current, 2);
  std::string name;
  EXPECT_EQ(*Gantt(1).GetFilterName(&name), "set by Logic view");
  // The pane that was clicked keeps its own list.
  EXPECT_EQ(Rows(Gantt(0)).size(), 5U);

  Gantt(1).OnLogicViewSettings(Accept([](LogicViewSettings& values) {
    values.backwardLevels = 2;
    values.forwardLevels = 0;
  }));
  Select(Gantt(0), 3);  // L4
  // The same rows for another reason: two levels back from L4 give L3 and L2, and zero levels
  // forward leave L5 out.
  EXPECT_EQ(Rows(Gantt(1)), (LogicIds{"L2", "L3", "L4"}));
}

TEST_F(LogicViewTest, PredecessorsThenSuccessorsOrdersTheTraceByItsSide) {
  // A sort by ID, descending, that the trace order comes before.
  CSortSpec byId(&plan_->GetTaskFields());
  CSortKey& key = byId.GetKey(byId.AddKey());
  key.Field = CFieldName(plan_->GetTaskFields(), 0);
  key.Descending = true;
  // Descending by ID would give L4, L3, L2, so the result below shows whether the trace order
  // takes precedence over the key.
  Gantt(1).ApplySort(&byId);
  MakeLogicView(Gantt(1));
  Select(Gantt(0), 2);
  EXPECT_EQ(Rows(Gantt(1)), (LogicIds{"L2", "L3", "L4"}));
  // The trace order is used for building the list but does not stay in the view's own sort.
  EXPECT_FALSE(Gantt(1).GetTaskList()->GetSortSpec().GetTraceOrder());
  // The option is on by default, so running the command switches it off. The trace of L4 is then
  // sorted by the descending key alone.
  Gantt(1).Commands().RunCommand(CViewBarchart::kLogicPredThenSuccCommand);
  Select(Gantt(0), 3);
  EXPECT_EQ(Rows(Gantt(1)), (LogicIds{"L5", "L4", "L3"}));
}

TEST_F(LogicViewTest, OwnSelectionsFollowOnlyWithTrackSelfAndOtherSheetsAreIgnored) {
  MakeLogicView(Gantt(1));
  Select(Gantt(1), 0);
  EXPECT_EQ(Rows(Gantt(1)).size(), 5U);
  // A pane does not follow its own selection at first: no trace is made and no logic task is set.
  EXPECT_EQ(Gantt(1).LogicTask(), CViewBarchart::kNoLogicTask);

  // A pane of another sheet.
  CQuelTabView& window = *GetPlanWorkspaces(*plan_)->Window(0);
  const int other = window.AddSheet("Other", -1);
  auto* stranger = dynamic_cast<CViewBarchart*>(
      window.GetTabWnd(other)->AddPane(std::make_unique<CViewBarchart>(plan_.get()), -1, true));
  ASSERT_NE(stranger, nullptr);
  // Sends the selection hint by hand in the name of the pane on the other sheet, which makes the
  // sender's sheet the reason for ignoring it.
  plan_->UpdateViewTaskLists(stranger, 1, 0, CViewBarchart::kLogicSelectionChange);
  EXPECT_EQ(Rows(Gantt(1)).size(), 5U);

  CommandState trackSelf(CViewBarchart::kLogicTrackSelfCommand);
  Gantt(1).Commands().RunUpdate(trackSelf);
  EXPECT_TRUE(trackSelf.enabled);
  EXPECT_EQ(trackSelf.checked, 0);
  // From here on the pane's own selection counts. L1 has no predecessor, so its trace has two
  // rows.
  Gantt(1).Commands().RunCommand(CViewBarchart::kLogicTrackSelfCommand);
  Select(Gantt(1), 0);  // L1
  EXPECT_EQ(Rows(Gantt(1)), (LogicIds{"L1", "L2"}));
}

// The middle of a sheet cell of a row of the pane.
int LogicRowY(const CViewBarchart& view, int row) {
  const BarchartGeometry& geometry = view.Geometry();
  // Half a row height is added to land in mid-row. With a header of 40 and rows of 20, row 2 gives
  // 40 + 1 + 40 + 10 = 91.
  return geometry.m_headerHeight + 1 + row * geometry.m_rowHeight + geometry.m_rowHeight / 2;
}

// A window and text metrics for a pane that the mouse is driven on.
class LogicMouseHost {
 public:
  explicit LogicMouseHost(CViewBarchart& view) : view_(view) {
    view_.SetHost(&host_);
    view_.SetTextMeasurer(&measurer_);
    // Comes after the host and the measurer are set, so that the layout is made with both in
    // place.
    view_.RecalcLayout();
  }
  // The body runs before the members are destroyed, so the view has let go of both pointers by the
  // time the objects behind them end.
  ~LogicMouseHost() {
    view_.SetTextMeasurer(nullptr);
    view_.SetHost(nullptr);
  }
  // A copy would detach the view in its destructor while the first object was still in use.
  LogicMouseHost(const LogicMouseHost&) = delete;
  LogicMouseHost& operator=(const LogicMouseHost&) = delete;

 private:
  // Held by reference, so the view must outlive this object. The tests keep the object in a local
  // variable, which ends before the fixture's plan.
  CViewBarchart& view_;
  QuietViewHost host_;
  FixedTextMeasurer measurer_;
};

TEST_F(LogicViewTest, AfterARetraceAroundItsOwnPressTheHeldMouseSkipsItsNextMove) {
  CViewBarchart& view = Gantt(1);
  const LogicMouseHost window(view);
  MakeLogicView(view);
  view.Commands().RunCommand(CViewBarchart::kLogicTrackSelfCommand);
  ASSERT_TRUE(view.IsTrackingSelf());
  const int x = 5;  // the row buttons
  // The press on row 2 selects L3 and retraces at once. L1 drops out and L3 moves up to row 1, so
  // the resting mouse is now over L4.
  view.OnLButtonDown(x, LogicRowY(view, 2), false, false);  // L3
  ASSERT_EQ(Rows(view), (LogicIds{"L2", "L3", "L4"}));
  ASSERT_EQ(view.Selection().GetAnchorRow(), 1);

  // The first move over the rebuilt rows does nothing; the next one drags.
  view.OnMouseMove(x, LogicRowY(view, 2));
  EXPECT_EQ(view.Selection().GetBounds().bottom, 1);
  EXPECT_EQ(Rows(view), (LogicIds{"L2", "L3", "L4"}));
  // The same position again: the skip covers one move, and this one extends the selection to row
  // 2.
  view.OnMouseMove(x, LogicRowY(view, 2));
  EXPECT_EQ(view.Selection().GetBounds().bottom, 2);
  view.OnLButtonUp(x, LogicRowY(view, 2));
}

TEST_F(LogicViewTest, ARetraceFromAnotherPaneLeavesTheMouseAlone) {
  CViewBarchart& view = Gantt(1);
  const LogicMouseHost window(view);
  MakeLogicView(view);
  // The trace is finished before the button goes down, and the pane does not track itself, so the
  // press below rebuilds no rows.
  Select(Gantt(0), 2);  // L3
  ASSERT_EQ(Rows(view), (LogicIds{"L2", "L3", "L4"}));
  const int x = 5;  // the row buttons
  view.OnLButtonDown(x, LogicRowY(view, 1), false, false);
  // The very first move has to drag. A skip left over from the trace of the other pane would keep
  // the bottom at row 1.
  view.OnMouseMove(x, LogicRowY(view, 2));
  EXPECT_EQ(view.Selection().GetBounds().bottom, 2);
  view.OnLButtonUp(x, LogicRowY(view, 2));
}

TEST_F(LogicViewTest, SwitchingTheLogicViewOffShowsTheFilteredListAgain) {
  MakeLogicView(Gantt(1));
  Select(Gantt(0), 0);
  ASSERT_EQ(Rows(Gantt(1)).size(), 2U);
  Gantt(1).OnLogicViewSettings(Accept([](LogicViewSettings& values) { values.logicView = false; }));
  EXPECT_EQ(Rows(Gantt(1)).size(), 5U);
  // With the logic view off, a selection in the other pane must no longer narrow this list.
  Select(Gantt(0), 2);
  EXPECT_EQ(Rows(Gantt(1)).size(), 5U);
  // Cancel changes nothing.
  Gantt(1).OnLogicViewSettings([](LogicViewSettings& values) {
    // The value is changed before the dialog is cancelled, so the test shows that the edited
    // values are dropped and not just left alone.
    values.logicView = true;
    return false;
  });
  EXPECT_FALSE(Gantt(1).IsLogicView());
}

TEST_F(LogicViewTest, TheToolbarSwitchesAreTickedWhileTheirFlagIsSetAndOnlyInALogicView) {
  CViewBarchart& view = Gantt(1);
  // Builds a new CommandState for each question, so no tick or enabled flag carries over from an
  // earlier one.
  const auto state = [&view](int command) {
    CommandState result(command);
    view.Commands().RunUpdate(result);
    return result;
  };
  EXPECT_FALSE(state(CViewBarchart::kLogicPredThenSuccCommand).enabled);
  MakeLogicView(view);
  // Order by predecessors then successors is on by default.
  ASSERT_TRUE(view.LogicSettings().options[kLogicPredThenSucc]);
  EXPECT_EQ(state(CViewBarchart::kLogicPredThenSuccCommand).checked, 1);
  view.Commands().RunCommand(CViewBarchart::kLogicPredThenSuccCommand);
  EXPECT_EQ(state(CViewBarchart::kLogicPredThenSuccCommand).checked, 0);
  EXPECT_EQ(state(CViewBarchart::kLogicShowParentsCommand).checked, 0);
  view.Commands().RunCommand(CViewBarchart::kLogicShowParentsCommand);
  EXPECT_EQ(state(CViewBarchart::kLogicShowParentsCommand).checked, 1);
}

TEST_F(LogicViewTest, ThePertPaneFollowsTheGanttPaneAndNeverTakesTheDialogsShowParents) {
  // Remembered so that the flipped value coming back from the dialog can be shown to have no
  // effect on the pane.
  const bool parents = Pert().Settings().showParentTasks;
  Pert().OnLogicViewSettings(Accept([](LogicViewSettings& values) {
    // These checks run inside the callback, on the values as the pane hands them over and before
    // they are changed.
    EXPECT_EQ(values.viewKind, kLogicViewKindPert);
    EXPECT_TRUE(values.showParents);
    values.logicView = true;
    values.showParents = !values.showParents;
    values.forwardLevels = 2;
  }));
  EXPECT_EQ(Pert().Settings().showParentTasks, parents);
  EXPECT_EQ(Pert().Settings().forwardRelationships, 2);
  Select(Gantt(0), 1);  // L2
  // One level back from L2 is L1 and two levels forward are L3 and L4. The number of forward
  // levels came from the dialog.
  EXPECT_EQ(Shown(Pert()), (LogicIds{"L1", "L2", "L3", "L4"}));
  EXPECT_EQ(Pert().LogicFocusTask(), 1);
  EXPECT_TRUE(Pert().IsLayoutDirty());

  Pert().OnLogicViewSettings(Accept([](LogicViewSettings& values) { values.logicView = false; }));
  // Leaving the logic view also drops the focus task, so no task stays singled out in the full
  // list.
  EXPECT_EQ(Pert().LogicFocusTask(), kPertNoFocusTask);
  EXPECT_EQ(Shown(Pert()).size(), 5U);
}

TEST(LogicViewSettingsRules, EnablingClampingAndTheCountOfViews) {
  LogicViewSettings values;
  EXPECT_FALSE(LogicControlsEnabled(values));
  EXPECT_FALSE(LogicShowParentsEnabled(values));
  values.logicView = true;
  EXPECT_TRUE(LogicControlsEnabled(values));
  EXPECT_TRUE(LogicShowParentsEnabled(values));
  values.viewKind = kLogicViewKindPert;
  // Show parents needs more than a logic view: for the PERT kind it stays disabled even though
  // logicView is still true.
  EXPECT_FALSE(LogicShowParentsEnabled(values));

  struct Case {
    int stored;
    int clamped;
    bool refused;
  };
  for (const Case& c : {Case{-5, 0, true}, Case{0, 0, false}, Case{99, 99, false}, Case{100, 99, true},
                        Case{1000000, 99, true}}) {
    // Both functions share the range 0 to 99 but treat a bad value differently: 100 is clamped to
    // 99 here and refused below, while 99 passes both unchanged.
    EXPECT_EQ(ClampLogicLevels(c.stored), c.clamped) << c.stored;
    EXPECT_EQ(LogicLevelsError(c.stored).has_value(), c.refused) << c.stored;
  }
  EXPECT_EQ(*LogicLevelsError(100), "Please enter an integer between 0 and 99.");
}

TEST(LogicViewCount, TheOnlyGanttOrPertViewOfThePlanIsALonelyLogicView) {
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  LogicViewSettings values;
  values.logicView = true;
  // The view is counted once it is constructed on the plan, without a sheet or workspace. Being
  // declared after plan, it is also destroyed before it.
  auto only = std::make_unique<CViewBarchart>(plan.get());
  EXPECT_EQ(CountLogicCapableViews(*plan), 1);
  EXPECT_TRUE(IsLonelyLogicView(*plan, values));
  values.logicView = false;
  EXPECT_FALSE(IsLonelyLogicView(*plan, values));
  values.logicView = true;
  // A PERT view counts as well, so the logic view now has a partner to follow and is no longer
  // lonely.
  auto second = std::make_unique<CViewPERT>(plan.get());
  EXPECT_EQ(CountLogicCapableViews(*plan), 2);
  EXPECT_FALSE(IsLonelyLogicView(*plan, values));
}

}  // namespace
}  // namespace quel
