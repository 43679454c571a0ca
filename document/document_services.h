#pragma once
// The plan document as its components see it: the small adapters through
// which the field reader, the summary tree, the monitor table, the removal
// of marked tasks and levelling reach back into the document. Each holds
// nothing but the document (or the one part it answers for); the document
// owns one of each.
#include <cstdint>
#include <span>
#include <vector>

#include "document/risk/task_risk_info.h"
#include "model/resources/resource_amount_references.h"
#include "model/summaries/summary_services.h"
#include "model/task_type_services.h"
#include "scheduling/levelling/levelling_host.h"
#include "scheduling/task_purge.h"

namespace quel {

class CBrenmoDoc;
class PlanRiskList;

// The field reader's view of the plan's risk list.
class DocumentTaskRisks final : public ITaskRiskInfo {
 public:
  explicit DocumentTaskRisks(const PlanRiskList& risks) : risks_(risks) {}
  const CRisk* GetRisk(int index) const override;

 private:
  const PlanRiskList& risks_;
};

// The risk list and profile table as resource removals reach them.
class DocumentResourceAmountReferences final : public IResourceAmountReferences {
 public:
  explicit DocumentResourceAmountReferences(CBrenmoDoc& document) : document_(document) {}
  void DeleteRisk(int risk) override;
  void RemoveSubResourceProfile(CSubResourceEntry& entry) override;

 private:
  CBrenmoDoc& document_;
};

// Plan options, risks, costs, working time and the steps that follow a
// change of the summary tree (document_summaries.cpp).
class DocumentTaskServices final : public ITaskTypeServices, public ISummaryServices {
 public:
  explicit DocumentTaskServices(CBrenmoDoc& document) : document_(document) {}

  // ITaskTypeServices.
  int NormalPercentCompleteMethod() const override;
  int SummaryPercentCompleteMethod() const override;
  // The plan keeps no method of its own for milestones: they follow the
  // data date.
  int MilestonePercentCompleteMethod() const override;
  std::int32_t GetDataDate() const override;
  std::int32_t GetTimeAxisLength() const override;
  // The plan has no such option: off.
  bool IsUpdateOdurFromTargetsOn() const override { return false; }
  double GetTaskCost(const CTask& task, char kind) const override;
  void DeleteTaskRisk(int risk) override;
  void RecomputePercentLags(int task, bool report) override;
  std::int32_t CountTaskWorkingSubUnits(const CTask& task, std::int32_t first, std::int32_t second) override;
  std::int32_t AddTaskWorkingSubUnits(const CTask& task, std::int32_t date, std::int32_t n) override;

  // ISummaryServices.
  bool IsRiskAnalysisRunning() const override;
  void NotifyTaskReparented(int task) override;
  void CheckNetworkForLoops() override;
  void SetNeedsAnalysis() override;
  void UpdateAllLinkEnds() override;
  void ReportPlanChanged() override;

 private:
  CBrenmoDoc& document_;
};

// The plan's side of removing marked tasks (document_purge.cpp).
class DocumentPurgeServices final : public ITaskPurgeServices {
 public:
  explicit DocumentPurgeServices(CBrenmoDoc& document) : document_(document) {}

  bool IsRiskRunning(bool showMessage) override;
  // Risk entries keep the IDs of their tasks, and the owners are bound
  // again.
  void UpdateRiskCache() override;
  // A probabilistic-links risk drops the entries of predecessor links that
  // are gone from its task.
  void DropDeletedLinks(const PlanRecords& records) override;
  // The risk list deletes the risks and renumbers every risk index it and
  // the records hold, so no map is handed back (the records must not be
  // renumbered twice).
  std::vector<int> RemoveRisks(std::span<const int> risks) override;
  int NormalPercentCompleteMethod() const override;
  void SetTimeAnalysisPending() override;
  void UpdateViewTaskLists(int code) override;
  void RunTimeAnalysis(int showWarnings, int notifyViews) override;

 private:
  CBrenmoDoc& document_;
};

// View refreshes of a levelling run and its closing analysis, through the
// document so that the analysis has the plan's settings
// (document_levelling.cpp).
class DocumentLevellingHost final : public ILevellingHost {
 public:
  explicit DocumentLevellingHost(CBrenmoDoc& document) : document_(document) {}

  void UpdateViewTaskLists(int code) override;
  void UpdateAllViews() override;
  void RunTimeAnalysis(TimeAnalysis& analysis) override;

 private:
  CBrenmoDoc& document_;
};

}  // namespace quel
