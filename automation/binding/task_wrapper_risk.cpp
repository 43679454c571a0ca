// The task's branch, existence and links risks as a script shapes them, and
// the risk statistics of the last run.
#include <algorithm>

#include "automation/binding/ccom_helper.h"
#include "automation/binding/task_wrapper.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "platform/string_ids.h"
#include "risk/risk.h"
#include "risk/texts/risk_descriptions.h"
#include "risk/texts/risk_probabilistic_texts.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

namespace {

constexpr int kRiskCreateIfMissing = -1;
constexpr int kRiskDelete = 1;
constexpr int kErrorValueOutOfRange = 5001;
constexpr int kErrorRiskTaskNotValid = 6360;
constexpr int kErrorRiskLinkNotValid = 6440;

int RiskReference(const CTask& task, int kind) {
  switch (kind) {
    case kRiskKindBranch:
      return task.BranchRisk;
    case kRiskKindExistence:
      return task.ExistenceRisk;
    default:
      return task.LinksRisk;
  }
}

bool ValidPercent(double percent) { return percent >= 0.0 && percent <= 100.0; }

}  // namespace

CRisk* CTaskWrapper::RiskOf(int kind) const {
  const CTask* task = GetTask();
  CBrenmoDoc* plan = document_.Get();
  if (task == nullptr || plan == nullptr) return nullptr;
  CRisk* risk = plan->GetRisk(RiskReference(*task, kind));
  return risk != nullptr && risk->m_nKind == kind ? risk : nullptr;
}

CRisk* CTaskWrapper::RequireRisk(int kind) {
  if (OpenPlan() == nullptr) return nullptr;
  if (CRisk* risk = RiskOf(kind)) return risk;
  if (kind == kBranch)
    Refuse(kErrorNoBranchRisk, kStrAutomationNoBranchRisk);
  else if (kind == kExistence)
    Refuse(kErrorNoExistenceRisk, kStrAutomationNoExistenceRisk);
  else
    Refuse(kErrorNoLinksRisk, kStrAutomationTaskPartNotValid);
  return nullptr;
}

bool CTaskWrapper::RiskAction(int kind, int action, bool& exists) {
  exists = false;
  CBrenmoDoc* plan = OpenPlan();
  if (plan == nullptr) return false;
  if (action == kRiskCreateIfMissing) {
    if (kind == kBranch)
      plan->AddBranchRisk(index_);
    else if (kind == kExistence)
      plan->AddExistenceRisk(index_);
    else
      plan->AddLinkRisk(index_);
    AfterChange(false, false);
  } else if (action == kRiskDelete && RiskOf(kind) != nullptr) {
    plan->DeleteRisk(RiskReference(*GetTask(), kind));
    AfterChange(false, false);
  }
  exists = RiskOf(kind) != nullptr;
  return true;
}

long CTaskWrapper::RiskId(int kind) const {
  return RiskOf(kind) != nullptr ? RiskReference(*GetTask(), kind) + 1 : 0;
}

// ---- Values the three kinds share --------------------------------------------

bool CTaskWrapper::GetRiskOn(int kind) const {
  const CRisk* risk = RiskOf(kind);
  return risk != nullptr && risk->m_bRiskOn != 0;
}

// Every setter stores first, so that the after-change step schedules the
// plan with the new value.
bool CTaskWrapper::SetRiskOn(int kind, bool on) {
  CRisk* risk = RequireRisk(kind);
  if (risk == nullptr) return false;
  risk->m_bRiskOn = on ? 1 : 0;
  return Changed(false, false);
}

std::string CTaskWrapper::GetRiskFunction(int kind) const {
  const CRisk* risk = RiskOf(kind);
  return risk != nullptr ? FormatDistribution(*risk) : std::string();
}

bool CTaskWrapper::SetRiskFunction(int kind, const std::string& text) {
  CRisk* risk = RequireRisk(kind);
  if (risk == nullptr) return false;
  // A refused text must leave the risk as it was, also where the text
  // parser had already taken part of it.
  const CRisk before(*risk);
  const bool taken = SetFromText(*risk, text, false);
  if (!taken) {
    *risk = before;
    return Refuse(kErrorValueOutOfRange, kStrAutomationValueInvalid);
  }
  return Changed(false, false);
}

