/*
 * Presents a task's links risk to automation clients as the risk, a collection of its entries and
 * one object per entry. An entry is recognised by its predecessor's position and its link type
 * together, and the link in the plan is looked up by that pair at each use. Link objects, whether
 * reached from an entry or as the active link, come from one shared helper that builds them on the
 * predecessor side.
 */
#include "automation/risk/ccom_task_risk_links.h"

#include "automation/tasks/ccom_links.h"
#include "core/text/code_conversions.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "platform/string_ids.h"
#include "risk/risk.h"

namespace quel {

namespace {

constexpr int kErrorRiskLinkNotInitialised = 6441;
constexpr int kErrorRiskLinkMissing = 6400;

}  // namespace

// The last argument is the link's place within the task's own block, not in the whole table: link
// 12 with a FirstLink of 10 gives 2. The caller must pass a link that exists and belongs to this
// task; the callers here take it from a wrapper lookup that has just succeeded.
Ref<Dispatch> PredecessorLinkObject(AutomationHost& host, const CGhostTask& task, int link) {
  const CBrenmoDoc& plan = *task.GetDocument();
  const CTask& record = *plan.GetTask(task.GetIndex());
  return Ref<Dispatch>(
      CCOMLink::Create(host, task, *plan.GetLink(link), kLinkSidePreceding, link - record.FirstLink).Get());
}

// ---- RiskLink ----------------------------------------------------------------------------

Ref<CCOMRiskLink> CCOMRiskLink::Create(AutomationHost& host, const CGhostTask& owner, int position) {
  Ref<CCOMRiskLink> object(new CCOMRiskLink(host, owner));
  object->Bind(position);
  return object;
}

// The key is the predecessor's ID, a comma and the text of the link type, such as "20,fs". The ID
// comes from the task when it is found, else from the entry's stored m_strClip. Without an entry
// the object is unbound, with predecessor -1 and type 0, and the key starts with an empty ID.
void CCOMRiskLink::Bind(int position) {
  const CRiskLinkExist* entry = Wrapper().GetLinkEntry(position);
  m_bound = entry != nullptr;
  m_position = position;
  m_predecessor = entry != nullptr ? entry->m_nTask : -1;
  m_linkType = entry != nullptr ? entry->m_nLinkType : 0;
  const CTask* predecessor = m_predecessor >= 0 ? GetDocument()->GetTask(m_predecessor) : nullptr;
  const std::string id = predecessor != nullptr ? predecessor->ID : (entry != nullptr ? entry->m_strClip : "");
  m_key = id + "," + GetLinkTypeText(m_linkType);
}

// Unbound objects pass, so that CheckBound can report 6441 for them. A bound one needs an entry at
// its position with the same predecessor and type, and a link in the plan that still has those
// ends. That last test catches a link that has gone while the risk still lists it.
bool CCOMRiskLink::IsObjectValid() const {
  if (!const_cast<CCOMRiskLink*>(this)->Revalidate()) return false;
  if (!m_bound) return true;
  const CRiskLinkExist* entry = Wrapper().GetLinkEntry(m_position);
  // The link itself is looked for by its ends, never at a remembered place
  // in the link table, which a deleted link leaves to another.
  return entry != nullptr && m_predecessor >= 0 && entry->m_nTask == m_predecessor &&
         entry->m_nLinkType == m_linkType && Wrapper().FindPredecessorLinkEntry(m_predecessor, m_linkType) >= 0;
}

HRESULT CCOMRiskLink::CheckBound() {
  if (m_bound) return S_OK;
  return ReportErrorString(Interface(), kErrorRiskLinkNotInitialised, kStrAutomationRiskLinkNotInitialised);
}

HRESULT CCOMRiskLink::put_ProbabilityOfExistence(double Value) {
  if (const HRESULT bound = CheckBound(); Failed(bound)) return bound;
  const bool done = Wrapper().SetLinkProbability(m_position, Value);
  // The entry is read again after a stored value, which also rebuilds the key; after a refusal the
  // earlier snapshot stays.
  if (done) Bind(m_position);
  return AfterPut(done);
}

HRESULT CCOMRiskLink::get_ProbabilityOfExistence(double* result) {
  if (const HRESULT bound = CheckBound(); Failed(bound)) return bound;
  *result = CCOMHelper::Round4(Wrapper().GetLinkEntry(m_position)->m_dProbability);
  return S_OK;
}

HRESULT CCOMRiskLink::get_Link(Ref<Dispatch>* result) {
  if (const HRESULT bound = CheckBound(); Failed(bound)) return bound;
  // The index found is used within this call only, since a deleted link can shift the table. A
  // negative index means that the task has no such link now.
  const int link = Wrapper().FindPredecessorLinkEntry(m_predecessor, m_linkType);
  if (link < 0) return ReportErrorString(Interface(), kErrorRiskLinkMissing, kStrAutomationRiskLinkMissing);
  *result = PredecessorLinkObject(m_host, *this, link);
  return S_OK;
}

// ---- RiskLinks ---------------------------------------------------------------------------

Ref<CCOMRiskLinks> CCOMRiskLinks::Create(AutomationHost& host, const CGhostTask& owner) {
  Ref<CCOMRiskLinks> entries(new CCOMRiskLinks(host, owner));
  const CRisk* risk = entries->Wrapper().GetLinkRisk();
  if (risk != nullptr) entries->Fill(static_cast<int>(risk->m_lstLinkExist.size()));
  return entries;
}

// ---- TaskRiskLinks -----------------------------------------------------------------------

Ref<CCOMTaskRiskLinks> CCOMTaskRiskLinks::Create(AutomationHost& host, const CGhostTask& task) {
  return Ref<CCOMTaskRiskLinks>(new CCOMTaskRiskLinks(host, task));
}

HRESULT CCOMTaskRiskLinks::get_RiskLinks(Ref<Dispatch>* result) {
  return WithRisk([&] {
    *result = Ref<Dispatch>(CCOMRiskLinks::Create(m_host, *this).Get());
    return S_OK;
  });
}

// The object outlives its risk when the task's RiskLinks deletes it: the
// other members refuse (6381), the number reads 0.
HRESULT CCOMTaskRiskLinks::get_RiskId(std::int32_t* result) {
  *result = static_cast<std::int32_t>(Wrapper().GetLinkRiskId());
  return S_OK;
}

HRESULT CCOMTaskRiskLinks::putref_ActiveLink(const Ref<Dispatch>& Value) {
  return WithRisk([&] {
    auto* link = Value ? dynamic_cast<CCOMLink*>(Value.Get()) : nullptr;
    if (link == nullptr || link->GetDocument() != GetDocument() || !link->IsValid()) {
      CCOMHelper::RefreshAfterChange(*GetDocument());
      return ReportErrorString(Interface(), kErrorRiskLinkMissing, kStrAutomationRiskLinkMissing);
    }
    // The link is named by its other end and type, the same pair the entries record, so the
    // wrapper can match it without a table position. Seen from the predecessor, the other end is
    // this task, which is why that view of the link matches no entry.
    return AfterPut(Wrapper().SetActiveLink(link->GetOtherEndIndex(), link->GetLink()->Kind));
  });
}

HRESULT CCOMTaskRiskLinks::get_ActiveLink(Ref<Dispatch>* result) {
  return WithRisk([&] {
    int link = -1;
    if (!Wrapper().GetActiveLink(link)) return WrapperError();
    *result = PredecessorLinkObject(m_host, *this, link);
    return S_OK;
  });
}

}  // namespace quel
