#pragma once
// A new plan in the headless host, the in-process Application the weather
// module makes for itself (through the class registry, as in the program),
// the module's listener connected to it, and a probe that hears each
// iteration after the module: the base of the weather run tests.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "core/app/application_events.h"
#include "core/app/clock.h"
#include "core/application_context.h"
#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "modules/weather/weather_listener.h"
#include "modules/weather/weather_module_context.h"
#include "tools/sample_plans/weather/weather_building.h"
#include "tools/sample_plans/weather/weather_plan_data.h"
#include "tools/sample_plans/weather/weather_tasks.h"
#include "platform/automation/class_registry.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "platform/automation/ipc/create_object.h"
#include "scheduling/calendars/calendar_bitmap.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

// Hears every iteration after the module did (it joins later) and hands
// the plan to the test.
class WeatherIterationProbe final : public IApplicationEvents {
 public:
  WeatherIterationProbe(ApplicationEventHub& hub, std::function<void(CBrenmoDoc&)> after)
      : hub_(hub), after_(std::move(after)) {
    hub_.Join(*this);
  }
  ~WeatherIterationProbe() override { hub_.Leave(*this); }
  WeatherIterationProbe(const WeatherIterationProbe&) = delete;
  WeatherIterationProbe& operator=(const WeatherIterationProbe&) = delete;
  void PlanAfterRiskIteration(CBrenmoDoc* plan, int /*iteration*/) override {
    ++iterations;
    after_(*plan);
  }
  int iterations = 0;

 private:
  ApplicationEventHub& hub_;
  std::function<void(CBrenmoDoc&)> after_;
};

class WeatherPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::tm parts{};
    parts.tm_year = 2027 - 1900;
    parts.tm_mon = 1;
    parts.tm_mday = 20;
    parts.tm_hour = 12;
    parts.tm_isdst = -1;
    context_.SetClock(std::make_shared<FixedClock>(std::chrono::system_clock::from_time_t(std::mktime(&parts))));
    const CoClassInfo& info = ApplicationClassInfo();
    registry_.LoadText("class\t" + info.clsid + "\t" + info.description + "\nprogid\t" + info.progId + "\t" +
                           info.clsid + "\nprogid\tQuellarion8.Application\t" + info.clsid + "\t" + info.progId + "\n",
                       "program");
    registry_.RegisterRunningFactory(info.clsid, [this] { return Ref<Dispatch>(CCOMApplication::Create(host_)); });
    SetProcessClassRegistry(&registry_);
    host_.EventHub().SetStartupComplete(true);
    host_.RunNewPlanCommand();
    plan_ = host_.ActivePlanDocument();
    ASSERT_NE(plan_, nullptr);
    // A run writes its results beside the plan.
    folder_ = std::filesystem::temp_directory_path() /
              ("quel_weather_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    plan_->SetPathName(folder_ / "Weather.plan", false);
    // A run needs some uncertainty of its own: a task off to the side.
    const int side = WorkTask("SIDE", 1);
    std::unique_ptr<CRisk> risk = plan_->GetRiskList().MakeRisk(kRiskKindDuration, kRiskTypeTriangle);
    risk->m_nTaskIndex = side;
    risk->SetParam(kRiskParamMin, UnitsPerDay());
    risk->SetParam(kRiskParamMostLikely, UnitsPerDay());
    risk->SetParam(kRiskParamMax, 2 * UnitsPerDay());
    plan_->GetTask(side)->DurationRisk = plan_->AddRisk(std::move(risk));
  }
  void TearDown() override {
    if (listener_) listener_->StopQuellarion();
    listener_ = Ref<weather::clsQuellarion>();
    moduleContext_.reset();
    SetProcessClassRegistry(nullptr);
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }

  // The axis day of a date.
  int Day(int year, int month, int day) const {
    return WeatherDayOf(*plan_, plan_->GetDates().OleDateToDate(OleDateTime(year, month, day), false));
  }
  int UnitsPerDay() const { return plan_->GetSubUnitsPerDay(); }

  // A weather calendar working every day, its resource beside it.
  int SevenDayWeatherCalendar(std::string_view name) {
    std::string why;
    const int calendar = CreateWeatherCalendar(*plan_, name, kWeatherCalendarDescription, why);
    EXPECT_GE(calendar, 0) << why;
    EXPECT_TRUE(plan_->CopyCalendar(calendar, plan_->GetSevenDayCalendar()));
    EXPECT_TRUE(plan_->RenameCalendar(calendar, name));
    plan_->CalendarsChanged();
    return calendar;
  }
  // A weather period from `first` to `last` whose amount is `days` in every
  // iteration (no distribution on it), occurring with `percent`.
  int FixedPeriod(int calendar, int first, int last, int days, double percent = 100.0) {
    std::string why;
    const int task = NewWeatherTask(*plan_, calendar, why);
    EXPECT_GE(task, 0) << why;
    clsWeatherTask period;
    period.InitFromTask(*plan_, task);
    period.m_dtStart = first;
    period.m_dtEnd = last;
    period.m_nMin = period.m_nLikely = period.m_nMax = days;
    period.m_dOccur = percent / 100.0;
    EXPECT_TRUE(period.UpdateTask(*plan_, why)) << why;
    plan_->DeleteRisk(plan_->GetTask(task)->DurationRisk);
    std::int32_t amount = 0;
    EXPECT_TRUE(DaysToSubUnits(WeatherUnitsOf(*plan_), days, amount));
    plan_->GetTask(task)->RemainingDuration = amount;
    return task;
  }
  // An ordinary task of `days` working days on the seven-day calendar.
  int WorkTask(std::string_view id, int days) {
    CTask task = plan_->GetRecords().GetDefaultTask();
    task.ID = std::string(id);
    task.RemainingDuration = days * UnitsPerDay();
    task.Calendar = plan_->GetSevenDayCalendar();
    EXPECT_TRUE(plan_->AppendTask(task, false));
    return plan_->GetTaskCount() - 1;
  }
  void Assign(int task, std::string_view calendar) {
    std::string why;
    EXPECT_TRUE(AssignWeatherCalendar(*plan_, task, calendar, why)) << why;
  }
  void MarkWeatherPlan() {
    std::string why;
    WriteWeatherPlanFlag(plan_, true);
    AddWeatherUserFields(*plan_);
    ASSERT_GE(EnsureWeatherSummary(*plan_, why), 0) << why;
  }
  // The plan's automation object, as the module sees it.
  Ref<Dispatch> PlanObject() {
    if (!moduleContext_) moduleContext_ = weather::SharedWeatherModuleContext();
    Dispatch* application = moduleContext_->Application();
    EXPECT_NE(application, nullptr);
    return CallMember(*application, "ActivePlan", InvokeKind::PropertyGet).value.ObjectRef();
  }
  void StartListener() {
    listener_ = MakeRef<weather::clsQuellarion>(weather::SharedWeatherModuleContext());
    ASSERT_TRUE(listener_->StartQuellarion());
  }
  // Hand-worked A: a weather plan whose 40-day task from 20 February works
  // to a calendar losing 5 of its March days in every iteration. The task.
  int HandWorkedWeatherPlan() {
    MarkWeatherPlan();
    const int storms = SevenDayWeatherCalendar("STORMS");
    FixedPeriod(storms, Day(2027, 3, 1), Day(2027, 3, 31), 5);
    const int work = WorkTask("W1", 40);
    Assign(work, "STORMS");
    plan_->RunTimeAnalysis(0, 0);
    return work;
  }
  // A seeded run through the program's risk run; true when it completed.
  bool Run(int iterations, int seed = 7) {
    PlanRiskSettings& risk = plan_->Settings().risk;
    risk.m_nRiskIterations = iterations;
    risk.m_bRiskUserSeed = true;
    risk.m_nUserSeed = static_cast<std::uint64_t>(seed);
    const bool ran = host_.RunRiskAnalysis(*plan_);
    if (!ran) ADD_FAILURE() << "the run did not complete: " << context_.m_strLastError;
    return ran;
  }
  // Working days of [first, last] on the calendar (a day works while any
  // of its periods does).
  int WorkingDays(int calendar, int first, int last) const {
    const CalendarBitmap& bits = *plan_->GetCalendars().GetBitmap(calendar);
    int count = 0;
    for (int day = first; day <= last; ++day)
      count += bits.AllNonWorking(day * UnitsPerDay(), (day + 1) * UnitsPerDay() - 1) ? 0 : 1;
    return count;
  }
  // The day of the task's last working period (finishes are inclusive).
  int FinishDay(int task) const { return WeatherDayOf(*plan_, plan_->GetTask(task)->Finish); }

  std::filesystem::path folder_;
  ApplicationContext context_;
  HeadlessHost host_{context_};
  ClassRegistry registry_;
  CBrenmoDoc* plan_ = nullptr;
  Ref<weather::clsQuellarion> listener_;
  std::shared_ptr<weather::WeatherModuleContext> moduleContext_;
};

}  // namespace quel
