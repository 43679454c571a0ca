#pragma once
// What the "Risk Percentiles" dialog edits, apart from its window: the
// plan's percentile entries as a grid (a header row, one row per entry and a
// blank last row whose Type starts a new entry), the checks of each edit,
// the row moves, and on OK the offer to delete percentile task fields no
// entry refers to any more.
#include <string>
#include <vector>

#include "platform/grid/grid_cell_model.h"
#include "risk/inputs/risk_percentile_entry.h"

namespace quel {

class CBrenmoDoc;
class CTaskFields;

// What the dialog is opened with and gives back.
struct RiskPercentilesValues {
  std::vector<CRiskPercentileEntry> entries;
  // The sheet that receives the columns and custom bars; empty for none.
  std::string sheetName;
  // "Calculate Risk Percentiles after running Risk Analysis", and whether
  // the box may be changed (the options dialog shows its own value).
  bool calculateAfterRun = false;
  bool calculateAfterRunEnabled = true;
  // The command shows "Calculate Now"; pressing it ends the dialog as OK.
  bool showCalculateNow = false;
  bool calculateNowPressed = false;
};

class CRiskOptionsPercentilesGrid {
 public:
  enum Column : int {
    kType = 0,
    kPercentile = 1,
    kTaskField = 2,
    kDistributionHighlighter = 3,
    kPcfHighlighter = 4,
    kAddColumn = 5,
    kCustomBar = 6,
    kBarColour = 7,
  };
  static constexpr int kColumns = 8;
  // The plan keeps at most this many entries.
  static constexpr int kCapacity = 50;

  explicit CRiskOptionsPercentilesGrid(CBrenmoDoc& plan);

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  const std::vector<CRiskPercentileEntry>& Entries() const { return entries_; }
  // Takes the entries (past the capacity they are dropped) and fills the grid.
  void SetEntries(std::vector<CRiskPercentileEntry> entries);

  // Every row again (the header, the entries, the blank row), the focus
  // kept where it was.
  void FillRows();
  // One entry's row again.
  void FillRow(int entry);
  // Which cells of the row may be edited, by its entry's measure.
  void SetRowCellStates(int row);
  // The focus moved: an editable cell gets its in-place editor (drop-down
  // lists for the choices, the colour cell for the bar colour).
  void SetFocusCell(int row, int column);
  // An edit ended with the text; false refuses it (the cell keeps its
  // former text).
  bool ValidateEdit(int row, int column, const std::string& text);

  // The buttons, on the focus row: each gives the row the focus moves to
  // (the same row when nothing happened).
  int DeleteEntry(int row);
  int MoveUp(int row);
  int MoveDown(int row);

 private:
  int EntryCount() const { return static_cast<int>(entries_.size()); }
  void FillHeader();
  void FillBlankRow();

  CBrenmoDoc& plan_;
  std::vector<CRiskPercentileEntry> entries_;
  GridCellModel cells_;
};

// The user task fields (ids from the first user field) that look like
// percentile fields ("P" and a digit, ending with the name of Duration,
// Start, Finish or Float) and that no entry names; their names are joined
// with "," into `names`.
std::vector<int> FindOrphanedPercentileFields(const CTaskFields& fields,
                                              const std::vector<CRiskPercentileEntry>& entries, std::string& names);

// OK of the dialog: offers to delete the orphaned percentile fields (with
// "Don't tell me about this again") and on Yes deletes them from the plan,
// highest id first, with every task's value in them; the plan is then
// marked modified. Gives the number of fields deleted.
int OfferOrphanedPercentileFieldDeletion(CBrenmoDoc& plan, const std::vector<CRiskPercentileEntry>& entries);

// The plan's entries, sheet and after-run option for the dialog.
RiskPercentilesValues LoadRiskPercentilesValues(const CBrenmoDoc& plan);
// The Risk Percentiles command after OK: the entries, the sheet and the
// after-run option go into the plan, which makes the entries' fields,
// highlighters, columns and bars and is marked modified; "Calculate Now"
// then fills the fields.
void StoreRiskPercentilesCommand(CBrenmoDoc& plan, const RiskPercentilesValues& values);
// The options dialog's Percentiles... after OK: the entries and the sheet
// replace the plan's at once (the options dialog's Cancel keeps them), the
// plan marked modified when they changed.
void StoreRiskPercentileEntries(CBrenmoDoc& plan, const RiskPercentilesValues& values);

}  // namespace quel
