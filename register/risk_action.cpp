/*
 * Creates, stores and refreshes the mitigation actions of a risk. An action starts from its risk,
 * from a `ResponseAction` element or from a tab-separated line, and WriteXml writes the element
 * form back. TaskID is kept even when no task has it, while LinkedTaskID is set only once a task
 * of that ID was found; LinkToTask copies the first to the second and then lets UpdateFromTask
 * take dates, costs and status from the task. Statuses have fixed names for files and separate
 * resource texts, and both are read back by the same two-letter match.
 */
#include "register/risk_action.h"

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/qualitative_risk.h"
#include "register/register_context.h"
#include "register/register_format.h"
#include "register/register_numbers.h"
#include "register/risk_assessment.h"
#include "register/string_ids.h"
#include "risk/string_ids.h"

namespace quel {

namespace {

// Indexed by ActionStatus and written to files, so order and wording must hold. The first two
// letters must stay distinct, since MatchStatus compares no more than these.
const char* const kActionStatusNames[] = {"Proposed", "Sanctioned", "Rejected", "Planned", "InProgress", "Complete"};
// The order in which texts are matched: the later statuses first.
constexpr int kStatusMatchOrder[] = {kActionComplete, kActionInProgress, kActionPlanned,
                                     kActionProposed, kActionSanctioned, kActionRejected};

// "In Progress" and "InProgress" both shorten to "in" and give 4; "Completed" shortens to "co" and
// gives 5. Text of fewer than two letters, or without a match, counts as Proposed. If two names
// share their first two letters, the one earlier in kStatusMatchOrder wins.
int MatchStatus(std::string_view text, std::string (*nameOf)(int)) {
  const std::string lower = MakeLower(text).substr(0, 2);
  if (lower.size() < 2) return kActionProposed;
  for (const int status : kStatusMatchOrder) {
    if (MakeLower(nameOf(status)).substr(0, 2) == lower) return status;
  }
  return kActionProposed;
}

}  // namespace

// Members are initialised in the order the class declares them. StartDate and FinishDate come
// before the targets that copy them, and document_ comes last, so the initialisers must use the
// parameter and not the member.
CRiskMitigationAction::CRiskMitigationAction(CBrenmoDoc& document)
    : Responsibility(LoadResString(kStrUnassigned)),
      StartDate(RegisterDataDate(document), false, document.GetDates()),
      FinishDate(RegisterDataDate(document) + 1, true, document.GetDates()),
      TargetStartDate(StartDate),
      TargetFinishDate(FinishDate),
      document_(document) {}

// A risk without a start date gives its action the data date, but a blank end date is taken over
// as it is. Level, impacts and score are copies, so later changes to the risk's PostMitigation do
// not reach the action.
CRiskMitigationAction::CRiskMitigationAction(CQualitativeRisk& risk)
    : OwnerRisk(&risk),
      OwnerRiskID(risk.ID),
      Responsibility(risk.Owner),
      StartDate(risk.StartDate.IsBlank() ? CAnyDate(RegisterDataDate(risk.Document()), false, risk.Document().GetDates())
                                         : risk.StartDate),
      FinishDate(risk.EndDate),
      TargetStartDate(StartDate),
      TargetFinishDate(FinishDate),
      Probability(risk.PostMitigation.ProbabilityLevel),
      Impacts(risk.PostMitigation.ImpactLevels),
      Score(risk.PostMitigation.Score),
      document_(risk.Document()) {}

CRiskMitigationAction::CRiskMitigationAction(CQualitativeRisk& risk, const CXmlNodeWrapper& element)
    : OwnerRisk(&risk),
      OwnerRiskID(risk.ID),
      StartDate(&risk.Document().GetDates()),
      FinishDate(&risk.Document().GetDates()),
      TargetStartDate(&risk.Document().GetDates()),
      TargetFinishDate(&risk.Document().GetDates()),
      document_(risk.Document()) {
  Description = element.GetChildText("Description");
  Responsibility = element.GetChildText("Responsibility");
  TargetStartDate = ReadRegisterDate(element, "TargetStartDate", false, document_);
  TargetFinishDate = ReadRegisterDate(element, "TargetFinishDate", true, document_);
  StartDate = ReadRegisterDate(element, "StartDate", false, document_);
  FinishDate = ReadRegisterDate(element, "FinishDate", true, document_);
  MitigationCost = ReadRegisterNumber(element.GetChildText("MitigationCost", "0"), &document_);
  ActualCost = ReadRegisterNumber(element.GetChildText("ActualCost", "0"), &document_);
  Status = StatusFromName(element.GetChildText("Status"));
  TaskID = element.GetChildText("TaskID");
  for (int i = 0; i < 5; ++i) UserText[i] = element.GetChildText("UserText" + std::to_string(i + 1));
  // A missing probability or score reads as 0, not as the class's initial 1 and -1.
  Probability = element.GetChildInt("AfterAction/Probability", 0);
  ReadImpactLevels(element.FindNode("AfterAction/Impacts"), Impacts);
  Score = element.GetChildInt("AfterAction/Score", 0);
  // The link is made only if the plan already holds the task, so the tasks must be in place before
  // actions are read; otherwise TaskID still waits for a later LinkToTask. Dates and costs stay as
  // the file gave them until UpdateFromTask runs.
  if (FindRegisterTask(document_, TaskID) >= 0) LinkedTaskID = TaskID;
}

bool CRiskMitigationAction::WriteXml(CXmlNodeWrapper& responseActions) const {
  // Each action goes in front of those already written, so the file lists them in the reverse of
  // the calling order.
  CXmlNodeWrapper element = responseActions.InsertChildElement(0, "ResponseAction");
  element.SetChildText("Description", Description);
  element.SetChildText("Responsibility", Responsibility);
  element.SetChildDate("TargetStartDate", TargetStartDate);
  element.SetChildDate("TargetFinishDate", TargetFinishDate);
  element.SetChildDate("StartDate", StartDate);
  element.SetChildDate("FinishDate", FinishDate);
  // Point numbers, so that the file reads alike whatever the plan's decimal symbol.
  element.SetChildText("MitigationCost", RegisterPointText(MitigationCost));
  element.SetChildText("ActualCost", RegisterPointText(ActualCost));
  element.SetChildText("Status", GetStatusName());
  element.SetChildText("TaskID", TaskID);
  // The task's description is looked up afresh for the file; the reading constructor does not take
  // it back.
  const int index = HasLinkedTask() ? FindRegisterTask(document_, LinkedTaskID) : -1;
  element.SetChildText("TaskDescription", index >= 0 ? document_.GetTask(index)->Description : LoadResString(kStrUndefined));
  for (int i = 0; i < 5; ++i) element.SetChildText("UserText" + std::to_string(i + 1), UserText[i]);
  CXmlNodeWrapper after = element.AppendChildElement("AfterAction");
  after.SetChildInt("Probability", Probability);
  if (OwnerRisk && OwnerRisk->Scheme()) {
    WriteImpactLevels(after, *OwnerRisk->Scheme(), Impacts);
  } else {
    // An empty element keeps the same outline when there is no scheme to name the impact types.
    after.AppendChildElement("Impacts");
  }
  after.SetChildInt("Score", Score);
  return true;
}

bool CRiskMitigationAction::ReadLegacyLine(std::string_view line, const CRiskPID& scheme) {
  if (line.empty()) return false;
  const auto field = [&](int n) { return GetToken(line, n, U'\t'); };
  OwnerRiskID = field(0);
  Description = field(1);
  Responsibility = field(2);
  TargetStartDate.SetFromCompactText(field(3), false, &document_.GetDates());
  StartDate.SetFromCompactText(field(4), false, &document_.GetDates());
  if (StartDate.IsBlank() || !StartDate.IsValid()) StartDate = CAnyDate(RegisterDataDate(document_), false, document_.GetDates());
  MitigationCost = ParseDoublePrefix(field(5));
  Status = StatusFromName(field(6));
  // No task ID is read from this form, and Planned belongs to a linked task, so it falls back to
  // Proposed as it does in UpdateFromTask.
  if (Status == kActionPlanned) Status = kActionProposed;
  Probability = scheme.impactLevels.FindLevelByName(field(7), false);
  Impacts["Cost"] = scheme.impactLevels.FindLevelByName(field(8), false);
  Impacts["Schedule"] = scheme.impactLevels.FindLevelByName(field(9), false);
  Impacts["Performance"] = scheme.impactLevels.FindLevelByName(field(10), false);
  // No finish is read from the line. Each finish takes the time of its start in the finish sense,
  // so StartDate must have had its fall-back by now; a missing target start leaves the target
  // finish blank.
  FinishDate = CAnyDate(StartDate.GetPlanTime(), true, document_.GetDates());
  TargetFinishDate = TargetStartDate.IsBlank() || !TargetStartDate.IsValid()
                         ? CAnyDate(&document_.GetDates())
                         : CAnyDate(TargetStartDate.GetPlanTime(), true, document_.GetDates());
  Score = scheme.ScoreRisk(Probability, Impacts, ImpactGridPos, 0, 0);
  return true;
}

bool CRiskMitigationAction::LinkToTask() {
  // On failure an earlier LinkedTaskID stays in place, even if TaskID now names something else.
  if (OwnerRisk == nullptr || FindRegisterTask(document_, TaskID) < 0) return false;
  LinkedTaskID = TaskID;
  UpdateFromTask();
  return true;
}

// With an owner but no task to be found this still returns true: only Planned is taken back to
// Proposed, while dates, costs and the other statuses keep their last values.
bool CRiskMitigationAction::UpdateFromTask() {
  if (OwnerRisk == nullptr) return false;
  const int index = HasLinkedTask() ? FindRegisterTask(document_, LinkedTaskID) : -1;
  if (index < 0) {
    if (Status == kActionPlanned) Status = kActionProposed;
    return true;
  }
  const CTask& task = *document_.GetTask(index);
  // The later checks override the earlier ones, with 0 meaning no actual date, so a task with both
  // actual dates ends as Complete. Whatever status the action had before, Rejected included, is
  // replaced.
  Status = kActionPlanned;
  if (task.ActualStart != 0) Status = kActionInProgress;
  if (task.ActualFinish != 0) Status = kActionComplete;
  TargetStartDate = CAnyDate(task.TargetStart, false, document_.GetDates());
  TargetFinishDate = CAnyDate(task.TargetFinish, true, document_.GetDates());
  StartDate = CAnyDate(task.Start, false, document_.GetDates());
  FinishDate = CAnyDate(task.Finish, true, document_.GetDates());
  MitigationCost = document_.GetTaskCost('r', index);
  ActualCost = document_.GetTaskCost('a', index);
  return true;
}

std::string CRiskMitigationAction::StatusName(int status) {
  // Keeps the index within the six names: -3 gives "Proposed" and 9 gives "Complete".
  return kActionStatusNames[status < 0 ? 0 : (status > 4 ? kActionComplete : status)];
}

int CRiskMitigationAction::StatusFromName(std::string_view text) {
  return MatchStatus(text, [](int status) { return StatusName(status); });
}

std::string CRiskMitigationAction::StatusText(int status) {
  // The resource holds the texts separated by '#', and they must stand in the order of
  // ActionStatus.
  return GetToken(LoadResString(kStrActionStatusTexts), status < 0 ? 0 : (status > 4 ? kActionComplete : status), U'#');
}

int CRiskMitigationAction::StatusFromText(std::string_view text) { return MatchStatus(text, &StatusText); }

std::string CRiskMitigationAction::GetProbabilityText() const {
  if (OwnerRisk == nullptr || OwnerRisk->Scheme() == nullptr) return LoadResString(kStrUndefined);
  // A level read from a file can be any integer, so it passes through CheckedRiskLevel before it
  // is used as an index.
  return OwnerRisk->Scheme()->probabilityLevels.shortNames[CheckedRiskLevel(Probability)];
}

int CRiskMitigationAction::GetImpactValue(std::string_view impactType) const {
  const auto found = Impacts.find(impactType);
  return found == Impacts.end() ? 0 : found->second;
}

std::string CRiskMitigationAction::GetImpactText(std::string_view impactType) const {
  if (OwnerRisk == nullptr || OwnerRisk->Scheme() == nullptr) return LoadResString(kStrUndefined);
  return OwnerRisk->Scheme()->impactLevels.shortNames[CheckedRiskLevel(GetImpactValue(impactType))];
}

}  // namespace quel
