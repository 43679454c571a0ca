#pragma once
// One calendar's exceptions as automation objects. A CalendarException
// follows its exception by its calendar's exact name and its GUID (6020 once
// either is gone), so removals elsewhere never turn it onto another
// exception. The CalendarExceptions collection is a snapshot taken when
// Calendar.CalendarExceptions is read, keyed by the exceptions' exact GUID
// texts; it adds exceptions of six kinds and removes them.
#include <string>

#include "automation/calendars/ghost_calendar_exception.h"
#include "platform/automation/variant_list.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;
class CCalendarExceptionWrapper;

class CCOMCalendarException final : public CalendarExceptionStub, public CGhostCalendarException {
 public:
  static Ref<CCOMCalendarException> Create(AutomationHost& host, const std::string& calendarName,
                                           const std::string& key, PlanDocumentRef document);

  HRESULT put_Name(const std::string& Value) override;
  HRESULT get_Name(std::string* result) override;
  HRESULT put_Finish(double Value) override;
  HRESULT get_Finish(double* result) override;
  HRESULT put_Start(double Value) override;
  HRESULT get_Start(double* result) override;
  HRESULT get_Guid(std::string* result) override;
  HRESULT put_MonthName(std::int32_t Value) override;
  HRESULT get_MonthName(std::int32_t* result) override;
  HRESULT put_MonthDay(std::int32_t Value) override;
  HRESULT get_MonthDay(std::int32_t* result) override;
  HRESULT put_MonthWeekDay(std::int32_t Value) override;
  HRESULT get_MonthWeekDay(std::int32_t* result) override;
  HRESULT put_MonthPosition(std::int32_t Value) override;
  HRESULT get_MonthPosition(std::int32_t* result) override;
  HRESULT get_Type(std::int32_t* result) override;
  HRESULT put_Period(std::int32_t Value) override;
  HRESULT get_Period(std::int32_t* result) override;
  HRESULT SetWeek(std::int32_t WeekDay, std::int16_t bOn) override;
  HRESULT GetWeek(std::int32_t WeekDay, std::int16_t* result) override;
  HRESULT SetWorkTime(std::int32_t SubUnit, std::int32_t eWorkingTime) override;
  HRESULT GetWorkTime(std::int32_t SubUnit, std::int32_t* result) override;

  // For the collection: the GUID while the exception exists, else empty.
  std::string GetExceptionKey() const { return Locate() ? GetKey() : std::string(); }
  // The removal of the exception with the error reported as the object's own.
  HRESULT DeleteException();

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return Locate(); }

 private:
  explicit CCOMCalendarException(AutomationHost& host) : m_host(host) {}
  HRESULT Refused();
  // A field change the views show: refreshed whether it was taken or not.
  template <typename Edit>
  HRESULT Apply(Edit edit);

  AutomationHost& m_host;
};

class CCOMCalendarExceptions final : public CalendarExceptionsStub, public CVariantList {
 public:
  static Ref<CCOMCalendarExceptions> Create(AutomationHost& host, const std::string& calendarName,
                                            PlanDocumentRef document);
  ~CCOMCalendarExceptions() override;

  HRESULT get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) override;
  HRESULT AddDaily(double StartDate, double FinishDate, std::int16_t Working, std::int32_t Period,
                   const std::string& Name, Ref<Dispatch>* result) override;
  HRESULT AddWeekly(double StartDate, double FinishDate, std::int16_t Working, std::int32_t Period,
                    std::int32_t WeekDay, const std::string& Name, Ref<Dispatch>* result) override;
  HRESULT AddMonthlyDay(double StartDate, double FinishDate, std::int16_t Working, std::int32_t MonthDay,
                        std::int32_t Period, const std::string& Name, Ref<Dispatch>* result) override;
  HRESULT AddMonthlyPosition(double StartDate, double FinishDate, std::int16_t Working, std::int32_t MonthPosition,
                             std::int32_t MonthWeekDay, std::int32_t Period, const std::string& Name,
                             Ref<Dispatch>* result) override;
  HRESULT AddYearlyDay(double StartDate, double FinishDate, std::int16_t Working, std::int32_t MonthDay,
                       std::int32_t MonthName, const std::string& Name, Ref<Dispatch>* result) override;
  HRESULT AddYearlyPosition(double StartDate, double FinishDate, std::int16_t Working, std::int32_t MonthPosition,
                            std::int32_t MonthWeekDay, std::int32_t MonthName, const std::string& Name,
                            Ref<Dispatch>* result) override;
  HRESULT get_Count(std::int32_t* result) override;
  HRESULT Remove(const Variant& vntIndexKey) override;
  HRESULT get_NewEnum(Ref<Dispatch>* result) override;
  std::string GetKey(Dispatch& element) const override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return m_document.Get() != nullptr; }

 private:
  CCOMCalendarExceptions(AutomationHost& host, std::string calendarName, PlanDocumentRef document);
  void Fill();
  // Runs one Add on a wrapper bound to the calendar; on success the new
  // object joins the list and the plan is marked and scheduled.
  template <typename Adder>
  HRESULT Added(Adder add, Ref<Dispatch>* result);

  AutomationHost& m_host;
  std::string m_calendarName;
  PlanDocumentRef m_document;
};

}  // namespace quel
