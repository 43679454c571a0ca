// The Links page with the real plan, field setter and undo history: the
// rows it shows, the type of a new link, the list texts it writes, Delete
// and Goto, its layout and column widths.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/editing/recorded_field_edit.h"
#include "document/editing/undo/undo_list.h"
#include "document/editing/undo/undo_record.h"
#include "document/task_edit/links_page.h"
#include "document/plan_settings.h"
#include "scheduling/calendars/plan_calendars.h"
#include "model/dates/duration_text.h"
#include "model/fields/field_name.h"
#include "model/fields/task_field_ids.h"
#include "model/links/link_list_text.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

namespace tf = task_field;

// The default columns: 165, 166, 167, 170, 169, 198, 168, 200.
constexpr int kLinkIdColumn = 0;
// These are positions in the default order above, so they no longer apply once a test gives the
// page other columns with SetColumns.
constexpr int kLinkTypeColumn = 1;
constexpr int kLinkLagColumn = 2;
constexpr int kLinkIgnoreColumn = 7;

// Four tasks, A10, A1, B and C, and one Links page. A test adds its links first, calls Show, and
// then works through the page's grids; links added before Show leave nothing in the undo history.
class LinksPageTest : public ::testing::Test {
 protected:
  LinksPageTest() : plan(context.MakeNewPlan()) {
    // A10 comes before A1 in the table.
    for (const char* id : {"A10", "A1", "B", "C"}) AddPlanTask(id);
    context.Context().events.SetStartupComplete(true);
  }

  int AddPlanTask(const std::string& id) {
    const int index = plan->AppendNewTask(false);
    plan->GetTask(index)->ID = id;
    plan->GetTask(index)->Description = "Task " + id;
    plan->GetTask(index)->RemainingDuration = 5;
    // The ID was written straight into the record, so the index behind GetTaskIndexById has to be
    // rebuilt before Task can find the new task.
    plan->GetRecords().InvalidateTaskIdIndex();
    return index;
  }
  int Task(const std::string& id) const { return plan->GetTaskIndexById(id); }
  void Link(const std::string& from, const std::string& to, int kind, int lag = 0) {
    // A failed ASSERT in a helper returns from the helper alone; the test itself runs on with the
    // failure recorded.
    ASSERT_TRUE(plan->AddLink(Task(from), Task(to), lag, kind, false));
  }
  // Shows the task's links as the active barchart's current task does.
  void Show(const std::string& id) {
    // The analysis comes first because the driving links depend on its dates. Clearing the history
    // next makes the later undo counts start at zero, and the view state and task are set before
    // the dialog fills its grids.
    plan->RunTimeAnalysis(0, 0);
    plan->ClearUndoList();
    page.SetViewState({true, CTaskBox::kBarchartView, plan.get(), true, Task(id)});
    page.SetTask(plan.get(), Task(id));
    page.OnInitDialog();
  }
  std::string FieldText(const std::string& id, int field) const {
    return plan->GetTaskFieldText(field, *plan->GetTask(Task(id)));
  }
  // Logic links of the task's successor side as "ID kind".
  std::vector<std::string> SuccessorLinks(const std::string& id) const {
    std::vector<std::string> links;
    const CTask& task = *plan->GetTask(Task(id));
    for (int i = 0; i < task.SuccessorCount; ++i) {
      // A task's links lie in one run from FirstLink, predecessors before successors. With
      // FirstLink 10 and two predecessors, the first successor link is number 12.
      const CLink& link = *plan->GetLink(task.FirstLink + task.PredecessorCount + i);
      // Parent and child links share the same run and are left out, so a result lists just the
      // links a user would type.
      if (!IsHierarchyLinkKind(link.Kind)) links.push_back(plan->GetTask(link.Task)->ID + " " + std::to_string(link.Kind));
    }
    return links;
  }
  const PlanUndoHistory& History() const { return plan->GetUndoHistory(); }
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    // Collects the text of the prompts raised so far, oldest first, without clearing them; a test
    // comparing the whole list sees earlier prompts too.
    for (const PromptRequest& request : context.Prompt().Shown()) texts.push_back(request.text);
    return texts;
  }
  GridCellModel& SuccessorCells() { return page.Successors().Cells(); }
  bool TypeIntoSuccessors(int row, int column, const std::string& text) {
    // Takes the same route as a finished cell edit and returns false when the text is refused or
    // changes nothing.
    return SuccessorCells().CommitText(row, column, text);
  }

  // Must come before plan, which the constructor makes from it and which has to be destroyed
  // first.
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan;
  CTaskBoxLinks page;
};

