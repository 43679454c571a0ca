/*
 * Drives CloseMainFrame with a fake host, an event hub and a CBrenmoModule whose quit callback is
 * counted. A running import refuses the close before a BeforeClose listener is asked; a listener
 * may then cancel, and after that the plans are closed. The resident modules stop only when no
 * plan remains. The quit follows at once or, while an external client holds the program, when that
 * client lets go.
 */
#include "app/shell/main_frame_close.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quel {
namespace {

// The tests fill plans by position, as {runningRisk, keptByUser}, so the order of these fields
// must stay.
struct FakePlan {
  bool runningRisk = false;
  bool keptByUser = false;
};

class FakeCloseHost : public IMainFrameCloseHost {
 public:
  bool IsAnyPlanRunningRiskAnalysis() const override {
    for (const FakePlan& plan : plans)
      if (plan.runningRisk)
        return true;
    return false;
  }
  bool IsAnyPlanBeingImported() const override { return importing; }
  // Plans the user keeps stay in the list while the others go, and the result tells whether all
  // went. From {{}, {false, true}} one plan remains and the answer is false.
  bool CloseAllPlans() override {
    std::erase_if(plans, [](const FakePlan& plan) { return !plan.keptByUser; });
    return plans.empty();
  }
  bool IsAnyPlanOpen() const override { return !plans.empty(); }
  void StopResidentModules() override { ++modulesStopped; }

  std::vector<FakePlan> plans;
  bool importing = false;
  int modulesStopped = 0;
};

class CancellingListener : public IApplicationEvents {
 public:
  // Counting the calls lets a test tell a close refused earlier, with heard at 0, from one this
  // listener stopped, with heard at 1.
  void BeforeClose(bool& cancel) override {
    ++heard;
    cancel = true;
  }
  int heard = 0;
};

class MainFrameCloseTest : public ::testing::Test {
 protected:
  MainFrameCloseTest() { module.Lock(); }  // the program's own lock
  FakeCloseHost host;
  ApplicationEventHub events;
  int quits = 0;
  // The callback writes to quits, which is declared earlier and so is already 0 when the module is
  // built.
  CBrenmoModule module{[this] { ++quits; }};
};

TEST_F(MainFrameCloseTest, NothingClosesWhileAnyOpenPlanRunsARiskAnalysis) {
  host.plans = {{false, false}, {true, false}};  // the second, not the active one, runs
  EXPECT_EQ(CloseMainFrame(host, events, module), CloseOutcome::RiskAnalysisRunning);
  EXPECT_EQ(host.plans.size(), 2u);
  EXPECT_EQ(quits, 0);
}

// An import's dialogs run event loops: a close that came in one would take
// the plan the import still fills, so nothing is asked and nothing closes.
TEST_F(MainFrameCloseTest, NothingClosesOrAsksWhileAnImportFillsAPlan) {
  host.plans = {{false, false}, {false, false}};
  host.importing = true;
  CancellingListener listener;
  events.Join(listener);
  EXPECT_EQ(CloseMainFrame(host, events, module), CloseOutcome::ImportRunning);
  events.Leave(listener);
  EXPECT_EQ(listener.heard, 0);
  EXPECT_EQ(host.plans.size(), 2u);
  EXPECT_EQ(host.modulesStopped, 0);
  EXPECT_EQ(quits, 0);
}

TEST_F(MainFrameCloseTest, ACancellingBeforeCloseHandlerLeavesEveryPlanOpen) {
  host.plans = {{}, {}};
  CancellingListener listener;
  events.Join(listener);
  EXPECT_EQ(CloseMainFrame(host, events, module), CloseOutcome::CancelledByEvent);
  EXPECT_EQ(listener.heard, 1);
  EXPECT_EQ(host.plans.size(), 2u);
  EXPECT_EQ(host.modulesStopped, 0);
  EXPECT_EQ(quits, 0);
}

TEST_F(MainFrameCloseTest, APlanTheUserKeepsStopsTheClose) {
  host.plans = {{}, {false, true}};
  EXPECT_EQ(CloseMainFrame(host, events, module), CloseOutcome::PlanKeptOpen);
  // The first plan is already gone when the second one is kept; a stopped close does not bring it
  // back.
  EXPECT_EQ(host.plans.size(), 1u);
  EXPECT_EQ(host.modulesStopped, 0);
  EXPECT_EQ(quits, 0);
}

TEST_F(MainFrameCloseTest, AFullCloseStopsTheModulesAndEndsWhenNoClientHoldsTheProgram) {
  host.plans = {{}};
  EXPECT_EQ(CloseMainFrame(host, events, module), CloseOutcome::Closed);
  EXPECT_EQ(host.modulesStopped, 1);
  EXPECT_EQ(quits, 1);
}

TEST_F(MainFrameCloseTest, AnExternalClientKeepsAClosedProgramUntilItLetsGo) {
  module.AddClient();
  // The outcome is Closed although the program lives on: the frame has finished, and only the quit
  // waits for the client.
  EXPECT_EQ(CloseMainFrame(host, events, module), CloseOutcome::Closed);
  EXPECT_EQ(quits, 0);
  module.ReleaseClient();
  EXPECT_EQ(quits, 1);
}

TEST(BrenmoModule, AnAutomationStartEndsWithItsLastClientAndAUserStartNever) {
  for (bool automation : {true, false}) {
    int quits = 0;
    CBrenmoModule module([&] { ++quits; });
    module.SetStartedForAutomation(automation);
    module.Lock();  // the program's own lock
    module.Lock();  // an object created at start, not a client
    module.AddClient();
    module.AddClient();
    // Two clients were added, so this release leaves one and nothing quits. The next leaves none
    // and ends an automation start, although both locks are still held: clients and locks are
    // counted apart.
    module.ReleaseClient();
    EXPECT_EQ(quits, 0);
    module.ReleaseClient();
    EXPECT_EQ(quits, automation ? 1 : 0) << automation;
    module.ReleaseClient();  // one release too many changes nothing
    EXPECT_EQ(module.ClientCount(), 0);
    EXPECT_LE(quits, 1);
  }
}

}  // namespace
}  // namespace quel
