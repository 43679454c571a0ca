#pragma once
// One risk of a plan's risk register: its texts, type, status and dates, its
// assessments before and after mitigation, its response with the mitigation
// actions that carry it out, the dated snapshots of its audit trail and its
// values of the register's user fields. The levels, scores and response data
// are kept consistent by the operations of risk_scores.cpp.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/dates/any_date.h"
#include "register/risk_assessment.h"
#include "register/user_field.h"

namespace quel {

class CBrenmoDoc;
class CRiskAuditItem;
class CRiskMitigationAction;
class CXmlNodeWrapper;
struct RiskRegisterContext;

enum RiskType : int { kRiskThreat = 0, kRiskOpportunity = 1 };
enum RiskStatus : int {
  kRiskProposed = 0,
  kRiskOpen = 1,
  kRiskRejectedClosed = 2,
  kRiskManagedClosed = 3,
  kRiskImpactedClosed = 4,
  kRiskDeleted = 5,
};
// Codes of the responses; the lists name them in another order.
enum RiskResponse : int { kResponseAvoid = 0, kResponseTransfer = 1, kResponseReduce = 2, kResponseAccept = 3 };
enum RiskPublishState : int { kPublishNone = 0, kPublishUpdate = 1, kPublishInsert = 2, kPublishDelete = 3 };

using UserFieldDefinitions = std::vector<CUserField>;

class CQualitativeRisk {
 public:
  // With the context's scheme a new risk of the register (every level at
  // the top, owner "Unassigned"); without one the bare record of the older
  // text form.
  explicit CQualitativeRisk(const RiskRegisterContext& context);
  // A `Risk` or `RiskHistory` element; user field values are read only when
  // the definitions are given.
  CQualitativeRisk(const RiskRegisterContext& context, const CXmlNodeWrapper& element,
                   const UserFieldDefinitions* definitions);
  CQualitativeRisk(const CQualitativeRisk&) = delete;
  CQualitativeRisk& operator=(const CQualitativeRisk&) = delete;
  virtual ~CQualitativeRisk();

  CBrenmoDoc& Document() const;
  const CRiskPID* Scheme() const;
  const RiskRegisterContext& Context() const { return *context_; }

  // Enumerations and their texts.
  static std::string StatusToText(int status);
  static int StatusFromText(std::string_view text);
  static std::string StatusToDisplayText(int status);
  static int StatusFromDisplayText(std::string_view text);
  std::string GetStatusText() const { return StatusToText(Status); }
  std::string GetStatusDisplayText() const { return StatusToDisplayText(Status); }
  std::string GetTypeText() const;
  static int TypeFromText(std::string_view text);
  std::string GetTypeLetter() const;
  std::string GetResponseText(bool display) const;
  // True when a response was set. With `confirm`, Accept asks first (and
  // then copies the pre-mitigation quantities to the post-mitigation ones).
  bool SetResponseFromText(std::string_view text, bool display, bool confirm);
  std::string GetPublishText() const;
  bool IsClosed() const { return Status != kRiskProposed && Status != kRiskOpen; }

  RiskAssessment& Assessment(int i) { return i == 1 ? PostMitigation : PreMitigation; }
  const RiskAssessment& Assessment(int i) const { return i == 1 ? PostMitigation : PreMitigation; }
  int GetProbabilityLevel(int i) const { return Assessment(i).ProbabilityLevel; }
  std::string GetProbabilityLevelName(int i) const;
  int GetImpactLevel(std::string_view impactType, int i) const { return Assessment(i).GetImpactLevel(impactType); }
  std::string GetImpactLevelName(std::string_view impactType, int i) const;
  // Each post impact takes the values of the pre impact of its task.
  void CopyImpactToPost();

  // Probability, proximity and scores.
  double GetProbability(int i);
  std::string GetProbabilityText(int i);
  double GetProbabilityMidpoint(int i) const;
  void UpdateProximityLevel();
  void SyncImpactTypes();
  void RecalculateScores();
  void ApplyQuantitativeAssessment();

  // Mitigation actions, in finish-date order.
  CRiskMitigationAction& CreateMitigationAction();
  bool InsertAction(std::unique_ptr<CRiskMitigationAction> action);
  bool SortActions();
  CRiskMitigationAction* GetGoverningAction() const;
  bool ApplyGoverningAction();
  bool RemoveAction(const CRiskMitigationAction* action);
  double SumActionCosts() const;
  std::string GetResponseTotalCostText() const;
  bool SetResponseTotalCostFromText(std::string_view text);

  // Audit trail, in audit-date order.
  CRiskAuditItem& TakeSnapshot();
  bool AddHistoryItem(std::unique_ptr<CRiskAuditItem> snapshot);
  const CRiskAuditItem* GetFirstHistoryItem() const;

  // Inserts the element before the parent's first child: `Risk` when full,
  // else `RiskHistory` (no history, actions or publish state).
  void WriteXml(CXmlNodeWrapper& parent, bool full, const UserFieldDefinitions* definitions, bool visible) const;
  // The older tab-separated line.
  std::string ToText() const;
  bool FromText(std::string_view line);

  int Manageability = 0;
  int ProximityLevel = 0;
  std::string ID;
  int Type = kRiskThreat;
  std::string Title;
  bool Quantified = false;
  RiskAssessment PreMitigation;
  RiskAssessment PostMitigation;
  double ResponseTotalCost = 0.0;
  bool ResponseHasActions = false;
  std::string ResponseTitle;
  std::string Owner;
  std::string Description;
  std::string Cause;
  std::string Effect;
  int Status = kRiskProposed;
  int Response = kResponseAccept;
  int PublishState = kPublishInsert;
  std::string Notes;
  std::string RBS;
  std::string RBSGUID;
  bool Quantifiable = true;
  bool MeetsScoreThreshold = true;
  CAnyDate StartDate;
  CAnyDate EndDate;
  double Exposure = 0.0;
  std::vector<std::unique_ptr<CRiskMitigationAction>> Actions;
  std::vector<std::unique_ptr<CRiskAuditItem>> History;
  std::map<std::string, CRiskUserField> UserFieldValues;

 protected:
  // Both assessments unscored, the dates of a new risk.
  void SetNewRiskDates();
  void ReadXmlContent(const CXmlNodeWrapper& element, const UserFieldDefinitions* definitions);

 private:
  int ScoreOf(int probabilityLevel, const RiskImpactLevels& levels, int& gridPosition) const;
  void WriteUserFieldValues(CXmlNodeWrapper& element, const UserFieldDefinitions* definitions) const;
  void ReadUserFieldValues(const CXmlNodeWrapper& element, const UserFieldDefinitions& definitions);

  const RiskRegisterContext* context_;
};

}  // namespace quel
