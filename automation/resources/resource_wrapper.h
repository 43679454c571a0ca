#pragma once
// The wrapper of one resource, or of none for the operations on the plan's
// resource table as a whole (adding and deleting resources, the escalation
// dates of sub-resource amounts). Each operation checks its arguments and
// records a refusal as an error number and text that the calling member
// reports; changes of one resource end with the after-change step (5760 when
// the analysis fails, the change standing). Dates are automation dates.
#include <string>

#include "automation/resources/resource_change_steps.h"

namespace quel {

class CResource;

// A change of one resource whose time analysis failed; the change stands.
inline constexpr int kErrorResourceAnalysisProblem = 5760;

class CResourceWrapper final : public ResourceFamilyWrapper {
 public:
  // A negative index binds no resource.
  CResourceWrapper(int index, PlanDocumentRef document);
  CResourceWrapper(const CResourceWrapper&) = delete;
  CResourceWrapper& operator=(const CResourceWrapper&) = delete;

  // Re-binds: the error number is cleared, the text kept.
  void Init(int index, PlanDocumentRef document);
  // Re-aims at the resource where it was found again; the error stays.
  void SetResource(int index) { index_ = index; }
  int GetIndex() const { return index_; }

  // ---- The resource table (resource_wrapper_table.cpp) ----------------------------
  // Upper case; 5761 for a forbidden character, 5762 for a name in use.
  bool ValidateNewName(const std::string& upperName);
  // Appends a resource of that name (upper case); no after-change step.
  bool AddResource(const std::string& name);
  // With all that refers to it; 5768 for a system resource, 6780 for one
  // that is gone. No after-change step.
  bool DeleteResource(int index);
  int GetEscalationDateCount() const;
  // Discards every escalated amount and makes `count` dates at the axis's
  // first day; a negative count is refused (5001). No after-change step.
  bool SetEscalationDateCount(int count);
  // `item` from 0; outside the dates: 5001. The time of day is dropped; a
  // date off the axis is stored as the axis's first day.
  bool SetEscalationDate(int item, double date);
  bool GetEscalationDate(int item, double& date);

  // ---- One resource ----------------------------------------------------------------
  std::string GetName() const;
  bool SetName(const std::string& name);
  std::string GetDescription() const;
  bool SetDescription(const std::string& text);
  bool GetLevel() const;
  bool SetLevel(bool level);
  double GetSupplyAmount() const;
  bool SetSupplyAmount(double amount);
  int GetSupplyType() const;
  // 0 or 1 only; leaving a profiled supply drops its profile.
  bool SetSupplyType(int type);
  double GetCost() const;
  int GetDefaultLoading() const;
  bool SetDefaultLoading(int loading);
  // Prefix descriptor and unit, "man hours".
  std::string GetUnitOfMeasure() const;
  // Trimmed, then split at the first plus sign into unit and prefix.
  bool SetUnitOfMeasure(const std::string& text);
  bool GetIsType() const;
  bool SetIsType(bool flag);
  bool GetIsAssignable() const;
  bool SetIsAssignable(bool flag);
  bool GetIsSystemResource() const;
  // The resource's own calendar; -1 for none.
  int GetCalendarIndex() const;
  // A calendar of the plan by name, or none for the "<No Calendar>" text;
  // 5763 for a name that is no calendar.
  bool SetCalendar(const std::string& name);
  // The supply summed over the sub-units from the earlier date to the later
  // one, both included; 0 when a date is off the axis (with the date's
  // error). Summed per stretch of equal supply, never per sub-unit.
  double GetSupply(double start, double finish);

  // ---- Its sub-resources (resource_wrapper_members.cpp) --------------------------
  // Appends the named resource as a member with the constant amount 1: at
  // most 250 members (5764), a resource of the plan (5762), no loop (5765),
  // not listed yet (5767). No after-change step: the collection runs it.
  bool AddSubResource(const std::string& name);
  // The position of the first entry whose member has exactly that name;
  // 5766 when none has.
  bool FindSubResource(const std::string& name, int& entry);
  // Every entry of the named member goes, with the risk of its amount.
  bool RemoveSubResource(const std::string& name);

 private:
  CResource* GetResource() const;
  // The bound resource, or null with 6780 recorded.
  CResource* OpenResource();
  // Stores through `edit` on the bound resource, then the after-change step.
  template <typename Edit>
  bool Change(Edit edit);

  int index_ = -1;
};

}  // namespace quel
