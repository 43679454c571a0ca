#pragma once
// The wrapper of a plan as a whole: the operations the plan-level automation
// objects call on their plan (files, dates, fields), each checking its
// arguments and recording a refusal as an error number and text that the
// calling member reports. The operations that need no plan (open, new) work
// through the host. A wrapper is reached only after its handle's validity
// check, so every operation on the plan finds the plan open.
#include <string>

#include "automation/binding/plan_document_ref.h"

namespace quel {

class AutomationHost;
class CBrenmoDoc;
class PlanDates;

class CPlanWrapper {
 public:
  CPlanWrapper(AutomationHost& host, PlanDocumentRef document) : host_(host), document_(std::move(document)) {}
  virtual ~CPlanWrapper() = default;

  int GetErrorNumber() const { return errorNumber_; }
  std::string GetErrorText() const { return errorText_; }

  // After a change through automation: the plan is marked modified and, with
  // automatic time analysis on, scheduled at once; a problem of that
  // analysis is recorded (5620) and returned, the change itself stands.
  int AfterChange();

  // Save (plain), Save As and Export (keep the plan's own path).
  bool SavePlanAs(const std::string& path, bool plainSave, bool keepPath);
  // Saves first when asked (a failed save does not stop the close), then
  // closes the plan without close events or questions.
  bool ClosePlan(bool save, const std::string& path);
  bool OpenPlan(const std::string& path, bool suppressNotes, CBrenmoDoc*& opened);
  // The program's new-plan command; refused when it leaves no active plan.
  bool NewPlan(CBrenmoDoc*& created);
  std::string GetPath() const;
  // Dates target 0 copies no dates, 1 the baseline dates, 2-16 user dates 1-15.
  bool Baseline(int datesTarget, bool remainingToOriginalDuration, bool remainingToBudgetCost,
                bool remainingToBudgetResources);
  // Kinds 0 start to start, 1 start to finish, 2 finish to start, 3 finish
  // to finish; a whole number of the plan's sub-units.
  bool GetWorkingTime(double first, double second, int kind, int& count);
  // Unit 0 days, 1 sub-units.
  bool GetNextWorkingDate(double start, int duration, int unit, double& date);
  bool GetFieldDescription(int fieldId, std::string& text);

 private:
  // The wrapper of a plan that closed refuses every operation (6880).
  CBrenmoDoc* OpenDocument();
  bool Refuse(int number, unsigned int stringId);
  bool RefuseWithText(int number, std::string text);
  // The date's plan time in the given sense; a date off the plan's time
  // axis is refused.
  bool PlaceOnAxis(const PlanDates& dates, double value, bool finish, int& time);

  AutomationHost& host_;
  PlanDocumentRef document_;
  int errorNumber_ = 0;
  std::string errorText_;
};

// The plan wrapper's numbers.
inline constexpr int kErrorPlanAnalysisProblem = 5620;
inline constexpr int kErrorPlanNeedsName = 5621;
inline constexpr int kErrorPlanCannotOpen = 5622;
inline constexpr int kErrorPlanNotSaved = 5623;
// A date the date type refuses carries this number with its own message.
inline constexpr int kErrorInvalidDate = 1;

}  // namespace quel
