#pragma once
// The flat lists a risk run walks in every iteration, built once before the
// first: the plan elements whose values are sampled and the switched-on
// probabilistic risks, each with what it touches already looked up (link
// records, owner tasks, probabilities), since neither the network nor the
// risks change during a run. Risks, owners or entries that do not fit the
// plan (an index outside a table, a link that no longer exists, a risk of
// another kind in an element's slot) are left out here, once.
#include <span>
#include <vector>

#include "risk/sampling/iteration_snapshot.h"

namespace quel {

class CRisk;
class LinkTwinTable;
class PlanRecords;

// Every entry that reads a risk's sample names the risk and its position in
// the plan's risk list (where an iteration's sample set keeps its number).
// A task whose remaining duration is sampled.
struct DurationSample {
  int task = 0;
  const CRisk* risk = nullptr;
  int riskIndex = 0;
  bool operator==(const DurationSample&) const = default;
};
// An assignment (index in the assignment table) whose quantity is sampled.
struct AssignmentSample {
  int assignment = 0;
  const CRisk* risk = nullptr;
  int riskIndex = 0;
  bool operator==(const AssignmentSample&) const = default;
};
// A sub-resource entry whose value is sampled.
struct SubResourceSample {
  int resource = 0;
  int entry = 0;
  const CRisk* risk = nullptr;
  int riskIndex = 0;
  bool operator==(const SubResourceSample&) const = default;
};
// An uncertain link of a probabilistic-links risk: its percent and its two
// link records.
struct LinkChoice {
  double probability = 0.0;
  int half = 0;
  int twin = 0;
  bool operator==(const LinkChoice&) const = default;
};
// An uncertain branch target and its percent.
struct BranchChoice {
  double probability = 0.0;
  int task = 0;
  bool operator==(const BranchChoice&) const = default;
};
// A links or branch risk: its owner task and its run of choices.
struct ChoiceRisk {
  const CRisk* risk = nullptr;
  int riskIndex = 0;
  int owner = 0;
  int first = 0;
  int count = 0;
  bool operator==(const ChoiceRisk&) const = default;
};
struct ExistenceChoice {
  const CRisk* risk = nullptr;
  int riskIndex = 0;
  int task = 0;
  double probability = 0.0;  // percent that the task exists
  bool removeLinks = false;
  bool operator==(const ExistenceChoice&) const = default;
};

struct RiskIterationLists {
  // Normal tasks without an actual finish whose duration risk is on, in
  // task order.
  std::vector<DurationSample> durations;
  // Tasks with at least one percentage-lag predecessor link, in task order.
  std::vector<int> percentLagTasks;
  // Resource assignments whose risk is on, in task and assignment order.
  std::vector<AssignmentSample> assignments;
  // Sub-resource entries whose risk is on, in resource and entry order.
  std::vector<SubResourceSample> subResources;
  // Switched-on links and branch risks in risk-list order; their choices
  // (probability below 100, link or task present) in entry order.
  std::vector<ChoiceRisk> linkRisks;
  std::vector<LinkChoice> linkChoices;
  std::vector<ChoiceRisk> branchRisks;
  std::vector<BranchChoice> branchChoices;
  // Switched-on existence risks with at least one entry, in risk-list order.
  std::vector<ExistenceChoice> existence;
  // Switched-on calendar risks, in risk-list order.
  std::vector<const CRisk*> calendarRisks;
  // Every summary task, in task order.
  std::vector<int> summaries;

  bool operator==(const RiskIterationLists&) const = default;

  // The places of the sampled assignments and sub-resource entries, for the
  // snapshot.
  std::vector<int> AssignmentPlaces() const;
  std::vector<IterationSnapshot::SubResourcePlace> SubResourcePlaces() const;
};

// The lists for the plan and its risk list (position i holds the risk that
// elements name by index i; null entries are skipped).
RiskIterationLists BuildIterationLists(const PlanRecords& records, std::span<const CRisk* const> risks,
                                       const LinkTwinTable& twins);

}  // namespace quel
