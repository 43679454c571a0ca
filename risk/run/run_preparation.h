#pragma once
// Getting a plan's risks ready for a Monte Carlo run: the run prepares every
// input's sampling data, the plan elements that carry a switched-on risk are
// gathered into flat lists that the iterations walk, the structural risks
// are sorted by kind, and the correlated inputs get their pre-drawn numbers.
//
// The lists are built once per run, so an iteration visits only the
// elements that carry risks and reaches a risk by its index in constant
// time. The plan's tables must not change shape while they are in use.
#include <span>
#include <vector>

#include "risk/correlation/correlation_engine.h"
#include "risk/risk.h"
#include "risk/sampling/prepared_risk_inputs.h"
#include "risk/sampling/risk_draw_state.h"

namespace quel {

class CRiskCancel;
class ICorrelationQuestions;
class PlanRecords;
class PlanRiskList;
class RiskRandomGenerator;

// A sub-resource entry: the resource and the entry's position among its
// sub-resource entries.
struct RiskSubResourceEntry {
  int resource = 0;
  int entry = 0;
  bool operator==(const RiskSubResourceEntry&) const = default;
};

struct RiskRunLists {
  // One entry per risk index: the risk, for the indexes that a listed
  // element (or a task's existence slot) names; null elsewhere.
  std::vector<CRisk*> positions;
  // Normal tasks without an actual finish whose duration risk is on, in task
  // order.
  std::vector<int> durationTasks;
  // Tasks with at least one percentage-lag predecessor link, in task order.
  std::vector<int> percentLagTasks;
  // Assignments (indexes into the assignment table) whose risk is on, in
  // task and assignment order.
  std::vector<int> riskAssignments;
  // Sub-resource entries whose risk is on, in resource and entry order.
  std::vector<RiskSubResourceEntry> riskSubResources;
  // Switched-on structural risks by kind, in risk-list order.
  std::vector<CRisk*> linkRisks;       // kind 6
  std::vector<CRisk*> branchRisks;     // kind 7
  std::vector<CRisk*> calendarRisks;   // kind 8
  std::vector<CRisk*> existenceRisks;  // kind 9
  // The run's draws as the preparation leaves them: fresh Latin hypercube
  // strata and, for correlated inputs, the last number they pre-drew. The
  // run's sampler starts from a copy.
  RiskDrawState draws;
  // What the run prepared from each input of the risk list (sampling tables,
  // calendar copies), by list position; read by every applier of the run.
  PreparedRiskInputs inputs;

  int GetPositionCount() const { return static_cast<int>(positions.size()); }
  int GetDurationTaskCount() const { return static_cast<int>(durationTasks.size()); }
  int GetPercentLagTaskCount() const { return static_cast<int>(percentLagTasks.size()); }
  int GetRiskAssignmentCount() const { return static_cast<int>(riskAssignments.size()); }
  int GetRiskSubResourceCount() const { return static_cast<int>(riskSubResources.size()); }
  // The risk a run reaches by index; null for an index not recorded.
  CRisk* GetPositionedRisk(int index) const;

  // Empties the four element lists (duration tasks, percentage-lag tasks,
  // assignments, sub-resource entries) and gives their memory back; the run
  // driver does it at the end of every run.
  void ReleaseElementLists();
  // Empties every list, the position table, the draws and the prepared
  // inputs.
  void Clear();
};

// What a run's preparation reads of the plan's risk options.
struct RiskRunSetup {
  RiskRunOptions sampling;  // m_bUseLHS, m_nRiskIterations
  bool ignoreCorrelation = false;  // m_bIgnoreCorrelation
};

// Builds the position table, the four element lists and the four kind lists
// for the plan's records and its risk list (position i holds the risk that
// elements name by index i). An element naming no risk, a risk that is off,
// or a risk of another kind is left out. A switched-off existence risk is
// not in the existence list but is still recorded in the position table.
// An existence risk that is "same as" another gets, in its first entry
// (made when it has none), its owner task and the existence percent of its
// chain's root, and a pending coefficient of 1.
void BuildRiskRunLists(const PlanRecords& records, std::span<CRisk* const> risks, RiskRunLists& lists);

// The whole preparation: computes the "same as" depths, prepares every
// input's run data (in list order), prepares the run's draws, builds the
// lists, shows "Initializing
// correlation..." on the progress window (when given) and runs the
// correlation set-up. True when the run may proceed. coefficientsStored
// tells whether the set-up rewrote plan coefficients (a change of the plan).
bool PrepareRiskRun(PlanRiskList& riskList, const PlanRecords& records, const RiskRunSetup& setup,
                    RiskRandomGenerator& generator, ICorrelationQuestions& questions, CRiskCancel* progress,
                    RiskRunLists& lists, bool* coefficientsStored = nullptr);

}  // namespace quel
