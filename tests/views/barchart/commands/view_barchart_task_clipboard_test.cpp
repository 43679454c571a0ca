// Whole tasks cut, copied and pasted in the Gantt view of real plans,
// through an in-memory clipboard: within one plan and into another.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/clipboard_port.h"
#include "core/resource_strings.h"
#include "document/editing/tasks/task_stream.h"
#include "document/editing/undo/undo_task_numbering.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field_ids.h"
#include "model/filters/filter.h"
#include "model/records/resource_record.h"
#include "model/summaries/summary_children.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/string_ids.h"
#include "views/styles/free_text_item.h"

namespace quel {
namespace {

// A second plan with its own Gantt view: the target of pastes between plans.
struct TaskClipboardOtherPlan {
  // Leaves a plan with tasks X1 and X2 and a view ready for pasting. The pasting tests count on
  // these two: the first pasted task has index 2.
  explicit TaskClipboardOtherPlan(DocumentTestContext& context) : plan(context.MakeNewPlan()) {
    ViewFactory factory;
    RegisterBarchartView(factory);
    // The views are attached before any task is added, so the update further down has a task list
    // to fill.
    plan->SetPlanViews(std::make_unique<PlanWorkspaces>(plan.get(), factory));
    // The title differs from "Source plan" because a paste goes by it: a cut keeps its links to
    // outside tasks only under the title it was cut from.
    plan->SetTitle("Other plan");
    for (const char* id : {"X1", "X2"}) {
      CTask task = plan->GetRecords().GetDefaultTask();
      task.ID = id;
      task.RemainingDuration = 2;
      // EXPECT and not ASSERT, because the fatal form returns a value expression and does not
      // compile in a constructor.
      EXPECT_TRUE(plan->AppendTask(task, false));
    }
    plan->RunTimeAnalysis(0, 0);
    // The list is filled first and the layout worked out after it, so that the layout sees both
    // rows.
    plan->UpdateViewBases(nullptr, kHintGeneral);
    View().RecalcLayout();
  }
  // Looked up afresh at each call. A pane of another type would make the reference cast throw
  // std::bad_cast and so fail the test at once.
  CViewBarchart& View() {
    return dynamic_cast<CViewBarchart&>(*GetPlanWorkspaces(*plan)->Window(0)->GetTabWnd(0)->GetPane(0));
  }
  std::unique_ptr<CBrenmoDoc> plan;
};

// A clipboard holding tasks, a text box and text at once, as another
// program may leave it.
class TaskClipboardOfferingAll final : public ClipboardPort {
 public:
  // An empty slot counts as not offered, so storing no bytes withdraws a format. The picture slot
  // is never offered, whatever it holds.
  bool IsOffered(int slot) const override { return slot != kClipPicture && !slots_[slot].empty(); }
  std::vector<unsigned char> GetBytes(int slot) const override { return slots_[slot]; }
  void SetBytes(int slot, std::vector<unsigned char> bytes) override { slots_[slot] = std::move(bytes); }
  // The braces build the string from an iterator range, one char for each stored byte.
  std::string GetText() const override { return {slots_[kClipText].begin(), slots_[kClipText].end()}; }
  void SetText(const std::string& text) override { slots_[kClipText] = {text.begin(), text.end()}; }