TEST_F(LinksPageTest, GridsShowTitleHeadingsLinkRowsAndTheEntryRow) {
  Link("B", "C", kLinkFinishToStart, 2);
  Link("A1", "B", kLinkStartToStart);
  Show("B");
  const GridCellModel& successors = SuccessorCells();
  EXPECT_EQ(successors.GetItemText(0, 0), "Successors");
  EXPECT_EQ(page.Predecessors().Cells().GetItemText(0, 0), "Predecessors");
  ASSERT_EQ(successors.MergedCells().size(), 1u);
  EXPECT_EQ(successors.MergedCells()[0].last, 7);
  EXPECT_EQ(successors.GetItemText(1, kLinkIdColumn), "ID - Description");
  EXPECT_EQ(successors.GetItemText(1, kLinkTypeColumn), "Type");
  // Four rows: the title, the headings, the link to C and the empty entry row. Link rows thus
  // begin at row 2, and the entry row is at 2 plus the number of links.
  ASSERT_EQ(successors.RowCount(), 4);
  EXPECT_EQ(successors.GetItemText(2, kLinkIdColumn), "C - Task C");
  EXPECT_EQ(successors.GetItemText(2, kLinkTypeColumn), "fs");
  EXPECT_EQ(successors.Cell(2, kLinkIdColumn)->type, GridCellType::task);
  EXPECT_EQ(successors.Cell(2, kLinkIdColumn)->context, "LinksDialog");
  EXPECT_EQ(successors.GetItemText(3, kLinkIdColumn), "");
  EXPECT_TRUE(successors.IsCellEditable(3, kLinkIdColumn));
  // The entry row takes an ID and nothing else, because there is no link yet whose type could be
  // changed.
  EXPECT_FALSE(successors.IsCellEditable(3, kLinkTypeColumn));
  EXPECT_EQ(page.Predecessors().Cells().GetItemText(2, kLinkIdColumn), "A1 - Task A1");
}

TEST_F(LinksPageTest, DrivingLinksAreRedAndOthersBlack) {
  Link("A1", "C", kLinkFinishToStart);
  Link("B", "C", kLinkFinishToStart);
  // With a duration of 1 against 5, A1 finishes before B, so B alone decides when C can start.
  // This has to be set before Show runs the analysis.
  plan->GetTask(Task("A1"))->RemainingDuration = 1;
  Show("C");
  const GridCellModel& predecessors = page.Predecessors().Cells();
  std::vector<std::string> colours;
  // Each text joins the ID, the driving column and the colours of two cells, so the red is checked
  // across the row. An unset colour reads as 1, which matches neither black, 0, nor red, 255.
  for (int row = 2; row < 4; ++row)
    colours.push_back(predecessors.GetItemText(row, 0) + " " + predecessors.GetItemText(row, 4) + " " +
                      std::to_string(predecessors.Cell(row, 0)->textColour.value_or(1)) + " " +
                      std::to_string(predecessors.Cell(row, 2)->textColour.value_or(1)));
  // Sorted because the order in which the grid lists the two links is not what this test is about.
  std::sort(colours.begin(), colours.end());
  // The driving column is the fifth; red is 0x0000FF.
  EXPECT_EQ(colours, (std::vector<std::string>{"A1 - Task A1 No 0 0", "B - Task B Yes 255 255"}));
}

TEST_F(LinksPageTest, ATaskWithOnlySummaryLinksShowsJustTheEntryRow) {
  const int summary = AddPlanTask("S");
  plan->GetTask(summary)->TaskType = kTaskSummary;
  // Makes hierarchy links, which the grids skip. The three rows expected on both sides are the
  // title, the headings and the entry row.
  ASSERT_TRUE(plan->AddParentChildLinks(summary, Task("B")));
  Show("B");
  EXPECT_EQ(page.Predecessors().Cells().RowCount(), 3);
  EXPECT_EQ(SuccessorCells().RowCount(), 3);
}

