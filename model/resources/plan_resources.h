#pragma once
// The operations of a plan on its resource table, on each resource's
// sub-resource list and on the per-task assignment blocks of the assignment
// table. The records live in the plan's record store (PlanRecords); this
// component adds what those operations need beyond it: the application
// context for the questions and messages of a deletion, the plan's number
// text for amounts, the sorted resource order and the cost resource.
//
// Assignment groups: a task's assignment block holds its resource
// assignments (group 0, AssignmentCount records) followed by its
// summary-resource assignments (group 1, SummaryAssignmentCount records).
//
// Indexes: every operation checks the task and resource indexes it is
// given and reports a bad one as absence (false, -1, null), changing
// nothing.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/record_renumbering.h"
#include "model/records/resource_record.h"

namespace quel {

class ApplicationContext;
class IResourceAmountReferences;
class PlanNumberFormat;

inline constexpr int kAssignmentGroupResources = 0;
inline constexpr int kAssignmentGroupSummary = 1;

// Results of DeleteResource.
inline constexpr int kResourceDeleteCancelled = -1;
inline constexpr int kResourceNotDeleted = 0;
inline constexpr int kResourceDeleted = 1;
inline constexpr int kResourceDeletedYesToAll = -2;

CSubResourceEntry SubResourceEntryFromWords(const SubResourceEntryWords& words);

// Characters a resource ID must not hold: they build the resource lists of
// the sheets ("A[2];B").
inline constexpr std::string_view kResourceIdForbiddenCharacters = "[](){},";

class PlanResources final : private IRecordRenumberingObserver {
 public:
  // Both must outlive the component; it follows the store's resource
  // renumbering from construction to destruction.
  PlanResources(ApplicationContext& context, PlanRecords& records, const PlanNumberFormat& numbers);
  ~PlanResources() override;
  PlanResources(const PlanResources&) = delete;
  PlanResources& operator=(const PlanResources&) = delete;

  // The risk list and profile table that removing assignments and
  // sub-resource entries tells; null (the default): none. Not owned.
  void SetAmountReferences(IResourceAmountReferences* references) { references_ = references; }

  // ---- Resources -----------------------------------------------------------
  // Makes a resource and appends it: ID and description as given (case
  // kept), Calendar and WorkCalendar the calendar, the default loading, cost
  // per unit and system flags, not levelled, unit cost 0, infinite supply,
  // no supply points or sub-resources, empty prefix and unit texts, the
  // plan's next resource number. Always true.
  bool AddResource(std::string_view id, std::string_view description, int defaultLoading, double costPerUnit,
                   int calendar, bool isSystemType, bool isSystemAssignable, bool isSystemResource);
  // Deletes the resource and everything that refers to it: the assignments
  // of it (both groups of every task), the sub-resource entries naming it
  // (their risks or profile rows go too), its own supply points and
  // sub-resource entries (likewise). With `ask`, a system resource is
  // refused with message 9807 (silently with `quiet`, too), and a resource
  // in use is deleted only when the user agrees (6933, 6934 or 6935; Yes/No,
  // or Yes / Yes to all / No / Cancel with askWithYesToAll). Results:
  // kResourceDeleted, kResourceNotDeleted (also for a bad index),
  // kResourceDeleteCancelled, kResourceDeletedYesToAll.
  int DeleteResource(int index, bool ask, bool askWithYesToAll, bool quiet);
  // The first resource whose ID equals the text exactly; -1 when none.
  int FindResourceById(std::string_view id) const;
  // The first resource whose ID equals the text without regard to case
  // (resources keep the case they were given, queries come typed in any
  // case). False and -1 when none.
  bool FindResourceIndexById(std::string_view id, int& index) const;
  // FindResourceIndexById first; otherwise the first resource whose label
  // "ID - Description" begins with the text (case matters). False and -1
  // when none, and for an empty text.
  bool FindResourceByIdOrLabel(std::string_view text, int& index) const;
  // For importers: a copy of the resource with that ID (found as
  // FindResourceIndexById finds it) and false; or, for an ID no resource
  // has, true with the caller's record made a fresh resource: the
  // upper-cased ID, empty description, calendars 0, Normal loading, not
  // levelled, costs 0, infinite supply, no supply points or sub-resources,
  // assignable but neither system type nor system resource; its prefix and
  // unit texts and Number stay as they were.
  bool GetResourceOrDefaults(std::string_view id, CResource& resource) const;
  // True when the text holds none of kResourceIdForbiddenCharacters.
  static bool IsValidResourceId(std::string_view text);
  // True when some resource is levelled and its supply is not infinite.
  bool HasLeveledResources() const;

  // The sorted resource order: resource indexes by ID, ascending, case
  // matters (UTF-16 code unit order; equal IDs keep index order). Rebuilt
  // on request; resource inserts and deletions keep it pointing at the same
  // resources meanwhile.
  void BuildResourceSortOrder();
  const std::vector<int>& GetResourceSortOrder() const { return sortOrder_; }