 private:
  std::vector<unsigned char> slots_[kClipSlotCount];
};

// Copies from the base plan, with rows S1, A, S2, B, S3, C and D, into one in-memory clipboard.
// The clipboard outlives the individual commands, so a test may paste the same content into
// several plans.
class BarchartTaskClipboardTest : public ViewUndoPlanTest {
 protected:
  void SetUp() override {
    ViewUndoPlanTest::SetUp();
    // The copied tasks carry the title of their plan, and a paste compares it with the target's to
    // tell whether links to outside tasks may come back.
    Plan().SetTitle("Source plan");
  }
  // Whole rows from `first` to `last`.
  void SelectRows(const std::string& first, const std::string& last) {
    View().Selection().Select(-1, RowOf(first));
    View().Selection().ExtendTo(-1, RowOf(last));
    // The tests need whole rows here; a cell selection would not stand for tasks.
    ASSERT_TRUE(View().Selection().IsRowMode());
  }
  // The IDs the clipboard's task stream carries, in stream order.
  std::vector<std::string> StreamIds() {
    // The bytes need a variable of their own, since the string_view passed to the reader does not
    // own them.
    const std::vector<unsigned char> bytes = clipboard_.GetBytes(kClipTasks);
    TaskStream stream;
    EXPECT_TRUE(ReadTaskStream(Plan(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                               stream));
    std::vector<std::string> ids;
    for (const StreamedTask& task : stream.tasks) ids.push_back(task.record.ID);
    return ids;
  }
  // Every message so far, oldest first; tests with several commands compare the last one or the
  // growth.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const PromptRequest& request : prompt_->Messages()) texts.push_back(request.text);
    return texts;
  }
  // Takes the plan as an argument because it serves both plans. It reads any text field, the
  // branch field included.
  std::string LinkText(CBrenmoDoc& plan, int task, int field) {
    return plan.GetTaskFieldText(field, *plan.GetTask(task));
  }
  void Link(const std::string& from, const std::string& to) {
    ASSERT_TRUE(Plan().AddLink(Index(from), Index(to), 0, kLinkFinishToStart, false));
  }
  // A negative parent index means top level and gives an empty string.
  std::string ParentId(CBrenmoDoc& plan, int task) {
    const int parent = GetParentTaskIndex(plan.GetRecords(), task);
    return parent < 0 ? std::string() : plan.GetTask(parent)->ID;
  }
  // Task indexes from the first pasted one (the tasks appended last).
  std::vector<int> Pasted(CBrenmoDoc& plan, int before) {
    // Pasted tasks are appended in stream order, wherever their rows are shown. `before` must
    // therefore be the task count taken before the paste.
    std::vector<int> tasks;
    for (int task = before; task < plan.GetTaskCount(); ++task) tasks.push_back(task);
    return tasks;
  }