TEST_F(LinksPageTest, WithoutAPlanViewOnlyTheTitleRowsShow) {
  Link("B", "C", kLinkFinishToStart);
  Show("B");
  // The second value differs from the barchart view that Show sets. The refill then drops the
  // headings and entry row as well, and the page no longer holds a task.
  page.SetViewState({true, 2, plan.get(), true, Task("B")});
  page.UpdatePage();
  EXPECT_EQ(SuccessorCells().RowCount(), 1);
  EXPECT_EQ(page.Predecessors().Cells().RowCount(), 1);
  // The successor grid fills last.
  EXPECT_EQ(page.GetWindowText(), "Succeeding Task Links");
  EXPECT_EQ(page.GetTaskIndex(), -1);
  // With no task behind the grid, a commit must be refused and not reach the plan.
  EXPECT_FALSE(TypeIntoSuccessors(0, 0, "A1"));
}

// One starting situation for a new link from B to C: the kinds already present, their direction,
// and the kind expected next. An expected value of -1 means that no kind is left.
struct LinkTypeChoiceCase {
  const char* name;
  std::vector<int> existing;
  int expected;
  // The existing links run from the target to the task.
  bool reversed = false;
};

// Joins the fixture with a parameter, so each case gets its own plan with no links from another
// case.
class LinkTypeChoiceTest : public LinksPageTest, public ::testing::WithParamInterface<LinkTypeChoiceCase> {};

TEST_P(LinkTypeChoiceTest, TheNewLinksTypeDependsOnTheLinksThatExist) {
  // For a reversed case both ends are swapped and the links run from C to B, while the question
  // below is still asked for B to C. Such a link counts as well.
  for (const int kind : GetParam().existing) Link(GetParam().reversed ? "C" : "B", GetParam().reversed ? "B" : "C", kind);
  EXPECT_EQ(ChooseNewLinkType(*plan, Task("B"), Task("C")), GetParam().expected);
}

// The cases fix the order of choice. No link gives finish to start; a start to start link asks for
// its finish to finish partner; with both of those, finish to start is next; a lone finish to
// start gives start to start. Start to finish comes last, when the other three exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkTypeChoiceTest,
    ::testing::Values(LinkTypeChoiceCase{"NoLink", {}, kLinkFinishToStart},
                      LinkTypeChoiceCase{"StartToStartTheOtherWay", {kLinkStartToStart}, kLinkFinishToFinish, true},
                      LinkTypeChoiceCase{"StartToStart", {kLinkStartToStart}, kLinkFinishToFinish},
                      LinkTypeChoiceCase{"StartAndFinish", {kLinkStartToStart, kLinkFinishToFinish}, kLinkFinishToStart},
                      LinkTypeChoiceCase{"FinishToStartOnly", {kLinkFinishToStart}, kLinkStartToStart},
                      LinkTypeChoiceCase{"AllButStartToFinish",
                                         {kLinkStartToStart, kLinkFinishToFinish, kLinkFinishToStart},
                                         kLinkStartToFinish},
                      LinkTypeChoiceCase{"AllFour",
                                         {kLinkStartToStart, kLinkFinishToFinish, kLinkFinishToStart, kLinkStartToFinish},
                                         -1}),
    [](const ::testing::TestParamInfo<LinkTypeChoiceCase>& choice) { return std::string(choice.param.name); });

TEST_F(LinksPageTest, AnEntryAddsOneUndoableLink) {
  Link("B", "C", kLinkFinishToStart);
  Show("B");
  const std::string before = FieldText("B", tf::kSucceedingTasks);
  // Row 3 is the entry row, since row 2 holds the link to C.
  ASSERT_TRUE(TypeIntoSuccessors(3, kLinkIdColumn, "A1"));
  // Kind 2 is finish to start. The new link gets it because B and A1 had no link before, and it is
  // appended after the existing one.
  EXPECT_EQ(SuccessorLinks("B"), (std::vector<std::string>{"C 2", "A1 2"}));
  ASSERT_EQ(History().GetUndoCount(), 1);
  EXPECT_EQ(History().GetNewestUndo()->GetDescription(), "Succeeding Tasks");
  // The grid shows the new row above a new entry row.
  EXPECT_EQ(SuccessorCells().RowCount(), 5);
  plan->OnUndo();
  EXPECT_EQ(FieldText("B", tf::kSucceedingTasks), before);
}

