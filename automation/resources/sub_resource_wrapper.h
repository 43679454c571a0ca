#pragma once
// The wrapper of one entry of a resource's list of sub-resources: its
// amount (units of the member per unit of the parent) and how that amount is
// given: constant, escalated (one value per escalation period) or a
// distribution (a quantity risk of the plan). Changes end with the
// after-change step (5820 when the analysis fails, the change standing).
#include "automation/resources/resource_change_steps.h"

namespace quel {

struct CSubResourceEntry;

// How a sub-resource amount is given.
inline constexpr int kAmountConstant = 0;
inline constexpr int kAmountEscalated = 1;
inline constexpr int kAmountDistribution = 2;

class CSubResourceWrapper final : public ResourceFamilyWrapper {
 public:
  CSubResourceWrapper(PlanDocumentRef document, int parent, int entry);
  CSubResourceWrapper(const CSubResourceWrapper&) = delete;
  CSubResourceWrapper& operator=(const CSubResourceWrapper&) = delete;

  // Re-aims at the entry where it was found again; the error stays.
  void SetEntry(int parent, int entry);
  int GetParent() const { return parent_; }
  int GetEntry() const { return entry_; }

  // The constant amount; for an escalated amount its first period's value.
  double GetAmount() const;
  // The constant amount, whatever the kind.
  bool SetAmount(double amount);
  int GetAmountType() const;
  // Only kAmountConstant is taken (5830 names the members that give the
  // others); it drops an escalation or a risk, keeping the constant amount.
  bool SetAmountType(int type);
  // `period` from 1. 5829 while the plan has no escalation table, 5001 for
  // a period outside it; a constant amount becomes escalated (every period
  // its constant amount), a distribution loses its risk first.
  bool SetEscalationData(int period, double value);
  // 5001 for a period outside the table, 5828 for an amount that is not
  // escalated.
  bool GetEscalationData(int period, double& value);
  // -1 gives the amount a quick risk when it has none (an escalated one
  // becomes constant first), 1 deletes its risk; other actions change
  // nothing. `exists` tells whether the amount has a risk afterwards.
  bool RiskAmount(int action, bool& exists);

 private:
  CSubResourceEntry* Entry() const;

  int parent_;
  int entry_;
};

}  // namespace quel
