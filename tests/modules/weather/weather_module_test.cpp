// The module library loaded from its registration file, as the program
// loads it: its entry made by class id, the listener switched on and off
// through the entry's methods, and Main without a plan.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "modules/weather/weather_module_ids.h"
#include "modules/common/module_host.h"
#include "tests/support/scripted_prompt.h"
#include "tests/modules/weather/weather_plan_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_prompt.h"

namespace quel {
namespace {

// Loads the weather module into a class registry from its registration file, creates its classes
// by ID and calls their methods by name, as an outside caller would. Whether the listener is on is
// not asked but measured: a short risk run counts the iterations in which a task finishes off its
// deterministic day. The entry is released before the base fixture clears the process registry.
// Tests that use Call must create the entry first.
class WeatherModuleTest : public WeatherPlanTest {
 protected:
  void SetUp() override {
    WeatherPlanTest::SetUp();
    const std::filesystem::path registration = BuildProgramFolder() / "Modules" / "WeatherCalendars.registration";
    ASSERT_TRUE(registry_.LoadFile(registration)) << registration;
    prompt_ = std::make_shared<ScriptedPrompt>();
    context_.SetPrompt(prompt_);
  }
  void TearDown() override {
    entry_ = Ref<Dispatch>();
    WeatherPlanTest::TearDown();
  }
  // Only the HRESULT is kept; any value the method returns is dropped.
  HRESULT Call(std::string_view method) { return CallMember(*entry_, method, InvokeKind::Method).hr; }
  // Iterations in which the task did not finish on its deterministic day.
  int MovedIterations(int work) {
    // Read before the run, because during an iteration the task's Finish holds that iteration's
    // date.
    const int deterministic = FinishDay(work);
    int moved = 0;
    // The comparison adds 0 or 1 per iteration. The probe joins after the listener was started, so
    // it sees finishes that already include the weather, and it leaves the hub on return.
    WeatherIterationProbe probe(host_.EventHub(), [&](CBrenmoDoc&) { moved += FinishDay(work) != deterministic; });
    EXPECT_TRUE(Run(10));
    return moved;
  }

  std::shared_ptr<ScriptedPrompt> prompt_;
  Ref<Dispatch> entry_;
};

TEST_F(WeatherModuleTest, TheEntryIsMadeByItsClassIdAndSwitchesTheWeatherOnAndOff) {
  ASSERT_EQ(registry_.CreateInProcess(weather::kWeatherCalendarsClassId, entry_), S_OK);
  ASSERT_TRUE(entry_);
  EXPECT_EQ(registry_.ResolveClassId(weather::kWeatherCalendarsProgId), std::string(weather::kWeatherCalendarsClassId));
  EXPECT_EQ(registry_.ResolveClassId(weather::kWeatherListenerProgId), std::string(weather::kWeatherListenerClassId));
  const int work = HandWorkedWeatherPlan();

  EXPECT_EQ(Call("LaunchStopQuellarion"), S_OK) << "a stop without a start is no error";
  EXPECT_EQ(MovedIterations(work), 0);
  EXPECT_EQ(Call("LaunchStartQuellarion"), S_OK);
  EXPECT_EQ(Call("LaunchStartQuellarion"), S_OK);
  // The plan's event is certain and takes 5 days of March, so all 10 iterations finish late.
  EXPECT_EQ(MovedIterations(work), 10);
  EXPECT_EQ(Call("LaunchStopQuellarion"), S_OK);
  EXPECT_EQ(MovedIterations(work), 0) << "one stop ends the one listener two starts made";
}

TEST_F(WeatherModuleTest, TheListenerClassIsCreatableOnItsOwn) {
  Ref<Dispatch> listener;
  // Created by its ProgID here, where the entry is created by its class ID, so both ways through
  // the registry are used.
  ASSERT_EQ(registry_.CreateInProcess(weather::kWeatherListenerProgId, listener), S_OK);
  const int work = HandWorkedWeatherPlan();
  EXPECT_EQ(CallMember(*listener, "StartQuellarion", InvokeKind::Method).hr, S_OK);
  EXPECT_EQ(MovedIterations(work), 10);
  EXPECT_EQ(CallMember(*listener, "StopQuellarion", InvokeKind::Method).hr, S_OK);
  EXPECT_EQ(MovedIterations(work), 0);
}

TEST_F(WeatherModuleTest, MainWithoutAnActivePlanSaysSo) {
  ASSERT_EQ(registry_.CreateInProcess(weather::kWeatherCalendarsClassId, entry_), S_OK);
  host_.ClosePlanDocument(*plan_);
  // The document is closed, so the fixture's pointer to it must not be used again.
  plan_ = nullptr;
  ASSERT_EQ(host_.ActivePlanDocument(), nullptr);
  ScriptedPrompt prompt;
  ModuleHost moduleHost;
  moduleHost.prompt = &prompt;
  SetModuleHost(&moduleHost);
  EXPECT_EQ(Call("Main"), S_OK);
  // Taken back before the next ASSERT can leave the test, as the module would otherwise keep a
  // pointer to a local object that is gone.
  SetModuleHost(nullptr);
  ASSERT_EQ(prompt.Shown().size(), 1U);
  EXPECT_EQ(prompt.Shown()[0].text, "There is no active plan.");
  EXPECT_EQ(prompt.Shown()[0].caption, "Weather Modeling");
}

}  // namespace
}  // namespace quel
