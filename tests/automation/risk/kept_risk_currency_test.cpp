// The kept input fingerprint, the kept results reader and the kept sampling
// table on the sample plan with risks: after every kind of change a plan
// goes through, the results are current or out of date exactly as the
// plan's fingerprint computed afresh says, and values read through the kept
// reader or table are those of a reader or table made for the call.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "automation/binding/plan_wrapper.h"
#include "automation/plans/plan_automation_link.h"
#include "automation/risk/ghost_risk_distribution.h"
#include "automation/risk/risk_distribution_wrapper.h"
#include "document/brenmo_doc.h"
#include "document/editing/tasks/marked_task_delete.h"
#include "document/editing/tasks/task_paste.h"
#include "document/editing/tasks/task_stream.h"
#include "document/risk/results/kept_risk_results.h"
#include "document/risk/risk_run_services.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "platform/automation/variant.h"
#include "risk/results/risk_results_types.h"
#include "risk/risk.h"
#include "risk/sampling/prepared_risk_inputs.h"
#include "risk/results/risk_results_file.h"
#include "tests/automation/risk/risk_plan_fixture.h"

namespace quel {
namespace {

class KeptRiskCurrencyTest : public RiskPlanWrapperTest {
 public:
  // The results are read as current, and that reading is kept.
  void ReadCurrentResults() {
    ASSERT_TRUE(wrapper_->RskFileIsValid());
    Variant value;
    ASSERT_TRUE(wrapper_->RiskResult(1, kResultDuration, TaskId(riskTask_), value));
  }
  // The plan's state through the kept fingerprint against a fresh one;
  // `expected` says what the change itself must have done to the fresh one.
  enum class Expected { kStale, kCurrent, kEither };
  void ExpectCurrencyAsComputedAfresh(const std::string& change, Expected expected) {
    const double fresh = plan_->ComputeInputFingerprint();
    EXPECT_EQ(plan_->CurrentInputFingerprint(), fresh) << change;
    DocumentRiskRunServices services(*plan_);
    CRiskFile unkept(&services);
    const bool currentAfresh = unkept.CheckStatus() == CRiskFile::kStatusCurrent;
    if (expected != Expected::kEither) {
      EXPECT_EQ(currentAfresh, expected == Expected::kCurrent) << change << ": the case does not show what it should";
    }
    EXPECT_EQ(wrapper_->RskFileIsValid(), currentAfresh) << change;
    Variant value;
    EXPECT_EQ(wrapper_->RiskResult(1, kResultDuration, TaskId(riskTask_), value), currentAfresh) << change;
  }
  CPlanWrapper& Wrapper() { return *wrapper_; }
  std::unique_ptr<CGhostRiskDistribution> Distribution(int task) {
    auto ghost = std::make_unique<CGhostRiskDistribution>();
    ghost->InitForTask(task, PlanAutomationLink::Of(host_, *plan_).DocumentRef());
    return ghost;
  }

