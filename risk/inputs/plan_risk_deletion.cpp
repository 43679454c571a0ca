// Deleting risks from the plan's risk list, and putting one back at its
// place, with the renumbering of every position held elsewhere.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/records/plan_records.h"
#include "risk/correlation/correlation_partner_positions.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/inputs/risk_key_index.h"

namespace quel {

namespace {

// A held position after the map old -> new (-1 gone); values below 0 stay.
template <typename Int>
Int Renumbered(Int held, const std::vector<int>& newIndex) {
  if (held < 0) return held;
  const auto at = static_cast<std::size_t>(held);
  // A slot beyond the list names nothing the list could renumber: it is
  // left for the loader's checks rather than guessed at.
  if (at >= newIndex.size()) return held;
  return static_cast<Int>(newIndex[at]);
}

}  // namespace

bool PlanRiskList::DeleteRisk(int index) {
  if (index < 0 || index >= GetCount()) return false;
  DeleteRisks({index});
  return true;
}

void PlanRiskList::HoldDeletions() { ++deletionHolds_; }

void PlanRiskList::ReleaseDeletions() {
  if (deletionHolds_ == 0 || --deletionHolds_ > 0) return;
  DeleteRisks(std::exchange(heldDeletions_, {}));
}

void PlanRiskList::DeleteRisks(std::vector<int> indexes) {
  if (deletionHolds_ > 0) {
    for (const int index : indexes) {
      if (index < 0 || index >= GetCount()) continue;
      heldDeletions_.push_back(index);
      // Gone for everyone who looks for it, though it keeps its place.
      RemoveCorrelations(*risks_[static_cast<std::size_t>(index)]);
      SetRiskKey(index, std::string());
    }
    return;
  }
  std::vector<int> newIndex(risks_.size(), 0);
  bool any = false;
  for (const int index : indexes) {
    if (index < 0 || index >= GetCount()) continue;
    newIndex[static_cast<std::size_t>(index)] = -1;
    any = true;
  }
  if (!any) return;
  int next = 0;
  for (int& slot : newIndex) slot = slot == -1 ? -1 : next++;
  RemoveAndRenumber(newIndex);
}

void PlanRiskList::RemoveAndRenumber(const std::vector<int>& newIndex) {
  ++renumberings_;
  // Correlations first, while every partner can still be found by key.
  std::vector<CRisk*> going;
  for (std::size_t i = 0; i < risks_.size(); ++i)
    if (newIndex[i] == -1) going.push_back(risks_[i].get());
  RemoveCorrelations(going);

  std::vector<std::unique_ptr<CRisk>> kept;
  kept.reserve(risks_.size());
  for (std::size_t i = 0; i < risks_.size(); ++i)
    if (newIndex[i] != -1) kept.push_back(std::move(risks_[i]));
  risks_ = std::move(kept);
  RenumberHeldPositions(newIndex);
}

int PlanRiskList::Insert(int position, std::unique_ptr<CRisk> risk) {
  if (position < 0 || position >= GetCount()) return Append(std::move(risk));
  std::vector<int> newIndex(risks_.size(), 0);
  for (std::size_t i = 0; i < newIndex.size(); ++i)
    newIndex[i] = static_cast<int>(i) < position ? static_cast<int>(i) : static_cast<int>(i) + 1;
  ++renumberings_;
  for (int& held : heldDeletions_)
    if (held >= position) ++held;
  risks_.insert(risks_.begin() + position, std::move(risk));
  // The new risk's own "same as" parent names a position of the list before
  // the insertion, as every other one does.
  RenumberHeldPositions(newIndex);
  return position;
}

void PlanRiskList::RenumberHeldPositions(const std::vector<int>& newIndex) {
  for (const auto& risk : risks_)
    if (risk != nullptr) risk->m_nCorrelParent = Renumbered(risk->m_nCorrelParent, newIndex);
  keyIndex_->Invalidate();
  partnerPositions_.reset();
  depths_.clear();

  records_.Tasks().ForEach([&](CTask& task) {
    task.DurationRisk = Renumbered(task.DurationRisk, newIndex);
    task.LinksRisk = Renumbered(task.LinksRisk, newIndex);
    task.BranchRisk = Renumbered(task.BranchRisk, newIndex);
    task.ExistenceRisk = Renumbered(task.ExistenceRisk, newIndex);
  });
  records_.Assignments().ForEach(
      [&](CAssignment& assignment) { assignment.Risk = Renumbered(assignment.Risk, newIndex); });
  records_.Resources().ForEach([&](CResource& resource) {
    for (CSubResourceEntry& entry : resource.SubResources) entry.Code = Renumbered(entry.Code, newIndex);
  });
}

void PlanRiskList::RemoveCorrelations(CRisk& risk) {
  CRisk* const one[] = {&risk};
  RemoveCorrelations(one);
}

void PlanRiskList::RemoveCorrelations(std::span<CRisk* const> risks) {
  // Pairs are held on both sides: risks holding none have no partner to
  // tell, and need no look-up by key (which would build the key index anew
  // after every deletion of a run of deletions).
  if (std::all_of(risks.begin(), risks.end(),
                  [](const CRisk* risk) { return risk == nullptr || risk->m_mapCorrelations.empty(); }))
    return;
  // Partners that lose all their pairs as well need not lose them one by one.
  std::vector<char> going(risks_.size(), 0);
  for (const CRisk* risk : risks) {
    const int position = risk != nullptr ? FindRisk(risk->m_strKey) : -1;
    if (position >= 0 && risks_[static_cast<std::size_t>(position)].get() == risk)
      going[static_cast<std::size_t>(position)] = 1;
  }
  if (!partnerPositions_) {
    partnerPositions_ = std::make_unique<CorrelationPartnerPositions>(
        [this](const std::string& key) { return FindRisk(key); },
        [this](int position, const std::string& key) {
          const CRisk* held = GetRisk(position);
          return held != nullptr && held->m_strKey == key;
        });
  }
  // The members of a group that go as well are known by their places in it:
  // their pairs need no partner looked up.
  std::unordered_map<const CorrelationGroup*, std::vector<char>> goingMembers;
  for (const CRisk* risk : risks) {
    const int position = risk != nullptr ? FindRisk(risk->m_strKey) : -1;
    if (position < 0 || going[static_cast<std::size_t>(position)] == 0) continue;
    risk->m_mapCorrelations.ForEachGroup([&](const CorrelationGroup& group, std::uint32_t self) {
      if (group.keys[self] != risk->m_strKey) return;
      std::vector<char>& members = goingMembers[&group];
      members.resize(group.keys.size(), 0);
      members[self] = 1;
    });
  }
  for (CRisk* risk : risks) {
    if (risk == nullptr) continue;
    const CorrelationMap& map = risk->m_mapCorrelations;
    const CorrelationGroup* lastGroup = nullptr;
    const std::vector<char>* lastMembers = nullptr;
    for (auto entry = map.begin(); entry != map.end(); ++entry) {
      const CorrelationMap::Source source = entry.GetSource();
      if (source.group != nullptr) {
        if (source.group != lastGroup) {
          const auto found = goingMembers.find(source.group);
          lastGroup = source.group;
          lastMembers = found == goingMembers.end() ? nullptr : &found->second;
        }
        if (lastMembers != nullptr && (*lastMembers)[source.member] != 0) continue;
      }
      const int position = partnerPositions_->Position(entry);
      CRisk* partner = GetRisk(position);
      if (partner == nullptr || partner == risk || going[static_cast<std::size_t>(position)] != 0) continue;
      partner->m_mapCorrelations.Erase(risk->m_strKey, {source.group, source.member, source.self});
    }
    risk->m_mapCorrelations.clear();
  }
}

void PlanRiskList::OnCalendarDeleted(int calendar) {
  std::vector<int> gone;
  for (int i = 0; i < GetCount(); ++i) {
    CRisk& risk = *risks_[static_cast<std::size_t>(i)];
    if (risk.m_nKind != kRiskKindCalendar) continue;
    if (risk.m_nCalendarIndex == calendar)
      gone.push_back(i);
    else if (risk.m_nCalendarIndex > calendar)
      --risk.m_nCalendarIndex;
  }
  DeleteRisks(std::move(gone));
}

}  // namespace quel
