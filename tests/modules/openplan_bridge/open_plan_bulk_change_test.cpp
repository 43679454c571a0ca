// The bulk change an import builds its plan in: the same calls through the
// object model, once one by one and once inside a bulk change, leave equal
// plans, before and after their time analysis.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "automation/binding/plan_bulk_change.h"
#include "tests/modules/openplan_bridge/open_plan_fixture.h"

namespace quel::openplan {
namespace {

constexpr int kSummaryEvery = 6;
constexpr int kTasks = 60;
constexpr double kMarch2024 = 45352.0;

class OpenPlanBulkChangeTest : public OpenPlanModuleTest {
 protected:
  Ref<Dispatch> NewPlan() {
    const Ref<Dispatch> plan = GetObjectValue(*GetObjectValue(*application_, "Plans"), "Add");
    PutValue(*GetObjectValue(*plan, "Workspaces"), "AutoRefresh", {Variant::Bool(false)});
    PutValue(*plan, "AutoTimeAnalyse", {Variant::Bool(false)});
    return plan;
  }

  // As an import: tasks with durations, actual dates and duration risks;
  // links with value and percentage lags; parents from dotted ids (one
  // task moved on again, leaving its first parent without children, one
  // refused); then every ID renamed through temporary IDs, and the
  // summaries' risks deleted.
  static void BuildPlan(Dispatch& plan) {
    std::mt19937 random(11);
    const Ref<Dispatch> tasks = GetObjectValue(plan, "Tasks");
    std::vector<Ref<Dispatch>> made;
    std::vector<std::string> ids;
    const auto at = [&made](int i) -> Dispatch& { return *made[static_cast<std::size_t>(i)]; };
    for (int i = 0; i < kTasks; ++i) {
      const Ref<Dispatch> task(CallMethod(*tasks, "Add").ObjectValue());
      made.push_back(task);
      ids.push_back(i % kSummaryEvery == 0 ? "S" + std::to_string(i / kSummaryEvery)
                                           : "S" + std::to_string(i / kSummaryEvery) + "." + std::to_string(i % kSummaryEvery));
      PutValue(*task, "RemainingDuration", {Variant::I4(1 + static_cast<int>(random() % 9))});
      PutValue(*task, "OriginalDuration", {Variant::I4(2 + static_cast<int>(random() % 9))});
      if (i % 4 == 1) {
        const Ref<Dispatch> dates = GetObjectValue(*task, "Dates");
        PutValue(*dates, "ActualStart", {Variant::Date(kMarch2024 + i)});
        if (i % 8 == 1) PutValue(*dates, "ActualFinish", {Variant::Date(kMarch2024 + i + 2)});
      }
      if (i % 3 == 0) CallMethod(*task, "RiskRemainingDuration", {Variant::I4(-1)});
    }
    for (int i = 2; i < kTasks; ++i) {
      if (i % kSummaryEvery == 0 || (i - 1) % kSummaryEvery == 0) continue;
      const Ref<Dispatch> preceding = GetObjectValue(*GetObjectValue(at(i), "Links"), "Preceding");
      const std::string predecessor = GetText(at(i - 1), "ID");
      const bool percent = i % 5 == 0;
      const Ref<Dispatch> link(CallMethod(*preceding, "Add",
                                          {Variant::Text(predecessor), Variant::I4(i % 4), Variant::I4(1),
                                           Variant::I4(percent ? 1 : 0), Variant::I4(0)})
                                   .ObjectValue());
      if (percent) PutValue(*link, "LagPercent", {Variant::R8(50)});
    }
    const auto setParent = [&](int child, int parent) {
      CallMember(at(child), "ParentTask", InvokeKind::PropertyPutRef,
                 {Variant::Bool(false), Variant::Object(Ref<Dispatch>(&at(parent)))});
    };
    for (int i = 0; i < kTasks; ++i)
      if (i % kSummaryEvery != 0) setParent(i, i - i % kSummaryEvery);
    setParent(kSummaryEvery, 0);
    setParent(2 * kSummaryEvery, kSummaryEvery);
    // S3's children all go under S4: S3 becomes a normal task again.
    for (int i = 3 * kSummaryEvery + 1; i < 4 * kSummaryEvery; ++i) setParent(i, 4 * kSummaryEvery);
    // Refused: a task under itself.
    setParent(5, 5);
    for (std::size_t i = 0; i < made.size(); ++i) PutValue(*made[i], "ID", {Variant::Text("~T" + std::to_string(i))});
    for (std::size_t i = 0; i < made.size(); ++i) PutValue(*made[i], "ID", {Variant::Text(ids[i])});
    // Summaries lose their duration risks.
    for (const Ref<Dispatch>& task : made)
      if (GetLong(*task, "TaskType") == 1) CallMethod(*task, "RiskRemainingDuration", {Variant::I4(1)});
  }

