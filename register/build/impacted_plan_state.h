#pragma once
// What one impacted risk plan's build works on: the copy, the risks taking
// part, the register's options and user fields, and the per-task working
// arrays the phases hand on to each other. Discarded when the plan is done.
#include <string>
#include <unordered_map>
#include <vector>

#include "register/qualitative_risk.h"
#include "register/window/register_options.h"

namespace quel {

class CBrenmoDoc;

// Status line and progress bar of a build; both optional.
class IRiskPlanBuildProgress {
 public:
  virtual ~IRiskPlanBuildProgress() = default;
  virtual void SetStatus(const std::string& /*text*/) {}
  // Shows the bar from the mapping check on.
  virtual void SetProgressRange(int /*count*/) {}
  virtual void SetProgress(int /*position*/) {}
};

// Indexes of the risk resources in the copy.
struct ImpactedPlanResources {
  int mitigation = -1;   // ZMIT
  int threat = -1;       // ZCRI
  int opportunity = -1;  // ZCOI
};

struct ImpactedPlanState {
  ImpactedPlanState(CBrenmoDoc& source, CBrenmoDoc& copy, int planIndex, const std::vector<CQualitativeRisk*>& risks,
                    const RR2Options& options, const UserFieldDefinitions& userFields, IRiskPlanBuildProgress& progress);

  // The per-task arrays for the copy's tasks before any is added.
  void StartWorkingArrays();
  bool IsPostMitigated() const { return planIndex != 0; }
  const RiskAssessment& AssessmentOf(const CQualitativeRisk& risk) const { return risk.Assessment(IsPostMitigated() ? 1 : 0); }
  // The builder mark of a task, sized as tasks are added.
  bool IsMarked(int task) const { return task < static_cast<int>(marks.size()) && marks[static_cast<std::size_t>(task)] != 0; }
  void Mark(int task);

  CBrenmoDoc& source;
  CBrenmoDoc& copy;
  int planIndex;
  const std::vector<CQualitativeRisk*>& risks;
  const RR2Options& options;
  const UserFieldDefinitions& userFields;
  IRiskPlanBuildProgress& progress;

  ImpactedPlanResources resources;
  int baseTaskCount = 0;
  int mergeNumber = 1;
  int mitigationSummary = -1;
  // Before the frame phase 1 for a task hit by an impact; after it the
  // index of the task's base task.
  std::vector<int> impacted;
  std::vector<int> realTaskOf;
  std::vector<std::string> riskIdsOf;
  std::vector<int> lastInSeries;
  std::vector<int> oppNodeOf;
  std::vector<char> marks;
  std::unordered_map<std::string, int> firstTaskOfRisk;
  // The messages of the mapping check, without their headings.
  std::string unmappedRisks;
  std::string missingTasks;
  bool madeOpportunityTask = false;
};

}  // namespace quel
