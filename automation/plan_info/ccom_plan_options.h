#pragma once
// A plan's PlanOptions object: number and date display, duration display,
// the scheduling options and the working-time defaults the Plan Options
// dialog sets. It keeps nothing of its own. Puts that change how a running
// risk analysis schedules (the scheduling and criticality options, hours
// per day, days per week) are refused during it with 5005; display options
// stay allowed.
#include "automation/binding/ghost_plan.h"
#include "automation/binding/plan_wrapper.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMPlanOptions final : public PlanOptionsStub, public CGhostPlan {
 public:
  static Ref<CCOMPlanOptions> Create(AutomationHost& host, PlanDocumentRef plan);

  HRESULT put_CurrencySymbol(const std::string& Value) override;
  HRESULT get_CurrencySymbol(std::string* result) override;
  HRESULT put_ThousandsSeparator(const std::string& Value) override;
  HRESULT get_ThousandsSeparator(std::string* result) override;
  HRESULT put_DecimalSymbol(const std::string& Value) override;
  HRESULT get_DecimalSymbol(std::string* result) override;
  HRESULT put_CurrencySymbolPrefixed(std::int16_t Value) override;
  HRESULT get_CurrencySymbolPrefixed(std::int16_t* result) override;
  HRESULT put_DecimalPlaces(std::int32_t Value) override;
  HRESULT get_DecimalPlaces(std::int32_t* result) override;
  HRESULT put_DateFormat(std::int32_t Value) override;
  HRESULT get_DateFormat(std::int32_t* result) override;
  HRESULT put_ScheduleProgressedTasks(std::int32_t Value) override;
  HRESULT get_ScheduleProgressedTasks(std::int32_t* result) override;
  HRESULT put_ScheduleStartToStartLags(std::int32_t Value) override;
  HRESULT get_ScheduleStartToStartLags(std::int32_t* result) override;
  HRESULT put_ScheduleStretchTasks(std::int32_t Value) override;
  HRESULT get_ScheduleStretchTasks(std::int32_t* result) override;
  HRESULT put_ScheduleUnlinkedHammocks(std::int32_t Value) override;
  HRESULT get_ScheduleUnlinkedHammocks(std::int32_t* result) override;
  HRESULT put_DefaultLinkCalendar(std::int32_t LinkType, const std::string& Value) override;
  HRESULT get_DefaultLinkCalendar(std::int32_t LinkType, std::string* result) override;
  HRESULT put_CriticalityMethod(std::int32_t Value) override;
  HRESULT get_CriticalityMethod(std::int32_t* result) override;
  HRESULT put_CriticalFloatLimit(std::int32_t Value) override;
  HRESULT get_CriticalFloatLimit(std::int32_t* result) override;
  HRESULT put_VeryCriticalFloatLimit(std::int32_t Value) override;
  HRESULT get_VeryCriticalFloatLimit(std::int32_t* result) override;
  HRESULT put_TimeFormat(std::int32_t Value) override;
  HRESULT get_TimeFormat(std::int32_t* result) override;
  HRESULT put_DurationFormat(std::int32_t Value) override;
  HRESULT get_DurationFormat(std::int32_t* result) override;
  HRESULT put_DurationShowSubUnitLabel(std::int16_t Value) override;
  HRESULT get_DurationShowSubUnitLabel(std::int16_t* result) override;
  HRESULT put_DurationShowSubUnit(std::int16_t Value) override;
  HRESULT get_DurationShowSubUnit(std::int16_t* result) override;
  HRESULT put_DurationDecimalPlaces(std::int32_t Value) override;
  HRESULT get_DurationDecimalPlaces(std::int32_t* result) override;
  HRESULT put_TimeHoursPerDay(std::int32_t Value) override;
  HRESULT get_TimeHoursPerDay(std::int32_t* result) override;
  HRESULT put_TimeDaysPerWeek(std::int32_t Value) override;
  HRESULT get_TimeDaysPerWeek(std::int32_t* result) override;
  HRESULT put_TimeDefaultStartTime(std::int32_t Value) override;
  HRESULT get_TimeDefaultStartTime(std::int32_t* result) override;

 protected:
  bool IsRiskRunning() const override;
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return IsValid(); }

 private:
  explicit CCOMPlanOptions(AutomationHost& host) : m_host(host) {}
  // Every put ends here, taken or refused: the views are refreshed and a
  // refusal reported with the wrapper's number and text.
  HRESULT AfterPut(bool done);
  HRESULT PutText(CPlanWrapper::OptionText which, const std::string& value);
  HRESULT GetText(CPlanWrapper::OptionText which, std::string* result);
  HRESULT PutNumber(CPlanWrapper::OptionNumber which, int value);
  template <typename Result>
  HRESULT GetNumber(CPlanWrapper::OptionNumber which, Result* result);

  AutomationHost& m_host;
};

}  // namespace quel
