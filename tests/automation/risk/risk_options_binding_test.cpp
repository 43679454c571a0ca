// The plan wrapper's risk analysis and convergence options on the sample
// plan of the headless host: range checks, what a refusal leaves, what a
// change marks, and the plan's random generator.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "automation/binding/plan_wrapper.h"
#include "automation/headless/headless_host.h"
#include "automation/plans/plan_automation_link.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "risk/sampling/risk_random.h"
#include "tests/support/program_folder.h"

namespace quel {
namespace {

// Drives the plan wrapper's risk option setters and getters against a private copy of the sample
// plan, opened anew for each test. RiskOptionsWrapper builds a wrapper on the same document that
// plan_ points to, so a test can put a value through one side and check it on the other. SetUp has
// to copy and open the plan before a wrapper can be made. The tests rely on the plan starting out
// unmodified, since several of them judge a put by the modified flag.
class RiskOptionsBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep the folders of tests run at the same time in separate
    // processes apart.
    folder_ = std::filesystem::temp_directory_path() /
              ("quel_risk_options_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(BuildProgramFolder() / "Samples" / "Building Plan.plan", folder_ / "Building Plan.plan");
    host_.EventHub().SetStartupComplete(true);
    plan_ = host_.OpenPlanDocument((folder_ / "Building Plan.plan").string());
    ASSERT_NE(plan_, nullptr);
    ASSERT_FALSE(plan_->IsModified());
  }
  void TearDown() override {
    std::error_code error;
    // With an error code the removal reports a failure instead of throwing, so a leftover folder
    // does not fail the test.
    std::filesystem::remove_all(folder_, error);
  }
  CPlanWrapper RiskOptionsWrapper() { return CPlanWrapper(host_, PlanAutomationLink::Of(host_, *plan_).DocumentRef()); }

