// Choosing one of the task's uncertain predecessor links, as a script
// fixes the outcome of its links risk before a deterministic schedule.
#include <algorithm>

#include "automation/binding/task_wrapper.h"
#include "document/brenmo_doc.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/string_ids.h"
#include "risk/risk.h"

namespace quel {

namespace {

constexpr int kErrorRiskLinkMissing = 6400;
constexpr int kErrorNoActiveLinks = 6401;
constexpr int kErrorLinksRiskOff = 6402;

// The link-table position of the entry of `task`'s block that names `other`
// with `linkType`, among its predecessor or its successor entries; -1 none.
int FindHalf(const PlanRecords& records, int task, int other, int linkType, bool successors) {
  const CTask* record = records.TryGetTask(task);
  if (record == nullptr || !records.IsLinkBlockInTable(*record)) return -1;
  const int first = record->FirstLink + (successors ? record->PredecessorCount : 0);
  const int count = successors ? record->SuccessorCount : record->PredecessorCount;
  for (int i = first; i < first + count; ++i) {
    const CLink& link = *records.GetLink(i);
    if (link.Task == other && link.Kind == linkType) return i;
  }
  return -1;
}

struct LinkHalves {
  int own = -1;   // in this task's predecessor entries
  int twin = -1;  // in the predecessor's successor entries
  bool Found() const { return own >= 0 && twin >= 0; }
};

LinkHalves FindLinkPair(const PlanRecords& records, int task, const CRiskLinkExist& entry) {
  return {FindHalf(records, task, entry.m_nTask, entry.m_nLinkType, false),
          FindHalf(records, entry.m_nTask, task, entry.m_nLinkType, true)};
}

void MarkIgnored(PlanRecords& records, const LinkHalves& halves, bool ignore) {
  records.GetLink(halves.own)->Ignore = ignore ? 1 : 0;
  records.GetLink(halves.twin)->Ignore = ignore ? 1 : 0;
}

}  // namespace

int CTaskWrapper::FindPredecessorLinkEntry(int predecessor, int linkType) {
  CBrenmoDoc* plan = OpenPlan();
  return plan != nullptr ? FindHalf(plan->GetRecords(), index_, predecessor, linkType, false) : -1;
}

bool CTaskWrapper::GetActiveLink(int& link) {
  link = -1;
  const CRisk* risk = RequireRisk(kLinks);
  if (risk == nullptr) return false;
  if (risk->m_bRiskOn == 0) return Refuse(kErrorLinksRiskOff, kStrAutomationLinksRiskOff);
  errorNumber_ = 0;
  const PlanRecords& records = document_.Get()->GetRecords();
  for (const CRiskLinkExist& entry : risk->m_lstLinkExist) {
    const LinkHalves halves = FindLinkPair(records, index_, entry);
    if (!halves.Found() || entry.m_dProbability >= 100.0 || records.GetLink(halves.own)->Ignore != 0) continue;
    link = halves.own;
    return true;
  }
  return Refuse(kErrorNoActiveLinks, kStrAutomationNoActiveLinks);
}

// Only the uncertain links take part in the choice: a certain link keeps
// whatever "Ignore Link" the planner gave it.
bool CTaskWrapper::SetActiveLink(int other, int linkType) {
  const CRisk* risk = RequireRisk(kLinks);
  if (risk == nullptr) return false;
  const auto& entries = risk->m_lstLinkExist;
  const bool known = std::any_of(entries.begin(), entries.end(), [&](const CRiskLinkExist& entry) {
    return entry.m_nTask == other && entry.m_nLinkType == linkType;
  });
  if (!known) return Refuse(kErrorRiskLinkMissing, kStrAutomationRiskLinkMissing);
  PlanRecords& records = document_.Get()->GetRecords();
  for (const CRiskLinkExist& entry : entries) {
    const LinkHalves halves = FindLinkPair(records, index_, entry);
    if (!halves.Found() || entry.m_dProbability >= 100.0) continue;
    MarkIgnored(records, halves, !(entry.m_nTask == other && entry.m_nLinkType == linkType));
  }
  return Changed(true, true);
}

}  // namespace quel
