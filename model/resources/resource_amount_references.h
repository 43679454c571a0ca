#pragma once
namespace quel {

// What removing assignments and sub-resource entries needs of the plan's
// risk list and of its sub-resource profile table, which live in other
// subsystems. The plan document implements it once both exist; without it
// the references are simply dropped (there is then no risk list or profile
// table that could hold anything for them).
struct CSubResourceEntry;

class IResourceAmountReferences {
 public:
  virtual ~IResourceAmountReferences() = default;
  // Removes the risk at that index of the plan's risk list and renumbers
  // every risk index held elsewhere (tasks, links, assignments' Risk,
  // sub-resource entries' Code) so that they keep naming the same risks.
  virtual void DeleteRisk(int risk) = 0;
  // Makes the entry's profiled amount constant: its row of the profile table
  // goes, its Code becomes -1 and the codes of later rows move up.
  virtual void RemoveSubResourceProfile(CSubResourceEntry& entry) = 0;
};

}  // namespace quel
