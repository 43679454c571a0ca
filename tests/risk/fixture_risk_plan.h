#pragma once
// A small plan for risk tests: one task "A1000" (remaining duration 10
// periods, one sub-unit a day) with one assignment (8 units), one resource
// with one sub-resource entry (amount 3), two calendars, and a risk list the
// test fills. Durations read and write as "<n>d"; a negative or non-numeric
// duration text is refused. Messages are recorded.
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/text_format.h"
#include "model/dates/plan_number_format.h"
#include "risk/risk.h"
#include "risk/risk_plan.h"
#include "scheduling/calendars/calendar_bitmap.h"

namespace quel {

class FixtureRiskPlan final : public IRiskPlan {
 public:
  FixtureRiskPlan() {
    calendars.emplace_back(64);
    calendars.emplace_back(64);
    calendars[1].SetRange(5, 6, true);
  }

  const RiskProfileValues& GetRiskProfileValues() const override { return profile; }
  const PlanNumberFormat& GetNumberFormat() const override { return numbers; }

  std::string FormatTaskDuration(int subUnits, int /*task*/) const override { return Format("%dd", subUnits); }
  bool ParseTaskDuration(std::string_view text, int /*task*/, int& subUnits) const override {
    std::size_t used = 0;
    const long long value = ParseIntegerPrefix(text, &used);
    if (used == 0 || value < 0) return false;
    std::string_view rest = text.substr(used);
    if (!rest.empty() && rest != "d") return false;
    subUnits = static_cast<int>(value);
    return true;
  }
  int DurationTextToSubUnits(std::string_view text, int task) const override {
    int subUnits = 0;
    if (ParseTaskDuration(text, task, subUnits)) return subUnits;
    return static_cast<int>(ParseIntegerPrefix(text));  // whole days, one sub-unit each
  }

  bool IsMostLikelyLinked(int kind) const override {
    return kind >= 0 && kind <= 2 && linkedMostLikely[static_cast<std::size_t>(kind)];
  }
  bool GetOwnerValue(const CRisk& risk, double& value) const override {
    switch (risk.m_nKind) {
      case 0: if (!taskPresent || risk.m_nTaskIndex != 0) return false; value = remainingDuration; return true;
      case 1: if (!taskPresent || risk.m_nAssignmentIndex != 0) return false; value = assignmentQuantity; return true;
      case 2: if (risk.m_nSubResourceIndex != 0) return false; value = subResourceAmount; return true;
      default: return false;
    }
  }
  bool SetOwnerValue(CRisk& risk, double value, bool relocate) override {
    ++ownerWrites;
    if (relocate && !taskPresent && risk.m_nKind != 2) return false;
    switch (risk.m_nKind) {
      case 0: remainingDuration = static_cast<int>(value); return true;
      case 1: assignmentQuantity = value; return true;
      case 2: subResourceAmount = value; return true;
      default: return false;
    }
  }
  void OnPlanDataChanged() override { ++changeRoutines; }
  RiskOwnerHandle MakeOwnerHandle(const CRisk& risk) const override {
    RiskOwnerHandle handle;
    if (risk.m_nKind == 8 || (risk.m_nKind >= 3 && risk.m_nKind <= 5)) return handle;
    handle.bound = true;
    handle.task = risk.m_nTaskIndex;
    handle.taskKey = risk.m_nTaskIndex == 0 ? "A1000" : "";
    return handle;
  }

  int GetRiskCount() const override { return static_cast<int>(risks.size()); }
  const CRisk* GetRisk(int index) const override {
    return index < 0 || index >= GetRiskCount() ? nullptr : risks[static_cast<std::size_t>(index)];
  }
  bool CopyCalendarBitmap(int calendar, CalendarBitmap& copy) const override {
    if (calendar < 0 || calendar >= static_cast<int>(calendars.size())) return false;
    copy = calendars[static_cast<std::size_t>(calendar)];
    return true;
  }
  void ShowRiskMessage(const std::string& text) override { messages.push_back(text); }

  // A risk of this plan on task A1000 (and its assignment or sub-resource).
  CRisk MakeRisk(int kind, int type) {
    CRisk risk(this, kind, type);
    risk.m_nTaskIndex = kind == 2 ? -1 : 0;
    if (kind == 1) risk.m_nAssignmentIndex = 0;
    if (kind == 2) {
      risk.m_nResourceIndex = 0;
      risk.m_nSubResourceIndex = 0;
    }
    return risk;
  }

  RiskProfileValues profile;
  PlanNumberFormat numbers;
  bool linkedMostLikely[3] = {false, false, false};
  bool taskPresent = true;
  int remainingDuration = 10;
  double assignmentQuantity = 8.0;
  double subResourceAmount = 3.0;
  int ownerWrites = 0;
  int changeRoutines = 0;
  std::vector<const CRisk*> risks;
  std::vector<CalendarBitmap> calendars;
  std::vector<std::string> messages;
};

}  // namespace quel
