// Values a handler of the iteration event puts through the automation
// objects while a risk analysis runs (each put runs the automatic time
// analysis at once): the run completes, gives the same results on one
// thread as on many, and leaves the plan with the schedule its values give.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "automation/resources/ccom_resource.h"
#include "automation/tasks/ccom_task.h"
#include "platform/automation/dispatch.h"
#include "risk/run/risk_thread_count.h"
#include "tests/automation/risk/risk_plan_fixture.h"

namespace quel {
namespace {

// A number member's value, whole or not.
double RunPutNumber(const Variant& value) {
  return value.Type() == VT_R8 ? value.RealValue() : static_cast<double>(value.IntValue());
}

// Puts a numeric member from inside each iteration event: its value before
// the run plus the iteration number.
class NumberPutsDuringRun final : public IApplicationEvents {
 public:
  NumberPutsDuringRun(ApplicationEventHub& hub, Dispatch& object, std::string member)
      : hub_(hub), object_(object), member_(std::move(member)) {
    base_ = RunPutNumber(CallMember(object_, member_, InvokeKind::PropertyGet).value);
    hub_.Join(*this);
  }
  ~NumberPutsDuringRun() override { hub_.Leave(*this); }
  NumberPutsDuringRun(const NumberPutsDuringRun&) = delete;
  NumberPutsDuringRun& operator=(const NumberPutsDuringRun&) = delete;
  void PlanAfterRiskIteration(CBrenmoDoc*, int iteration) override {
    const InvokeResult put =
        CallMember(object_, member_, InvokeKind::PropertyPut, {Variant::R8(base_ + iteration)});
    if (put.hr != S_OK) ++refused;
    ++heard;
  }
  double base_ = 0.0;
  int heard = 0;
  int refused = 0;

 private:
  ApplicationEventHub& hub_;
  Dispatch& object_;
  std::string member_;
};

struct RunPutCase {
  const char* object;  // "task" (one without a duration risk) or "resource" (the first)
  const char* member;
  // The value reaches the iterations' schedule (a supply counts only when
  // the run levels).
  bool schedules;
};

// Names the case in test output (the default prints the struct's bytes,
// padding included).
void PrintTo(const RunPutCase& c, std::ostream* out) { *out << c.object << "." << c.member; }

class RiskRunPutsTest : public RiskPlanWrapperTest, public ::testing::WithParamInterface<RunPutCase> {
 protected:
  struct Schedule {
    std::vector<std::int32_t> dates;
    int planFinish = 0;
    bool operator==(const Schedule&) const = default;
  };
  Schedule Current() const {
    Schedule s;
    for (int t = 0; t < plan_->GetTaskCount(); ++t) {
      const CTask* task = plan_->GetTask(t);
      s.dates.insert(s.dates.end(), {task->EarlyStart, task->EarlyFinish, task->Start, task->Finish, task->LateStart,
                                     task->LateFinish, task->TotalFloat});
    }
    s.planFinish = plan_->GetTimeAnalysis().GetPlanFinish();
    return s;
  }
  Ref<Dispatch> Target() {
    const PlanDocumentRef document = PlanAutomationLink::Of(host_, *plan_).DocumentRef();
    if (std::string(GetParam().object) == "task") {
      return Ref<Dispatch>(CCOMTask::Create(host_, FindTask(0, false), document).Get());
    }
    return Ref<Dispatch>(CCOMResource::Create(host_, 0, document).Get());
  }
  // A seeded run with the handler on, on that many threads; the results
  // file's bytes.
  std::string RunWithPuts(Dispatch& target, const char* threads) {
    ::setenv(kRiskThreadsVariable, threads, 1);
    NumberPutsDuringRun sink(host_.EventHub(), target, GetParam().member);
    EXPECT_TRUE(RunSeeded(30, 7));
    ::unsetenv(kRiskThreadsVariable);
    EXPECT_EQ(sink.heard, 30);
    EXPECT_EQ(sink.refused, 0);
    return ReadRiskTestFile(plan_->GetRiskFilePath());
  }
  double Value(Dispatch& target) {
    return RunPutNumber(CallMember(target, GetParam().member, InvokeKind::PropertyGet).value);
  }
  void Put(Dispatch& target, double value) {
    ASSERT_EQ(CallMember(target, GetParam().member, InvokeKind::PropertyPut, {Variant::R8(value)}).hr, S_OK);
  }
};

TEST_P(RiskRunPutsTest, PutsFromTheIterationEventLeaveTheDeterministicSchedule) {
  const Ref<Dispatch> target = Target();
  ASSERT_TRUE(target);
  const double before = Value(*target);
  const std::string one = RunWithPuts(*target, "1");
  const double after = Value(*target);
  const Schedule left = Current();
  plan_->RunTimeAnalysis(0, 0);
  EXPECT_EQ(left, Current()) << "the run left a schedule its values do not give";

  Put(*target, before);
  const std::string many = RunWithPuts(*target, "64");
  EXPECT_TRUE(one == many) << "one thread and many threads differ";
  EXPECT_EQ(Value(*target), after);

  if (!GetParam().schedules) return;
  Put(*target, before);
  ASSERT_TRUE(RunSeeded(30, 7));
  EXPECT_FALSE(ReadRiskTestFile(plan_->GetRiskFilePath()) == one) << "the iterations did not schedule the puts";
}

INSTANTIATE_TEST_SUITE_P(Members, RiskRunPutsTest,
                         ::testing::Values(RunPutCase{"task", "RemainingDuration", true},
                                           RunPutCase{"resource", "SupplyAmount", false}));

}  // namespace
}  // namespace quel
