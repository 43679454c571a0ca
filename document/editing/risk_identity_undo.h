#pragma once
// The keys and correlations of a task's risks, kept by an edit that goes
// back through the field setter from text. A setter that deleted a risk
// makes it anew under a new key on Undo; without this the risk would lose
// its correlations, and every partner would lose its entry for it.
#include <string>
#include <vector>

#include "risk/correlation/correlation_map.h"

namespace quel {

class CBrenmoDoc;
class CRisk;
class PlanRiskList;

// A risk put back into the list: each partner its correlations name that is
// still in the plan gets its entry for the risk again (deleting the risk took
// those entries away); names of partners gone are dropped.
void GivePartnersTheirEntries(PlanRiskList& list, CRisk& risk);

class TaskRiskIdentities {
 public:
  // The risks the task holds now (its own and its assignments').
  void Save(const CBrenmoDoc& document, int taskIndex);
  // After the old text is written back: each saved risk missing from the
  // plan gives its key and correlations to the risk now in its place (same
  // kind, or the assignment of the same resource), partners included.
  void Restore(CBrenmoDoc& document, int taskIndex) const;

  int HeapBytes() const;

 private:
  struct Saved {
    int kind = 0;
    std::string resourceId;  // an assignment's risk: its resource's ID
    std::string key;
    CorrelationMap correlations;
  };
  std::vector<Saved> saved_;
};

}  // namespace quel
