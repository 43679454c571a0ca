/*
 * Edits one sub-resource entry of a plan resource, found through a parent index and an entry
 * index. Entry looks both up again on each call, so the wrapper holds no pointer into the plan
 * between calls. The entry's Code decides how its amount is given: the constant code, a profiled
 * code or a risk index from 0 up. Writers change the entry or the plan's profiles and risks first
 * and then run AfterChange.
 */
#include "automation/resources/sub_resource_wrapper.h"

#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/resources/sub_resource_profiles.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kSubResourceAnalysisProblem = 5820;
constexpr int kNoEscalationData = 5828;
constexpr int kNoEscalationDates = 5829;
constexpr int kAmountTypeConstantOnly = 5830;
constexpr int kRiskCreateIfMissing = -1;
constexpr int kRiskDelete = 1;

}  // namespace

CSubResourceWrapper::CSubResourceWrapper(PlanDocumentRef document, int parent, int entry)
    : ResourceFamilyWrapper(std::move(document), kSubResourceAnalysisProblem, true), parent_(parent), entry_(entry) {}

void CSubResourceWrapper::SetEntry(int parent, int entry) {
  parent_ = parent;
  entry_ = entry;
}

// Null when the plan is gone, the parent index finds no resource or the entry index is past the
// list. The indices are plain positions, so after a reorder they give whatever entry now stands
// there until SetEntry re-aims them.
CSubResourceEntry* CSubResourceWrapper::Entry() const {
  CBrenmoDoc* plan = document_.Get();
  CResource* parent = plan ? plan->GetRecords().TryGetResource(parent_) : nullptr;
  if (parent == nullptr || entry_ < 0 || entry_ >= parent->SubResourceCount()) return nullptr;
  return &parent->SubResources[static_cast<std::size_t>(entry_)];
}

double CSubResourceWrapper::GetAmount() const {
  const CSubResourceEntry* entry = Entry();
  if (entry == nullptr) return 0.0;
  if (IsProfiledSubResourceCode(entry->Code)) return document_.Get()->GetProfileValue(entry->Code, 0);
  return entry->Amount;
}

bool CSubResourceWrapper::SetAmount(double amount) {
  CSubResourceEntry* entry = Entry();
  if (entry == nullptr) return false;
  entry->Amount = amount;
  return AfterChange() == 0;
}

int CSubResourceWrapper::GetAmountType() const {
  const CSubResourceEntry* entry = Entry();
  // The constant code is tested before the sign, since the last line takes a negative code to be
  // escalated.
  if (entry == nullptr || entry->Code == kSubResourceConstant) return kAmountConstant;
  return entry->Code >= 0 ? kAmountDistribution : kAmountEscalated;
}

bool CSubResourceWrapper::SetAmountType(int type) {
  if (type < kAmountConstant || type > kAmountDistribution) return OutOfRange();
  // Kinds 1 and 2 exist but cannot be set here, so they get their own error, while -1 or 3 is
  // simply out of range.
  if (type != kAmountConstant) return Refuse(kAmountTypeConstantOnly, kStrAutomationAmountTypeConstantOnly);
  CSubResourceEntry* entry = Entry();
  if (entry == nullptr) return false;
  CBrenmoDoc& plan = *document_.Get();
  // What the code points to must be released through the plan; a constant amount matches neither
  // branch and goes straight to AfterChange.
  if (IsProfiledSubResourceCode(entry->Code))
    plan.RemoveSubResourceProfile(*entry);
  else if (entry->Code >= 0)
    plan.DeleteRisk(entry->Code);
  return AfterChange() == 0;
}

bool CSubResourceWrapper::SetEscalationData(int period, double value) {
  CBrenmoDoc& plan = *document_.Get();
  const int periods = plan.GetProfiles().GetPeriodCount();
  // Tested before the range, because with no periods every number would fail as out of range and
  // hide the real cause.
  if (periods == 0) return Refuse(kNoEscalationDates, kStrAutomationNoEscalationDates);
  if (period < 1 || period > periods) return OutOfRange();
  CSubResourceEntry* entry = Entry();
  if (entry == nullptr) return false;
  // The profile starts from the constant amount, never from a risk.
  if (!IsProfiledSubResourceCode(entry->Code)) plan.AddSubResourceProfile(*entry);
  // Periods count from 1 and profile values from 0, so period 3 writes value 2. The entry is
  // looked up afresh after the profile step.
  plan.SetSubResourceProfileValue(*Entry(), period - 1, value);
  // Without the after-change step a closing plan would drop the value.
  return AfterChange() == 0;
}

bool CSubResourceWrapper::GetEscalationData(int period, double& value) {
  const CBrenmoDoc& plan = *document_.Get();
  if (period < 1 || period > plan.GetProfiles().GetPeriodCount()) return OutOfRange();
  const CSubResourceEntry* entry = Entry();
  if (entry == nullptr || !IsProfiledSubResourceCode(entry->Code))
    return Refuse(kNoEscalationData, kStrAutomationNoEscalationData);
  value = plan.GetProfileValue(entry->Code, period - 1);
  return true;
}

bool CSubResourceWrapper::RiskAmount(int action, bool& exists) {
  exists = false;
  const CSubResourceEntry* entry = Entry();
  // A missing entry is an answer, not a failure: the call succeeds with `exists` false.
  if (entry == nullptr) return true;
  CBrenmoDoc& plan = *document_.Get();
  if (action == kRiskCreateIfMissing) {
    plan.AddQuickResourceRisk(parent_, entry_);
    AfterChange();
  } else if (action == kRiskDelete && entry->Code >= 0) {
    plan.DeleteRisk(entry->Code);
    AfterChange();
  }
  // Read again, since either action may have changed the code; an action such as 0 gets here with
  // nothing changed and only reports.
  entry = Entry();
  exists = entry != nullptr && entry->Code >= 0;
  return true;
}

}  // namespace quel
