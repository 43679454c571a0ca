#pragma once
// The Risk Summary and Correlation dialog without its window: working copies
// of every risk of the plan with their five list texts, the rows in the
// sort order, the risk shown in the edit area and which group of controls
// shows it, and the edits of the copies. Nothing reaches the plan before
// Apply; nothing is recorded for undo.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/risk/summary/risk_correlations_grid.h"
#include "document/task_edit/risk/distribution_grid_rows.h"
#include "document/task_edit/risk/probability_page_rows.h"
#include "document/task_edit/risk/risk_branch_links_grid.h"
#include "document/task_edit/risk/risk_distribution_grid.h"

namespace quel {

class CBrenmoDoc;
class CRisk;
class IDeferredCalls;
class Profile;

inline constexpr int kRiskSummaryColumnCount = 5;

// The tabs of the edit area.
enum class RiskSummaryTab { Details = 0, Notes = 1, Correlation = 2 };

// The groups of controls (their frames' ids); kNoRiskGroup shows none.
inline constexpr int kNoRiskGroup = -1;
inline constexpr int kDistributionGroup = 2386;
inline constexpr int kProbabilityGroup = 2387;
inline constexpr int kCalendarGroup = 2385;
inline constexpr int kExistenceGroup = 2383;
inline constexpr int kNotesGroup = 2384;
inline constexpr int kCorrelationGroup = 2388;

// The group that shows a risk on a tab.
int RiskSummaryGroupFor(RiskSummaryTab tab, const CRisk* risk);

struct RiskSummaryCopy {
  std::unique_ptr<CRisk> risk;
  bool listed = true;
  std::array<std::string, kRiskSummaryColumnCount> texts;
};

// What the edit area shows of the current risk.
struct RiskSummaryControls {
  bool onEnabled = false;
  bool onChecked = false;
  bool selectEnabled = false;
  bool existenceShown = false;
  std::string notes;
  DistributionControls distribution;
  ProbabilityPageControls probability;
  ExistenceControls existence;
};

enum class RiskCorrelateStep { Nothing, Refused, Open };

class RiskSummaryModel {
 public:
  // The sort column and column widths live in `profile` (may be null).
  RiskSummaryModel(CBrenmoDoc& plan, IDeferredCalls& calls, Profile* profile);
  ~RiskSummaryModel();
  RiskSummaryModel(const RiskSummaryModel&) = delete;
  RiskSummaryModel& operator=(const RiskSummaryModel&) = delete;

  // Copies every risk of the plan, fills the rows, selects the first and
  // shows it on the tab.
  void Initialise(RiskSummaryTab tab);

  CBrenmoDoc& GetPlan() { return plan_; }
  int GetCopyCount() const { return static_cast<int>(copies_.size()); }
  CRisk* GetCopy(int index);
  bool IsListed(int index) const { return copies_[static_cast<std::size_t>(index)].listed; }
  // The listed copies in plan order (the partners of the correlation dialogs).
  std::vector<CRisk*> ListedCopies() const;

  // ---- Rows ------------------------------------------------------------------
  int GetRowCount() const { return static_cast<int>(rows_.size()); }
  // The copy a row shows; -1 outside the rows.
  int CopyOfRow(int row) const;
  int RowOfCopy(int copy) const;
  const std::string& RowText(int row, int column) const;
  // Rebuilds the texts and rows of the listed copies in the sort order,
  // keeping the selected risk.
  void Fill();
  // The rows sorted by the column's texts (code points, ascending), which
  // becomes the sort column.
  void SortBy(int column);
  int GetSortColumn() const;
  int GetSelectedRow() const { return selectedRow_; }
  // A selection change; -1 none (the current risk stays).
  void SelectRow(int row);

  // ---- The edit area ---------------------------------------------------------------
  CRisk* GetCurrentRisk() const { return current_; }
  RiskSummaryTab GetTab() const { return tab_; }
  void SetTab(RiskSummaryTab tab);
  int GetShownGroup() const { return shownGroup_; }
  const RiskSummaryControls& Controls() const { return controls_; }
  CRiskDistributionGrid& DistributionGrid() { return distributionGrid_; }
  CRiskBranchAndLinksGrid& BranchAndLinksGrid() { return branchGrid_; }
  CRiskCorrelationsGrid& CorrelationsGrid() { return correlationsGrid_; }

  void SetOn(bool on);
  void SetNotes(const std::string& notes);
  void SetExistenceProbabilityText(const std::string& text);
  void SetRemoveLinks(bool remove);
  void InsertPoint();
  void DeletePoint();
  bool SavePoints(const std::string& path);
  bool LoadPoints(const std::string& path);

  // "Select Distributions...": Open when the correlation dialog is to be
  // shown for the current risk; Refused (with its message) for a risk
  // without a distribution. AfterCorrelate refills what it changed.
  RiskCorrelateStep Correlate();
  void AfterCorrelate();

  // Deletes the selected risk from the copies: "same as" references to it
  // and its correlations go, its row is removed and the next row selected.
  void DeleteSelected();
  // Writes the copies back into the plan in order and deletes the risks
  // deleted here, highest index first; stores the sort column.
  void Apply();
  // The profile's column widths (defaults: `listWidth` / 5) and storing them.
  std::array<int, kRiskSummaryColumnCount> LoadColumnWidths(int listWidth) const;
  void SaveColumnWidths(const std::array<int, kRiskSummaryColumnCount>& widths) const;

  // The window's parts are to show the state again.
  std::function<void()> onControls;     // the edit area
  std::function<void()> onRows;         // every row
  std::function<void(int row)> onRow;   // one row's texts
  std::function<void(int row)> onRowRemoved;
  std::function<void()> onPreview;      // the distribution preview
  std::function<void()> onScatter;      // the scatter preview
  std::function<void()> onCorrelationRows;  // the correlations grid's rows
  std::function<void()> onBranchTotals;     // the percentage grid's totals row

 private:
  void BuildTexts(RiskSummaryCopy& copy) const;
  std::string CorrelationText(const CRisk& risk) const;
  // The current risk's controls for its kind.
  void FillControls();
  void ShowCurrent();
  void RefreshRow(const CRisk* risk, int column);
  void HearDistributionGrid(RiskGridNotice notice);
  void HearBranchGrid(ProbabilityGridNotice notice);
  void HearCorrelationsGrid(CorrelationGridNotice notice);
  void Tell(const std::function<void()>& call) const {
    if (call) call();
  }

  CBrenmoDoc& plan_;
  Profile* profile_;
  CRiskDistributionGrid distributionGrid_;
  CRiskBranchAndLinksGrid branchGrid_;
  CRiskCorrelationsGrid correlationsGrid_;
  std::vector<RiskSummaryCopy> copies_;
  std::unordered_map<std::string, int> byKey_;
  std::unordered_map<const CRisk*, int> copyOf_;
  // The risks that name a risk as their "same as" parent.
  std::unordered_map<int, std::vector<int>> sameAsFollowers_;
  std::vector<int> rows_;
  std::vector<int> rowOf_;
  CRisk* current_ = nullptr;
  int selectedRow_ = -1;
  RiskSummaryTab tab_ = RiskSummaryTab::Details;
  int shownGroup_ = kNoRiskGroup;
  bool initialising_ = true;
  RiskSummaryControls controls_;
};

}  // namespace quel
