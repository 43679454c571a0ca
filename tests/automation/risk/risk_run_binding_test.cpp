// The plan wrapper's risk run on the sample plan with risks: the run and its
// events, one iteration's values and their types, the results file's state,
// the export of every iteration, and samples of a risk's distribution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/text.h"
#include "document/brenmo_doc.h"
#include "model/fields/task_schedule_fields.h"
#include "platform/automation/variant.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "tests/automation/risk/risk_plan_fixture.h"

namespace quel {
namespace {

// Runs the risk analysis through the wrapper and checks what comes out of it: the events, the
// values of single iterations, the results file, the export and samples of one risk. RunSeeded
// stores the options in the plan and runs it, so a later plain Analyse repeats the same run.
// IterationValues flattens a run into one list, which lets two runs be compared as a whole.
// Several tests change the risks in place and depend on the fresh copy of the plan that the base
// fixture opens for each test.
class RiskRunBindingTest : public RiskPlanWrapperTest {
 protected:
  // Every iteration's plan duration, start of the first task and plan cost.
  std::vector<double> IterationValues(int iterations) {
    // Three values per iteration in a fixed order, so 30 iterations give 90 entries and two lists
    // match only if they agree place by place.
    std::vector<double> values;
    for (int i = 1; i <= iterations; ++i) {
      for (const int type : {1, 2, 5}) {
        Variant value;
        // The start is asked of the first task, the other two of the plan itself, whose item is
        // left empty.
        EXPECT_TRUE(wrapper_->RiskResult(i, type, type == 2 ? TaskId(0) : "", value)) << wrapper_->GetErrorText();
        // Durations arrive as whole numbers, the start and the cost as doubles. Both are stored as
        // double so that one list can hold them.
        values.push_back(value.BaseType() == VT_I4 ? static_cast<double>(value.IntValue()) : value.RealValue());
      }
    }
    return values;
  }
};

TEST_F(RiskRunBindingTest, ASeededRunRepeatedGivesTheSameResultsFileAndValues) {
  // Joined before the run so that it hears the start event. It leaves the hub when the test ends.
  RiskRunEventCounter events(host_.EventHub());
  ASSERT_TRUE(RunSeeded(30, 1));
  EXPECT_EQ(events.before, 1);
  EXPECT_EQ(events.after, 1);
  EXPECT_FALSE(events.runningAtBefore) << "a sink preparing the run must not be refused";
  EXPECT_FALSE(events.runningAtAfter);
  EXPECT_FALSE(plan_->IsRiskRunning());
  const std::filesystem::path results = plan_->GetRiskFilePath();
  const std::string firstFile = ReadRiskTestFile(results);
  const std::vector<double> first = IterationValues(30);
  // Runs again with the options still stored in the plan. The seed must restart the random
  // numbers, not carry on from where the first run stopped.
  ASSERT_TRUE(wrapper_->Analyse());
  // Compared byte for byte, so a time of writing or a run number inside the file would fail here.
  EXPECT_EQ(ReadRiskTestFile(results), firstFile);
  EXPECT_EQ(IterationValues(30), first);
  // Another seed draws other numbers.
  ASSERT_TRUE(RunSeeded(30, 2));
  EXPECT_NE(IterationValues(30), first);
}

TEST_F(RiskRunBindingTest, APlanWithoutTasksIsRefusedAndStillRaisesBothEvents) {
  CBrenmoDoc* created = nullptr;
  ASSERT_TRUE(wrapper_->NewPlan(created));
  // The new plan needs a wrapper of its own, as wrapper_ stays bound to the sample plan.
  CPlanWrapper empty(host_, PlanAutomationLink::Of(host_, *created).DocumentRef());
  ASSERT_TRUE(empty.SavePlanAs((folder_ / "Empty.plan").string(), false, false));
  RiskRunEventCounter events(host_.EventHub());
  EXPECT_FALSE(empty.Analyse());
  // This reason is read from the application context, not from the wrapper's error text as in the
  // test below.
  EXPECT_EQ(context_.m_strLastError, "Cannot risk analyze a plan with no tasks.");
  // The two events come in pairs even for a refused run, so a handler that sets something up at
  // the start can rely on the end to undo it.
  EXPECT_EQ(events.before, 1);
  EXPECT_EQ(events.after, 1);
  EXPECT_FALSE(created->IsRiskRunning());
}

TEST_F(RiskRunBindingTest, ARunRefusedByItsInputChecksGivesTheCheckedErrorsAsItsReason) {
  const int task = FindTask(kTaskNormal, true);
  ASSERT_GE(task, 0);
  CRisk* risk = plan_->GetRisk(plan_->GetTask(task)->DurationRisk);
  // A minimum above the most likely value cannot be sampled.
  risk->SetParam(kRiskParamMin, risk->Param(kRiskParamMostLikely) + 5);
  // Planted so that the last check on the text can tell this run's messages from ones left over in
  // the context.
  context_.m_strLastError = "an earlier message";
  RiskRunEventCounter events(host_.EventHub());
  EXPECT_FALSE(wrapper_->Analyse());
  EXPECT_EQ(wrapper_->GetErrorNumber(), kErrorPlanRiskText);
  const std::string& reason = wrapper_->GetErrorText();
  // The reason opens with a heading line and then names the task the risk belongs to, so a user
  // can find the faulty input.
  EXPECT_TRUE(reason.starts_with("Error:\r\nTask: " + TaskId(task) + " - ")) << reason;
  EXPECT_NE(reason.find("Minimum greater than most likely!"), std::string::npos) << reason;
  EXPECT_EQ(reason.find("an earlier message"), std::string::npos) << "only this run's reasons";
  EXPECT_EQ(events.after, 1);
}

TEST_F(RiskRunBindingTest, IterationValuesComeAsTheirTypesAndWrongRequestsSayWhy) {
  std::string status;
  EXPECT_FALSE(wrapper_->RskFileIsValid()) << "no run yet";
  Variant value;
  // Without results a read is refused with a text, and does not succeed with an empty value.
  EXPECT_FALSE(wrapper_->RiskResult(1, 1, "", value));
  EXPECT_EQ(wrapper_->GetErrorNumber(), kErrorPlanRiskText);
  EXPECT_FALSE(wrapper_->GetErrorText().empty());

  ASSERT_TRUE(RunSeeded(20));
  EXPECT_TRUE(wrapper_->RskFileIsValid());
  const struct {
    int type;
    // The whole-number types are 1 and 4, the dates 2 and 3, and type 5 is a double. Callers see
    // these types directly, so a change of one breaks them even if the number stays the same.
    VarType vt;
  } conversions[] = {{1, VT_I4}, {2, VT_DATE}, {3, VT_DATE}, {4, VT_I4}, {5, VT_R8}};
  for (const auto& row : conversions) {
    Variant got;
    ASSERT_TRUE(wrapper_->RiskResult(1, row.type, TaskId(0), got)) << row.type << wrapper_->GetErrorText();
    EXPECT_EQ(got.Type(), row.vt) << row.type;
  }
  Variant finish;
  // Iteration 20 is the last of the run and must still be readable.
  ASSERT_TRUE(wrapper_->RiskResult(20, 3, "", finish));
  EXPECT_GT(finish.RealValue(), 0.0);

  const struct {
    // After 20 iterations the valid numbers are 1 to 20, so 0 and 21 are the nearest ones outside.
    int iteration;
    const char* item;
    const char* text;
  } refusals[] = {{0, "", "Non-existing iteration"},
                  {21, "", "Non-existing iteration"},
                  {1, "NO SUCH TASK", "Task does not exist in the plan"}};
  for (const auto& row : refusals) {
    Variant got;
    EXPECT_FALSE(wrapper_->RiskResult(row.iteration, 1, row.item, got)) << row.iteration;
    EXPECT_EQ(wrapper_->GetErrorNumber(), kErrorPlanRiskText);
    EXPECT_EQ(wrapper_->GetErrorText(), row.text);
  }

  // A change of the plan leaves the results behind it.
  ASSERT_TRUE(wrapper_->SetIterations(21));
  // A copy of the task record, used only to reach its risk.
  CTask changed = *plan_->GetTask(FindTask(kTaskNormal, true));
  // Switched off in the plan itself and not through the wrapper. The results file is not written
  // again, yet it no longer counts as valid and its values are refused.
  plan_->GetRisk(changed.DurationRisk)->m_bRiskOn = 0;
  EXPECT_FALSE(wrapper_->RskFileIsValid());
  EXPECT_FALSE(wrapper_->RiskResult(1, 1, "", value));
  EXPECT_EQ(wrapper_->GetErrorNumber(), kErrorPlanRiskText);
}

TEST_F(RiskRunBindingTest, ExportListsReadWithoutRegardToCaseAndRefuseWhatIsWrong) {
  // Set before the run, because the NPV and IRR columns asked for below come from values the run
  // has to save.
  ASSERT_TRUE(wrapper_->SetRiskFlag(RiskOptionFlag::kSaveNpvAndIrrValues, true));
  ASSERT_TRUE(RunSeeded(10));
  const std::string task = TaskId(FindTask(kTaskNormal, true));
  const struct {
    const char* tasks;
    const char* resources;
    const char* cashFlows;
    bool written;
    // The lists are separated by commas and empty entries are skipped, as in ",,<Entire Plan>,,".
    // A repeated entry is refused even in other letters, with a different text for tasks than for
    // cash flows.
    const char* text;
  } cases[] = {
      {"<entire plan>", "", "", true, ""},
      {"", "", "npv,irr", true, ""},
      {",,<Entire Plan>,,", "", "", true, ""},
      {"", "", "NPV,XYZ", false, "Invalid Discounted Cash flow data parameter"},
      {"", "", "NPV,IRR,NPV", false, "Invalid Discounted Cash flow data parameter"},
      {"NO SUCH TASK", "", "", false, "Task not found"},
      {"<ENTIRE PLAN>,<entire plan>", "", "", false, "Value is out of range."},
      {"", "NO SUCH RESOURCE", "", false, "Resource not found"},
  };
  int n = 0;
  for (const auto& row : cases) {
    // Each case writes to a name of its own, so a file found afterwards can only come from that
    // case. A refused export must leave none behind.
    const std::filesystem::path out = folder_ / ("export" + std::to_string(++n) + ".csv");
    EXPECT_EQ(wrapper_->ExportRiskData(out.string(), row.tasks, row.resources, row.cashFlows), row.written)
        << row.tasks << "|" << row.cashFlows << ": " << wrapper_->GetErrorText();
    EXPECT_EQ(std::filesystem::exists(out), row.written) << row.tasks << "|" << row.cashFlows;
    if (!row.written) {
      EXPECT_EQ(wrapper_->GetErrorText(), row.text);
    }
  }
  // A task ID typed in other letters is the task's.
  const std::filesystem::path out = folder_ / "task.csv";
  ASSERT_TRUE(wrapper_->ExportRiskData(out.string(), MakeLower(task) + ",<Entire Plan>", "", ""))
      << wrapper_->GetErrorText();
  const std::string text = ReadRiskTestFile(out);
  // The ID was given in lower case, but the file must show it in the plan's own spelling.
  EXPECT_NE(text.find(task), std::string::npos);
  // The header, the names and one line per iteration.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 10) << text.substr(0, 400);
}

TEST_F(RiskRunBindingTest, SamplesOfADistributionFollowItsShapeToFourDecimals) {
  int triangle = -1;
  for (int r = 0; r < plan_->GetRiskList().GetCount() && triangle < 0; ++r) {
    // Takes the first triangle with a real width. With the minimum equal to the maximum there
    // would be no shape to check.
    const CRisk* risk = plan_->GetRisk(r);
    if (risk->m_nKind == kRiskKindDuration && risk->m_nType == kRiskTypeTriangle &&
        risk->Param(kRiskParamMin) < risk->Param(kRiskParamMax))
      triangle = r;
  }
  ASSERT_GE(triangle, 0);
  const CRisk& risk = *plan_->GetRisk(triangle);
  const double min = risk.Param(kRiskParamMin);
  const double mode = risk.Param(kRiskParamMostLikely);
  const double max = risk.Param(kRiskParamMax);
  // The continuous triangle over [min, max + 1): a duration is the whole
  // period the value falls in.
  const double width = max + 1 - min;
  // Turns a probability into a value by inverting the triangle's cumulative curve, with one
  // formula on each side of the peak. For low 2.5, top 7.125 and peak 3.25 the sides meet at p =
  // 0.75 / 4.625, about 0.162. So p = 0.3 lies on the falling side and gives about 3.583.
  const auto inverse = [&](double p, double low, double top, double peak) {
    const double span = top - low;
    return p < (peak - low) / span ? low + std::sqrt(p * span * (peak - low))
                                   : top - std::sqrt((1 - p) * span * (top - peak));
  };
  double value = -1;
  for (const double p : {0.0, 0.1, 0.5, 0.9, 1.0}) {
    ASSERT_TRUE(wrapper_->SampleFromDistribution(triangle, p, value)) << p;
    // At p = 1 the curve ends exactly at max + 1, which rounding down does not change, so the
    // outer minimum brings it back to max.
    EXPECT_EQ(value, std::min(std::floor(inverse(p, min, max + 1, mode)), max)) << p << " of " << width;
  }
  // A plain amount keeps its fraction, to four decimals.
  PlanRiskList& list = plan_->GetRiskList();
  // Appended straight to the list and tied to no task: sampling needs just the index.
  const int amount = list.Append(list.MakeRisk(kRiskKindAssignment, kRiskTypeTriangle));
  CRisk& made = *list.GetRisk(amount);
  made.SetParam(kRiskParamMin, 2.5);
  made.SetParam(kRiskParamMostLikely, 3.25);
  made.SetParam(kRiskParamMax, 7.125);
  for (const double p : {0.0, 0.3, 0.7, 1.0}) {
    ASSERT_TRUE(wrapper_->SampleFromDistribution(amount, p, value)) << wrapper_->GetErrorText();
    // Rounding to four decimals must change nothing, which shows the value was already rounded
    // when it came back.
    EXPECT_EQ(value, std::round(value * 10000) / 10000);
    // Allows one hundredth of the range, here 0.04625, so the sampler need not match the exact
    // curve.
    EXPECT_NEAR(value, inverse(p, 2.5, 7.125, 3.25), (7.125 - 2.5) / 100) << p;
  }
  // Index and probability stay valid, so the refusal must carry the distribution's own error and
  // not the range error 5001.
  made.SetParam(kRiskParamMax, 2.0);
  EXPECT_FALSE(wrapper_->SampleFromDistribution(amount, 0.5, value)) << "the maximum below the minimum";
  EXPECT_EQ(wrapper_->GetErrorNumber(), kErrorRiskDistributionInvalid);
  // Read after the append above, so it is the first index past the end of the list.
  const int count = plan_->GetRiskList().GetCount();
  for (const auto& [index, p] : {std::pair{count, 0.5}, {-1, 0.5}, {triangle, 1.5}, {triangle, -0.1}}) {
    EXPECT_FALSE(wrapper_->SampleFromDistribution(index, p, value)) << index << " " << p;
    EXPECT_EQ(wrapper_->GetErrorNumber(), 5001);
  }
  // A risk that is no distribution has nothing to sample.
  const int task = FindTask(kTaskNormal, true);
  CRisk* branch = plan_->AddBranchRisk(task);
  ASSERT_NE(branch, nullptr);
  // The index is valid and so is the probability; the risk's kind alone is the reason, and it has
  // its own error number.
  EXPECT_FALSE(wrapper_->SampleFromDistribution(plan_->GetTask(task)->BranchRisk, 0.5, value));
  EXPECT_EQ(wrapper_->GetErrorNumber(), kErrorRiskNoDistribution);
  EXPECT_EQ(wrapper_->GetErrorText(), "This risk has no distribution to sample.");
}

}  // namespace
}  // namespace quel