  std::filesystem::path folder_;
  // Stays above host_: members are built in the order declared, and the host is built from this
  // context.
  ApplicationContext context_;
  HeadlessHost host_{context_};
  CBrenmoDoc* plan_ = nullptr;
};

TEST_F(RiskOptionsBindingTest, SeedsFromOneToNineHundredNinetyNineMillionAreStored) {
  CPlanWrapper wrapper = RiskOptionsWrapper();
  const struct {
    // The last row, 4294967297, is 2^32 + 1. Cut to 32 bits it would become 1 and pass, so the
    // range must be checked on the full 64-bit value.
    std::int64_t seed;
    bool accepted;
  } cases[] = {{999999999, true}, {1, true}, {1000000000, false}, {0, false}, {-1, false}, {4294967297LL, false}};
  for (const auto& row : cases) {
    // Writes 77, which is in no row, past the wrapper, so a refused row cannot pass by reading
    // back the seed of the row before.
    plan_->Settings().risk.m_nUserSeed = 77;
    EXPECT_EQ(wrapper.SetRandomNumberSeed(row.seed), row.accepted) << row.seed;
    int seed = 0;
    ASSERT_TRUE(wrapper.GetRandomNumberSeed(seed));
    EXPECT_EQ(seed, row.accepted ? row.seed : 77) << "a refused seed leaves the stored one: " << row.seed;
    // The successful read just above must not clear the number: after a refused put it is still
    // 5001 here.
    EXPECT_EQ(wrapper.GetErrorNumber(), row.accepted ? 0 : 5001) << row.seed;
    if (!row.accepted) {
      EXPECT_EQ(wrapper.GetErrorText(), "Value is out of range.");
    }
  }
}

TEST_F(RiskOptionsBindingTest, ARefusedOptionLeavesThePlanUnmodifiedAndAnAcceptedOneMarksIt) {
  CPlanWrapper wrapper = RiskOptionsWrapper();
  // The refusals come first because the flag stays clean only until the first accepted put. Each
  // value lies just outside its range, for example 0.00009 against the lowest accepted change of
  // 0.0001.
  EXPECT_FALSE(wrapper.SetIterations(0));
  EXPECT_FALSE(wrapper.SetSimulationType(4));
  EXPECT_FALSE(wrapper.SetMeanPlanCostChange(0.00009));
  EXPECT_FALSE(wrapper.SetConvergedWhen(4));
  EXPECT_FALSE(plan_->IsModified());
  EXPECT_TRUE(wrapper.SetIterations(1000000));
  int iterations = 0;
  wrapper.GetIterations(iterations);
  EXPECT_EQ(iterations, 1000000);
  EXPECT_TRUE(plan_->IsModified());
}

TEST_F(RiskOptionsBindingTest, ConvergenceSettingsMarkThePlanSoACloseKeepsThem) {
  const struct {
    const char* name;
    // Pointers to members let one table of values run over both the cost and the finish setting.
    bool (CPlanWrapper::*set)(double);
    bool (CPlanWrapper::*get)(double&);
  } members[] = {{"cost", &CPlanWrapper::SetMeanPlanCostChange, &CPlanWrapper::GetMeanPlanCostChange},
                 {"finish", &CPlanWrapper::SetMeanPlanFinishChange, &CPlanWrapper::GetMeanPlanFinishChange}};
  const struct {
    double value;
    bool accepted;
    // What the getter gives after the row. 12.345678 is kept to four decimals as 12.3457, and the
    // refused rows after it must still read that, so the order of the rows matters.
    double reads;
  } cases[] = {{0.0001, true, 0.0001}, {100.0, true, 100.0}, {12.345678, true, 12.3457},
               {0.00009, false, 12.3457}, {100.0001, false, 12.3457}, {-1.0, false, 12.3457}};
  for (const auto& member : members) {
    CPlanWrapper wrapper = RiskOptionsWrapper();
    // Cleared for each member, or the puts of the cost setting would hide a finish setting that
    // does not mark the plan.
    plan_->SetModifiedFlag(false);
    for (const auto& row : cases) {
      EXPECT_EQ((wrapper.*member.set)(row.value), row.accepted) << member.name << " " << row.value;
      double value = 0;
      (wrapper.*member.get)(value);
      EXPECT_DOUBLE_EQ(value, row.reads) << member.name << " " << row.value;
    }
    EXPECT_TRUE(plan_->IsModified()) << member.name;
  }
  CPlanWrapper wrapper = RiskOptionsWrapper();
  // The iteration counts run from 2 to 1000000, tried at both ends: 1 and 1000001 are refused.
  EXPECT_FALSE(wrapper.SetMeanPlanCostIterations(1));
  EXPECT_TRUE(wrapper.SetMeanPlanCostIterations(2));
  EXPECT_TRUE(wrapper.SetMeanPlanFinishIterations(1000000));
  EXPECT_FALSE(wrapper.SetMeanPlanFinishIterations(1000001));
  // Cost is kept in slot 1 and finish in slot 0. The two different values would show a swap.
  EXPECT_EQ(plan_->Settings().risk.m_nRiskConvergenceIncs[1], 2);
  EXPECT_EQ(plan_->Settings().risk.m_nRiskConvergenceIncs[0], 1000000);
  EXPECT_TRUE(wrapper.SetConvergedWhen(0));
  int when = -1;
  wrapper.GetConvergedWhen(when);
  EXPECT_EQ(when, 0);
}

TEST_F(RiskOptionsBindingTest, SimulationTypeReadsBackWhatWasSet) {
  CPlanWrapper wrapper = RiskOptionsWrapper();
  // Starts and ends with 2, so each put changes the type the put before it left, and the refused 0
  // below must leave the final 2.
  for (const int type : {2, 3, 1, 2}) {
    ASSERT_TRUE(wrapper.SetSimulationType(type));
    int read = 0;
    wrapper.GetSimulationType(read);
    EXPECT_EQ(read, type);
  }
  EXPECT_FALSE(wrapper.SetSimulationType(0));
  int read = 0;
  wrapper.GetSimulationType(read);
  EXPECT_EQ(read, 2);
}

TEST_F(RiskOptionsBindingTest, EachYesNoOptionIsItsOwnSetting) {
  CPlanWrapper wrapper = RiskOptionsWrapper();
  const RiskOptionFlag flags[] = {RiskOptionFlag::kResourceLevelAfterEachIteration,
                                  RiskOptionFlag::kCalculateSensitivityForTaskCosts,
                                  RiskOptionFlag::kCalculateSensitivityForTaskDurations,
                                  RiskOptionFlag::kCreateProbabilisticCashFlowValues,
                                  RiskOptionFlag::kSaveNpvAndIrrValues,
                                  RiskOptionFlag::kSaveResourceData,
                                  RiskOptionFlag::kIgnoreCorrelationBetweenRisks,
                                  RiskOptionFlag::kRestoreIgnoredTasks};
  // Clears the flags first, as the plan may have been saved with some of them on.
  for (const RiskOptionFlag flag : flags) ASSERT_TRUE(wrapper.SetRiskFlag(flag, false));
  for (const RiskOptionFlag flag : flags) {
    ASSERT_TRUE(wrapper.SetRiskFlag(flag, true));
    // With one flag on, the others must read false. Two flags sharing one stored setting would
    // both read true here.
    for (const RiskOptionFlag other : flags) {
      bool value = false;
      wrapper.GetRiskFlag(other, value);
      EXPECT_EQ(value, other == flag) << static_cast<int>(flag) << " vs " << static_cast<int>(other);
    }
    ASSERT_TRUE(wrapper.SetRiskFlag(flag, false));
  }
  ASSERT_TRUE(wrapper.SetUseRandomNumberSeed(false));
  bool useSeed = true;
  wrapper.GetUseRandomNumberSeed(useSeed);
  EXPECT_FALSE(useSeed);
}

TEST_F(RiskOptionsBindingTest, GetRandFollowsTheMinimalStandardGenerator) {
  CPlanWrapper wrapper = RiskOptionsWrapper();
  plan_->GetRiskRandom().Seed(1);
  // From seed 1 the first state is 1 * 16807, and the draw is that state divided by the modulus,
  // about 0.0000078.
  EXPECT_DOUBLE_EQ(wrapper.GetRand(), 16807.0 / 2147483647.0);
  // Makes 9999 draws, which with the one above come to 10000. The state expected next is the
  // generator's well-known check value for seed 1 after that many steps.
  for (int draw = 1; draw < 10000; ++draw) wrapper.GetRand();
  EXPECT_EQ(plan_->GetRiskRandom().State(), 1043618065);
}

TEST_F(RiskOptionsBindingTest, GetRandNeverStallsOnAStateOfZero) {
  CPlanWrapper wrapper = RiskOptionsWrapper();
  // Zero times the multiplier stays zero, and the modulus itself is zero after the remainder, so
  // either would repeat for ever if taken as it is. -5 stands for a state below the range.
  for (const std::int64_t state : {std::int64_t{0}, RiskRandomGenerator::kModulus, std::int64_t{-5}}) {
    plan_->GetRiskRandom().ResumeAt(state);
    const double first = wrapper.GetRand();
    const double second = wrapper.GetRand();
    EXPECT_GT(first, 0.0) << state;
    EXPECT_LT(first, 1.0) << state;
    EXPECT_NE(first, second) << state;
  }
}

}  // namespace
}  // namespace quel
