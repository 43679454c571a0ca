#pragma once
// The "Risk Scoring" dialog apart from its window: a working copy of the
// register's scoring scheme shown in four grids (probability bands, impact
// types with their bands, the probability-impact score matrix and the
// tolerance bands that colour scores), the item counts of the scales, the
// impact types added and deleted, the check of the matrix on OK and the
// scheme file. The window shows the grids and runs the prompts.
#include <filesystem>
#include <string>

#include "platform/grid/grid_cell_model.h"
#include "register/risk_pid.h"

namespace quel {

class ApplicationContext;
class CBrenmoDoc;
class IPrompt;

// The scales the dialog's "..." buttons edit.
enum class ScoringScale { probability, impact, tolerance };

class CRiskScoresDlg {
 public:
  // The scheme starts as the default; the caller copies its own in
  // (m_PID.CopyFrom) and then calls FillAll.
  explicit CRiskScoresDlg(CBrenmoDoc* document);
  CRiskScoresDlg(const CRiskScoresDlg&) = delete;
  CRiskScoresDlg& operator=(const CRiskScoresDlg&) = delete;

  GridCellModel& ProbabilityGrid() { return probability_; }
  GridCellModel& ImpactGrid() { return impacts_; }
  GridCellModel& ScoreGrid() { return scores_; }
  GridCellModel& ToleranceGrid() { return tolerance_; }

  // Every grid from the scheme, the score method with them.
  void FillAll();
  void FillProbabilityGrid();
  void FillImpactGrid();
  void FillScoreGrid();
  void ColourScores();
  void FillToleranceGrid();

  // Position in the "Items in the scale" lists ("2" to "9") of a count.
  static int ItemIndex(int count) { return count - 2; }
  int ItemIndex(ScoringScale scale) const { return ItemIndex(Levels(scale).GetCount()); }
  // A new count for a scale: default names (and, for the tolerance scale,
  // default colours); limits, scores and colours kept per level number.
  void SetItemCount(ScoringScale scale, int count);
  CRiskLevel& Levels(ScoringScale scale);
  const CRiskLevel& Levels(ScoringScale scale) const;
  // The level set came back from the level definitions dialog.
  void SetLevels(ScoringScale scale, const CRiskLevel& levels);

  void AddImpactType();
  // Removes the impact type of the impact grid's focus row from row 3 on;
  // on rows 1 and 2, or without a focus cell, says that Cost and Schedule
  // cannot be deleted. False when nothing was removed.
  bool DeleteImpactType(IPrompt& prompt);

  void SetScoreMethod(int method);
  int GetScoreMethod() const { return m_nScoreMethod; }

  // Asks at every score that does not increase along its row (a 0 counts
  // as lower) or that is higher than the one above it (a higher
  // probability), with that cell in focus; false when the user answered No.
  bool CheckScoreMatrix(IPrompt& prompt);
  // OK: the check, then the score method into the scheme. False keeps the
  // dialog open.
  bool OnOK(IPrompt& prompt);

  // The scheme file; a failure is shown and the scheme keeps what it held.
  bool SaveScheme(const std::filesystem::path& path, IPrompt& prompt);
  bool LoadScheme(const std::filesystem::path& path, IPrompt& prompt);
  // "RiskScores.xml" in the reports folder and its page "RiskScores.html"
  // made by "RiskScoring.xsl", titled "Risk Scoring"; false when the file
  // could not be written.
  bool PrintScheme(ApplicationContext& context, IPrompt& prompt);

  CRiskPID m_PID;
  int m_nScoreMethod = 0;

 private:
  bool OnProbabilityEdit(int row, int column, const std::string& text);
  bool OnImpactEdit(int row, int column, const std::string& text);
  void OnImpactCheck(int row, bool checked);
  bool OnScoreEdit(int row, int column, const std::string& text);
  bool OnToleranceEdit(int row, int column, const std::string& text);
  void WriteProbabilityCell(int level);
  void WriteImpactCell(int row, int level);
  void WriteToleranceCell(int level);
  // A refill that keeps the scale's grids, the matrix and its colours in step.
  void RefreshAfterImpactTypes();

  CBrenmoDoc* document_;
  GridCellModel probability_;
  GridCellModel impacts_;
  GridCellModel scores_;
  GridCellModel tolerance_;
};

}  // namespace quel
