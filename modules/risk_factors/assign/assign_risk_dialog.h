#pragma once
// "Assign Risk Factors": the task of the Gantt chart's active row with one
// grid row per risk factor, ticked Assigned and, while assigned, In Series
// (clear: parallel). A summary task shows the combined state of the normal
// tasks below it and writes its changes into all of them after asking.
// Only the rows the user changed are written, so other assignments stay.
#include <cstdint>
#include <string>
#include <vector>

#include "modules/risk_factors/module_windows.h"
#include "platform/automation/dispatch.h"

namespace quel::riskfactors {

class HostPlan;
class ModuleSettings;
class PlanRiskFactors;
class RiskFactorsUi;
struct RiskFactorsContext;

struct AssignRiskServices {
  RiskFactorsUi& ui;
  HostPlan& plan;
  ModuleSettings& settings;
  PlanRiskFactors& store;
  RiskFactorsContext& context;
};

// One risk factor over the normal tasks below a summary task.
struct SummaryAssignment {
  bool allAssignedSame = true;     // all of them have it, or none
  bool allSetTheSame = true;       // those that have it agree on series or parallel
  bool assignedTo = false;         // at least one has it
  bool atLeastOneInSeries = false; // at least one has it in its series group
};

class AssignRiskDialog final : public AssignRiskForm {
 public:
  explicit AssignRiskDialog(AssignRiskServices services) : s_(services) {}

  void Attach(QuelGrid& grid) override { grid_ = &grid; }
  int TakeBeeps() override { return 0; }
  bool Closing() const override { return closing_; }
  bool Open() override;
  std::string SelectedTaskText() const override { return selectedTask_; }
  void TextChange(std::int16_t row, std::int16_t col) override;
  void Next() override { Move(+1); }
  void Previous() override { Move(-1); }
  void Ok() override;
  void Cancel() override;
  void Help() override;
  bool RowsEnabled() const override { return rowsEnabled_; }
  void Place(int& top, int& left) const override;
  void KeepPlace(int top, int left) override {
    top_ = top;
    left_ = left;
  }

  // Every risk factor's state over the normal tasks below the summary
  // task (at any depth); each task's text is read once.
  std::vector<SummaryAssignment> GetSummaryAssignments(Dispatch& summary);
  const std::vector<std::int16_t>& ChangedRows() const { return changedRows_; }

 private:
  void SetupAssignmentGrid();
  void AddRiskFactorRow(const std::string& description);
  void LoadTaskAssignments(const Ref<Dispatch>& task);
  void SetRowState(std::int16_t row, bool assigned, bool inSeries);
  void UpdateSeriesCell(std::int16_t row);
  void ShowSummaryState(std::int16_t row, const SummaryAssignment& state);
  void SetRowsEnabled();
  void SaveTaskAssignments();
  void WriteTaskAssignments(Dispatch& task);
  bool Ticked(std::int16_t row, std::int16_t col) const;
  void Move(int step);

  AssignRiskServices s_;
  QuelGrid* grid_ = nullptr;
  Ref<Dispatch> task_;
  std::int32_t taskType_ = 0;
  std::string selectedTask_;
  std::vector<std::int16_t> changedRows_;
  bool summaryChanged_ = false;
  bool rowsEnabled_ = true;
  bool closing_ = false;
  int top_ = 180;
  int left_ = 368;
};

}  // namespace quel::riskfactors
