#pragma once
// What a risk input needs of the plan that owns it. The plan document
// implements it; tests use a small fixture plan. Task, assignment, resource
// and calendar data are reached through the risk's cached indexes, so the
// record itself never holds pointers into the plan's tables.
#include <string>
#include <string_view>

#include "risk/risk_owner_handle.h"
#include "risk/inputs/risk_profile_values.h"

namespace quel {

class CRisk;
class CalendarBitmap;
class PlanNumberFormat;

class IRiskPlan {
 public:
  virtual ~IRiskPlan() = default;

  // The profile's risk settings, read once by the plan.
  virtual const RiskProfileValues& GetRiskProfileValues() const = 0;
  // The plan's number settings: decimal text, automatic decimals, parsing.
  virtual const PlanNumberFormat& GetNumberFormat() const = 0;

  // Durations of a task in sub-units as text on the task's calendar with the
  // plan's duration display settings (task -1: the plan's calendar).
  virtual std::string FormatTaskDuration(int subUnits, int task) const = 0;
  // The plan's duration parser on the task's calendar: false for a text it
  // refuses (among them negative durations).
  virtual bool ParseTaskDuration(std::string_view text, int task, int& subUnits) const = 0;
  // Lenient reading: a text the parser refuses counts as a whole number of days.
  virtual int DurationTextToSubUnits(std::string_view text, int task) const = 0;

  // The plan option by which setting a most likely value also sets the
  // element's own value, for kinds 0 (remaining duration), 1 (assignment
  // quantity) and 2 (sub-resource amount); false for other kinds.
  virtual bool IsMostLikelyLinked(int kind) const = 0;
  // The element's own value (remaining duration in sub-units, quantity,
  // amount); false when the risk has no such element or it is missing.
  virtual bool GetOwnerValue(const CRisk& risk, double& value) const = 0;
  // Sets the element's own value. With `relocate` the element is first
  // found again through the risk's owner handle (refreshing its caches);
  // otherwise the cached element is used. False when there is none.
  virtual bool SetOwnerValue(CRisk& risk, double value, bool relocate) = 0;
  // The plan's change routine: modified, and a time analysis when automatic.
  virtual void OnPlanDataChanged() = 0;
  // The owner handle of a risk's current element, by kind (copies bind it).
  virtual RiskOwnerHandle MakeOwnerHandle(const CRisk& risk) const = 0;

  // The plan's list of risks (for "same as" chains).
  virtual int GetRiskCount() const = 0;
  virtual const CRisk* GetRisk(int index) const = 0;

  // The working-time bits of a plan calendar; false for a bad index.
  virtual bool CopyCalendarBitmap(int calendar, CalendarBitmap& copy) const = 0;

  // Shows a message box with the text (headless: the last error).
  virtual void ShowRiskMessage(const std::string& text) = 0;
};

}  // namespace quel
