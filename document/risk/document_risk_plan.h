#pragma once
// What the plan's risk inputs need of their plan (IRiskPlan, IRiskTextPlan),
// answered from a plan document: its tasks, links, resources, calendars,
// number, date and duration texts, risk list and error reports. Every risk
// of a document's list is made with the document's one instance, which the
// document owns.
#include <string>
#include <string_view>

#include "risk/risk_plan.h"
#include "risk/inputs/risk_profile_values.h"
#include "risk/texts/risk_text_plan.h"

namespace quel {

class CBrenmoDoc;
class CTask;

class DocumentRiskPlan final : public IRiskPlan, public IRiskTextPlan {
 public:
  // Reads the profile's risk settings once.
  explicit DocumentRiskPlan(CBrenmoDoc& document);
  DocumentRiskPlan(const DocumentRiskPlan&) = delete;
  DocumentRiskPlan& operator=(const DocumentRiskPlan&) = delete;

  // ---- IRiskPlan ----
  const RiskProfileValues& GetRiskProfileValues() const override { return profileValues_; }
  // The switch for one run of a step (the profile keeps the user's own).
  void SetUpdateMostLikely(int value) { profileValues_.updateMostLikely = value; }
  const PlanNumberFormat& GetNumberFormat() const override;
  std::string FormatTaskDuration(int subUnits, int task) const override;
  bool ParseTaskDuration(std::string_view text, int task, int& subUnits) const override;
  int DurationTextToSubUnits(std::string_view text, int task) const override;
  bool IsMostLikelyLinked(int kind) const override;
  bool GetOwnerValue(const CRisk& risk, double& value) const override;
  bool SetOwnerValue(CRisk& risk, double value, bool relocate) override;
  void OnPlanDataChanged() override;
  RiskOwnerHandle MakeOwnerHandle(const CRisk& risk) const override;
  int GetRiskCount() const override;
  const CRisk* GetRisk(int index) const override;
  bool CopyCalendarBitmap(int calendar, CalendarBitmap& copy) const override;
  void ShowRiskMessage(const std::string& text) override;

  // ---- IRiskTextPlan ----
  int GetTaskCount() const override;
  std::string GetTaskId(int task) const override;
  std::string GetTaskDescription(int task) const override;
  bool FindTaskIndexById(std::string_view id, int& index) const override;
  bool IsTaskIgnored(int task) const override;
  int GetTaskRiskIndex(int task, int kind) const override;
  bool HasPredecessorLink(int task, int predecessor, int linkType) const override;
  bool FindLinkPair(int task, int other, int linkType) const override;
  bool IsBranchTarget(int task, int target) const override;
  int GetResourceCount() const override;
  std::string GetResourceId(int resource) const override;
  std::string GetResourceDescription(int resource) const override;
  bool GetAssignmentEntry(int task, int position, int& resource, double& quantity) const override;
  bool GetSubResourceEntry(int resource, int position, int& subResource, double& amount) const override;
  int GetCalendarCount() const override;
  std::string GetCalendarName(int calendar) const override;
  bool ParseDate(std::string_view text, int& planTime) const override;
  int FindRisk(std::string_view key) const override;
  CRisk* GetRiskToEdit(int index) override;
  void UpdateRiskCache() override;
  void ShowRiskEditError(int code, bool show) override;
  void SetRiskLastError(const std::string& text) override;

 private:
  // The calendar of a task (-1: the plan's), for duration texts.
  int TaskCalendar(int task) const;
  // The element a risk's caches name; with `relocate` first found again
  // through its owner handle (and the caches refreshed). Null when missing.
  const CTask* OwnerTask(const CRisk& risk) const;
  double* OwnerValue(CRisk& risk, bool relocate);

  CBrenmoDoc& document_;
  RiskProfileValues profileValues_;
};

}  // namespace quel
