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
#include "model/records/task_record.h"
#include "tests/support/program_folder.h"

namespace quel {
namespace {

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
  CBrenmoDoc& Document() {
    CBrenmoDoc* document = dynamic_cast<CCOMPlan&>(*plan_).GetDocument();
    if (document == nullptr) throw std::logic_error("the plan closed");
    return *document;
  }
  // The position from 1 of the first ordinary task without progress.
  int FirstOrdinaryPosition() {
    for (int i = 0; i < Document().GetTaskCount(); ++i)
      if (Document().GetTask(i)->TaskType == kTaskNormal && Document().GetTask(i)->ActualStart == 0) return i + 1;
    return -1;
  }

  std::filesystem::path folder_;
  ApplicationContext context_;
  HeadlessHost host_{context_};
  Ref<CCOMApplication> app_;
  Ref<Dispatch> plan_;
  Ref<Dispatch> tasks_;
};

TEST_F(TaskObjectTest, TheCollectionKeepsOneObjectPerTaskAndFollowsAnInsert) {
  EXPECT_EQ(Get(*tasks_, "Count").value, Variant::I4(Document().GetTaskCount()));
  EXPECT_EQ(Get(*plan_, "Tasks").value.ObjectValue(), tasks_.Get()) << "one collection per plan";
  const Ref<Dispatch> first = TaskAt(1);
  EXPECT_EQ(TaskAt(1).Get(), first.Get());
  const std::string id = Document().GetTask(0)->ID;
  EXPECT_EQ(Get(*first, "ID").value, Variant::Text(id));
  EXPECT_EQ(Get(*tasks_, "Item", {Variant::Text(id)}).value.ObjectValue(), first.Get());
  const InvokeResult lower = Get(*tasks_, "Item", {Variant::Text("zz-none")});
  EXPECT_EQ(lower.hr, MakeInterfaceError(5000));
  CTask inserted;
  ASSERT_TRUE(Document().InsertTaskAt(Document().NewTaskFromDefault(inserted, ""), 0));
  EXPECT_EQ(TaskAt(2).Get(), first.Get()) << "the former first task is second, the same object";
  EXPECT_EQ(Get(*first, "ID").value, Variant::Text(id));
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

TEST_F(TaskObjectTest, AddAppendsOneMemberAndRemoveShiftsTheRest) {
  const Ref<TaskAddCountingSink> sink = MakeRef<TaskAddCountingSink>();
  std::uint32_t cookie = 0;
  ASSERT_EQ(plan_->Events()->Advise(Ref<Dispatch>(sink), cookie), S_OK);
  const int count = Document().GetTaskCount();
  const InvokeResult added = Call(*tasks_, "Add");
  ASSERT_EQ(added.hr, S_OK);
  EXPECT_EQ(Document().GetTaskCount(), count + 1);
  EXPECT_EQ(TaskAt(count + 1).Get(), added.value.ObjectValue());
  EXPECT_EQ(Get(*added.value.ObjectValue(), "ID").value, Variant::Text(Document().GetTask(count)->ID));
  EXPECT_EQ(sink->added, 0) << "an addition from a script raises no AfterTaskAdd";

  const Ref<Dispatch> second = TaskAt(2);
  const Ref<Dispatch> third = TaskAt(3);
  ASSERT_EQ(Call(*tasks_, "Remove", {Variant::I4(2)}).hr, S_OK);
  EXPECT_EQ(Get(*tasks_, "Count").value, Variant::I4(count));
  EXPECT_EQ(TaskAt(2).Get(), third.Get());
  EXPECT_EQ(Get(*second, "ID").hr, MakeInterfaceError(5100));
  EXPECT_EQ(Call(*tasks_, "Remove", {Variant::I4(count + 1)}).hr, MakeInterfaceError(5000));
}

TEST_F(TaskObjectTest, PutsAreCheckedAndAnIdIsStoredInUpperCase) {
  const Ref<Dispatch> task = TaskAt(FirstOrdinaryPosition());
  struct TaskPutCase {
    const char* member;
    Variant value;
    HRESULT hr;
  };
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
  const InvokeResult refused = Put(*task, "Priority", Variant::I4(101));
  EXPECT_EQ(refused.error->description, "Error - Value is out of range.");
  EXPECT_EQ(Get(*task, "PercentComplete").value, Variant::R8(12.35));
  EXPECT_EQ(Get(*task, "ID").value, Variant::Text("AB12"));
  EXPECT_EQ(Get(*tasks_, "Item", {Variant::Text("AB12")}).value.ObjectValue(), task.Get())
      << "the renamed object is found by its new ID";
  EXPECT_EQ(Get(*tasks_, "Item", {Variant::Text("ab12")}).hr, MakeInterfaceError(5000)) << "IDs compare exactly";
  EXPECT_EQ(Call(*task, "GetValue", {Variant::I4(2)}).value, Variant::Text(Document().GetTask(FirstOrdinaryPosition() - 1)->Description));
  EXPECT_EQ(Call(*task, "GetValue", {Variant::I4(99999)}).value, Variant::Text(""));
  EXPECT_EQ(Get(*task, "Links").hr, MakeInterfaceError(5003)) << "its object comes later";
}

TEST_F(TaskObjectTest, DatesAndCostsReadTheTaskAndConstraintsAreRanged) {
  const int position = FirstOrdinaryPosition();
  const Ref<Dispatch> task = TaskAt(position);
  const Ref<Dispatch> dates(Get(*task, "Dates").value.ObjectValue());
  const Ref<Dispatch> costs(Get(*task, "Costs").value.ObjectValue());
  EXPECT_EQ(Get(*dates, "ActualStart").value, Variant::Date(0.0)) << "an unstarted task";
  EXPECT_EQ(Put(*dates, "Constraint", Variant::I4(10)).hr, MakeInterfaceError(5001));
  EXPECT_EQ(Put(*dates, "Constraint", Variant::I4(-1)).hr, MakeInterfaceError(5001));
  EXPECT_EQ(Put(*dates, "Constraint", Variant::I4(9)).hr, S_OK);
  EXPECT_EQ(Document().GetTaskFieldText(183, *Document().GetTask(position - 1)), "As late as possible");
  EXPECT_EQ(Get(*costs, "Budget").value, Variant::R8(Document().GetTask(position - 1)->BudgetCost));
}

TEST_F(TaskObjectTest, ObjectsOfADeletedTaskFailWithTheirClassesNumbers) {
  const Ref<Dispatch> task = TaskAt(3);
  const Ref<Dispatch> dates(Get(*task, "Dates").value.ObjectValue());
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
  ASSERT_TRUE(Document().InsertTaskAt(Document().NewTaskFromDefault(again, id), 0));
  EXPECT_EQ(Get(*dates, "Finish").hr, S_OK) << "the dates follow a new task of that ID";
  EXPECT_EQ(Get(*task, "ID").hr, MakeInterfaceError(5100)) << "the dropped task object stays invalid";
}

TEST_F(TaskObjectTest, ObjectsOfAClosedPlanFailWithoutReachingIt) {
  const Ref<Dispatch> task = TaskAt(1);
  const Ref<Dispatch> dates(Get(*task, "Dates").value.ObjectValue());
  const Ref<Dispatch> costs(Get(*task, "Costs").value.ObjectValue());
  ASSERT_EQ(Call(*plan_, "Close", {Variant::Bool(false)}).hr, S_OK);
  EXPECT_EQ(Get(*task, "Description").hr, MakeInterfaceError(5100));
  EXPECT_EQ(Put(*task, "Description", Variant::Text("x")).hr, MakeInterfaceError(5100));
  EXPECT_EQ(Get(*dates, "Start").hr, MakeInterfaceError(5420));
  EXPECT_EQ(Get(*costs, "Actual").hr, MakeInterfaceError(5420));
  EXPECT_EQ(Get(*tasks_, "Count").hr, MakeInterfaceError(6880));
}

TEST_F(TaskObjectTest, MoreRemainingDurationMovesTheFinishAfterScheduling) {
  const Ref<Dispatch> task = TaskAt(FirstOrdinaryPosition());
  ASSERT_EQ(Call(*plan_, "TimeAnalyse").hr, S_OK);
  const Ref<Dispatch> dates(Get(*task, "Dates").value.ObjectValue());
  const double finish = Get(*dates, "Finish").value.RealValue();
  const auto remaining = static_cast<std::int32_t>(Get(*task, "RemainingDuration").value.IntValue());
  const int fiveDays = 5 * Document().GetDates().GetUnitsPerDay();
  ASSERT_EQ(Put(*task, "RemainingDuration", Variant::I4(remaining + fiveDays)).hr, S_OK);
  ASSERT_EQ(Call(*plan_, "TimeAnalyse").hr, S_OK);
  EXPECT_EQ(Get(*task, "RemainingDuration").value, Variant::I4(remaining + fiveDays));
  EXPECT_GT(Get(*dates, "Finish").value.RealValue(), finish + 4.0);
}

TEST_F(TaskObjectTest, WorkingTimeCountsOnTheTasksCalendarsFromStartToFinish) {
  ASSERT_EQ(Call(*plan_, "TimeAnalyse").hr, S_OK);
  const Ref<Dispatch> task = TaskAt(FirstOrdinaryPosition());
  const Ref<Dispatch> dates(Get(*task, "Dates").value.ObjectValue());
  const Variant start = Get(*dates, "Start").value;
  const Variant finish = Get(*dates, "Finish").value;
  const std::int64_t remaining = Get(*task, "RemainingDuration").value.IntValue();
  EXPECT_EQ(Call(*task, "GetWorkingTime", {start, finish}).value.IntValue(), remaining)
      << "start to finish on the task's calendars by default";
  EXPECT_LT(Call(*task, "GetWorkingTime", {finish, start}).value.IntValue(), 0) << "the second date first";
  EXPECT_EQ(Call(*task, "GetWorkingTime", {finish, start, Variant::I4(2)}).value.IntValue(), -remaining)
      << "the same span counted backwards, its ends in their senses";
  const int units = Document().GetDates().GetUnitsPerDay();
  const InvokeResult reached = Call(*task, "GetNextWorkingDate", {start, Variant::I4(2), Variant::I4(0)});
  ASSERT_EQ(reached.hr, S_OK);
  EXPECT_EQ(Call(*task, "GetWorkingTime", {start, Variant::Date(reached.value.RealValue()), Variant::I4(0)})
                .value.IntValue(),
            2 * units)
      << "two days are that many working sub-units";
  const InvokeResult refused =
      Call(*task, "GetNextWorkingDate", {Variant::Date(OleDateTime(2400, 1, 1).GetValue()), Variant::I4(2)});
  EXPECT_EQ(refused.hr, MakeInterfaceError(1)) << "a start off the time axis";
}

}  // namespace
}  // namespace quel