TEST_F(LinksPageTest, AnEntryNamesTheTaskWithThatIdBeforeOneItsTextBeginsWith) {
  Show("B");
  // Lower case is accepted. A10 stands earlier in the table and also begins with "a1", so taking
  // the first match by beginning would link the wrong task.
  ASSERT_TRUE(TypeIntoSuccessors(2, kLinkIdColumn, "a1"));
  EXPECT_EQ(SuccessorLinks("B"), (std::vector<std::string>{"A1 2"}));
  EXPECT_EQ(FindTaskByIdDescription(*plan, "A1 - task a1"), Task("A1"));
  EXPECT_EQ(FindTaskByIdDescription(*plan, "A1 - T"), Task("A1"));
  // No task has the ID "A", so the beginning decides and the first match in the table, A10, wins
  // over A1.
  EXPECT_EQ(FindTaskByIdDescription(*plan, "A"), Task("A10"));
  EXPECT_EQ(FindTaskByIdDescription(*plan, "Z"), -1);
}

TEST_F(LinksPageTest, ASecondLinkToATargetWithStartLinkIsFinishToFinish) {
  Link("B", "C", kLinkStartToStart);
  Show("B");
  ASSERT_TRUE(TypeIntoSuccessors(3, kLinkIdColumn, "C"));
  // Kind 0 is start to start and kind 3 finish to finish. The old link stays and a second one to
  // the same task is added.
  EXPECT_EQ(SuccessorLinks("B"), (std::vector<std::string>{"C 0", "C 3"}));
}

TEST_F(LinksPageTest, AFifthLinkIsRefusedWithTheEditErrorAndNothingChanges) {
  for (const int kind : {kLinkStartToStart, kLinkFinishToFinish, kLinkFinishToStart, kLinkStartToFinish})
    Link("B", "C", kind);
  Show("B");
  const std::string before = FieldText("B", tf::kSucceedingTasks);
  // Four links occupy rows 2 to 5, so the entry row is row 6.
  EXPECT_FALSE(TypeIntoSuccessors(6, kLinkIdColumn, "C"));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"You already have four links to this task."}));
  EXPECT_EQ(FieldText("B", tf::kSucceedingTasks), before);
  EXPECT_EQ(History().GetUndoCount(), 0);
}

TEST_F(LinksPageTest, ChangingTheTypeOfAPercentageLagKeepsThePercentage) {
  // The lag is given as a percentage, 50.0, and the lag value itself is 0. A type change that
  // carried over just the value would lose it.
  ASSERT_TRUE(plan->AddLink(Task("B"), Task("C"), 0, kLinkFinishToStart, false, kLagAsPercent, 50.0));
  Show("B");
  EXPECT_EQ(SuccessorCells().GetItemText(2, kLinkLagColumn), "50%");
  ASSERT_TRUE(TypeIntoSuccessors(2, kLinkTypeColumn, "ss"));
  const CTask& task = *plan->GetTask(Task("B"));
  // B has no predecessors here, but the offset is still added so that this reads the first
  // successor link whatever the setup.
  const CLink& link = *plan->GetLink(task.FirstLink + task.PredecessorCount);
  EXPECT_EQ(link.Kind, kLinkStartToStart);
  EXPECT_EQ(link.LagType, kLagAsPercent);
  EXPECT_DOUBLE_EQ(link.LagPercent, 50.0);
  EXPECT_EQ(SuccessorCells().GetItemText(2, kLinkLagColumn), "50%");
}

