/*
 * Drives the application event hub with two listeners that write to one shared log, so the order
 * of calls across listeners can be compared as a single list. Handlers can also act while an event
 * is being raised: set the cancel flag, raise further events, or make a listener leave. Some
 * events stay silent until startup is marked complete, so tests of the modify event set that flag
 * first.
 */
#include "core/app/application_events.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quel {
namespace {

// Records what it hears into a shared log, and can act inside its handlers.
class LoggingListener : public IApplicationEvents {
 public:
  // The log is kept by reference and must outlive the listener; the fixture declares it first for
  // that reason.
  LoggingListener(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void AfterStart() override { Note("AfterStart"); }
  // The incoming value is noted before it is changed, so the log shows what earlier listeners left
  // behind. The flag is only ever raised here, never lowered.
  void BeforeClose(bool& cancel) override {
    Note(std::string("BeforeClose saw ") + (cancel ? "1" : "0"));
    if (setCancel)
      cancel = true;
  }
  // The note comes before the callback, so whatever the callback triggers appears after this line
  // in the log.
  void PlanAfterPlanModify(CBrenmoDoc* /*plan*/) override {
    Note("PlanAfterPlanModify");
    if (onModify)
      onModify();
  }
  void PlanBeforeRiskIteration(CBrenmoDoc* /*plan*/, int iteration) override {
    Note("PlanBeforeRiskIteration " + std::to_string(iteration));
  }
  void PlanAfterRiskAnalysis(CBrenmoDoc* /*plan*/) override { Note("PlanAfterRiskAnalysis"); }
  void PlanAfterOpen(CBrenmoDoc* /*plan*/) override { Note("PlanAfterOpen"); }

  bool setCancel = false;
  std::function<void()> onModify;

 private:
  void Note(const std::string& text) { log_.push_back(name_ + ": " + text); }
  std::string name_;
  std::vector<std::string>& log_;
};

class ApplicationEventsTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  ApplicationEventHub hub;
  LoggingListener first{"first", log};
  LoggingListener second{"second", log};
};

TEST_F(ApplicationEventsTest, EveryListenerHearsAfterStartOnceInJoiningOrder) {
  hub.Join(first);
  hub.Join(second);
  hub.Join(first);  // joining twice changes nothing
  hub.FireAfterStart();
  EXPECT_EQ(log, (std::vector<std::string>{"first: AfterStart", "second: AfterStart"}));
}

TEST_F(ApplicationEventsTest, CancelSetByTheFirstIsSeenByTheSecondAndReachesTheCaller) {
  hub.Join(first);
  hub.Join(second);
  first.setCancel = true;
  bool cancel = false;
  hub.FireBeforeClose(cancel);
  EXPECT_TRUE(cancel);
  EXPECT_EQ(log, (std::vector<std::string>{"first: BeforeClose saw 0", "second: BeforeClose saw 1"}));
}

TEST_F(ApplicationEventsTest, WithNoListenerCancelKeepsTheCallersValue) {
  // Both starting values are needed: false catches a hub that sets the flag by itself, true
  // catches one that clears it.
  for (bool initial : {false, true}) {
    bool cancel = initial;
    hub.FireBeforeClose(cancel);
    EXPECT_EQ(cancel, initial);
    hub.FirePlanBeforeOpen(cancel);
    EXPECT_EQ(cancel, initial);
    hub.FirePlanBeforeSave(nullptr, cancel);
    hub.FirePlanBeforeClose(nullptr, cancel);
    EXPECT_EQ(cancel, initial);
  }
}

TEST_F(ApplicationEventsTest, ModifyAndRiskEventsAreSilentUntilStartupCompletes) {
  hub.Join(first);
  hub.FirePlanAfterPlanModify(nullptr);
  hub.FirePlanBeforeRiskIteration(nullptr, 1);
  hub.FirePlanAfterRiskAnalysis(nullptr);
  hub.FirePlanAfterOpen(nullptr);  // not gated
  hub.FireAfterStart();            // not gated
  EXPECT_EQ(log, (std::vector<std::string>{"first: PlanAfterOpen", "first: AfterStart"}));

  log.clear();
  // Events raised before this point are dropped, not stored. A hub that kept them would now add a
  // line with iteration 1, while the expected log holds only iteration 7.
  hub.SetStartupComplete(true);
  hub.FirePlanAfterPlanModify(nullptr);
  hub.FirePlanBeforeRiskIteration(nullptr, 7);
  hub.FirePlanAfterRiskAnalysis(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"first: PlanAfterPlanModify", "first: PlanBeforeRiskIteration 7",
                                           "first: PlanAfterRiskAnalysis"}));
}

TEST_F(ApplicationEventsTest, AnEventRaisedInsideItsOwnHandlerIsNotRaisedAgain) {
  hub.SetStartupComplete(true);
  hub.Join(first);
  hub.Join(second);
  // The guard is per event. The nested modify event is dropped, but the nested AfterStart runs to
  // its end for both listeners before the outer raise goes on to the second one, which is why
  // "second: PlanAfterPlanModify" comes last.
  first.onModify = [&] {
    hub.FirePlanAfterPlanModify(nullptr);  // dropped
    hub.FireAfterStart();                  // another event: raised
  };
  hub.FirePlanAfterPlanModify(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"first: PlanAfterPlanModify", "first: AfterStart", "second: AfterStart",
                                           "second: PlanAfterPlanModify"}));
  // Once the raise has ended the event is raised again.
  log.clear();
  // With the callback still set, the nested AfterStart would add two more lines and the count
  // would be 4.
  first.onModify = nullptr;
  hub.FirePlanAfterPlanModify(nullptr);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(ApplicationEventsTest, AListenerLeavingDuringARaiseIsSkippedAndRemoved) {
  hub.SetStartupComplete(true);
  hub.Join(first);
  hub.Join(second);
  // The second listener leaves while the hub is still busy with the first, so it must neither be
  // called later in this raise nor remain in the count.
  first.onModify = [&] { hub.Leave(second); };
  hub.FirePlanAfterPlanModify(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"first: PlanAfterPlanModify"}));
  EXPECT_EQ(hub.ListenerCount(), 1u);
}

}  // namespace
}  // namespace quel
