#pragma once
// The plan's risk list: every risk input of a plan in one ordered list, held
// by the plan document. Plan elements refer to a risk by its position: the
// four risk slots of a task (duration, links, branch, existence), the slot
// of a resource assignment and the code of a sub-resource entry (0 and
// above). A calendar risk names its calendar itself.
//
// The list keeps every held position consistent: deleting risks renumbers
// the slots, the "same as" parents and the correlation partners; task
// inserts and removals reach the task indexes inside links, branch and
// existence entries through the record store's renumbering notices; and
// re-binding refreshes each risk's owner caches from the slots and drops the
// risks no element refers to any more.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/record_renumbering.h"

namespace quel {

class CRisk;
class IRiskPlan;
class PlanRecords;
class CorrelationPartnerPositions;
class RiskKeyIndex;

class PlanRiskList final : private IRecordRenumberingObserver {
 public:
  // Follows the store's renumbering from construction to destruction. New
  // and loaded risks are made for `plan` (may be null).
  PlanRiskList(PlanRecords& records, IRiskPlan* plan);
  ~PlanRiskList() override;
  PlanRiskList(const PlanRiskList&) = delete;
  PlanRiskList& operator=(const PlanRiskList&) = delete;

  IRiskPlan* GetPlan() const { return plan_; }

  // ---- The list --------------------------------------------------------------
  int GetCount() const { return static_cast<int>(risks_.size()); }
  // Null for a position outside the list.
  CRisk* GetRisk(int index);
  const CRisk* GetRisk(int index) const;
  // The position of the first risk whose key equals the text exactly; -1.
  // Hashed, a miss included: every key of a risk in the list is written
  // through SetRiskKey (or comes with Append or Replace), which keeps the
  // index in step. The index is built again when the list changed shape or
  // when the risk it names no longer has the key.
  int FindRisk(std::string_view key) const;
  // Writes the key of the risk at that position and keeps the index in
  // step, so that finding either key stays a hashed look-up. False for a
  // position outside the list.
  bool SetRiskKey(int index, std::string key);
  // The same for a risk known by its address; a risk the list does not
  // hold only has its key written.
  void SetRiskKey(CRisk& risk, std::string key);
  // A new risk of the plan (CRisk(plan, kind, type)), not yet in the list.
  std::unique_ptr<CRisk> MakeRisk(int kind, int type) const;
  // Appends and returns the new position (the count before the append).
  int Append(std::unique_ptr<CRisk> risk);
  // Puts the risk at that position (a deletion undone): the risks from
  // there on move up one, and every position held of them (slots of tasks,
  // assignments and sub-resource entries, "same as" parents, the new risk's
  // own included) follows. A position outside the list appends. Returns the
  // risk's position.
  int Insert(int position, std::unique_ptr<CRisk> risk);
  // Replaces the whole list (a loaded plan); no slot is touched.
  void Replace(std::vector<std::unique_ptr<CRisk>> risks);

  // ---- Deletion (plan_risk_deletion.cpp) ----------------------------------------
  // Deletes the risk at that position: "same as" parents naming it become
  // -1 and later ones move down, its correlations leave its partners, and
  // every slot of tasks, assignments and sub-resource entries naming it
  // becomes -1 while later ones move down (profiled sub-resource codes,
  // below -1, are never touched). False, with nothing changed, for a
  // position outside the list.
  bool DeleteRisk(int index);
  // Deletes several positions at once with the end state of deleting them
  // one by one; positions outside the list are ignored.
  void DeleteRisks(std::vector<int> indexes);
  // Between these two, deletions are only noted: every position stays as
  // it is (so positions read on the way still name the same risks), and
  // the noted risks go together at the release, ending as deleting them one
  // by one would. Deleting many tasks, or undoing a quick risk over many,
  // costs one renumbering this way, not one per risk. A noted risk leaves
  // its correlation partners at once and its key is dropped, so nothing
  // finds it by key any more (a risk put back with that key is the one
  // found). A position noted twice is deleted once. Holds nest: the noted
  // risks go at the last release.
  void HoldDeletions();
  void ReleaseDeletions();
  // How often deletions renumbered the list and the slots (for tests and
  // measurements).
  int GetRenumberingCount() const { return renumberings_; }
  // Takes this risk's key out of every partner's map and empties its map.
  void RemoveCorrelations(CRisk& risk);
  // The same for each of the risks, at the cost of one pass over their maps.
  void RemoveCorrelations(std::span<CRisk* const> risks);
  // A plan calendar was deleted: its calendar risks go, and calendar risks
  // of later calendars follow their calendar down.
  void OnCalendarDeleted(int calendar);