TEST_F(LinksPageTest, EveryListTextThePageBuildsReadsBackToTheSameLinks) {
  // Three kinds of lag are mixed, positive, negative and percentage, so that each form has to
  // survive being written as text and read again.
  Link("B", "C", kLinkFinishToStart, 3);
  Link("B", "A1", kLinkStartToFinish, -2);
  ASSERT_TRUE(plan->AddLink(Task("B"), Task("A10"), 0, kLinkFinishToFinish, false, kLagAsPercent, 25.0, -1, 7, 1));
  Show("B");
  const std::vector<std::string> before = SuccessorLinks("B");
  const std::string beforeText = FieldText("B", tf::kSucceedingTasks);
  // An ignore cell set to what it is rewrites the whole list unchanged.
  ASSERT_EQ(SuccessorCells().GetItemText(2, kLinkIdColumn), "A10 - Task A10");
  ASSERT_TRUE(TypeIntoSuccessors(2, kLinkIgnoreColumn, "yes"));
  EXPECT_EQ(SuccessorLinks("B"), before);
  EXPECT_EQ(FieldText("B", tf::kSucceedingTasks), beforeText);
  EXPECT_EQ(History().GetUndoCount(), 0);
  // What the page writes for a delete or an add reads back as the links.
  const std::string built = page.Successors().BuildListText(-1, -1);
  std::vector<LinkListEntry> entries;
  // Zero means the text was read without error; on failure the text itself is printed.
  ASSERT_EQ(plan->ParseLinkListText(built, entries), 0) << built;
  EXPECT_EQ(entries.size(), 3u);
  // Parsing alone would not show that the details survive, so the text is written back through the
  // field setter and both the links and the field text are compared.
  ASSERT_FALSE(IsFieldWriteRefused(plan->SetTaskField(Task("B"), tf::kSucceedingTasks, nullptr, built, false)));
  EXPECT_EQ(SuccessorLinks("B"), before);
  EXPECT_EQ(FieldText("B", tf::kSucceedingTasks), beforeText);
}

TEST_F(LinksPageTest, AnUnreadableLagIsRefusedAndTheOldLagStays) {
  Link("B", "C", kLinkFinishToStart, 3);
  Show("B");
  const std::string before = SuccessorCells().GetItemText(2, kLinkLagColumn);
  EXPECT_FALSE(TypeIntoSuccessors(2, kLinkLagColumn, "soon"));
  EXPECT_FALSE(Shown().empty());
  // The cell must fall back to the old text and not keep the rejected word, and below the link
  // itself still has its lag of 3.
  EXPECT_EQ(SuccessorCells().GetItemText(2, kLinkLagColumn), before);
  const CTask& task = *plan->GetTask(Task("B"));
  EXPECT_EQ(plan->GetLink(task.FirstLink + task.PredecessorCount)->Lag, 3);
  EXPECT_EQ(History().GetUndoCount(), 0);
}

TEST_F(LinksPageTest, DeleteRemovesTheFocusLinkAsOneStepAndNothingElsewhere) {
  Link("B", "C", kLinkFinishToStart);
  Link("B", "A1", kLinkFinishToStart);
  Show("B");
  // Tells the page that the successor grid has the focus, so OnDelete looks at that grid's focus
  // cell.
  page.OnGridFocus(true);
  // With two links in rows 2 and 3, row 4 is the entry row, which has no link to delete.
  SuccessorCells().SetFocusCell({4, 0});
  EXPECT_FALSE(page.OnDelete());
  // A default position means no focus cell at all; that must be refused too.
  SuccessorCells().SetFocusCell({});
  EXPECT_FALSE(page.OnDelete());
  EXPECT_EQ(History().GetUndoCount(), 0);
  // Any cell of a link row will do; the focus is on the type column, not on the ID.
  SuccessorCells().SetFocusCell({2, 1});
  // The ID of the link that remains, read before the delete renumbers the rows. It is the text up
  // to the first space, so "A1 - Task A1" gives "A1". This way the test does not depend on the row
  // order.
  const std::string kept = SuccessorCells().GetItemText(3, 0).substr(0, SuccessorCells().GetItemText(3, 0).find(' '));
  ASSERT_TRUE(page.OnDelete());
  EXPECT_EQ(SuccessorLinks("B"), (std::vector<std::string>{kept + " 2"}));
  ASSERT_EQ(History().GetUndoCount(), 1);
  EXPECT_EQ(History().GetNewestUndo()->GetDescription(), "delete link");
  plan->OnUndo();
  EXPECT_EQ(SuccessorLinks("B").size(), 2u);
}

TEST_F(LinksPageTest, ARefusedDeleteRecordsNothing) {
  Link("B", "C", kLinkFinishToStart);
  Show("B");
  // The task became one that takes no links while the page showed it.
  plan->GetTask(Task("B"))->TaskType = kTaskMonitor;
  page.OnGridFocus(true);
  SuccessorCells().SetFocusCell({2, 0});
  EXPECT_FALSE(page.OnDelete());
  EXPECT_EQ(History().GetUndoCount(), 0);
  EXPECT_EQ(SuccessorLinks("B"), (std::vector<std::string>{"C 2"}));
}

