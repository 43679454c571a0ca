#pragma once
// The sub-resource grid of the plan's "Resources" dialog, apart from its
// window: the members of the resource selected in the resources grid (a
// team's people, or what a resource is made of), one row per entry with its
// amount and, in the standard view, its cost uncertainty, then a trailing
// entry row in which typing a resource adds it. Every accepted edit goes
// straight into the plan's records.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/grid_cell_model.h"

namespace quel {

class CBrenmoDoc;
class CGridRates;
class CGridSupply;
class ResourceRiskPanel;
struct CSubResourceEntry;

// A resource holds at most this many sub-resource entries.
inline constexpr int kMaxSubResources = 250;

// The resource a typed text names: its ID without regard to case, else the
// first resource (in table order) whose "ID - Description" text starts with
// the text, compared case-sensitively; -1 when none.
int FindResourceByText(const CBrenmoDoc& document, std::string_view text);
// "ID - Description" of a resource.
std::string ResourceIdDescription(const CBrenmoDoc& document, int resource);
// Takes entry `entry` (its position) out of the resource's list: its cost
// distribution is deleted or its escalation removed first, and the other
// entries keep their order.
void RemoveSubResourceEntry(CBrenmoDoc& document, int resource, int entry);

class CGridSubRes {
 public:
  explicit CGridSubRes(CBrenmoDoc& document);

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }

  // The escalation grid, supply grid and cost-distribution panel of the
  // same dialog (not owned; the panel may be absent).
  void SetLinks(CGridRates* rates, CGridSupply* supply) {
    rates_ = rates;
    supply_ = supply;
  }
  void SetRiskPanel(ResourceRiskPanel* panel) { panel_ = panel; }
  // The dialog's refresh, run after every accepted edit.
  void SetRefreshHook(std::function<void()> hook) { refresh_ = std::move(hook); }
  // The width the columns are widened to fill.
  void SetWidth(int width) { width_ = width; }

  // Empties the grid and builds the header row and columns of the view.
  void SetupColumns(int view);
  int View() const { return view_; }
  // Shows the resource's entries (-1: none, the grid disabled).
  void Fill(int resource);
  // Writes the member rows again from the shown resource's entries.
  void RefillRows();
  void FillRow(int row, const CSubResourceEntry& entry);
  void AddEntryRow();
  int ShownResource() const { return resource_; }
  bool IsEnabled() const { return enabled_; }

  // The first entry of the shown resource naming the row's member; null for
  // the header, the entry row and a grid without a resource.
  CSubResourceEntry* GetRowEntry(int row);
  // True when the resource is the shown one, or holds it at any depth.
  bool CreatesLoop(int resource) const;
  // True when an entry other than the row's own already names the resource.
  bool IsAlreadyAssigned(int row, int resource) const;

  // An ended edit: true takes it, false refuses it (the grid puts the old
  // text back).
  bool ValidateEdit(int row, int column, const std::string& text);
  // The focus moved to the cell: the captions, the right-hand panel and the
  // cell's list of choices.
  void OnSelecting(int row, int column);

  // The standard view's right-hand panel for the row's entry: its cost
  // distribution, its escalation grid, or neither (a row without an entry
  // hides both).
  void ShowCostPanels(int row);

  // The dialog's right-hand caption and, in the standard view, the caption
  // of the cost-uncertainty box.
  const std::string& DetailsCaption() const { return details_; }
  const std::string& CostCaption() const { return costCaption_; }

 private:
  int RowMember(int row) const;
  int EntryIndexOfRow(int row) const;
  // The member a typed text names, with the refusals shown; -1 refused.
  int CheckedMember(int row, const std::string& text);
  bool AddMember(int row, const std::string& text);
  bool EditAmount(int row, const std::string& text);
  bool EditCostUncertainty(int row, const std::string& text);
  void RemoveMember(int row);
  void SetChoicesFor(int row, int column);
  // The panel lets go of its risk before a change that may delete it.
  void ReleasePanelRisk();
  void Refresh();

  CBrenmoDoc& document_;
  GridCellModel cells_;
  CGridRates* rates_ = nullptr;
  CGridSupply* supply_ = nullptr;
  ResourceRiskPanel* panel_ = nullptr;
  int resource_ = -1;
  int view_ = 0;
  int width_ = 0;
  bool enabled_ = false;
  std::string details_;
  std::string costCaption_;
  std::function<void()> refresh_;
};

}  // namespace quel