std::string CTaskWrapper::GetRiskNotes(int kind) const {
  const CRisk* risk = RiskOf(kind);
  return risk != nullptr ? risk->GetNotes() : std::string();
}

bool CTaskWrapper::SetRiskNotes(int kind, const std::string& text) {
  CRisk* risk = RequireRisk(kind);
  if (risk == nullptr) return false;
  risk->SetNotes(text);
  return Changed(false, false);
}

std::string CTaskWrapper::GetRiskDescription(int kind) const {
  const CRisk* risk = RiskOf(kind);
  return risk != nullptr ? GetOwnerDescription(*risk) : std::string();
}

// ---- Branch and link entries by key --------------------------------------------

int CTaskWrapper::FirstKey(int kind) {
  const CRisk* risk = RequireRisk(kind);
  if (risk == nullptr) return -1;
  if (kind == kBranch) return risk->m_lstTaskExist.empty() ? -1 : risk->m_lstTaskExist.front().m_nTask;
  if (risk->m_lstLinkExist.empty()) return -1;
  const CRiskLinkExist& first = risk->m_lstLinkExist.front();
  return LinkEntryKey(first.m_nTask, first.m_nLinkType);
}

CRiskTaskExist* CTaskWrapper::BranchEntry(int key) {
  CRisk* risk = RequireRisk(kBranch);
  if (risk == nullptr) return nullptr;
  auto& entries = risk->m_lstTaskExist;
  const auto found =
      std::find_if(entries.begin(), entries.end(), [key](const CRiskTaskExist& e) { return e.m_nTask == key; });
  if (found != entries.end()) return &*found;
  Refuse(kErrorRiskTaskNotValid, kStrAutomationTaskPartNotValid);
  return nullptr;
}

CRiskLinkExist* CTaskWrapper::LinkEntry(int key) {
  CRisk* risk = RequireRisk(kLinks);
  if (risk == nullptr) return nullptr;
  auto& entries = risk->m_lstLinkExist;
  const auto found = std::find_if(entries.begin(), entries.end(), [key](const CRiskLinkExist& e) {
    return LinkEntryKey(e.m_nTask, e.m_nLinkType) == key;
  });
  if (found != entries.end()) return &*found;
  Refuse(kErrorRiskLinkNotValid, kStrAutomationTaskPartNotValid);
  return nullptr;
}

const CRiskTaskExist* CTaskWrapper::GetNextBranchEntry(int& key) {
  const CRiskTaskExist* entry = BranchEntry(key);
  key = -1;
  if (entry == nullptr) return nullptr;
  const auto& entries = RiskOf(kBranch)->m_lstTaskExist;
  const auto next = static_cast<std::size_t>(entry - entries.data()) + 1;
  if (next < entries.size()) key = entries[next].m_nTask;
  return entry;
}

const CRiskTaskExist* CTaskWrapper::GetBranchEntry(int key) { return BranchEntry(key); }

const CRiskLinkExist* CTaskWrapper::GetNextLinkEntry(int& key) {
  const CRiskLinkExist* entry = LinkEntry(key);
  key = -1;
  if (entry == nullptr) return nullptr;
  const auto& entries = RiskOf(kLinks)->m_lstLinkExist;
  const auto next = static_cast<std::size_t>(entry - entries.data()) + 1;
  if (next < entries.size()) key = LinkEntryKey(entries[next].m_nTask, entries[next].m_nLinkType);
  return entry;
}

const CRiskLinkExist* CTaskWrapper::GetLinkEntry(int key) { return LinkEntry(key); }

// A stored probability changes what the next run samples, so the plan is
// marked modified like any other change.
bool CTaskWrapper::StoreProbability(double* probability, double percent) {
  if (probability == nullptr) return false;
  if (!ValidPercent(percent)) return OutOfRange();
  *probability = percent;
  return Changed(false, false);
}

