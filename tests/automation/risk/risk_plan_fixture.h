#pragma once
// A copy of the sample plan with risks opened in the headless host, its plan
// wrapper, seeded runs of a few iterations, and a listener that counts the
// run's events: the base of the risk wrapper tests.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "automation/binding/plan_wrapper.h"
#include "automation/headless/headless_host.h"
#include "automation/plans/plan_automation_link.h"
#include "core/app/application_events.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/task_record.h"
#include "tests/support/program_folder.h"

namespace quel {

// A file's bytes as they are.
inline std::string ReadRiskTestFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Counts the run's start and end events and whether the plan was marked as
// running when they came.
class RiskRunEventCounter final : public IApplicationEvents {
 public:
  explicit RiskRunEventCounter(ApplicationEventHub& hub) : hub_(hub) { hub_.Join(*this); }
  ~RiskRunEventCounter() override { hub_.Leave(*this); }
  RiskRunEventCounter(const RiskRunEventCounter&) = delete;
  RiskRunEventCounter& operator=(const RiskRunEventCounter&) = delete;
  bool HearsRiskIterations() const override { return false; }
  void PlanBeforeRiskAnalysis(CBrenmoDoc* plan) override {
    ++before;
    runningAtBefore = plan->IsRiskRunning();
  }
  void PlanAfterRiskAnalysis(CBrenmoDoc* plan) override {
    ++after;
    runningAtAfter = plan->IsRiskRunning();
  }

  int before = 0;
  int after = 0;
  bool runningAtBefore = true;
  bool runningAtAfter = true;

 private:
  ApplicationEventHub& hub_;
};

class RiskPlanWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("quel_risk_wrapper_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_suite()->name() + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    path_ = folder_ / "Building Plan with Risks.plan";
    std::filesystem::copy_file(BuildProgramFolder() / "Samples" / "Building Plan with Risks.plan", path_);
    host_.EventHub().SetStartupComplete(true);
    plan_ = host_.OpenPlanDocument(path_.string());
    ASSERT_NE(plan_, nullptr);
    wrapper_ = std::make_unique<CPlanWrapper>(host_, PlanAutomationLink::Of(host_, *plan_).DocumentRef());
  }
  void TearDown() override {
    wrapper_.reset();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  // A seeded run of a few iterations by Latin hypercube; true when it completed.
  bool RunSeeded(int iterations = 40, int seed = 1) {
    EXPECT_TRUE(wrapper_->SetIterations(iterations));
    EXPECT_TRUE(wrapper_->SetUseRandomNumberSeed(true));
    EXPECT_TRUE(wrapper_->SetRandomNumberSeed(seed));
    EXPECT_TRUE(wrapper_->SetSimulationType(2));
    return wrapper_->Analyse();
  }
  // The first task of the type that has (or has not) a duration risk; -1.
  int FindTask(int type, bool withRisk) const {
    for (int t = 0; t < plan_->GetTaskCount(); ++t) {
      const CTask* task = plan_->GetTask(t);
      if (task->TaskType == type && (task->DurationRisk >= 0) == withRisk) return t;
    }
    return -1;
  }
  std::string TaskId(int index) const { return plan_->GetTask(index)->ID; }

  std::filesystem::path folder_;
  std::filesystem::path path_;
  ApplicationContext context_;
  HeadlessHost host_{context_};
  CBrenmoDoc* plan_ = nullptr;
  std::unique_ptr<CPlanWrapper> wrapper_;
};

}  // namespace quel