  // The cost resource: the one resource whose amounts are money; -1 none.
  int GetCostResource() const { return costResource_; }
  void SetCostResource(int resource) { costResource_ = resource; }
  // Decimals of resource quantities in amount texts.
  int GetQuantityDecimals() const { return quantityDecimals_; }
  void SetQuantityDecimals(int decimals) { quantityDecimals_ = decimals; }
  // An amount of the resource as text: cost text for the cost resource,
  // "prefix amount unit" otherwise (the amount in number style 3 with the
  // quantity decimals); the bare number for an index that names no resource.
  std::string FormatResourceAmount(double amount, int resource) const;

  // ---- Assignments -----------------------------------------------------------
  // Inserts the record at the end of the task's group (a task without
  // assignment records starts its block at the end of the table); later
  // blocks of other tasks move up. False, with nothing changed, for a bad
  // task or group, or a task whose block lies outside the table.
  bool InsertAssignment(int task, const CAssignment& assignment, int group);
  bool InsertAssignment(int task, const AssignmentRecordWords& words, int group) {
    return InsertAssignment(task, AssignmentFromWords(words), group);
  }
  // When the task's group 0 already holds an assignment of the resource, the
  // quantities Actual, Amount, Budget and Remaining are added to it and the
  // result is true; otherwise the record is inserted into the group (false).
  bool AddOrAccumulateAssignment(int task, const CAssignment& assignment, int group);
  // Removes the first record of the task's group that names the resource
  // (its risk is deleted too); later records and blocks move down. False
  // when there is none.
  bool RemoveAssignment(int task, int resource, int group);
  // The task's group-0 assignment of the resource; null when none.
  CAssignment* FindTaskAssignment(int task, int resource);
  CAssignment* FindTaskAssignment(const CTask& task, int resource);
  // The same for the resource found by FindResourceIndexById.
  CAssignment* FindTaskAssignmentById(const CTask& task, std::string_view resourceId);
  // The plan's default assignment for the resource: Resource set, Loading
  // the resource's default loading (kept from the default for a bad index).
  void NewAssignmentFromDefaults(CAssignment& assignment, int resource) const;

  // ---- Sub-resources -----------------------------------------------------------
  // Appends {subResource, 0, amount, code, 0} to the resource's list (code -1:
  // a constant amount). False for a bad resource index; the sub-resource
  // index is taken as given (plan readers fill lists before all resources
  // exist).
  bool AddSubResource(int resource, int subResource, double amount, int code);
  bool AddSubResourceEntry(int resource, const SubResourceEntryWords& words);
  // False when parent and sub-resource are the same resource, when the
  // parent is among the sub-resource's sub-resources at any depth (the list
  // would become a cycle), or for a bad index.
  bool CanAddSubResource(int parent, int subResource) const;
  // Appends {subResource, 0, amount, code, reserved} when CanAddSubResource
  // allows it; returns that answer.
  bool AddSubResourceChecked(int parent, int subResource, double amount, int code, int reserved = 0);

 private:
  // IRecordRenumberingObserver: keeps the sorted order and the cost
  // resource on the same resources.
  void OnRecordInserted(PlanTable table, int index) override;
  void OnRecordRemoved(PlanTable table, int index) override;

  // Where the task's group g lies in the assignment table.
  struct GroupSpan {
    int first = 0;
    int count = 0;
  };
  bool GetGroupSpan(const CTask& task, int group, GroupSpan& span) const;
  // 0 unused; 1 some assignment names it; 2 some sub-resource list names
  // it; 3 both.
  int GetResourceUsage(int index) const;
  // Asks whether the resource in use may be deleted; a DeleteResource
  // result, kResourceDeleted when the user agrees.
  int AskDeleteUsedResource(const CResource& resource, int usage, bool askWithYesToAll);
  // Drops the risk or profile row of the entry's amount.
  void ReleaseSubResourceAmount(CSubResourceEntry& entry);

  ApplicationContext& context_;
  PlanRecords& records_;
  const PlanNumberFormat& numbers_;
  IResourceAmountReferences* references_ = nullptr;
  std::vector<int> sortOrder_;
  int costResource_ = -1;
  int quantityDecimals_ = 2;
};

// For a parsed resource list: false when one of the first n entries names
// the same resource index as entry n (the entry repeats a resource already
// listed); also false when there is no entry n. resourceOf gives an
// entry's resource index.
template <typename Entry, typename ResourceOf>
bool IsAssignmentResourceNew(std::span<const Entry> entries, int n, ResourceOf resourceOf) {
  if (n < 0 || static_cast<std::size_t>(n) >= entries.size()) return false;
  const auto resource = resourceOf(entries[static_cast<std::size_t>(n)]);
  return std::none_of(entries.begin(), entries.begin() + n,
                      [&](const Entry& entry) { return resourceOf(entry) == resource; });
}

}  // namespace quel