bool CTaskWrapper::SetBranchProbability(int key, double percent) {
  CRiskTaskExist* entry = BranchEntry(key);
  return StoreProbability(entry != nullptr ? &entry->m_dProbability : nullptr, percent);
}

double CTaskWrapper::GetBranchProbability(int key) {
  const CRiskTaskExist* entry = BranchEntry(key);
  return entry != nullptr ? CCOMHelper::Round4(entry->m_dProbability) : 0.0;
}

bool CTaskWrapper::SetLinkProbability(int key, double percent) {
  CRiskLinkExist* entry = LinkEntry(key);
  return StoreProbability(entry != nullptr ? &entry->m_dProbability : nullptr, percent);
}

double CTaskWrapper::GetLinkProbability(int key) {
  const CRiskLinkExist* entry = LinkEntry(key);
  return entry != nullptr ? CCOMHelper::Round4(entry->m_dProbability) : 0.0;
}

// ---- Existence --------------------------------------------------------------------

bool CTaskWrapper::SetExistenceProbabilityType(int type) {
  CRisk* risk = RequireRisk(kExistence);
  if (risk == nullptr) return false;
  if (type == kRiskKeepLinksToOtherTasks || type == kRiskRemoveLinksToOtherTasks) risk->m_nProbabilityType = type;
  return Changed(false, false);
}

int CTaskWrapper::GetExistenceProbabilityType() {
  const CRisk* risk = RiskOf(kExistence);
  return risk != nullptr && risk->m_nProbabilityType == kRiskRemoveLinksToOtherTasks ? 1 : 0;
}

bool CTaskWrapper::SetExistenceProbability(double percent) {
  if (!ValidPercent(percent)) return OutOfRange();
  CRisk* risk = RequireRisk(kExistence);
  if (risk == nullptr) return false;
  if (!SetExistenceText(*risk, document_.Get()->FormatDecimalTrimmed(percent)))
    return Refuse(kErrorValueOutOfRange, kStrAutomationValueInvalid);
  return Changed(false, false);
}

double CTaskWrapper::GetExistenceProbability() {
  const CRisk* risk = RiskOf(kExistence);
  return risk != nullptr ? CCOMHelper::Round4(risk->GetExistenceProbability()) : 0.0;
}

bool CTaskWrapper::SetCorrelationParentRisk(CTaskWrapper* parent) {
  CRisk* risk = RequireRisk(kExistence);
  if (risk == nullptr) return false;
  if (parent == nullptr) {
    risk->m_nCorrelParent = -1;
    return Changed(false, false);
  }
  // An index into another plan's risk list would name an unrelated risk here.
  if (parent->document_.Get() != document_.Get()) return OutOfRange();
  const CRisk* other = parent->RiskOf(kExistence);
  if (other == nullptr) return Refuse(kErrorNoExistenceRisk, kStrAutomationNoExistenceRisk);
  const int otherIndex = static_cast<int>(parent->GetExistenceRiskId()) - 1;
  if (IsInCorrelationChain(*risk, otherIndex)) return Refuse(kErrorCorrelationLoop, kStrAutomationCorrelationLoop);
  risk->m_nCorrelParent = otherIndex;
  risk->m_dCorrelCoef = 1.0;
  return Changed(false, false);
}

bool CTaskWrapper::GetCorrelationParentRisk(int& task) {
  task = -1;
  CRisk* risk = RequireRisk(kExistence);
  if (risk == nullptr) return false;
  if (risk->m_nCorrelParent < 0) return true;
  CBrenmoDoc* plan = document_.Get();
  const CRisk* other = plan->GetRisk(risk->m_nCorrelParent);
  if (other == nullptr) return false;
  plan->UpdateRiskCache();
  task = other->m_nTaskIndex;
  return true;
}

// ---- Risk statistics -------------------------------------------------------------

double CTaskWrapper::Statistic(int fieldId) const { return CCOMHelper::Round4(Number(fieldId)); }

}  // namespace quel
