// Choosing one of the task's uncertain predecessor links, as a script
// fixes the outcome of its links risk before a deterministic schedule.
#include <algorithm>

#include "automation/binding/task_wrapper.h"
#include "document/brenmo_doc.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "platform/string_ids.h"
#include "risk/inputs/plan_branch_cuts.h"
#include "risk/risk.h"

namespace quel {

namespace {

constexpr int kErrorRiskLinkMissing = 6400;
constexpr int kErrorNoActiveLinks = 6401;
constexpr int kErrorLinksRiskOff = 6402;
constexpr double kCertain = 100.0;

}  // namespace

int CTaskWrapper::FindPredecessorLinkEntry(int predecessor, int linkType) {
  CBrenmoDoc* plan = OpenPlan();
  return plan != nullptr ? FindLinkPair(plan->GetRecords(), index_, predecessor, linkType).own : -1;
}

bool CTaskWrapper::GetActiveLink(int& link) {
  link = -1;
  const CRisk* risk = RequireRisk(kLinks);
  if (risk == nullptr) return false;
  if (risk->m_bRiskOn == 0) return Refuse(kErrorLinksRiskOff, kStrAutomationLinksRiskOff);
  errorNumber_ = 0;
  const PlanRecords& records = document_.Get()->GetRecords();
  for (const CRiskLinkExist& entry : risk->m_lstLinkExist) {
    const LinkPair pair = FindLinkPair(records, index_, entry.m_nTask, entry.m_nLinkType);
    if (!pair.Found() || entry.m_dProbability >= kCertain || IsLinkSwitchedOff(*records.GetLink(pair.own))) continue;
    link = pair.own;
    return true;
  }
  return Refuse(kErrorNoActiveLinks, kStrAutomationNoActiveLinks);
}

// Only the uncertain links take part in the choice, and only through the
// switched-off mark: every link keeps whatever "Ignore Link" the planner
// gave it.
bool CTaskWrapper::SetActiveLink(int other, int linkType) {
  const CRisk* risk = RequireRisk(kLinks);
  if (risk == nullptr) return false;
  const auto& entries = risk->m_lstLinkExist;
  const auto chosen = [&](const CRiskLinkExist& entry) {
    return entry.m_nTask == other && entry.m_nLinkType == linkType;
  };
  if (std::none_of(entries.begin(), entries.end(), chosen))
    return Refuse(kErrorRiskLinkMissing, kStrAutomationRiskLinkMissing);
  CBrenmoDoc& plan = *document_.Get();
  PlanRecords& records = plan.GetRecords();
  RestoreLinks(records, index_, *risk);
  for (const CRiskLinkExist& entry : entries) {
    if (entry.m_dProbability == kCertain || chosen(entry)) continue;
    const LinkPair pair = FindLinkPair(records, index_, entry.m_nTask, entry.m_nLinkType);
    SwitchLinkPair(records, pair, true);
    if (pair.Found()) plan.UpdateTaskLinkEnds(entry.m_nTask);
  }
  // A failed analysis does not undo the choice, which stands.
  AfterChange(true, true);
  errorNumber_ = 0;
  return true;
}

}  // namespace quel
