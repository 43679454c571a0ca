#pragma once
// The weather window's model on a plan of a headless program, reached as
// the module reaches it: through the live Application's objects; the
// module's messages go to a scripted prompt. The plan is read back through
// the document.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "modules/common/automation_calls.h"
#include "modules/weather/weather_window_model.h"
#include "tests/modules/module_program_fixture.h"

namespace quel {

class WeatherWindowTest : public ModuleProgramTest {
 protected:
  void SetUp() override {
    ModuleProgramTest::SetUp();
    host_.RunNewPlanCommand();
    plan_ = host_.ActivePlanDocument();
    ASSERT_NE(plan_, nullptr);
    planObject_ = GetObjectValue(ProgramApplication(application_), "ActivePlan");
  }
  void TearDown() override {
    window_.reset();
    planObject_ = Ref<Dispatch>();
    application_ = Ref<Dispatch>();
    ModuleProgramTest::TearDown();
  }

  static int Day(int year, int month, int day) {
    return static_cast<int>(OleDateTime(year, month, day, 0, 0, 0).GetValue());
  }
  weather::WeatherWindowModel& OpenWindow() {
    window_ = std::make_unique<weather::WeatherWindowModel>(planObject_, UserLocale{});
    window_->Open();
    return *window_;
  }
  void SetDataDate(int day) {
    PutValue(*GetObjectValue(*planObject_, "Information"), "DataDate", {Variant::Date(static_cast<double>(day))});
  }
  std::string Flag() { return plan_->GetPlanDataValue("WEATHERMOD", "Options", "IsWeatherPlan", ""); }
  int TasksWithId(const std::string& id) const {
    int count = 0;
    for (int t = 0; t < plan_->GetTaskCount(); ++t) count += plan_->GetTask(t)->ID == id ? 1 : 0;
    return count;
  }
  // A weather plan with an event calendar of monthly periods from `from` to `to`.
  weather::WeatherWindowModel& WindowWithCalendar(const std::string& name, int from, int to) {
    weather::WeatherWindowModel& window = OpenWindow();
    window.ClickWeatherBox(true);
    EXPECT_TRUE(window.AddNewEventCalendar(name, from, to));
    return window;
  }

  CBrenmoDoc* plan_ = nullptr;
  Ref<Dispatch> application_;
  Ref<Dispatch> planObject_;
  std::unique_ptr<weather::WeatherWindowModel> window_;
};

}  // namespace quel