  // ---- Task entries ---------------------------------------------------------------
  // Every entry caches the ID of its task, so that an entry whose task is
  // deleted keeps naming it. Run before tasks are deleted or moved.
  void CacheEntryTexts();
  // Tasks were reordered: each entry index becomes table[index].
  void RenumberTaskEntries(std::span<const int> table);

  // ---- Owners (plan_risk_owners.cpp) -------------------------------------------------
  // Refreshes every risk's owner caches and handle from the slots that name
  // it (a branch risk also drops the entries that are no longer successors
  // of its task), then deletes the risks whose owner check fails
  // (IsRiskBound) with the renumbering of DeleteRisk.
  void RebindOwners(int calendarCount);

  // ---- "Same as" chains and pending correlations (plan_risk_same_as.cpp) --------------
  // Numbers the risks by position (m_nOwnIndex) and computes each one's depth:
  // the steps from it up its chain of switched-on existence parents. A walk
  // never takes more steps than the list has risks. Returns the greatest.
  int ComputeSameAsDepths();
  // From the last ComputeSameAsDepths; 0 for a position it did not see.
  int GetSameAsDepth(int index) const;
  int GetGreatestSameAsDepth() const { return greatestDepth_; }
  // Whether `sought` is on the chain of parents from `start` (start counts).
  bool IsInSameAsChain(int start, int sought) const;
  // Makes `parent` (-1: none) the risk's "same as" parent; refused when that
  // would close a chain on itself or a position is outside the list.
  bool SetSameAsParent(int index, int parent);
  // Parents outside the list become -1, and every risk whose chain leads
  // back to itself loses its parent. Returns how many were cleared.
  int RepairSameAsParents();
  // Files of older versions keep a pending correlation in the parent fields
  // of kinds below 5: each becomes a correlation pair, and the fields are
  // cleared. A partner outside the list is dropped.
  void ApplyPendingCorrelations();

 private:
  void OnRecordInserted(PlanTable table, int index) override;
  void OnRecordRemoved(PlanTable table, int index) override;
  // A purge's task map is applied in one pass (entries keep their cached
  // IDs); other tables go the default way.
  void OnRecordsRenumbered(PlanTable table, std::span<const int> oldToNew) override;
  // Applies a map old position -> new position (-1 gone) to every slot and
  // parent, then erases the risks that map to -1.
  void RemoveAndRenumber(const std::vector<int>& newIndex);
  // Every position held outside the list after the map old -> new (-1 gone).
  void RenumberHeldPositions(const std::vector<int>& newIndex);

  PlanRecords& records_;
  IRiskPlan* plan_;
  std::vector<std::unique_ptr<CRisk>> risks_;
  std::unique_ptr<RiskKeyIndex> keyIndex_;
  // Positions of the partners groups name, kept while no risk moves or
  // takes a key (each position is confirmed by its key when used):
  // removing the members of a large group one at a time then costs no key
  // look-ups.
  std::unique_ptr<CorrelationPartnerPositions> partnerPositions_;
  std::vector<int> depths_;
  int greatestDepth_ = 0;
  int deletionHolds_ = 0;
  int renumberings_ = 0;
  std::vector<int> heldDeletions_;
};

// Holds a list's deletions for a scope (see HoldDeletions); Release lets
// them go early.
class HeldRiskDeletions {
 public:
  explicit HeldRiskDeletions(PlanRiskList& risks) : risks_(risks) { risks_.HoldDeletions(); }
  ~HeldRiskDeletions() { Release(); }
  HeldRiskDeletions(const HeldRiskDeletions&) = delete;
  HeldRiskDeletions& operator=(const HeldRiskDeletions&) = delete;
  void Release() {
    if (held_) risks_.ReleaseDeletions();
    held_ = false;
  }

 private:
  PlanRiskList& risks_;
  bool held_ = true;
};

}  // namespace quel
