// The derived values of a register risk: its probability, proximity and
// scores, the Accept and governing-action rules for the post-mitigation
// assessment, and the upkeep of the action list and the response's cost.
#include <utility>

#include "document/brenmo_doc.h"
#include "register/qualitative_risk.h"
#include "register/register_context.h"
#include "register/risk_action.h"

namespace quel {

namespace {

// The comparison is strict, so an action with the same finish date does not count as later.
// InsertAction relies on this to put a new action behind those that share its date.
bool FinishesLater(const CRiskMitigationAction& a, const CRiskMitigationAction& b) {
  return a.FinishDate.GetPlanTime() > b.FinishDate.GetPlanTime();
}

}  // namespace

// Any index other than 1 reads the pre-mitigation assessment. Without a scheme the result is 0.
double CQualitativeRisk::GetProbabilityMidpoint(int i) const {
  const CRiskPID* scheme = Scheme();
  return scheme ? scheme->GetProbabilityMidpoint(Assessment(i == 1 ? 1 : 0).ProbabilityLevel) : 0.0;
}

// A percentage of -1 marks one that was not set. The first read of a quantified risk replaces it
// with the level's midpoint and stores that, so this getter changes the assessment, and later
// reads return the stored figure even if the level has moved.
double CQualitativeRisk::GetProbability(int i) {
  const double midpoint = GetProbabilityMidpoint(i);
  if (!Quantified) return midpoint;
  RiskAssessment& assessment = Assessment(i);
  if (assessment.ProbabilityPercent == -1.0) assessment.ProbabilityPercent = midpoint;
  return assessment.ProbabilityPercent;
}

std::string CQualitativeRisk::GetProbabilityText(int i) {
  return Document().FormatDecimalTrimmed(GetProbability(i)) + "%";
}

// The distance to the start is cut to whole days: with 480 units a day, a start 1200 units after
// the data date gives 2 days, and one 300 units after it gives 0. Zero or fewer days mean level 0,
// as does a missing scheme. A blank start counts as plan time 0, and the lower bound of 1 on the
// divisor prevents a division by zero.
void CQualitativeRisk::UpdateProximityLevel() {
  const CBrenmoDoc& document = Document();
  const int perDay = std::max(1, document.SubUnitsPerDay());
  const int start = StartDate.IsBlank() ? 0 : StartDate.GetPlanTime();
  const int days = (start - RegisterDataDate(document)) / perDay;
  const CRiskPID* scheme = Scheme();
  ProximityLevel = days <= 0 || scheme == nullptr ? 0 : scheme->FindProximityLevel(days);
}

// A type the risk has no level for starts at the scale's highest level in both assessments. Only
// the pre-mitigation map is searched, and levels held for types outside the scheme are left alone.
void CQualitativeRisk::SyncImpactTypes() {
  const CRiskPID* scheme = Scheme();
  if (scheme == nullptr) return;
  for (const CRiskScore& type : scheme->impactTypes) {
    if (PreMitigation.ImpactLevels.count(type.name) != 0) continue;
    PreMitigation.ImpactLevels[type.name] = scheme->impactLevels.GetCount();
    PostMitigation.ImpactLevels[type.name] = scheme->impactLevels.GetCount();
  }
}

// Needs a scheme, as the pointer is not tested here. The grid position is passed by reference for
// the scheme to fill beside the score.
int CQualitativeRisk::ScoreOf(int probabilityLevel, const RiskImpactLevels& levels, int& gridPosition) const {
  return Scheme()->ScoreRisk(probabilityLevel, levels, gridPosition, Manageability, ProximityLevel);
}

// The proximity level comes first because ScoreOf passes it on for every score below.
void CQualitativeRisk::RecalculateScores() {
  UpdateProximityLevel();
  const CRiskPID* scheme = Scheme();
  if (scheme == nullptr) return;
  PreMitigation.Score = ScoreOf(PreMitigation.ProbabilityLevel, PreMitigation.ImpactLevels, PreMitigation.ImpactGridPos);
  for (const auto& action : Actions) action->Score = ScoreOf(action->Probability, action->Impacts, action->ImpactGridPos);
  // An accepted risk without actions has nothing that changes it, so its post-mitigation levels
  // mirror the pre-mitigation ones. This has to happen before the post-mitigation score is worked
  // out.
  if (Response == kResponseAccept && !ResponseHasActions) {
    PostMitigation.ProbabilityLevel = PreMitigation.ProbabilityLevel;
    for (const CRiskScore& type : scheme->impactTypes) {
      const auto pre = PreMitigation.ImpactLevels.find(type.name);
      if (pre != PreMitigation.ImpactLevels.end()) PostMitigation.ImpactLevels[type.name] = pre->second;
    }
  }
  PostMitigation.Score =
      ScoreOf(PostMitigation.ProbabilityLevel, PostMitigation.ImpactLevels, PostMitigation.ImpactGridPos);
  // Closing a risk zeroes its own two scores after they are computed. The actions keep theirs.
  if (IsClosed()) {
    PreMitigation.Score = 0;
    PostMitigation.Score = 0;
  }
}

// Levels are derived from the quantities first, then the post-mitigation levels are handed to the
// governing action, so that ApplyGoverningAction would bring the same levels back. The scores
// follow last because they depend on all of these.
void CQualitativeRisk::ApplyQuantitativeAssessment() {
  const CRiskPID* scheme = Scheme();
  if (!Quantified || scheme == nullptr) return;
  PreMitigation.UpdateLevelsFromQuantities(*scheme, Document());
  PostMitigation.UpdateLevelsFromQuantities(*scheme, Document());
  if (CRiskMitigationAction* action = GetGoverningAction()) {
    action->Probability = PostMitigation.ProbabilityLevel;
    for (const CRiskScore& type : scheme->impactTypes) {
      const auto post = PostMitigation.ImpactLevels.find(type.name);
      if (post != PostMitigation.ImpactLevels.end()) action->Impacts[type.name] = post->second;
    }
  }
  RecalculateScores();
}

// A new action starts from the current post-mitigation levels and score. The first one also takes
// over the response's total cost, so that figure is carried into the list.
CRiskMitigationAction& CQualitativeRisk::CreateMitigationAction() {
  auto action = std::make_unique<CRiskMitigationAction>(*this);
  action->Probability = PostMitigation.ProbabilityLevel;
  if (const CRiskPID* scheme = Scheme()) {
    for (const CRiskScore& type : scheme->impactTypes) {
      const auto post = PostMitigation.ImpactLevels.find(type.name);
      if (post != PostMitigation.ImpactLevels.end()) action->Impacts[type.name] = post->second;
    }
  }
  action->Score = PostMitigation.Score;
  if (Actions.empty()) action->MitigationCost = ResponseTotalCost;
  // The reference is taken before the pointer is moved away. It stays valid when the list is
  // reordered, since the list moves only the owning pointers.
  CRiskMitigationAction& made = *action;
  InsertAction(std::move(action));
  return made;
}

// Goes in front of the first action that finishes later: adding 20 to 10, 20, 30 gives 10, 20, new
// 20, 30. This presumes a list already in date order and a non-null action; scores play no part.
bool CQualitativeRisk::InsertAction(std::unique_ptr<CRiskMitigationAction> action) {
  action->OwnerRisk = this;
  action->OwnerRiskID = ID;
  auto place = Actions.begin();
  while (place != Actions.end() && !FinishesLater(**place, *action)) ++place;
  Actions.insert(place, std::move(action));
  return true;
}

// Swaps neighbours until a pass makes no change. Earlier finishes come first, and on equal dates
// the higher score does. Full ties are not swapped, which keeps their order and lets the loop end.
bool CQualitativeRisk::SortActions() {
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (std::size_t i = 1; i < Actions.size(); ++i) {
      const CRiskMitigationAction& first = *Actions[i - 1];
      const CRiskMitigationAction& second = *Actions[i];
      const int a = first.FinishDate.GetPlanTime();
      const int b = second.FinishDate.GetPlanTime();
      if (b < a || (a == b && first.Score < second.Score)) {
        std::swap(Actions[i - 1], Actions[i]);
        swapped = true;
      }
    }
  }
  return true;
}

