// Tasks, Task, Dates and Costs through late-bound calls on the sample plan
// of the headless host: identity of the collection's objects, the checked
// puts, the objects of a task that is gone and of a closed plan.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "automation/plans/ccom_plan.h"
#include "core/application_context.h"
#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "tests/support/program_folder.h"

namespace quel {
namespace {

// Opens a fresh copy of the sample plan for each test and reaches it in two ways: through
// late-bound calls on app_, plan_ and tasks_, and through Document(), which gives the records
// behind them. Comparing the two is how most tests check a result. Mind the counting: positions
// passed to Item and TaskAt start at 1, while the document's task indexes start at 0, so TaskAt(3)
// belongs to GetTask(2).
class TaskObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("quel_task_objects_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(BuildProgramFolder() / "Samples" / "Building Plan.plan", folder_ / "Building Plan.plan");
    host_.EventHub().SetStartupComplete(true);
    app_ = CCOMApplication::Create(host_);
    const Ref<Dispatch> plans(Get(*app_, "Plans").value.ObjectValue());
    plan_ = Ref<Dispatch>(Call(*plans, "OpenPlan", {Variant::Text((folder_ / "Building Plan.plan").string())})
                              .value.ObjectValue());
    tasks_ = Ref<Dispatch>(Get(*plan_, "Tasks").value.ObjectValue());
  }
  void TearDown() override {
    // The objects are released from the innermost outwards, and all of them before the folder with
    // the opened file is deleted.
    tasks_ = Ref<Dispatch>();
    plan_ = Ref<Dispatch>();
    app_ = Ref<CCOMApplication>();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  InvokeResult Get(Dispatch& object, std::string_view name, std::vector<Variant> args = {}) {
    return CallMember(object, name, InvokeKind::PropertyGet, std::move(args));
  }
  InvokeResult Put(Dispatch& object, std::string_view name, Variant value) {
    return CallMember(object, name, InvokeKind::PropertyPut, {std::move(value)});
  }
  InvokeResult Call(Dispatch& object, std::string_view name, std::vector<Variant> args = {}) {
    return CallMember(object, name, InvokeKind::Method, std::move(args));
  }
  Ref<Dispatch> TaskAt(int position) {
    return Ref<Dispatch>(Get(*tasks_, "Item", {Variant::I4(position)}).value.ObjectValue());
  }
  // Takes the whole argument list, unlike Put, because ParentTask accepts a flag in front of the
  // object.
  InvokeResult PutRef(Dispatch& object, std::string_view name, std::vector<Variant> args) {
    return CallMember(object, name, InvokeKind::PropertyPutRef, std::move(args));
  }
  // A new top-level task at the end of the plan with that ID.
  Ref<Dispatch> AddTask(const char* id) {
    const Ref<Dispatch> task(Call(*tasks_, "Add").value.ObjectValue());
    // The new task already has an ID from Add; this put replaces it, so later lookups can use a
    // known one.
    EXPECT_EQ(Put(*task, "ID", Variant::Text(id)).hr, S_OK);
    return task;
  }
  // Asks the plan object for its document at each call and throws if there is none, so a test
  // can't go on with a null document after a close.
  CBrenmoDoc& Document() {
    CBrenmoDoc* document = dynamic_cast<CCOMPlan&>(*plan_).GetDocument();
    if (document == nullptr) throw std::logic_error("the plan closed");
    return *document;
  }
  // The position from 1 of the first ordinary task without progress.
  int FirstOrdinaryPosition() {
    // An ActualStart of 0 marks a task that hasn't started. The loop index counts from 0 and the
    // result from 1, so a match at index 4 gives 5.
    for (int i = 0; i < Document().GetTaskCount(); ++i)
      if (Document().GetTask(i)->TaskType == kTaskNormal && Document().GetTask(i)->ActualStart == 0) return i + 1;
    return -1;
  }

  std::filesystem::path folder_;
  // Must stand before host_, which is built from it; the Refs declared after the host are
  // destroyed before it.
  ApplicationContext context_;
  HeadlessHost host_{context_};
  Ref<CCOMApplication> app_;
  Ref<Dispatch> plan_;
  Ref<Dispatch> tasks_;
};

// Object identity is compared by pointer: the same task must give the same object whether it is
// asked for by position, by ID or after the positions have shifted.
TEST_F(TaskObjectTest, TheCollectionKeepsOneObjectPerTaskAndFollowsAnInsert) {
  EXPECT_EQ(Get(*tasks_, "Count").value, Variant::I4(Document().GetTaskCount()));
  EXPECT_EQ(Get(*plan_, "Tasks").value.ObjectValue(), tasks_.Get()) << "one collection per plan";
  const Ref<Dispatch> first = TaskAt(1);
  EXPECT_EQ(TaskAt(1).Get(), first.Get());
  const std::string id = Document().GetTask(0)->ID;
  EXPECT_EQ(Get(*first, "ID").value, Variant::Text(id));
  EXPECT_EQ(Get(*tasks_, "Item", {Variant::Text(id)}).value.ObjectValue(), first.Get());
  // A key that matches no task is answered with 5000, the number that a position out of range also
  // gets.
  const InvokeResult lower = Get(*tasks_, "Item", {Variant::Text("zz-none")});
  EXPECT_EQ(lower.hr, MakeInterfaceError(5000));
  CTask inserted;
  // The insert goes straight to the document and not through tasks_, so the collection has to
  // notice a change it didn't make.
  ASSERT_TRUE(Document().InsertTaskAt(Document().NewTaskFromDefault(inserted, ""), 0));
  EXPECT_EQ(TaskAt(2).Get(), first.Get()) << "the former first task is second, the same object";
  EXPECT_EQ(Get(*first, "ID").value, Variant::Text(id));
}

// A key goes through the Western code page: what it keeps is looked up as
// it stands, what it lacks becomes '?'; plain ASCII is never changed.
TEST_F(TaskObjectTest, ItemLooksKeysUpAsTheCodePageGivesThemBack) {
  // The test overwrites the IDs of the first three records.
  ASSERT_GE(Document().GetTaskCount(), 3);
  // The first literal is split before E1 because a hex escape takes in every hex digit that
  // follows; unsplit, \x9F would swallow the E and the 1.
  const char* ids[] = {"GR\xC3\x9C\xC3\x9F" "E1", "A?", "S12.5"};
  for (int i = 0; i < 3; ++i) Document().GetTask(i)->ID = ids[i];
  // Writing ID into the records directly bypasses the lookup by ID, so its index has to be dropped
  // before Item is called.
  Document().GetRecords().InvalidateTaskIdIndex();
  // Position 0 stands for "not found". The Greek alpha in the second key isn't in the Western code
  // page, so the key turns into "A?" and finds task 2, just as a literal "A?" does. The last two
  // rows show that neither letter case nor a trailing space is forgiven.
  const struct {
    std::string key;
    int position;
  } cases[] = {{ids[0], 1}, {"A\xCE\xB1", 2}, {"A?", 2}, {"S12.5", 3}, {"s12.5", 0}, {"S12.5 ", 0}};
  for (const auto& row : cases) {
    const InvokeResult found = Get(*tasks_, "Item", {Variant::Text(row.key)});
    if (row.position == 0) {
      EXPECT_EQ(found.hr, MakeInterfaceError(5000)) << row.key;
    } else {
      EXPECT_EQ(found.value.ObjectValue(), TaskAt(row.position).Get()) << row.key;
    }
  }
}

// Counts the task additions a plan's sink hears.
class TaskAddCountingSink final : public PlanEventsSink {
 public:
  HRESULT AfterTaskAdd(const Ref<Dispatch>&) override {
    ++added;
    return S_OK;
  }
  int added = 0;
};

// Follows the count through both steps: Add takes it from count to count + 1, and Remove brings it
// back to count.
TEST_F(TaskObjectTest, AddAppendsOneMemberAndRemoveShiftsTheRest) {
  const Ref<TaskAddCountingSink> sink = MakeRef<TaskAddCountingSink>();
  std::uint32_t cookie = 0;
  // The sink has to be attached before Add; otherwise its counter would stay 0 whatever the plan
  // raised.
  ASSERT_EQ(plan_->Events()->Advise(Ref<Dispatch>(sink), cookie), S_OK);
  const int count = Document().GetTaskCount();
  const InvokeResult added = Call(*tasks_, "Add");
  ASSERT_EQ(added.hr, S_OK);
  EXPECT_EQ(Document().GetTaskCount(), count + 1);
  EXPECT_EQ(TaskAt(count + 1).Get(), added.value.ObjectValue());
  // The index count is the last record now, as the document counts from 0.
  EXPECT_EQ(Get(*added.value.ObjectValue(), "ID").value, Variant::Text(Document().GetTask(count)->ID));
  EXPECT_EQ(sink->added, 0) << "an addition from a script raises no AfterTaskAdd";

  // Both objects are fetched before the removal, so the test can tell which of them moved and
  // which lost its task.
  const Ref<Dispatch> second = TaskAt(2);
  const Ref<Dispatch> third = TaskAt(3);
  ASSERT_EQ(Call(*tasks_, "Remove", {Variant::I4(2)}).hr, S_OK);
  EXPECT_EQ(Get(*tasks_, "Count").value, Variant::I4(count));
  EXPECT_EQ(TaskAt(2).Get(), third.Get());
  // A held object whose task was removed answers 5100, while a position past the end, as in the
  // next call, answers 5000. After the removal count + 1 is again one past the last task.
  EXPECT_EQ(Get(*second, "ID").hr, MakeInterfaceError(5100));
  EXPECT_EQ(Call(*tasks_, "Remove", {Variant::I4(count + 1)}).hr, MakeInterfaceError(5000));
}

// The rows run in order on one task, and the reads after the loop check what they left behind.
TEST_F(TaskObjectTest, PutsAreCheckedAndAnIdIsStoredInUpperCase) {
  const Ref<Dispatch> task = TaskAt(FirstOrdinaryPosition());
  struct TaskPutCase {
    const char* member;
    Variant value;
    HRESULT hr;
  };
  // Priority accepts 100 and refuses 101 and -1. A 5001 marks a value out of range. The 5200 for
  // 12.3456 is different: the read further down gives 12.35, so that put reports an error and
  // still stores the value rounded to two decimals.
  const TaskPutCase cases[] = {
      {"PercentCompleteDefinition", Variant::I4(0), S_OK},
      {"Priority", Variant::I4(101), MakeInterfaceError(5001)},
      {"Priority", Variant::I4(-1), MakeInterfaceError(5001)},
      {"Priority", Variant::I4(100), S_OK},
      {"PercentComplete", Variant::R8(150), MakeInterfaceError(5001)},
      {"PercentComplete", Variant::R8(12.3456), MakeInterfaceError(5200)},
      {"TaskType", Variant::I4(6), MakeInterfaceError(5001)},
      {"ID", Variant::Text("ab12"), S_OK},
  };
  for (const TaskPutCase& row : cases)
    EXPECT_EQ(Put(*task, row.member, row.value).hr, row.hr) << row.member;
  // Repeats a refused put to look at its error text as well as its number.
  const InvokeResult refused = Put(*task, "Priority", Variant::I4(101));
  EXPECT_EQ(refused.error->description, "Error - Value is out of range.");
  EXPECT_EQ(Get(*task, "PercentComplete").value, Variant::R8(12.35));
  EXPECT_EQ(Get(*task, "ID").value, Variant::Text("AB12"));
  EXPECT_EQ(Get(*tasks_, "Item", {Variant::Text("AB12")}).value.ObjectValue(), task.Get())
      << "the renamed object is found by its new ID";
  EXPECT_EQ(Get(*tasks_, "Item", {Variant::Text("ab12")}).hr, MakeInterfaceError(5000)) << "IDs compare exactly";
  // Field 2 is the description here. The next call shows that a field number with no field behind
  // it gives an empty text.
  EXPECT_EQ(Call(*task, "GetValue", {Variant::I4(2)}).value, Variant::Text(Document().GetTask(FirstOrdinaryPosition() - 1)->Description));
  EXPECT_EQ(Call(*task, "GetValue", {Variant::I4(99999)}).value, Variant::Text(""));
  EXPECT_EQ(Get(*task, "Style").hr, S_OK);
}

// Puts made through the Dates object are checked in the document, and reads made through Dates and
// Costs are compared with the task's record.
TEST_F(TaskObjectTest, DatesAndCostsReadTheTaskAndConstraintsAreRanged) {
  const int position = FirstOrdinaryPosition();
  const Ref<Dispatch> task = TaskAt(position);
  const Ref<Dispatch> dates(Get(*task, "Dates").value.ObjectValue());
  const Ref<Dispatch> costs(Get(*task, "Costs").value.ObjectValue());
  // FirstOrdinaryPosition picks a task whose ActualStart is 0, and that reaches the caller as the
  // date 0.0.
  EXPECT_EQ(Get(*dates, "ActualStart").value, Variant::Date(0.0)) << "an unstarted task";
  // The two refused values lie just outside the range on either side; 9 is the highest value
  // accepted. Its effect is read back as the text of field 183 in the document.
  EXPECT_EQ(Put(*dates, "Constraint", Variant::I4(10)).hr, MakeInterfaceError(5001));
  EXPECT_EQ(Put(*dates, "Constraint", Variant::I4(-1)).hr, MakeInterfaceError(5001));
  EXPECT_EQ(Put(*dates, "Constraint", Variant::I4(9)).hr, S_OK);
  EXPECT_EQ(Document().GetTaskFieldText(183, *Document().GetTask(position - 1)), "As late as possible");
  EXPECT_EQ(Get(*costs, "Budget").value, Variant::R8(Document().GetTask(position - 1)->BudgetCost));
}

// The two kinds of object hold on to their task in different ways. A task object is bound to its
// member of the collection and stays invalid once that is gone. A Dates object looks for a task by
// ID, so it works again as soon as some task has that ID.
TEST_F(TaskObjectTest, ObjectsOfADeletedTaskFailWithTheirClassesNumbers) {
  const Ref<Dispatch> task = TaskAt(3);
  const Ref<Dispatch> dates(Get(*task, "Dates").value.ObjectValue());
  // The ID is copied before the deletion, because the record it comes from goes with the task.
  const std::string id = Document().GetTask(2)->ID;
  const int count = Document().GetTaskCount();
  ASSERT_TRUE(Document().DeleteTask(nullptr, 2, true, false, false));
  EXPECT_EQ(Get(*tasks_, "Count").value, Variant::I4(count - 1));
  const InvokeResult gone = Get(*task, "ID");
  EXPECT_EQ(gone.hr, MakeInterfaceError(5100));
  EXPECT_EQ(gone.error->description, "Error - The task object is no longer valid.");
  const InvokeResult goneDates = Get(*dates, "Finish");
  EXPECT_EQ(goneDates.hr, MakeInterfaceError(5420));
  EXPECT_EQ(goneDates.error->description, "Error - This object doesn't belong to a valid task.");
  CTask again;
  // The new task gets the old ID but a different place, index 0 where the old one had index 2, so
  // it can't be position that brings the dates back.
  ASSERT_TRUE(Document().InsertTaskAt(Document().NewTaskFromDefault(again, id), 0));
  EXPECT_EQ(Get(*dates, "Finish").hr, S_OK) << "the dates follow a new task of that ID";
  EXPECT_EQ(Get(*task, "ID").hr, MakeInterfaceError(5100)) << "the dropped task object stays invalid";
}

// The task, Dates, Costs and Tasks objects are held across the close. Each must answer with its
// own class's number: 5100 for the task, 5420 for dates and costs, 6880 for the collection.
TEST_F(TaskObjectTest, ObjectsOfAClosedPlanFailWithoutReachingIt) {
  const Ref<Dispatch> task = TaskAt(1);
  const Ref<Dispatch> dates(Get(*task, "Dates").value.ObjectValue());
  const Ref<Dispatch> costs(Get(*task, "Costs").value.ObjectValue());
  // From here on the checks use the held objects alone, since Document() throws when the plan has
  // no document.
  ASSERT_EQ(Call(*plan_, "Close", {Variant::Bool(false)}).hr, S_OK);
  EXPECT_EQ(Get(*task, "Description").hr, MakeInterfaceError(5100));
  EXPECT_EQ(Put(*task, "Description", Variant::Text("x")).hr, MakeInterfaceError(5100));
  EXPECT_EQ(Get(*dates, "Start").hr, MakeInterfaceError(5420));
  EXPECT_EQ(Get(*costs, "Actual").hr, MakeInterfaceError(5420));
  EXPECT_EQ(Get(*tasks_, "Count").hr, MakeInterfaceError(6880));
}

TEST_F(TaskObjectTest, MoreRemainingDurationMovesTheFinishAfterScheduling) {
  const Ref<Dispatch> task = TaskAt(FirstOrdinaryPosition());
  // Scheduling first makes the finish read below a calculated one, so the later difference comes
  // from the longer duration.
  ASSERT_EQ(Call(*plan_, "TimeAnalyse").hr, S_OK);
  const Ref<Dispatch> dates(Get(*task, "Dates").value.ObjectValue());
  const double finish = Get(*dates, "Finish").value.RealValue();
  const auto remaining = static_cast<std::int32_t>(Get(*task, "RemainingDuration").value.IntValue());
  // Durations are counted in sub-units of a working day, not in days. If a day had 16 units, five
  // days would be 80.
  const int fiveDays = 5 * Document().GetDates().GetUnitsPerDay();
  ASSERT_EQ(Put(*task, "RemainingDuration", Variant::I4(remaining + fiveDays)).hr, S_OK);
  ASSERT_EQ(Call(*plan_, "TimeAnalyse").hr, S_OK);
  EXPECT_EQ(Get(*task, "RemainingDuration").value, Variant::I4(remaining + fiveDays));
  // Dates are counted in days, so this asks for more than four days' movement. Five more working
  // days give at least about that much, and weekends can add to it, so an exact figure would
  // depend on the calendar.
  EXPECT_GT(Get(*dates, "Finish").value.RealValue(), finish + 4.0);
}

// Uses the scheduled start and finish as a known span: the working time between them must equal
// the remaining duration of a task that hasn't started.
TEST_F(TaskObjectTest, WorkingTimeCountsOnTheTasksCalendarsFromStartToFinish) {
  ASSERT_EQ(Call(*plan_, "TimeAnalyse").hr, S_OK);
  const Ref<Dispatch> task = TaskAt(FirstOrdinaryPosition());
  const Ref<Dispatch> dates(Get(*task, "Dates").value.ObjectValue());
  const Variant start = Get(*dates, "Start").value;
  const Variant finish = Get(*dates, "Finish").value;
  const std::int64_t remaining = Get(*task, "RemainingDuration").value.IntValue();
  EXPECT_EQ(Call(*task, "GetWorkingTime", {start, finish}).value.IntValue(), remaining)
      << "start to finish on the task's calendars by default";
  // With the dates swapped and no third argument the test asks just for a negative count; with 2
  // as the third argument the count must be the exact opposite of remaining.
  EXPECT_LT(Call(*task, "GetWorkingTime", {finish, start}).value.IntValue(), 0) << "the second date first";
  EXPECT_EQ(Call(*task, "GetWorkingTime", {finish, start, Variant::I4(2)}).value.IntValue(), -remaining)
      << "the same span counted backwards, its ends in their senses";
  const int units = Document().GetDates().GetUnitsPerDay();
  // Goes there and back: the date reached two days after start is handed to GetWorkingTime, which
  // must count 2 * units between them. With 16 units a day that is 32.
  const InvokeResult reached = Call(*task, "GetNextWorkingDate", {start, Variant::I4(2), Variant::I4(0)});
  ASSERT_EQ(reached.hr, S_OK);
  EXPECT_EQ(Call(*task, "GetWorkingTime", {start, Variant::Date(reached.value.RealValue()), Variant::I4(0)})
                .value.IntValue(),
            2 * units)
      << "two days are that many working sub-units";
  // The year 2400 is a valid date that lies outside the plan's time axis, and it is accepted. The
  // 1.0e9 further down is beyond the range of OLE dates, which ends with the year 9999, and is
  // refused.
  EXPECT_EQ(Call(*task, "GetNextWorkingDate", {Variant::Date(OleDateTime(2400, 1, 1).GetValue()), Variant::I4(2)}).hr,
            S_OK)
      << "a start off the time axis counts from the null date";
  const InvokeResult refused = Call(*task, "GetNextWorkingDate", {Variant::Date(1.0e9), Variant::I4(2)});
  EXPECT_EQ(refused.hr, MakeInterfaceError(1)) << "an impossible date";
}

// Attaches, refuses, renames and detaches in one sequence, and later steps depend on the tree that
// the earlier ones leave. The object that ParentTask returns finds its task by ID, unlike the
// collection's objects, and the second half of the test turns on that difference.
TEST_F(TaskObjectTest, ParentTaskMovesTheTaskAndNamesEachRefusal) {
  const Ref<Dispatch> summary = AddTask("S1");
  const Ref<Dispatch> child = AddTask("C1");
  const Ref<Dispatch> other = AddTask("C2");
  EXPECT_EQ(Get(*child, "ParentTask").value.ObjectValue(), nullptr) << "a top-level task has none";
  ASSERT_EQ(PutRef(*child, "ParentTask", {Variant::Object(summary)}).hr, S_OK);
  const Ref<Dispatch> parent(Get(*child, "ParentTask").value.ObjectValue());
  ASSERT_TRUE(parent);
  EXPECT_NE(parent.Get(), summary.Get()) << "a new object, not the collection's";
  EXPECT_EQ(Get(*parent, "ID").value, Variant::Text("S1"));
  EXPECT_EQ(Get(*summary, "TaskType").value, Variant::I4(1)) << "its first sub-task makes a summary";

  const int summaryIndex = Document().GetTaskIndexById("S1");
  const int otherIndex = Document().GetTaskIndexById("C2");
  // A link between C2 and S1 is what the last refusal below needs; without it C2 could be attached
  // at once.
  ASSERT_TRUE(Document().AddLink(otherIndex, summaryIndex, 0, 2, false));
  struct ParentRefusalCase {
    Ref<Dispatch> task;
    Variant parent;
    const char* text;
  };
  // The third row passes Nothing for a task that is already at the top level, and this counts as
  // attached too. All four rows share the number 1000, so the text is what tells them apart.
  const ParentRefusalCase refusals[] = {
      {child, Variant::Object(summary), "Task is already attached."},
      {summary, Variant::Object(summary), "Task cannot be a parent of itself."},
      {other, Variant::Object(Ref<Dispatch>()), "Task is already attached."},
      {other, Variant::Object(summary), "Links need to be deleted so that this task can be added to a summary."},
  };
  for (const ParentRefusalCase& row : refusals) {
    const InvokeResult refused = PutRef(*row.task, "ParentTask", {row.parent});
    EXPECT_EQ(refused.hr, MakeInterfaceError(1000)) << row.text;
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->description, std::string("Error - ") + row.text);
  }
  // The leading true permits the put to delete the link that caused the last refusal.
  ASSERT_EQ(PutRef(*other, "ParentTask", {Variant::Bool(true), Variant::Object(summary)}).hr, S_OK)
      << "the link in the way goes";
  // The indexes are looked up again by ID, because attaching a task may change its place in the
  // plan.
  EXPECT_EQ(Document().GetParentTaskIndex(Document().GetTaskIndexById("C2")), Document().GetTaskIndexById("S1"));