TEST_F(LinksPageTest, TheDeleteKeyOnTheEntryRowDoesNothing) {
  Show("B");
  // B has no links, so the entry row is row 2, directly below the headings.
  SuccessorCells().SetFocusCell({2, 0});
  EXPECT_FALSE(SuccessorCells().PressDelete());
  EXPECT_EQ(History().GetUndoCount(), 0);
}

// Notes the tasks it was sent to and lets the test decide whether a plan view counts as active,
// starting with none.
class RecordingGotoViews final : public ILinkGotoViews {
 public:
  bool HasActivePlanView(const CBrenmoDoc&) const override { return active; }
  void GoToTask(CBrenmoDoc&, int task) override { tasks.push_back(task); }
  bool active = false;
  std::vector<int> tasks;
};

TEST_F(LinksPageTest, GotoGoesToTheLinkedTaskOrSaysWhyNot) {
  Link("B", "C", kLinkFinishToStart);
  Show("B");
  RecordingGotoViews views;
  page.SetGotoViews(&views);
  page.OnGridFocus(true);
  SuccessorCells().SetFocusCell({2, 0});
  page.OnGoto();
  ASSERT_EQ(Shown().size(), 1u);
  // Compares the beginning alone: rfind from position 0 can match nowhere else, so the reason that
  // follows may be worded freely.
  EXPECT_EQ(Shown()[0].rfind("You cannot go to this task because", 0), 0u);
  views.active = true;
  page.OnGoto();
  EXPECT_EQ(views.tasks, (std::vector<int>{Task("C")}));
  // Going to the task must leave the focus cell where it was, so that Goto can be repeated.
  EXPECT_EQ(SuccessorCells().FocusCell(), (GridCellPos{2, 0}));
}

TEST_F(LinksPageTest, FocusOnTypeCalendarAndIgnoreCellsOffersTheirChoices) {
  Link("B", "C", kLinkFinishToStart);
  Show("B");
  // Set through the grid and not through its cell model, since the grid is what turns the focused
  // cell into a choice list.
  page.Successors().SetFocusCell(2, kLinkTypeColumn);
  EXPECT_EQ(SuccessorCells().Cell(2, kLinkTypeColumn)->type, GridCellType::combo);
  EXPECT_EQ(SuccessorCells().Cell(2, kLinkTypeColumn)->choices, (std::vector<std::string>{"ff", "fs", "sf", "ss"}));
  page.Successors().SetFocusCell(2, kLinkIgnoreColumn);
  // The type cell must drop back to plain once the focus has moved on, or several cells would look
  // like lists.
  EXPECT_EQ(SuccessorCells().Cell(2, kLinkTypeColumn)->type, GridCellType::plain);
  EXPECT_EQ(SuccessorCells().Cell(2, kLinkIgnoreColumn)->choices, (std::vector<std::string>{"No", "Yes"}));
}

TEST_F(LinksPageTest, AHeaderSortKeepsTheEntryRowLast) {
  Link("B", "C", kLinkFinishToStart);
  Link("B", "A1", kLinkFinishToStart);
  Show("B");
  ASSERT_TRUE(SuccessorCells().ClickHeader(kLinkIdColumn));
  EXPECT_EQ(SuccessorCells().GetItemText(2, 0), "A1 - Task A1");
  EXPECT_EQ(SuccessorCells().GetItemText(3, 0), "C - Task C");
  // Sorted as plain text, the empty entry row would come before "A1"; it has to stay below the
  // links because new links are typed there.
  EXPECT_EQ(SuccessorCells().GetItemText(4, 0), "");
  // The sort survives a refill.
  page.UpdatePage();
  EXPECT_EQ(SuccessorCells().GetItemText(2, 0), "A1 - Task A1");
}

