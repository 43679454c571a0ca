/*
 * Holds the plan's risks in order and keeps what depends on their positions or keys in step.
 * GetRisk answers null outside the list, and the other methods use that as their range check. Key
 * writes pass through keyIndex_ before they reach the risk, and Replace drops whatever was derived
 * from the old positions. Notices from the record store arrive through the observer callbacks,
 * which shift the task and resource indexes that the risks hold.
 */
#include "risk/inputs/plan_risk_list.h"

#include <cstddef>
#include <string>
#include <utility>

#include "model/records/plan_records.h"
#include "risk/correlation/correlation_partner_positions.h"
#include "risk/risk.h"
#include "risk/inputs/risk_entry_bookkeeping.h"
#include "risk/inputs/risk_key_index.h"

namespace quel {

PlanRiskList::PlanRiskList(PlanRecords& records, IRiskPlan* plan)
    : records_(records), plan_(plan), keyIndex_(std::make_unique<RiskKeyIndex>()) {
  // The store is held by reference and is used again in the destructor, so it must outlive this
  // list.
  records_.AddRecordObserver(this);
}

PlanRiskList::~PlanRiskList() { records_.RemoveRecordObserver(this); }

CRisk* PlanRiskList::GetRisk(int index) {
  return index < 0 || index >= GetCount() ? nullptr : risks_[static_cast<std::size_t>(index)].get();
}

const CRisk* PlanRiskList::GetRisk(int index) const {
  return index < 0 || index >= GetCount() ? nullptr : risks_[static_cast<std::size_t>(index)].get();
}

int PlanRiskList::FindRisk(std::string_view key) const { return keyIndex_->Find(risks_, key); }

bool PlanRiskList::SetRiskKey(int index, std::string key) {
  CRisk* risk = GetRisk(index);
  if (risk == nullptr) return false;
  // Must run before the key is written: the old key is still read from the risk here, and the new
  // one is moved away below.
  keyIndex_->KeyChanging(risk->m_strKey, key, index);
  // A key taken may now be found first here rather than where a kept
  // partner position says; a key dropped is caught when a position is
  // confirmed.
  if (!key.empty()) partnerPositions_.reset();
  risk->m_strKey = std::move(key);
  return true;
}

void PlanRiskList::SetRiskKey(CRisk& risk, std::string key) {
  // Keys are unique: the risk's own key finds it at once.
  int index = FindRisk(risk.m_strKey);
  // The look-up may give -1, or another risk if two share a key, so the address decides; on a
  // mismatch the list is searched by address.
  if (GetRisk(index) != &risk) {
    index = -1;
    for (std::size_t i = 0; i < risks_.size() && index < 0; ++i)
      if (risks_[i].get() == &risk) index = static_cast<int>(i);
  }
  if (index < 0) {
    risk.m_strKey = std::move(key);
    return;
  }
  SetRiskKey(index, std::move(key));
}

std::unique_ptr<CRisk> PlanRiskList::MakeRisk(int kind, int type) const {
  return std::make_unique<CRisk>(plan_, kind, type);
}

int PlanRiskList::Append(std::unique_ptr<CRisk> risk) {
  const int index = GetCount();
  risks_.push_back(std::move(risk));
  // A null pointer still takes a position but has no key to index.
  if (risks_.back() != nullptr) keyIndex_->Appended(*risks_.back(), index);
  return index;
}

void PlanRiskList::Replace(std::vector<std::unique_ptr<CRisk>> risks) {
  risks_ = std::move(risks);
  // Noted positions refer to the old list and would name the wrong risks in the new one. The hold
  // count itself stays, so an open hold can still be released.
  heldDeletions_.clear();
  keyIndex_->Invalidate();
  partnerPositions_.reset();
  depths_.clear();
  greatestDepth_ = 0;
}

void PlanRiskList::CacheEntryTexts() {
  const auto idOf = [this](int task) {
    const CTask* record = records_.TryGetTask(task);
    return record != nullptr ? record->ID : std::string();
  };
  // The qualifier is needed: inside the class the plain name finds this method, not the free
  // function.
  for (const auto& risk : risks_) quel::CacheEntryTexts(*risk, idOf);
}

// With the table {2, 0, 1} a risk on task 0 moves to task 2; an index past the end of the table
// becomes -1, and a negative one is left alone.
void PlanRiskList::RenumberTaskEntries(std::span<const int> table) {
  for (const auto& risk : risks_) {
    OnTasksRenumbered(*risk, table);
    if (risk->m_nTaskIndex >= 0) {
      const auto at = static_cast<std::size_t>(risk->m_nTaskIndex);
      risk->m_nTaskIndex = at < table.size() ? table[at] : -1;
    }
  }
}

void PlanRiskList::OnRecordInserted(PlanTable table, int index) {
  // Risks hold task and resource indexes only.
  if (table != PlanTable::Tasks && table != PlanTable::Resources) return;
  for (const auto& risk : risks_) {
    if (table == PlanTable::Tasks) {
      OnTaskInserted(*risk, index);
      // A negative index means no task and must not be shifted into a real one.
      if (risk->m_nTaskIndex >= 0) risk->m_nTaskIndex = RenumberAfterInsert(risk->m_nTaskIndex, index);
    } else if (table == PlanTable::Resources && risk->m_nResourceIndex >= 0) {
      risk->m_nResourceIndex = RenumberAfterInsert(risk->m_nResourceIndex, index);
    }
  }
}

void PlanRiskList::OnRecordsRenumbered(PlanTable table, std::span<const int> oldToNew) {
  if (table == PlanTable::Tasks) {
    RenumberTaskEntries(oldToNew);
    return;
  }
  IRecordRenumberingObserver::OnRecordsRenumbered(table, oldToNew);
}

void PlanRiskList::OnRecordRemoved(PlanTable table, int index) {
  if (table != PlanTable::Tasks && table != PlanTable::Resources) return;
  for (const auto& risk : risks_) {
    if (table == PlanTable::Tasks) {
      // The record is gone: entries keep the ID cached before the deletion.
      OnTaskDeleted(*risk, index, {});
      if (risk->m_nTaskIndex >= 0) risk->m_nTaskIndex = RenumberAfterRemove(risk->m_nTaskIndex, index);
    } else if (table == PlanTable::Resources && risk->m_nResourceIndex >= 0) {
      risk->m_nResourceIndex = RenumberAfterRemove(risk->m_nResourceIndex, index);
    }
  }
}

}  // namespace quel