  MemoryClipboard clipboard_;
};

// The selected rows run from `first` to `last`; `copied` lists the IDs expected in the stream, in
// order.
struct CopiedSetCase {
  const char* name;
  const char* first;
  const char* last;
  std::vector<std::string> copied;
};

TEST_F(BarchartTaskClipboardTest, TheCopiedSetFollowsTheSelectedRows) {
  const CopiedSetCase cases[] = {
      {"a summary alone brings its branch", "S1", "S1", {"S1", "A", "S2", "B"}},
      {"a summary with one sub-task brings those two", "S1", "A", {"S1", "A"}},
      {"a nested summary alone", "S2", "S2", {"S2", "B"}},
      {"rows in row order", "C", "D", {"C", "D"}},
  };
  for (const CopiedSetCase& c : cases) {
    // S1 alone brings its whole branch of four. Once A is selected with it, the selection is taken
    // as it stands and S2 and B stay out.
    SelectRows(c.first, c.last);
    View().OnEditCopy(clipboard_);
    EXPECT_EQ(StreamIds(), c.copied) << c.name;
  }
  // All copies of the loop are covered by this one count.
  EXPECT_EQ(UndoCount(), 0) << "a copy changes nothing";
}

TEST_F(BarchartTaskClipboardTest, ACopyOffersOnlyTasksAndLeavesMonitorsOut) {
  // C is the only child of S3, so the branch shrinks to the summary itself.
  Task("C").TaskType = kTaskMonitor;
  SelectRows("S3", "S3");
  ASSERT_TRUE(View().CanCutOrCopy());
  View().OnEditCopy(clipboard_);
  for (int slot = 0; slot < kClipSlotCount; ++slot) EXPECT_EQ(clipboard_.IsOffered(slot), slot == kClipTasks) << slot;
  EXPECT_EQ(StreamIds(), (std::vector<std::string>{"S3"}));
  EXPECT_TRUE(View().CanPaste(clipboard_));
}

TEST_F(BarchartTaskClipboardTest, MonitorsAndIgnoredTasksAreNotCut) {
  struct Refusal {
    const char* id;
    unsigned int text;
  };
  for (const Refusal& refusal : {Refusal{"C", kStrMonitorCannotBeCut}, Refusal{"D", kStrIgnoredCannotBeCut}}) {
    // Called by hand to build a new plan for each refusal, so that no change from the first pass
    // reaches the second.
    SetUp();
    Task("C").TaskType = kTaskMonitor;
    Task("D").IgnoreTask = true;
    const int tasks = Plan().GetTaskCount();
    // Counted after the new set-up, so the check holds whether or not earlier messages survive it.
    const std::size_t shown = Texts().size();
    SelectRows(refusal.id, refusal.id);
    View().OnEditCut(clipboard_);
    ASSERT_EQ(Texts().size(), shown + 1) << refusal.id;
    EXPECT_EQ(Texts().back(), LoadResString(refusal.text));
    EXPECT_EQ(Plan().GetTaskCount(), tasks);
    EXPECT_EQ(UndoCount(), 0);
    // A refused cut must not leave a copy behind either.
    EXPECT_FALSE(clipboard_.IsOffered(kClipTasks));
  }
}

TEST_F(BarchartTaskClipboardTest, CancelWhenAllSubTasksAreFilteredOutCutsNothing) {
  CFilter filter(&Plan().GetTaskFields());
  // Matches the summary alone, so its sub-task C is hidden while S3 can still be selected.
  filter.GetCriterion(filter.AppendCriterion()).Selection = "S3";
  View().ApplyFilter(&filter);
  const int tasks = Plan().GetTaskCount();
  // Read after the filter is applied, so a step made by that would not count against the cut.
  const int undos = UndoCount();
  SelectRows("S3", "S3");
  // Sets the answer for the question the cut is about to ask.
  Prompt().Script(PromptResult::Cancel);
  View().OnEditCut(clipboard_);
  ASSERT_EQ(Texts().size(), 1U);
  EXPECT_EQ(Texts()[0], LoadResString(kStrAllSubTasksFiltered));
  EXPECT_FALSE(clipboard_.IsOffered(kClipTasks));
  EXPECT_EQ(Plan().GetTaskCount(), tasks);
  EXPECT_EQ(UndoCount(), undos);
  // OK copies the hidden sub-task too, and the cut takes both.
  Prompt().Script(PromptResult::Ok);
  // The rows are not selected again: the cancelled cut has to leave the selection in place.
  View().OnEditCut(clipboard_);
  EXPECT_EQ(StreamIds(), (std::vector<std::string>{"S3", "C"}));
  // S3 and the hidden C.
  EXPECT_EQ(Plan().GetTaskCount(), tasks - 2);
  EXPECT_EQ(UndoText().substr(0, UndoText().find('\t')), "Undo cut task(s)");
}

TEST_F(BarchartTaskClipboardTest, NoToCopyingHiddenSubTasksCutsExactlyTheCopiedTasks) {
  CFilter filter(&Plan().GetTaskFields());
  filter.GetCriterion(filter.AppendCriterion()).Selection = "S1";
  const int second = filter.AppendCriterion();
  filter.GetCriterion(second).Selection = "A";
  // Without Or a row would have to match both IDs, and none does.
  filter.GetCriterion(second).Logic = kFilterOr;
  View().ApplyFilter(&filter);
  ASSERT_EQ(Shown(), (std::vector<std::string>{"S1", "A"}));
  SelectRows("S1", "S1");
  // No means leaving S2 and B, the hidden part of the branch, off the clipboard.
  Prompt().Script(PromptResult::No);
  View().OnEditCut(clipboard_);
  ASSERT_EQ(Texts().size(), 1U);
  EXPECT_EQ(Texts()[0], LoadResString(kStrSomeSubTasksFiltered));
  EXPECT_EQ(StreamIds(), (std::vector<std::string>{"S1", "A"}));
  // The sub-tasks left off the clipboard are still in the plan.
  EXPECT_LT(Index("S1"), 0);
  EXPECT_LT(Index("A"), 0);
  // Deleting a summary row normally takes its whole branch. A cut that did so here would lose S2
  // and B for good, since they are not on the clipboard.
  EXPECT_GE(Index("S2"), 0);
  EXPECT_GE(Index("B"), 0);
}

TEST_F(BarchartTaskClipboardTest, ACopyPastedIntoTheSamePlanGetsNewIdsAndOnlyItsOwnLinks) {
  Link("A", "B");
  // This link leaves the copied branch, while A to B lies inside it; the copy must keep only the
  // inner one.
  Link("B", "D");
  const int before = Plan().GetTaskCount();
  SelectRows("S1", "S1");
  View().OnEditCopy(clipboard_);
  View().Selection().Select(1, RowOf("D"));
  View().OnEditPaste(clipboard_);
  const std::vector<int> pasted = Pasted(Plan(), before);
  // In stream order, 0 is the copy of S1, 1 of A, 2 of S2 and 3 of B. The indexes below follow
  // this.
  ASSERT_EQ(pasted.size(), 4U);
  std::vector<std::string> ids;
  for (const int task : pasted) ids.push_back(Plan().GetTask(task)->ID);
  for (const std::string& id : ids)
    for (const char* original : {"S1", "A", "S2", "B"}) EXPECT_NE(id, original);
  // A's copy leads to B's copy; B's copy has no link to D.
  EXPECT_EQ(LinkText(Plan(), pasted[1], task_field::kSucceedingTasks), ids[3]);
  EXPECT_EQ(LinkText(Plan(), pasted[3], task_field::kSucceedingTasks), "");
  // The original B keeps the link that its copy did not get.
  EXPECT_EQ(LinkText(Plan(), Index("B"), task_field::kSucceedingTasks), "D");
  // The outline travels: the copies sit at the top level like D.
  EXPECT_EQ(ParentId(Plan(), pasted[0]), "");
  EXPECT_EQ(ParentId(Plan(), pasted[1]), ids[0]);
  EXPECT_EQ(ParentId(Plan(), pasted[3]), ids[2]);
  EXPECT_EQ(Plan().GetTask(pasted[3])->SummaryLevel, 2);
  EXPECT_EQ(Plan().GetTask(pasted[0])->TaskType, kTaskSummary);
  // The pasted rows stand where D stood, D below them.
  EXPECT_EQ(View().GetTaskAtRow(RowOf("D") - 4), pasted[0]);
  EXPECT_EQ(UndoCount(), 1);
  Plan().OnUndo();
  EXPECT_EQ(Plan().GetTaskCount(), before) << "one undo removes every pasted task";
  Plan().OnRedo();
  ASSERT_EQ(Plan().GetTaskCount(), before + 4);
  // Looked up by ID, so the check does not assume that redo gives the tasks their old indexes.
  EXPECT_EQ(LinkText(Plan(), Plan().GetTaskIndexById(ids[1]), task_field::kSucceedingTasks), ids[3]);
}

TEST_F(BarchartTaskClipboardTest, ACutPastedIntoTheSamePlanKeepsIdsAndOutsideLinks) {
  Link("A", "B");
  Link("B", "D");
  SelectRows("S2", "S2");
  View().OnEditCut(clipboard_);
  ASSERT_LT(Index("B"), 0);
  // The cut has removed A's link along with B. The predecessor check below shows the paste
  // restoring it.
  EXPECT_EQ(LinkText(Plan(), Index("A"), task_field::kSucceedingTasks), "");
  View().Selection().Select(1, RowOf("C"));
  View().OnEditPaste(clipboard_);
  // The cut freed the IDs, so the pasted tasks can have them back.
  ASSERT_GE(Index("S2"), 0);
  ASSERT_GE(Index("B"), 0);
  EXPECT_EQ(LinkText(Plan(), Index("B"), task_field::kSucceedingTasks), "D");
  EXPECT_EQ(LinkText(Plan(), Index("B"), task_field::kPrecedingTasks), "A");
  EXPECT_EQ(ParentId(Plan(), Index("S2")), "S3") << "pasted beside C, under C's summary";
  EXPECT_EQ(ParentId(Plan(), Index("B")), "S2");
}

TEST_F(BarchartTaskClipboardTest, ACutPastedIntoAPlanOfAnotherTitleKeepsOnlyInternalLinks) {
  Link("A", "B");
  Link("B", "D");
  SelectRows("S2", "S2");
  View().OnEditCut(clipboard_);
  // Only the title changes between cut and paste. The plan still has A and D, yet neither link may
  // return, because the title no longer matches.
  Plan().SetTitle("Renamed");
  View().Selection().Select(1, RowOf("C"));
  View().OnEditPaste(clipboard_);
  ASSERT_GE(Index("B"), 0);
  EXPECT_EQ(LinkText(Plan(), Index("B"), task_field::kSucceedingTasks), "");
  EXPECT_EQ(LinkText(Plan(), Index("B"), task_field::kPrecedingTasks), "");
}

TEST_F(BarchartTaskClipboardTest, ABranchPastedUnderANestedSummaryGoesOneLevelDeeperEach) {
  SelectRows("S3", "S3");
  View().OnEditCopy(clipboard_);
  const int before = Plan().GetTaskCount();
  // B is at level 2 under S2. The pasted summary becomes its sibling, so the branch moves down by
  // two: S3's copy from 0 to 2 and C's from 1 to 3.
  View().Selection().Select(1, RowOf("B"));
  View().OnEditPaste(clipboard_);
  const std::vector<int> pasted = Pasted(Plan(), before);
  ASSERT_EQ(pasted.size(), 2U);
  EXPECT_EQ(ParentId(Plan(), pasted[0]), "S2");
  EXPECT_EQ(Plan().GetTask(pasted[0])->SummaryLevel, 2);
  EXPECT_EQ(ParentId(Plan(), pasted[1]), Plan().GetTask(pasted[0])->ID);
  EXPECT_EQ(Plan().GetTask(pasted[1])->SummaryLevel, 3);
}

// One paste between time axes that start a month apart.
struct OriginShiftCase {
  const char* name;
  int subUnitsPerDay;
  int actualStart;  // of the copied task
  int expected;     // of its pasted copy; 0: cleared
};

// The axis starts in February for the copy and in January for the paste, and January's 31 days are
// the shift. Day 100 becomes 131; in hours that is 131 x 24 + 9 = 3153.
TEST_F(BarchartTaskClipboardTest, DatesMoveByTheAxisShiftInTheTargetsSubUnits) {
  const OriginShiftCase cases[] = {
      {"days", 1, 100, 131},
      // The stream says its dates count days: day 131 of the hour plan's
      // axis, from its first working hour (9:00).
      {"hours", 24, 100, (100 + 31) * 24 + 9},
      {"off the axis", 1, -1, 0},
  };
  for (const OriginShiftCase& c : cases) {
    SetUp();
    // Taken inside the loop because SetUp has just built a new plan; a reference from the pass
    // before would belong to the old one.
    PlanDateSettings& dates = Plan().GetDates().Settings();
    // A case value of -1 stands for a date ten units before the end of the axis. Moving it by 31
    // days passes the end, so the paste clears it to 0.
    const int start = c.actualStart < 0 ? Plan().GetTimeAxisLength() - 10 : c.actualStart;
    Task("D").ActualStart = start;
    Task("D").ConstraintDate = start;
    // Copied from an axis that starts a month later than the one it is pasted on.
    dates.timeAxisStartMonth = 2;
    SelectRows("D", "D");
    View().OnEditCopy(clipboard_);
    // The one plan plays both parts: its axis is changed between copy and paste, as if the target
    // were another plan.
    dates.timeAxisStartMonth = 1;
    dates.numOfSubUnits = c.subUnitsPerDay;
    const int before = Plan().GetTaskCount();
    View().Selection().Select(1, RowOf("D"));
    View().OnEditPaste(clipboard_);
    ASSERT_EQ(Plan().GetTaskCount(), before + 1) << c.name;
    EXPECT_EQ(Plan().GetTask(before)->ActualStart, c.expected) << c.name;
    EXPECT_EQ(Plan().GetTask(before)->ConstraintDate, c.expected) << c.name;
    dates.numOfSubUnits = 1;
  }
}

TEST_F(BarchartTaskClipboardTest, UnknownCalendarsAndResourcesAreToldOncePerPaste) {
  ASSERT_TRUE(Plan().AddCalendar("Night shift"));
  const int night = Plan().FindCalendar("Night shift");
  ASSERT_TRUE(Plan().AddResource("R1", "Crane", 1, 10.0, 0, false, false, false));
  int crane = -1;
  ASSERT_TRUE(Plan().FindResourceIndexById("R1", crane));
  // Two tasks share the calendar and the resource, so a message given per task would appear twice.
  for (const char* id : {"A", "B"}) {
    Task(id).Calendar = night;
    CAssignment assignment;
    assignment.Resource = crane;
    assignment.Amount = 2;
    ASSERT_TRUE(Plan().InsertAssignment(Index(id), assignment, 0));
  }
  SelectRows("S1", "S1");
  View().OnEditCopy(clipboard_);

  TaskClipboardOtherPlan other(context_);
  // Resource IDs match without regard to case: "r1" takes A's assignment.
  ASSERT_TRUE(other.plan->AddResource("r1", "Crane", 1, 10.0, 0, false, false, false));
  // Saved before the paste to show afterwards that no number was drawn from the other plan's
  // sequence.
  const SavedTaskNumbering numbering = SavedTaskNumbering::Save(*other.plan);
  other.View().Selection().Select(1, 1);
  other.View().OnEditPaste(clipboard_);
  const std::vector<int> pasted = Pasted(*other.plan, 2);
  ASSERT_EQ(pasted.size(), 4U);
  const std::string calendarZero = other.plan->GetCalendarNames()[0];
  // The calendar is unknown in the other plan, so calendar 0 takes its place and the message names
  // it. The resource was found, so there is no second message.
  EXPECT_EQ(Texts(), (std::vector<std::string>{LoadResString(kStrPastedUnknownCalendars) + calendarZero + "'."}));
  for (const int task : {pasted[1], pasted[3]}) {
    EXPECT_EQ(other.plan->GetTask(task)->Calendar, 0);
    EXPECT_EQ(other.plan->GetTask(task)->AssignmentCount, 1);
  }
  EXPECT_EQ(other.plan->GetTask(pasted[1])->ID, "A") << "free IDs stay";
  EXPECT_EQ(SavedTaskNumbering::Save(*other.plan).nextNumber, numbering.nextNumber)
      << "the placeholders use no ID numbers";

  // Without the resource the assignments are dropped, with one message.
  TaskClipboardOtherPlan bare(context_);
  // This plan has no resource at all, so the same clipboard now gives both messages.
  bare.View().Selection().Select(1, 0);
  bare.View().OnEditPaste(clipboard_);
  EXPECT_EQ(Texts().back(), LoadResString(kStrPastedUnknownResources));
  // One from the first paste and two from this one.
  EXPECT_EQ(Texts().size(), 3U) << "one calendar and one resource message";
  for (const int task : Pasted(*bare.plan, 2)) EXPECT_EQ(bare.plan->GetTask(task)->AssignmentCount, 0);
}

TEST_F(BarchartTaskClipboardTest, PastedRisksGetNewKeysAndCorrelateWithTheCopies) {
  Plan().SetTaskDurationRisk(2, 4, 8, Index("A"), true);
  Plan().SetTaskDurationRisk(3, 4, 9, Index("B"), true);
  // Both risks exist before either reference is taken, so adding one cannot disturb a reference to
  // the other.
  CRisk& a = *Plan().GetRisk(Task("A").DurationRisk);
  CRisk& b = *Plan().GetRisk(Task("B").DurationRisk);
  // A correlation is stored on both sides, each under the key of the other risk.
  a.m_mapCorrelations.Set(b.m_strKey, 0.5);
  b.m_mapCorrelations.Set(a.m_strKey, 0.5);
  // Copies of the keys, to compare with those of the pasted risks.
  const std::string keyA = a.m_strKey;
  const std::string keyB = b.m_strKey;
  // An ignored task cannot be cut, but it can be copied; its copy must not be ignored.
  Task("A").IgnoreTask = true;
  SelectRows("S1", "S1");
  View().OnEditCopy(clipboard_);
  TaskClipboardOtherPlan other(context_);
  other.View().Selection().Select(1, 0);
  other.View().OnEditPaste(clipboard_);
  const std::vector<int> pasted = Pasted(*other.plan, 2);
  ASSERT_EQ(pasted.size(), 4U);
  const CRisk* copyA = other.plan->GetRisk(other.plan->GetTask(pasted[1])->DurationRisk);
  const CRisk* copyB = other.plan->GetRisk(other.plan->GetTask(pasted[3])->DurationRisk);
  ASSERT_NE(copyA, nullptr);
  ASSERT_NE(copyB, nullptr);
  EXPECT_NE(copyA->m_strKey, keyA);
  EXPECT_NE(copyB->m_strKey, keyB);
  // The whole map is compared, so an entry left under the source's key would fail as well as a
  // missing one.
  EXPECT_EQ(copyA->m_mapCorrelations, (CorrelationMap{{copyB->m_strKey, 0.5}}));
  EXPECT_EQ(copyB->m_mapCorrelations, (CorrelationMap{{copyA->m_strKey, 0.5}}));
  EXPECT_FALSE(other.plan->GetTask(pasted[1])->IgnoreTask) << "pasted tasks are never ignored";
}

TEST_F(BarchartTaskClipboardTest, ABranchEntryIsAppendedToThePredecessorsBranchField) {
  Link("A", "B");
  Link("A", "D");
  // The field splits A's two successors 30 to 70. The links are made first, so that both named
  // tasks already follow A.
  ASSERT_GE(Plan().SetTaskField(Index("A"), task_field::kProbabilisticBranch, &Task("A"), "B[30];D[70]", false), 0);
  ASSERT_NE(Task("A").BranchRisk, -1);
  const int before = Plan().GetTaskCount();
  // Covers A, S2 and B but not D, so only the entry for B has a copy to point to.
  SelectRows("A", "B");
  View().OnEditCopy(clipboard_);
  View().Selection().Select(1, RowOf("D"));
  View().OnEditPaste(clipboard_);
  const std::vector<int> pasted = Pasted(Plan(), before);
  ASSERT_EQ(pasted.size(), 3U);  // A, S2 and B
  const std::string text = LinkText(Plan(), pasted[0], task_field::kProbabilisticBranch);
  // The entry must name B's copy, not B. The search stops after "[30", which leaves open how the
  // rest of the number is written.
  EXPECT_NE(text.find(Plan().GetTask(pasted[2])->ID + "[30"), std::string::npos) << text;
}

TEST_F(BarchartTaskClipboardTest, PasteOfTasksUnderAFilterHidingParentsIsRefused) {
  SelectRows("D", "D");
  // Copied before the filter is applied, so that only the paste meets the refusal.
  View().OnEditCopy(clipboard_);
  // The parent setting is never touched here: the refusal relies on a new filter not showing
  // parent tasks.
  CFilter filter(&Plan().GetTaskFields());
  filter.GetCriterion(filter.AppendCriterion()).Selection = "D";
  View().ApplyFilter(&filter);
  const std::string plan = PlanStream();
  const int undos = UndoCount();
  View().Selection().Select(1, 0);
  View().OnEditPaste(clipboard_);
  EXPECT_EQ(PlanStream(), plan);
  EXPECT_EQ(UndoCount(), undos);
  ASSERT_EQ(Texts().size(), 1U);
  EXPECT_NE(Texts()[0].find("Show Parent Tasks"), std::string::npos);
}

TEST_F(BarchartTaskClipboardTest, ADamagedTaskStreamIsRefusedAndThePlanKept) {
  SelectRows("S1", "S1");
  View().OnEditCopy(clipboard_);
  const std::vector<unsigned char> whole = clipboard_.GetBytes(kClipTasks);
  const std::string plan = PlanStream();
  // Three bytes, half the stream, and all but the last byte: the cut falls near the start, in the
  // middle and at the very end. Even one missing byte must refuse the whole paste.
  for (const std::size_t cut : {std::size_t{3}, whole.size() / 2, whole.size() - 1}) {
    clipboard_.SetBytes(kClipTasks, std::vector<unsigned char>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
    View().Selection().Select(1, RowOf("D"));
    View().OnEditPaste(clipboard_);
    EXPECT_EQ(PlanStream(), plan) << cut;
    EXPECT_EQ(Texts().back(), LoadResString(kStrBrokenTaskStream)) << cut;
  }
  // No damaged stream left a step, not even one that could be read halfway.
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(BarchartTaskClipboardTest, PastePrefersTasksThenATextBoxThenText) {
  SelectRows("D", "D");
  View().OnEditCopy(clipboard_);
  TaskClipboardOfferingAll all;
  all.SetBytes(kClipTasks, clipboard_.GetBytes(kClipTasks));
  CFreeTextItem box;
  box.text = "box";
  // The box is serialized into a storing archive, whose buffer gives the bytes for the text box
  // slot.
  CArchive archive = CArchive::ForStoring();
  box.Serialize(archive);
  const std::string boxBytes = archive.TakeBuffer();
  all.SetBytes(kClipTextBox, {boxBytes.begin(), boxBytes.end()});
  all.SetText("text");
  const int before = Plan().GetTaskCount();
  View().Selection().Select(1, RowOf("C"));
  View().OnEditPaste(all);
  EXPECT_EQ(Plan().GetTaskCount(), before + 1);
  // Only one format may be used: the box was not added, and the next check shows that the text did
  // not go into C.
  EXPECT_TRUE(View().Settings().m_freeTextItems.empty());
  EXPECT_NE(Plan().GetTaskFieldText(task_field::kDescription, Task("C")), "text");
  // Empty bytes withdraw the tasks, so the next paste finds the text box first, with the text
  // still on offer.
  all.SetBytes(kClipTasks, {});
  View().OnEditPaste(all);
  ASSERT_EQ(View().Settings().m_freeTextItems.size(), 1U);
  EXPECT_EQ(View().Settings().m_freeTextItems[0].text, "box");
}

}  // namespace
}  // namespace quel