  int riskTask_ = -1;
};

struct PlanChange {
  const char* name;
  std::function<void(KeptRiskCurrencyTest&, CBrenmoDoc&, int task)> apply;
  bool stale;
};

TEST_F(KeptRiskCurrencyTest, EveryKindOfChangeMakesResultsStaleAsTheFreshFingerprintSays) {
  riskTask_ = FindTask(kTaskNormal, true);
  ASSERT_GE(riskTask_, 0);
  const std::vector<PlanChange> changes = {
      {"a task's duration typed",
       [](KeptRiskCurrencyTest&, CBrenmoDoc& plan, int task) {
         plan.SetTaskField(task, task_field::kRemainingDuration, nullptr, "37", false);
       },
       true},
      {"a task's calendar chosen",
       [](KeptRiskCurrencyTest&, CBrenmoDoc& plan, int task) {
         CTask& record = *plan.GetTask(task);
         record.Calendar = record.Calendar == 1 ? 2 : 1;
         plan.OnPlanDataChanged(0, false);
       },
       true},
      {"a task's field written directly, no notice",
       [](KeptRiskCurrencyTest&, CBrenmoDoc& plan, int task) { plan.GetTask(task)->ConstraintType = 2; }, true},
      {"a risk's maximum from a script",
       [](KeptRiskCurrencyTest& test, CBrenmoDoc&, int task) {
         auto ghost = test.Distribution(task);
         double maximum = 0.0;
         ASSERT_TRUE(ghost->GetWrapper()->GetMax(maximum));
         ASSERT_TRUE(ghost->GetWrapper()->SetMax(maximum + 7));
       },
       true},
      {"a risk's maximum written directly, no notice",
       [](KeptRiskCurrencyTest&, CBrenmoDoc& plan, int task) {
         CRisk& risk = *plan.GetRisk(plan.GetTask(task)->DurationRisk);
         double maximum = 0.0;
         ASSERT_TRUE(risk.GetMaximum(maximum));
         ASSERT_TRUE(risk.SetMaximum(maximum + 3));
       },
       true},
      {"a link added",
       [](KeptRiskCurrencyTest&, CBrenmoDoc& plan, int task) {
         const int other = task == 0 ? 1 : 0;
         ASSERT_TRUE(plan.AddLink(other, task, 5, kLinkStartToStart, false));
         plan.OnPlanDataChanged(0, false);
       },
       true},
      {"a calendar's working time changed (not a risk input)",
       [](KeptRiskCurrencyTest&, CBrenmoDoc& plan, int) {
         plan.GetCalendars();
         plan.CalendarsChanged();
       },
       false},
      {"a resource's unit cost written, no notice",
       [](KeptRiskCurrencyTest&, CBrenmoDoc& plan, int) {
         ASSERT_GT(plan.GetRecords().GetResourceCount(), 0);
         plan.GetResource(0)->UnitCost += 11.0;
       },
       true},
      {"an assignment's amount written, no notice",
       [](KeptRiskCurrencyTest&, CBrenmoDoc& plan, int) {
         ASSERT_GT(plan.GetRecords().GetAssignmentCount(), 0);
         plan.GetAssignment(0)->Amount += 2.0;
       },
       true},
      {"the discount rate from a script",
       [](KeptRiskCurrencyTest& test, CBrenmoDoc&, int) { ASSERT_TRUE(test.Wrapper().SetDCFDiscountRate(9.5)); },
       true},
      {"the levelling settings written, no notice",
       [](KeptRiskCurrencyTest&, CBrenmoDoc& plan, int) {
         plan.Settings().levelling.SplitDefaultMaxSplits += 1;
       },
       true},
  };
  for (const PlanChange& change : changes) {
    ASSERT_TRUE(RunSeeded(20)) << change.name;
    ReadCurrentResults();
    change.apply(*this, *plan_, riskTask_);
    const Expected expected = change.stale ? Expected::kStale : Expected::kCurrent;
    ExpectCurrencyAsComputedAfresh(change.name, expected);
    // A second read of the changed plan keeps the same answer.
    ExpectCurrencyAsComputedAfresh(std::string(change.name) + ", read again", expected);
  }
}

TEST_F(KeptRiskCurrencyTest, UndoRedoAndPasteMoveCurrencyAsTheFreshFingerprintSays) {
  riskTask_ = FindTask(kTaskNormal, true);
  ASSERT_GE(riskTask_, 0);
  ASSERT_TRUE(RunSeeded(20));
  ReadCurrentResults();
  const int last = plan_->GetTaskCount() - 1;
  ASSERT_NE(last, riskTask_);
  const std::array<int, 1> deleted{last};
  ASSERT_GT(DeleteTasksAsOneStep(*plan_, nullptr, deleted), 0);
  ExpectCurrencyAsComputedAfresh("a task deleted", Expected::kStale);
  // The task comes back in another state of the records than the run saw
  // (the fresh fingerprint decides which).
  plan_->OnUndo();
  ExpectCurrencyAsComputedAfresh("the delete undone", Expected::kEither);
  plan_->OnRedo();
  ExpectCurrencyAsComputedAfresh("the delete redone", Expected::kStale);
  plan_->OnUndo();
  ExpectCurrencyAsComputedAfresh("undone again", Expected::kEither);

  TaskStream stream;
  const std::array<int, 1> copied{riskTask_};
  ASSERT_TRUE(CopyTaskStream(*plan_, *plan_, copied, stream));
  ASSERT_EQ(PasteTaskStream(*plan_, nullptr, nullptr, plan_->GetTaskCount(), stream, 100000), 1);
  ExpectCurrencyAsComputedAfresh("a task pasted", Expected::kStale);
}

TEST_F(KeptRiskCurrencyTest, KeptReaderGivesTheValuesOfAFreshReaderAndIsMadeAgainForANewFile) {
  ASSERT_TRUE(RunSeeded(30, 3));
  const CRiskFile* first = &plan_->GetKeptRiskResults().Reader();
  // Every task's 80th finish percentile and mean duration, kept or fresh.
  auto readAll = [&](bool kept) {
    std::vector<double> values;
    for (int t = 0; t < plan_->GetTaskCount(); ++t) {
      DocumentRiskRunServices services(*plan_);
      CRiskFile fresh(&services);
      CRiskFile& file = kept ? plan_->GetKeptRiskResults().Reader() : fresh;
      double value = 0.0;
      CBrenmoDoc::GetTaskPercentile(file, kResultFinish, 80, TaskId(t), value);
      values.push_back(value);
      CBrenmoDoc::GetTaskStatistic(file, kResultDuration, CRiskFile::kMean, TaskId(t), value);
      values.push_back(value);
    }
    return values;
  };
  // The script's reads, asked twice: the second answer is the kept one.
  auto scriptReads = [&] {
    std::vector<double> values;
    for (int t = 0; t < plan_->GetTaskCount(); ++t) {
      Variant value;
      EXPECT_TRUE(wrapper_->GetTaskPercentile(TaskId(t), kResultCost, 80, value));
      values.push_back(value.RealValue());
      EXPECT_TRUE(wrapper_->GetTaskStatistic(TaskId(t), kResultCost, CRiskFile::kMean, value));
      values.push_back(value.RealValue());
    }
    return values;
  };
  auto freshCosts = [&] {
    std::vector<double> values;
    for (int t = 0; t < plan_->GetTaskCount(); ++t) {
      DocumentRiskRunServices services(*plan_);
      CRiskFile fresh(&services);
      double value = 0.0;
      CBrenmoDoc::GetTaskPercentile(fresh, kResultCost, 80, TaskId(t), value);
      values.push_back(value);
      CBrenmoDoc::GetTaskStatistic(fresh, kResultCost, CRiskFile::kMean, TaskId(t), value);
      values.push_back(value);
    }
    return values;
  };
  const std::vector<double> kept = readAll(true);
  EXPECT_EQ(&plan_->GetKeptRiskResults().Reader(), first) << "the unchanged file was opened again";
  EXPECT_EQ(kept, readAll(false));
  const std::vector<double> costs = freshCosts();
  EXPECT_EQ(scriptReads(), costs);
  EXPECT_EQ(scriptReads(), costs) << "asked again";
  // Another seed writes another file in its place: its values are read.
  ASSERT_TRUE(RunSeeded(30, 4));
  const std::vector<double> other = readAll(true);
  EXPECT_NE(other, kept);
  EXPECT_EQ(other, readAll(false));
  const std::vector<double> otherCosts = freshCosts();
  EXPECT_NE(otherCosts, costs);
  EXPECT_EQ(scriptReads(), otherCosts) << "the values kept from the earlier file were given";
  ASSERT_TRUE(RunSeeded(30, 3));
  EXPECT_EQ(readAll(true), kept);
}

TEST_F(KeptRiskCurrencyTest, KeptSamplingTableFollowsEveryChangeOfTheRisk) {
  const int task = FindTask(kTaskNormal, true);
  ASSERT_GE(task, 0);
  const int index = plan_->GetTask(task)->DurationRisk;
  // The value the engine gives from a table made for the call.
  auto fresh = [&](double probability) {
    const CRisk& risk = *std::as_const(*plan_).GetRisk(index);
    PreparedRiskInput input;
    EXPECT_TRUE(input.BuildSamplingTable(risk));
    return std::floor(input.InverseLookup(risk, probability) * 10000.0 + 0.5) / 10000.0;
  };
  auto sampled = [&](double probability) {
    double value = 0.0;
    EXPECT_TRUE(wrapper_->SampleFromDistribution(index, probability, value));
    return value;
  };
  EXPECT_EQ(sampled(0.9), fresh(0.9));
  auto ghost = Distribution(task);
  double maximum = 0.0;
  ASSERT_TRUE(ghost->GetWrapper()->GetMax(maximum));
  ASSERT_TRUE(ghost->GetWrapper()->SetMax(maximum + 20));
  EXPECT_EQ(sampled(0.9), fresh(0.9)) << "a maximum set from a script";
  ASSERT_TRUE(plan_->GetRisk(index)->SetMaximum(maximum + 40));
  EXPECT_EQ(sampled(0.9), fresh(0.9)) << "a maximum written directly";
  EXPECT_GT(sampled(0.9), sampled(0.1));
  // Another risk of the unchanged plan is its own, each time it is asked.
  int other = -1;
  for (int t = 0; t < plan_->GetTaskCount() && other < 0; ++t) {
    const int candidate = plan_->GetTask(t)->DurationRisk;
    if (t != task && candidate >= 0 && std::as_const(*plan_).GetRisk(candidate)->HasDistribution()) other = candidate;
  }
  ASSERT_GE(other, 0);
  auto freshOf = [&](int at, double probability) {
    const CRisk& risk = *std::as_const(*plan_).GetRisk(at);
    PreparedRiskInput input;
    EXPECT_TRUE(input.BuildSamplingTable(risk));
    return std::floor(input.InverseLookup(risk, probability) * 10000.0 + 0.5) / 10000.0;
  };
  for (const int at : {other, index, other, index}) {
    double value = 0.0;
    ASSERT_TRUE(wrapper_->SampleFromDistribution(at, 0.9, value));
    EXPECT_EQ(value, freshOf(at, 0.9)) << "risk " << at;
  }
  EXPECT_NE(freshOf(other, 0.9), freshOf(index, 0.9)) << "the two risks should differ for the test to tell";
}

}  // namespace
}  // namespace quel
