#pragma once
// "Edit Risk Factors": the active plan's risk factors as rows of the grid
// control (a description, duration and cost minimum, most likely and
// maximum, the likelihood and the factor whose likelihood it shares), the
// entry row at the end, the rules every commit applies, deletion, the
// factors file and the keyboard. Nothing reaches the plan before OK, which
// checks the list first and then renumbers the tasks' assignments and
// stores the list together. The window (or, for "assign", no window) gives
// the grid.
#include <cstdint>
#include <string>
#include <vector>

#include "modules/risk_factors/module_windows.h"

namespace quel::riskfactors {

class clsRiskFactor;
class HostPlan;
class ModuleSettings;
class PlanRiskFactors;
class RiskFactorsUi;
struct RiskFactorsContext;

struct RiskFactorEditorServices {
  RiskFactorsUi& ui;
  HostPlan& plan;
  ModuleSettings& settings;
  PlanRiskFactors& store;
  RiskFactorsContext& context;
  // False for the hidden load of "assign": no current cell, no editor.
  bool interactive = true;
};

class RiskFactorEditor final : public RiskFactorEditorForm {
 public:
  static constexpr std::int16_t kColumns = 9;
  static constexpr std::int16_t kDescriptionCol = 0;
  static constexpr std::int16_t kLikelihoodCol = 7;
  static constexpr std::int16_t kCorrelatedCol = 8;

  explicit RiskFactorEditor(RiskFactorEditorServices services) : s_(services) {}

  void Attach(QuelGrid& grid) override { grid_ = &grid; }
  int TakeBeeps() override;
  bool Closing() const override { return closing_; }
  bool Activate() override;
  void SaveToFile() override;
  void LoadFromFile() override;
  void DeleteRisk() override;
  void Help() override;
  void Ok() override;
  void Cancel() override { closing_ = true; }
  void CellClick(std::int16_t row, std::int16_t col) override;
  void CellDblClick(std::int16_t row, std::int16_t col) override;
  void MouseDown(std::int16_t button, std::int16_t shift) override;
  void ValidateRow() override { CommitCurrentRow(); }
  void KeyDown(std::int16_t& keyCode, std::int16_t shift) override;
  void KeyPress(std::int16_t& keyAscii) override;

  // The row rules.
  bool LoadData();
  void CommitCurrentRow();
  void SyncCorrelatedLikelihood(std::int16_t row);
  void CheckCorrelation(std::int16_t row);
  void RefreshCellStates();
  void CompleteEntryRow();
  void AddEntryRow(bool makeCurrent, bool force);
  // True when a factor row without a description was found (and opened).
  bool CheckDescriptions();
  void RenumberCorrelations(std::int16_t deleted);

  QuelGrid& Grid() { return *grid_; }
  const std::vector<std::int16_t>& DeletedRows() const { return deletedRows_; }
  bool TypeOver() const { return typeOver_; }

 private:
  std::int16_t Rows() const;
  std::string Cell(std::int16_t row, std::int16_t col) const;
  void SetCell(std::int16_t row, std::int16_t col, const std::string& text);
  bool HasDescription(std::int16_t row) const { return !Cell(row, kDescriptionCol).empty(); }
  void SetUpGrid();
  void Label(std::int16_t row);
  void Relabel();
  void FillFromFactors(const std::vector<clsRiskFactor>& factors, bool labelEntryRow);
  void FillDefaults();
  void AddEmptyEntryRow();
  void StartAtFirstRow();
  void SetCellEnabledLook(std::int16_t row, std::int16_t col, bool enabled);
  void SelectOnly(std::int32_t row);
  void OpenEditorOnCurrent();
  void Beep() { ++beeps_; }
  void RestoreCellBefore();
  bool ReadFactorsFile(const std::string& path);
  std::string PlanFolder() const;
  std::string SamplesFolder() const;
  // The keys of the grid, by kind.
  void VerticalKey(std::int16_t& keyCode);
  void EnterKey(std::int16_t shift);
  void TabKey(std::int16_t shift);
  void F2Key();
  void EscapeKey(bool editing);

  RiskFactorEditorServices s_;
  QuelGrid* grid_ = nullptr;
  std::string source_;
  std::string cellBefore_;
  std::vector<std::int16_t> deletedRows_;
  bool typeOver_ = false;
  bool multiSelect_ = false;
  std::vector<bool> selectedRows_;
  bool loadFromFile_ = false;
  bool closing_ = false;
  int beeps_ = 0;
};

// The risk factors file of the grid's factor rows (those with a
// description), each cell as shown; no declaration.
std::string RiskFactorGridDocument(QuelGrid& grid);

}  // namespace quel::riskfactors