TEST_F(LinksPageTest, LayoutAndColumnWidths) {
  const CTaskBoxLinks::GridPlaces places = CTaskBoxLinks::Layout(600);
  // Both grids are 270 wide with 60 between them: 270 + 60 + 270 = 600.
  EXPECT_EQ(places.predecessorLeft, 0);
  EXPECT_EQ(places.predecessorWidth, 270);
  EXPECT_EQ(places.successorLeft, 330);
  EXPECT_EQ(places.successorWidth, 270);
  Profile& profile = context.GetProfile();
  // Written before Show, so the stored width is there when the grid sets up its columns.
  profile.WriteProfileInt("LinkDlg", "Swid3", 77);
  Show("B");
  const int base = GridCellModel::kDefaultColumnWidth;
  // Without a stored width the ID column is twice the default, the type column half of it and
  // column 4 exactly the default; column 3 takes the stored 77.
  EXPECT_EQ(SuccessorCells().GetColumnWidth(0), 2 * base);
  EXPECT_EQ(SuccessorCells().GetColumnWidth(1), base / 2);
  EXPECT_EQ(SuccessorCells().GetColumnWidth(3), 77);
  EXPECT_EQ(SuccessorCells().GetColumnWidth(4), base);
  page.Predecessors().Cells().SetColumnWidth(0, 99);
  page.Predecessors().SaveColumnWidths();
  // The predecessor grid saves under its own key prefix, so the two grids keep separate widths. A
  // missing entry would read as -1.
  EXPECT_EQ(profile.GetProfileInt("LinkDlg", "Pwid0", -1), 99);
}

TEST_F(LinksPageTest, AColumnOfAFieldThatNoLongerExistsShowsItsStoredName) {
  CFieldName gone;
  gone.Name = "Old User Field";
  // The column is known by its name and has no field ID set, as opposed to the one below.
  gone.ByName = true;
  CFieldName id;
  id.FieldId = tf::kLinkTaskIdDescription;
  page.SetColumns({id, gone});
  Link("B", "C", kLinkFinishToStart);
  Show("B");
  EXPECT_EQ(SuccessorCells().GetItemText(1, 1), "Old User Field");
  // Only the heading survives: the cell under it is empty and read-only, while the rest of the
  // page still works.
  EXPECT_EQ(SuccessorCells().GetItemText(2, 1), "");
  EXPECT_FALSE(SuccessorCells().IsCellEditable(2, 1));
}

TEST_F(LinksPageTest, AddingALinkKeepsTheLagsOfLinksOnTheirOwnCalendars) {
  // Lags shown in weeks, each counted on its lag calendar's week.
  plan->Settings().display.m_bUseCalendarTimePeriods = true;
  plan->Settings().display.m_eDurFormat = kDurationWeeks;
  plan->Settings().display.m_nDurDecimals = 1;
  const std::vector<std::string> names = plan->GetCalendarNames();
  // Stays -1 if no calendar has a seven-day week, and the assertion after the loop then stops the
  // test. If several have one, the last is used.
  int sevenDays = -1;
  for (int c = 0; c < static_cast<int>(names.size()); ++c) {
    double hours = 0.0;
    double days = 0.0;
    plan->GetCalendars().GetCalendarHoursAndDays(c, hours, days);
    if (days == 7.0) sevenDays = c;
  }
  ASSERT_GE(sevenDays, 0);
  // Seven days on a seven-day calendar: one week there, 1.4 plan weeks.
  ASSERT_TRUE(plan->AddLink(Task("B"), Task("C"), 7, kLinkFinishToStart, false, kLagAsValue, 0.0, sevenDays + 1));
  Show("B");
  // The add writes the existing link to C out again. Its lag shows as one week on its own
  // calendar; read back on the plan's five-day week it would become 5 and not 7.
  ASSERT_TRUE(TypeIntoSuccessors(3, kLinkIdColumn, "A1"));
  const CTask& task = *plan->GetTask(Task("B"));
  for (int i = 0; i < task.SuccessorCount; ++i) {
    const CLink& link = *plan->GetLink(task.FirstLink + task.PredecessorCount + i);
    // Finds the link by its target, so the check does not depend on where the new link was placed.
    if (link.Task == Task("C")) {
      EXPECT_EQ(link.Lag, 7);
    }
  }
  // Confirms that the link to A1 was added and that the one to C was not lost in the rewrite.
  EXPECT_EQ(SuccessorLinks("B").size(), 2u);
}

}  // namespace
}  // namespace quel
