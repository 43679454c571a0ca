#pragma once
// A plan's calendars as automation objects. A Calendar follows its calendar
// by exact name (7060 once no calendar has it); its own rename re-keys it,
// so it stays valid while other objects of the same calendar do not. The
// Calendars collection is a snapshot taken when Plan.Calendars is read,
// keyed by the calendars' exact names; calendars added or deleted by other
// paths do not change it.
#include <string>

#include "automation/calendars/ghost_calendar.h"
#include "platform/automation/variant_list.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMCalendar final : public CalendarStub, public CGhostCalendar {
 public:
  static Ref<CCOMCalendar> Create(AutomationHost& host, const std::string& name, PlanDocumentRef document);

  HRESULT put_Name(const std::string& Value) override;
  HRESULT get_Name(std::string* result) override;
  HRESULT SetWorkingTimeEx(std::int32_t eWorkingTime, double Date, double FinishDate) override;
  HRESULT Risk(std::int32_t RiskObjectAction, Ref<Dispatch>* result) override;
  HRESULT GetWorkingTime(double Date1, double Date2, std::int32_t WorkingTimeDifference,
                         std::int32_t* result) override;
  HRESULT GetNextWorkingDate(double StartDate, std::int32_t Duration, std::int32_t WorkingUnit,
                             double* result) override;
  HRESULT GetTemplateWorkingTime(std::int32_t WeekDay, std::int32_t SubUnit, std::int32_t* result) override;
  HRESULT SetTemplateWorkingTime(std::int32_t WorkingTime, std::int32_t WeekDay, std::int32_t SubUnit) override;
  HRESULT get_CalendarExceptions(Ref<Dispatch>* result) override;

  // For the collection: the name as stored, empty once the calendar is gone.
  std::string GetCalendarKey() const { return IsValid() ? GetKey() : std::string(); }
  // The removal of the calendar with the error reported as the object's own.
  HRESULT DeleteCalendar();

 protected:
  bool IsModalFormShowing() const override;
  bool IsRiskRunning() const override;
  bool IsObjectValid() const override { return IsValid(); }

 private:
  explicit CCOMCalendar(AutomationHost& host) : m_host(host) {}
  // A change of working time or name: the after-change step when it was
  // taken, then the views refreshed either way.
  template <typename Edit>
  HRESULT Apply(Edit edit);
  HRESULT Refused();

  AutomationHost& m_host;
};

class CCOMCalendars final : public CalendarsStub, public CVariantList {
 public:
  static Ref<CCOMCalendars> Create(AutomationHost& host, PlanDocumentRef document);
  ~CCOMCalendars() override;

  HRESULT Add(const std::string& bstrCalendarName, Ref<Dispatch>* result) override;
  HRESULT get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) override;
  HRESULT get_Count(std::int32_t* result) override;
  HRESULT Remove(const Variant& vntIndexKey) override;
  HRESULT get_NewEnum(Ref<Dispatch>* result) override;
  std::string GetKey(Dispatch& element) const override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsRiskRunning() const override;
  bool IsObjectValid() const override { return m_document.Get() != nullptr; }

 private:
  CCOMCalendars(AutomationHost& host, PlanDocumentRef document);
  void Fill();

  AutomationHost& m_host;
  PlanDocumentRef m_document;
};

}  // namespace quel