  CTask above;
  // The insert at index 0 moves S1 down by one, so a parent object that had remembered an index
  // would now read another task.
  ASSERT_TRUE(Document().InsertTaskAt(Document().NewTaskFromDefault(above, ""), 0));
  EXPECT_EQ(Get(*parent, "ID").value, Variant::Text("S1")) << "found again by its ID after an insert above";
  // The rename leaves no task called S1. The parent object still looks for that ID and fails,
  // while the collection's object goes on with its task under the new one.
  ASSERT_EQ(Put(*summary, "ID", Variant::Text("S9")).hr, S_OK);
  EXPECT_EQ(Get(*parent, "ID").hr, MakeInterfaceError(5100)) << "renamed through another object";
  EXPECT_EQ(Get(*summary, "ID").value, Variant::Text("S9"));

  ASSERT_EQ(PutRef(*child, "ParentTask", {Variant::Object(Ref<Dispatch>())}).hr, S_OK) << "back to the top";
  ASSERT_EQ(Call(*tasks_, "Remove", {Variant::Text("C2")}).hr, S_OK);
  // The Ref in other is still held, but its task C2 has just been removed, so the put must refuse
  // the argument and not the task it is called on.
  const InvokeResult stale = PutRef(*child, "ParentTask", {Variant::Object(other)});
  EXPECT_EQ(stale.hr, MakeInterfaceError(5100)) << "a parent object whose task is gone";
  EXPECT_EQ(stale.error->description, "Error - The task object is no longer valid.");
}

// The flag is set by hand, with no analysis running. Members that change the plan must answer
// 5005, and reads must still work.
TEST_F(TaskObjectTest, DuringARiskAnalysisOnlyTheChangingMembersAreRefused) {
  const Ref<Dispatch> task = TaskAt(FirstOrdinaryPosition());
  Document().SetRiskRunning(true);
  EXPECT_EQ(PutRef(*task, "ParentTask", {Variant::Object(Ref<Dispatch>())}).hr, MakeInterfaceError(5005))
      << "even for Nothing";
  // For RiskRemainingDuration, -1 makes a risk and 1 deletes it, as the next test shows; here both
  // actions are refused for all four members.
  for (const char* member : {"RiskBranch", "RiskLinks", "RiskRemainingDuration", "RiskExistence"}) {
    EXPECT_EQ(Call(*task, member, {Variant::I4(-1)}).hr, MakeInterfaceError(5005)) << member;
    EXPECT_EQ(Call(*task, member, {Variant::I4(1)}).hr, MakeInterfaceError(5005)) << member;
  }
  const InvokeResult only = Call(*task, "RiskBranch");
  EXPECT_EQ(only.hr, S_OK) << "action 0 passes the guard";
  EXPECT_EQ(only.value.ObjectValue(), nullptr) << "the task has no branch risk";
  // The Dates object is created while the flag is set, so handing it out must be allowed as well
  // as reading from it.
  const Ref<Dispatch> dates(Get(*task, "Dates").value.ObjectValue());
  EXPECT_EQ(Get(*dates, "Start").hr, S_OK);
  Document().SetRiskRunning(false);
}

// Takes the member through its three actions: no argument reads, -1 makes a risk where there is
// none, and 1 deletes it.
TEST_F(TaskObjectTest, RemainingDurationRiskIsHandedOutAndDeleted) {
  const int position = FirstOrdinaryPosition();
  const Ref<Dispatch> task = TaskAt(position);
  const InvokeResult none = Call(*task, "RiskRemainingDuration");
  // The sample's task may already have a risk, so Nothing is expected just when its record shows
  // none.
  if (Document().GetTask(position - 1)->DurationRisk < 0) {
    EXPECT_EQ(none.hr, S_OK);
    EXPECT_EQ(none.value.ObjectValue(), nullptr);
  }
  const InvokeResult made = Call(*task, "RiskRemainingDuration", {Variant::I4(-1)});
  ASSERT_EQ(made.hr, S_OK);
  ASSERT_NE(made.value.ObjectValue(), nullptr);
  const int risk = Document().GetTask(position - 1)->DurationRisk;
  ASSERT_GE(risk, 0);
  // RiskId counts from 1 and the record's index from 0, so index 4 is RiskId 5.
  EXPECT_EQ(Get(*made.value.ObjectValue(), "RiskId").value, Variant::I4(risk + 1));
  // Asking again must not make a second risk: the object differs, but the index in the record
  // stays the same.
  const InvokeResult again = Call(*task, "RiskRemainingDuration", {Variant::I4(-1)});
  EXPECT_NE(again.value.ObjectValue(), made.value.ObjectValue()) << "a new object at every call";
  EXPECT_EQ(Document().GetTask(position - 1)->DurationRisk, risk) << "the same risk";
  const InvokeResult deleted = Call(*task, "RiskRemainingDuration", {Variant::I4(1)});
  EXPECT_EQ(deleted.hr, S_OK);
  EXPECT_EQ(deleted.value.ObjectValue(), nullptr);
  // An index of -1 means that the task has no risk; 0 would name the first one.
  EXPECT_EQ(Document().GetTask(position - 1)->DurationRisk, -1);
}

// The SubTasks object is fetched once, while S1 has no sub-tasks, and is used to the end. Each
// count it gives must reflect the tree at that moment.
TEST_F(TaskObjectTest, SubTasksAreReadAgainAtEachCall) {
  const Ref<Dispatch> summary = AddTask("S1");
  const Ref<Dispatch> first = AddTask("C1");
  AddTask("C2");
  const Ref<Dispatch> sub(Get(*summary, "SubTasks").value.ObjectValue());
  EXPECT_EQ(Get(*sub, "Count").value, Variant::I4(0)) << "an ordinary task";
  const InvokeResult attached = Call(*sub, "Attach", {Variant::Text("C1")});
  ASSERT_EQ(attached.hr, S_OK);
  EXPECT_EQ(attached.value.ObjectValue(), nullptr) << "no object is given back";
  // C2 is attached through its own ParentTask and not through sub, so a count kept inside sub
  // would stay at 1.
  ASSERT_EQ(PutRef(*Get(*tasks_, "Item", {Variant::Text("C2")}).value.ObjectValue(), "ParentTask",
                   {Variant::Object(summary)})
                .hr,
            S_OK);
  EXPECT_EQ(Get(*sub, "Count").value, Variant::I4(2)) << "a change made elsewhere shows";
  struct AttachRefusalCase {
    const char* id;
    int number;
    const char* text;
  };
  // The lower-case c1 doesn't match C1, as IDs compare exactly, so it gets the number for a
  // missing task and not the one for a task already attached.
  const AttachRefusalCase refusals[] = {
      {"S1", 1000, "Task cannot be a parent of itself."},
      {"C1", 1000, "Task is already attached."},
      {"c1", 5154, "Task to attach to does not exist."},
  };
  for (const AttachRefusalCase& row : refusals) {
    const InvokeResult refused = Call(*sub, "Attach", {Variant::Text(row.id)});
    EXPECT_EQ(refused.hr, MakeInterfaceError(row.number)) << row.id;
    EXPECT_EQ(refused.error->description, std::string("Error - ") + row.text);
  }
  const Ref<Dispatch> once(Get(*sub, "Item", {Variant::I4(1)}).value.ObjectValue());
  EXPECT_NE(once.Get(), Get(*sub, "Item", {Variant::I4(1)}).value.ObjectValue()) << "two reads, two objects";
  EXPECT_NE(once.Get(), first.Get()) << "not the Tasks collection's object";
  EXPECT_EQ(Get(*sub, "Item", {Variant::Text("C2")}).hr, S_OK);
  // Two sub-tasks are attached, so position 3 is the first one past the end.
  EXPECT_EQ(Get(*sub, "Item", {Variant::I4(3)}).hr, MakeInterfaceError(5000));
  // Position 1 is C1, which leaves C2 as the one sub-task; the check on first confirms which of
  // them went.
  ASSERT_EQ(Call(*sub, "Detach", {Variant::I4(1)}).hr, S_OK);
  EXPECT_EQ(Get(*sub, "Count").value, Variant::I4(1));
  EXPECT_EQ(Get(*first, "ParentTask").value.ObjectValue(), nullptr) << "the first sub-task is top-level";
  Document().SetRiskRunning(true);
  // The refused Detach must leave the tree alone, so the count is read again while the flag is
  // still set.
  EXPECT_EQ(Call(*sub, "Detach", {Variant::I4(1)}).hr, MakeInterfaceError(5005));
  EXPECT_EQ(Get(*sub, "Count").value, Variant::I4(1));
  Document().SetRiskRunning(false);
  // The flag is cleared before this, as Remove changes the plan. The plan stays open; it is the
  // summary behind sub that goes.
  ASSERT_EQ(Call(*tasks_, "Remove", {Variant::Text("S1")}).hr, S_OK);
  const InvokeResult gone = Get(*sub, "Count");
  EXPECT_EQ(gone.hr, MakeInterfaceError(6640));
  EXPECT_EQ(gone.error->description, "Error - This object doesn't belong to a valid plan.");
}

// Each Baseline argument chooses where the dates go: 0 copies none, no argument fills the target
// dates, and 4 writes to user start date 3. The value 17 is refused as out of range.
TEST_F(TaskObjectTest, BaselineCopiesDatesByTheChosenTarget) {
  ASSERT_EQ(Call(*plan_, "TimeAnalyse").hr, S_OK);
  const int position = FirstOrdinaryPosition();
  const Ref<Dispatch> task = TaskAt(position);
  CTask& record = *Document().GetTask(position - 1);
  // The targets are cleared first, so that a copy shows and so does its absence after action 0.
  record.TargetStart = 0;
  record.TargetFinish = 0;
  ASSERT_EQ(Call(*task, "Baseline", {Variant::I4(0)}).hr, S_OK);
  EXPECT_EQ(Document().GetTask(position - 1)->TargetStart, 0) << "no dates copied";
  ASSERT_EQ(Call(*task, "Baseline").hr, S_OK);
  EXPECT_EQ(Document().GetTask(position - 1)->TargetStart, Document().GetTask(position - 1)->Start);
  EXPECT_EQ(Document().GetTask(position - 1)->TargetFinish, Document().GetTask(position - 1)->Finish);
  ASSERT_EQ(Call(*task, "Baseline", {Variant::I4(4)}).hr, S_OK);
  int userStart = -1;
  // The field number is looked up by name, so the test doesn't depend on where the user fields
  // begin.
  ASSERT_TRUE(Document().GetTaskFields().FindUserFieldByName(userStart, "User Start Date 3"));
  // Both sides are compared as text: the user field through the task object, and the task's start
  // as the document formats it.
  EXPECT_EQ(Call(*task, "GetValue", {Variant::I4(userStart)}).value,
            Variant::Text(Document().GetTaskFieldText(14, *Document().GetTask(position - 1))))
      << "the start went into user start date 3";
  EXPECT_EQ(Call(*task, "Baseline", {Variant::I4(17)}).hr, MakeInterfaceError(5001));
}

// Works out the expected demand from the records themselves, so the test doesn't depend on figures
// in the sample plan.
TEST_F(TaskObjectTest, ResourceDemandReadsTheTasksAssignments) {
  const CTask* assigned = nullptr;
  int position = 0;
  // Stops at the first ordinary task with an assignment; position is one more than its index, for
  // use with TaskAt.
  for (int i = 0; i < Document().GetTaskCount() && assigned == nullptr; ++i)
    if (Document().GetTask(i)->AssignmentCount > 0 && Document().GetTask(i)->TaskType == kTaskNormal) {
      assigned = Document().GetTask(i);
      position = i + 1;
    }
  ASSERT_NE(assigned, nullptr) << "the sample has assigned tasks";
  const CAssignment& assignment = *Document().GetRecords().GetAssignment(assigned->FirstAssignment);
  const std::string resource = Document().GetRecords().GetResource(assignment.Resource)->ID;
  const Ref<Dispatch> task = TaskAt(position);
  const InvokeResult budget = Call(*task, "GetResourceDemand", {Variant::Text(resource), Variant::I4(1)});
  ASSERT_EQ(budget.hr, S_OK);
  double expected = 0.0;
  // A task's assignments lie next to each other, starting at FirstAssignment. The same resource
  // may occur more than once, so its budgets are added: 10 and 5 give 15.
  for (int a = 0; a < assigned->AssignmentCount; ++a) {
    const CAssignment& each = *Document().GetRecords().GetAssignment(assigned->FirstAssignment + a);
    if (each.Resource == assignment.Resource) expected += each.Budget;
  }
  EXPECT_DOUBLE_EQ(budget.value.RealValue(), expected);
  // An unknown resource isn't an error here; its demand is 0.
  EXPECT_EQ(Call(*task, "GetResourceDemand", {Variant::Text("NO SUCH RESOURCE"), Variant::I4(1)}).value,
            Variant::R8(0.0));
  const InvokeResult offAxis =
      Call(*task, "GetResourceDemand",
           {Variant::Text(resource), Variant::I4(1), Variant::Date(OleDateTime(2400, 1, 1).GetValue())});
  EXPECT_EQ(offAxis.hr, S_OK) << "a date off the axis sets no limit";
}

// A value of the wrong type gets the system's DISP_E_TYPEMISMATCH and not one of the interface's
// own numbers. The priority is read beforehand to show that the refused put left it alone.
TEST_F(TaskObjectTest, ATextForANumberIsATypeMismatch) {
  const Ref<Dispatch> task = TaskAt(FirstOrdinaryPosition());
  const int priority = static_cast<int>(Get(*task, "Priority").value.IntValue());
  EXPECT_EQ(Put(*task, "Priority", Variant::Text("high")).hr, DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Call(*task, "GetWorkingTime", {Variant::Text("soon"), Variant::Date(0.0)}).hr, DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Get(*task, "Priority").value, Variant::I4(priority)) << "nothing changed";
}

// Changes the plan behind the collection's back in three ways: an ID changed in the document, a
// deletion by bookmark and an append without notice. After each one the objects already handed out
// must still match their tasks.
TEST_F(TaskObjectTest, TheCollectionFollowsIdChangesRemovalsInBulkAndQuietAppends) {
  const Ref<Dispatch> first = TaskAt(1);
  // Field 0 of the task at index 0 is its ID; a result of 0 means that the change was accepted.
  ASSERT_EQ(Document().SetTaskField(0, 0, nullptr, "RENAMED1", false), 0);
  EXPECT_EQ(Get(*first, "ID").value, Variant::Text("RENAMED1")) << "the member follows an ID change in the plan";
  EXPECT_EQ(Get(*tasks_, "Item", {Variant::Text("RENAMED1")}).value.ObjectValue(), first.Get());

  const int count = Document().GetTaskCount();
  const Ref<Dispatch> second = TaskAt(2);
  const Ref<Dispatch> third = TaskAt(3);
  ASSERT_EQ(Put(*second, "BookMark", Variant::Bool(true)).hr, S_OK);
  // The bookmark put above marks the second task, and the count below confirms that no other task
  // was deleted.
  ASSERT_EQ(Call(*plan_, "DeleteBookMarkedTasks").hr, S_OK);
  EXPECT_EQ(Get(*tasks_, "Count").value, Variant::I4(count - 1));
  EXPECT_EQ(TaskAt(2).Get(), third.Get()) << "the tasks after it moved down";
  EXPECT_EQ(TaskAt(1).Get(), first.Get());
  EXPECT_EQ(Get(*second, "ID").hr, MakeInterfaceError(5100));

  CTask quiet = Document().GetRecords().GetDefaultTask();
  quiet.ID = "QUIET1";
  // The false keeps the append quiet, so the collection hears nothing and has to find the new task
  // when it is next asked. One deletion and one append bring the count back to its old value.
  ASSERT_TRUE(Document().AppendTask(quiet, false));
  EXPECT_EQ(Get(*tasks_, "Count").value, Variant::I4(count));
  EXPECT_EQ(Get(*Get(*tasks_, "Item", {Variant::I4(count)}).value.ObjectValue(), "ID").value, Variant::Text("QUIET1"))
      << "an append that told no one is caught up";
  EXPECT_EQ(TaskAt(2).Get(), third.Get());
}

// After the release tasks_ still refers to the old collection, which no longer follows the plan.
// Its members can be out of step with the document, so a removal by position must check that the
// member still has a task.
TEST_F(TaskObjectTest, AReleasedCollectionRefusesAMemberWhoseTaskIsGone) {
  const Ref<Dispatch> second = TaskAt(2);
  const std::string id = Document().GetTask(1)->ID;
  dynamic_cast<CCOMPlan&>(*plan_).ReleaseTasksCollection();
  EXPECT_NE(Get(*plan_, "Tasks").value.ObjectValue(), tasks_.Get()) << "the next demand makes a new one";
  const int count = Document().GetTaskCount();
  // With tasks A, B and C, deleting B and inserting FILLER in front gives FILLER, A, C. The old
  // collection still has B as its second member, while the document has A there. Removing by bare
  // position would therefore delete A.
  ASSERT_TRUE(Document().DeleteTask(nullptr, 1, true, false, false));
  CTask filler;
  ASSERT_TRUE(Document().InsertTaskAt(Document().NewTaskFromDefault(filler, "FILLER"), 0));
  const InvokeResult refused = Call(*tasks_, "Remove", {Variant::I4(2)});
  EXPECT_EQ(refused.hr, MakeInterfaceError(5100)) << "the stale member names no task";
  // One deletion and one insert cancel out, so an equal count shows that Remove deleted nothing.
  EXPECT_EQ(Document().GetTaskCount(), count) << "no other task was deleted";
  EXPECT_EQ(Document().GetTaskIndexById(id), -1);
}

// Keeps the task object of the last task selection a sink heard.
class SelectedTaskTestSink final : public ApplicationEventsSink {
 public:
  HRESULT SelectedTaskChange(const Ref<Dispatch>&, const Ref<Dispatch>& task) override {
    ++heard;
    selected = task;
    return S_OK;
  }
  int heard = 0;
  Ref<Dispatch> selected;
};

// The event is fired with an index from 0, so 2 must arrive as the object that TaskAt(3) gives,
// the very same pointer and not a new one.
TEST_F(TaskObjectTest, ATaskSelectionCarriesTheCollectionsTaskObject) {
  const Ref<SelectedTaskTestSink> sink = MakeRef<SelectedTaskTestSink>();
  std::uint32_t cookie = 0;
  ASSERT_EQ(app_->Events()->Advise(Ref<Dispatch>(sink), cookie), S_OK);
  host_.EventHub().FireSelectedTaskChange(&Document(), 2);
  // Checked before selected is used, because a sink that heard nothing would hold an empty Ref.
  ASSERT_EQ(sink->heard, 1);
  EXPECT_EQ(sink->selected.Get(), TaskAt(3).Get());
  host_.EventHub().FireSelectedTaskChange(&Document(), -1);
  EXPECT_EQ(sink->selected.Get(), nullptr) << "no task: Nothing";
}

TEST_F(TaskObjectTest, ADateTheFieldRefusesIsReportedWithTheEditorsText) {
  const int position = FirstOrdinaryPosition();
  const Ref<Dispatch> dates(Get(*TaskAt(position), "Dates").value.ObjectValue());
  const int before = Document().GetTask(position - 1)->ActualStart;
  // The date is a real one, but it lies beyond the plan's time axis, so the field refuses it
  // although its type is right.
  const InvokeResult refused = Put(*dates, "ActualStart", Variant::Date(OleDateTime(2400, 1, 1).GetValue()));
  EXPECT_EQ(refused.hr, MakeInterfaceError(5200));
  ASSERT_TRUE(refused.error);
  // The wording isn't fixed here; it is enough that some text follows the "Error - " prefix.
  EXPECT_GT(refused.error->description.size(), std::string("Error - ").size()) << refused.error->description;
  EXPECT_EQ(Document().GetTask(position - 1)->ActualStart, before) << "nothing changed";
}

}  // namespace
}  // namespace quel