  // Everything the object model tells of each task.
  static std::string Dump(Dispatch& plan) {
    std::string dump;
    ForEachMember(*GetObjectValue(plan, "Tasks"), [&dump](Dispatch& task) {
      const Variant parentValue = GetValue(task, "ParentTask", {Variant::Bool(false)});
      Dispatch* parent = parentValue.ObjectValue();
      const Ref<Dispatch> dates = GetObjectValue(task, "Dates");
      dump += GetText(task, "ID") + " parent " + (parent ? GetText(*parent, "ID") : std::string("-")) + " level " +
              std::to_string(GetLong(task, "SummaryLevel")) + " type " + std::to_string(GetLong(task, "TaskType")) +
              " rem " + std::to_string(GetLong(task, "RemainingDuration")) + " orig " +
              std::to_string(GetLong(task, "OriginalDuration")) + " risk " +
              (CallMethod(task, "RiskRemainingDuration", {Variant::I4(0)}).ObjectValue() != nullptr ? "yes" : "no");
      for (const char* date : {"ActualStart", "ActualFinish", "EarlyStart", "EarlyFinish", "LateFinish"})
        dump += " " + std::to_string(GetValue(*dates, date).RealValue());
      ForEachMember(*GetObjectValue(*GetObjectValue(task, "Links"), "Preceding"), [&dump](Dispatch& link) {
        dump += " <" + GetText(*GetObjectValue(link, "Task"), "ID") + " " + std::to_string(GetLong(link, "LinkType")) +
                " " + std::to_string(GetLong(link, "Lag")) + " " + std::to_string(GetLong(link, "LagType"));
      });
      dump += "\n";
    });
    return dump;
  }
};

TEST_F(OpenPlanBulkChangeTest, CallsInsideABulkChangeLeaveThePlanThatTheyLeaveOneByOne) {
  const Ref<Dispatch> single = NewPlan();
  BuildPlan(*single);
  const Ref<Dispatch> bulk = NewPlan();
  {
    const PlanBulkChange change(*bulk);
    BuildPlan(*bulk);
  }
  const std::string built = Dump(*single);
  EXPECT_EQ(Dump(*bulk), built);
  // The plan is what the calls say: S3 emptied, S2 two levels down, the
  // summary S0 without the risk it had, S3 with its own.
  EXPECT_TRUE(built.starts_with("S0 parent - level 0 type 1 rem 1 orig 8 risk no ")) << built;
  EXPECT_NE(built.find("\nS2 parent S1 level 2 type 1 "), std::string::npos) << built;
  EXPECT_NE(built.find("\nS3 parent - level 0 type 0 rem 0 orig 6 risk yes "), std::string::npos) << built;
  for (const Ref<Dispatch>& plan : {single, bulk}) CallMethod(*plan, "TimeAnalyse");
  EXPECT_EQ(Dump(*bulk), Dump(*single));
}

TEST_F(OpenPlanBulkChangeTest, AnObjectThatIsNoPlanOpensNoBulkChange) {
  const Ref<Dispatch> plan = NewPlan();
  const Ref<Dispatch> tasks = GetObjectValue(*plan, "Tasks");
  {
    const PlanBulkChange change(*tasks);
    const Ref<Dispatch> parent(CallMethod(*tasks, "Add").ObjectValue());
    const Ref<Dispatch> child(CallMethod(*tasks, "Add").ObjectValue());
    CallMember(*child, "ParentTask", InvokeKind::PropertyPutRef, {Variant::Bool(false), Variant::Object(parent)});
    // Outside a bulk change the level follows at once.
    EXPECT_EQ(GetLong(*child, "SummaryLevel"), 1);
  }
}

}  // namespace
}  // namespace quel::openplan