// Picks the active action that finishes last; on equal dates the lower score wins, and on a full
// tie the one further back in the list. If none is active the last in the list is used, and an
// empty list gives null.
CRiskMitigationAction* CQualitativeRisk::GetGoverningAction() const {
  CRiskMitigationAction* candidate = nullptr;
  for (auto it = Actions.rbegin(); it != Actions.rend(); ++it) {
    CRiskMitigationAction* action = it->get();
    if (!action->IsActive()) continue;
    if (candidate == nullptr) {
      candidate = action;
      continue;
    }
    const int mine = action->FinishDate.GetPlanTime();
    const int best = candidate->FinishDate.GetPlanTime();
    if (mine > best || (mine == best && action->Score < candidate->Score)) candidate = action;
  }
  if (candidate == nullptr && !Actions.empty()) candidate = Actions.back().get();
  return candidate;
}

// Impact types the action has no level for keep their post-mitigation level. The cost is the sum
// over the costed actions, not the governing action's alone.
bool CQualitativeRisk::ApplyGoverningAction() {
  if (!ResponseHasActions) return false;
  const CRiskMitigationAction* action = GetGoverningAction();
  if (action == nullptr) return false;
  PostMitigation.ProbabilityLevel = action->Probability;
  for (const auto& [name, level] : action->Impacts) PostMitigation.ImpactLevels[name] = level;
  PostMitigation.Score = action->Score;
  ResponseTotalCost = SumActionCosts();
  return true;
}

// Matches by address. The list owns its actions, so a successful removal destroys the object and
// the caller's pointer must not be used again.
bool CQualitativeRisk::RemoveAction(const CRiskMitigationAction* action) {
  for (auto it = Actions.begin(); it != Actions.end(); ++it) {
    if (it->get() == action) {
      Actions.erase(it);
      return true;
    }
  }
  return false;
}

double CQualitativeRisk::SumActionCosts() const {
  double sum = 0.0;
  for (const auto& action : Actions) {
    if (action->IsCosted()) sum += action->MitigationCost + action->ActualCost;
  }
  return sum;
}

std::string CQualitativeRisk::GetResponseTotalCostText() const { return Document().FormatCost(ResponseTotalCost); }

// While actions supply the cost, typed text is ignored, yet the result is still true.
bool CQualitativeRisk::SetResponseTotalCostFromText(std::string_view text) {
  if (!ResponseHasActions) ResponseTotalCost = Document().ParseNumber(text, true);
  return true;
}

}  // namespace quel
