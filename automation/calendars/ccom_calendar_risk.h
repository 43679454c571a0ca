#pragma once
// The risk of one calendar as automation objects. CalendarRisk is the risk
// as a whole (switch, id, text form, description, notes); RiskDateRanges a
// snapshot of its date ranges made when read, changed afterwards only by its
// own Add and Remove; RiskDateRange one range, valid while the range at its
// place holds the values the object last saw. None keeps a record between
// calls: each finds the calendar again by its name, then its risk, then the
// range. A calendar gone fails with the class's own number (6240, 6260,
// 6280), a risk gone with that number plus one.
#include <string>

#include "automation/calendars/ghost_calendar.h"
#include "platform/automation/variant_list.h"
#include "quellarion8_stubs.h"
#include "risk/inputs/risk_parts.h"

namespace quel {

class AutomationHost;

class CCOMCalendarRisk final : public CalendarRiskStub, public CGhostCalendar {
 public:
  static Ref<CCOMCalendarRisk> Create(AutomationHost& host, const std::string& calendar, PlanDocumentRef document);

  HRESULT get_RiskDateRanges(Ref<Dispatch>* result) override;
  HRESULT get_RiskId(std::int32_t* result) override;
  HRESULT put_RiskOn(std::int16_t Value) override;
  HRESULT get_RiskOn(std::int16_t* result) override;
  // A text that is no list of ranges keeps the ranges and fails with no
  // number and no text.
  HRESULT put_RiskFunction(const std::string& Value) override;
  HRESULT get_RiskFunction(std::string* result) override;
  HRESULT get_Description(std::string* result) override;
  HRESULT put_Notes(const std::string& Value) override;
  HRESULT get_Notes(std::string* result) override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsRiskRunning() const override;
  bool IsObjectValid() const override { return IsValid(); }

 private:
  explicit CCOMCalendarRisk(AutomationHost& host) : m_host(host) {}
  // S_OK while the calendar has its risk, else 6241.
  HRESULT RiskGone();
  HRESULT AfterPut(bool done);

  AutomationHost& m_host;
};

class CCOMRiskDateRange final : public RiskDateRangeStub, public CGhostCalendar {
 public:
  static Ref<CCOMRiskDateRange> Create(AutomationHost& host, const std::string& calendar, PlanDocumentRef document,
                                       int position);

  HRESULT put_Probability(double Value) override;
  HRESULT get_Probability(double* result) override;
  HRESULT put_RangeLength(std::int32_t Value) override;
  HRESULT get_RangeLength(std::int32_t* result) override;
  HRESULT put_ApplyTo(std::int32_t Value) override;
  HRESULT get_ApplyTo(std::int32_t* result) override;
  HRESULT put_ToDate(double Value) override;
  HRESULT get_ToDate(double* result) override;
  HRESULT put_FromDate(double Value) override;
  HRESULT get_FromDate(double* result) override;

  // The range still stands at its place with the values last seen (true
  // while the calendar has no risk: that refusal is the members' own).
  bool IsRangeValid() const;
  int GetPosition() const { return m_position; }
  // The range at `position` was removed through this object's collection:
  // a later range moved down one place.
  void RangeRemovedAt(int position);

 protected:
  bool IsModalFormShowing() const override;
  bool IsRiskRunning() const override;
  bool IsObjectValid() const override { return IsValid() && IsRangeValid(); }

 private:
  CCOMRiskDateRange(AutomationHost& host, int position) : m_host(host), m_position(position) {}
  // Takes the copy of the range's values again.
  void Remember();
  HRESULT RiskGone();
  template <typename Put>
  HRESULT ApplyPut(Put put);

  AutomationHost& m_host;
  int m_position;
  CRiskCalendar m_seen;
};

class CCOMRiskDateRanges final : public RiskDateRangesStub, public CGhostCalendar, public CVariantList {
 public:
  static Ref<CCOMRiskDateRanges> Create(AutomationHost& host, const std::string& calendar, PlanDocumentRef document);
  ~CCOMRiskDateRanges() override { RemoveAll(); }

  // Every value goes through the new range's own put; a refused one keeps
  // the default and does not stop Add.
  HRESULT Add(double FromDate, double ToDate, std::int32_t ApplyTo, std::int32_t RangeLength, double Probability,
              Ref<Dispatch>* result) override;
  HRESULT get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) override;
  HRESULT get_Count(std::int32_t* result) override;
  // A range changed or removed elsewhere is not removed in its place (6280):
  // another range stands there now.
  HRESULT Remove(const Variant& vntIndexKey) override;
  HRESULT get_NewEnum(Ref<Dispatch>* result) override;
  std::string GetKey(Dispatch&) const override { return std::string(); }

 protected:
  bool IsModalFormShowing() const override;
  bool IsRiskRunning() const override;
  bool IsObjectValid() const override { return IsValid(); }

 private:
  explicit CCOMRiskDateRanges(AutomationHost& host) : m_host(host) {}
  void Fill();
  HRESULT RiskGone();

  AutomationHost& m_host;
};

}  // namespace quel
