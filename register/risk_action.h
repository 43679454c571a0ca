#pragma once
// One mitigation action of a register risk: the work that reduces the risk,
// who does it and when, what it costs, its progress and the risk's position
// once it is done. An action may carry the ID of the plan task that does the
// work; the task is found by that ID whenever it is needed.
#include <string>
#include <string_view>

#include "model/dates/any_date.h"
#include "register/risk_pid.h"

namespace quel {

class CBrenmoDoc;
class CQualitativeRisk;
class CXmlNodeWrapper;

enum ActionStatus : int {
  kActionProposed = 0,
  kActionSanctioned = 1,
  kActionRejected = 2,
  kActionPlanned = 3,
  kActionInProgress = 4,
  kActionComplete = 5,
};

class CRiskMitigationAction {
 public:
  // For the older-form reader: owned by no risk yet.
  explicit CRiskMitigationAction(CBrenmoDoc& document);
  // A new action of the risk, at the risk's post-mitigation position.
  explicit CRiskMitigationAction(CQualitativeRisk& risk);
  // A `ResponseAction` element.
  CRiskMitigationAction(CQualitativeRisk& risk, const CXmlNodeWrapper& element);
  CRiskMitigationAction(const CRiskMitigationAction&) = delete;
  CRiskMitigationAction& operator=(const CRiskMitigationAction&) = delete;
  virtual ~CRiskMitigationAction() = default;

  // Inserts a `ResponseAction` element before the first child of `ResponseActions`.
  bool WriteXml(CXmlNodeWrapper& responseActions) const;
  // False, changing nothing, for an empty line.
  bool ReadLegacyLine(std::string_view line, const CRiskPID& scheme);
  // False when there is no owning risk or no task of `TaskID`.
  bool LinkToTask();
  // Dates, costs and status from the linked task; false without an owner.
  bool UpdateFromTask();

  static std::string StatusName(int status);
  static int StatusFromName(std::string_view text);
  static std::string StatusText(int status);
  static int StatusFromText(std::string_view text);
  std::string GetStatusName() const { return StatusName(Status); }
  void SetStatusFromName(std::string_view text) { Status = StatusFromName(text); }
  std::string GetStatusText() const { return StatusText(Status); }
  std::string GetProbabilityText() const;
  int GetImpactValue(std::string_view impactType) const;
  std::string GetImpactText(std::string_view impactType) const;

  // Counts in the response's total cost.
  bool IsCosted() const { return Status != kActionRejected; }
  // May govern the risk's post-mitigation position.
  bool IsActive() const { return Status != kActionRejected && Status != kActionComplete; }
  bool HasLinkedTask() const { return !LinkedTaskID.empty(); }

  CQualitativeRisk* OwnerRisk = nullptr;
  std::string OwnerRiskID;
  std::string Description;
  std::string Responsibility;
  CAnyDate StartDate;
  CAnyDate FinishDate;
  CAnyDate TargetStartDate;
  CAnyDate TargetFinishDate;
  double MitigationCost = 0.0;
  double ActualCost = 0.0;
  std::string TaskID;
  // The ID of the task the action was last linked to; empty for none.
  std::string LinkedTaskID;
  int Probability = 1;
  RiskImpactLevels Impacts;
  int Score = -1;
  int ImpactGridPos = 0;
  int Status = kActionProposed;
  std::string UserText[5];

 private:
  CBrenmoDoc& document_;
};

}  // namespace quel
