#pragma once
// The resource table of the plan's "Resources" dialog, apart from its
// window: one row per listed resource under a header row, a trailing entry
// row in which typing creates a resource, and ten columns whose fields
// depend on the view (standard, or the advanced cost view). Every accepted
// edit goes straight into the plan's resource records.
#include <functional>
#include <string>
#include <vector>

#include "platform/grid/grid_cell_model.h"

namespace quel {

class CBrenmoDoc;
class CResource;

// What a column shows.
enum ResourceField : int {
  kResFieldId = 0,
  kResFieldDescription = 1,
  kResFieldCalendar = 2,
  kResFieldLoading = 3,
  kResFieldCost = 4,
  kResFieldSupply = 5,
  kResFieldLevel = 6,
  kResFieldType = 7,
  kResFieldCalculatedCost = 8,
  kResFieldIsType = 9,
  kResFieldCanAssign = 10,
  kResFieldCostUncertainty = 11,
  kResFieldUnit = 12,
};

inline constexpr int kResourceStandardView = 0;
inline constexpr int kResourceAdvancedView = 1;
// From this many resources on, no entry row is offered.
inline constexpr int kMaxResourcesWithEntryRow = 10000;

// What the selection shows around the grid: the details caption and the
// captions and contents of the supply, sub-resource and cost panels. The
// panels name the resource (or entry) they show, -1 for none.
struct ResourcePanels {
  std::string details;
  // The advanced view's single caption, or the standard view's pair.
  bool advancedCaption = false;
  std::string supplyCaption;
  int supplyResource = -1;
  std::string subResourceCaption;
  int subResourceResource = -1;
  std::string costCaption;
  // The escalation grid shows the type entry of this resource.
  int escalationResource = -1;
  // The cost-distribution panel shows this risk.
  int distributionRisk = -1;
};

// A resource whose first sub-resource entry names a system type.
bool IsTypedResource(const CBrenmoDoc& document, const CResource& resource);

class CGridResources {
 public:
  static constexpr int kColumns = 10;

  explicit CGridResources(CBrenmoDoc& document);

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  CBrenmoDoc& Document() { return document_; }

  // The dialog's refresh, run after every accepted edit and deletion.
  void SetRefreshHook(std::function<void()> hook) { refresh_ = std::move(hook); }
  // Told after the selection hook set the panels.
  void SetSelectedHook(std::function<void()> hook) { selected_ = std::move(hook); }
  // Told before a change that may delete a risk, so that no panel goes on
  // showing it.
  void SetReleaseRiskHook(std::function<void()> hook) { releaseRisk_ = std::move(hook); }

  // Empties the grid and builds the header row and columns of the view.
  void SetupColumns(int view);
  int View() const { return view_; }
  // The field code of a column (-1 outside the grid); the column of a field
  // code (-1 when the view does not show it).
  int FieldOf(int column) const;
  int ColumnOf(int field) const;

  // Writes one row from a resource; -1 takes the resource from the row.
  void FillRow(int row, int resource);
  void AddEntryRow();
  // The row's resource; -1 for the header and the entry row.
  int ResourceOfRow(int row) const;
  int RowOfResource(int resource) const;
  bool IsEntryRow(int row) const { return row > 0 && ResourceOfRow(row) < 0; }

  // The rows selected in the window (the focus row when none are given).
  void SetSelectedRows(std::vector<int> rows);
  std::vector<int> SelectedRows() const;

  // An ended edit: true takes it (the cell holds the resulting text), false
  // refuses it (the grid puts the old text back).
  bool ValidateEdit(int row, int column, const std::string& text);
  // The focus moved to the cell: the remembered resource, the captions and
  // panels, and the cell's list of choices.
  void OnSelecting(int row, int column);
  // The Delete key: deletes the selected resources with the prompts.
  void PressDelete();
  // Deletes the row's resource through the plan; the plan's answer (1
  // deleted, -2 deleted with Yes to all, 0 kept, -1 cancelled).
  int DeleteResourceRow(int row, bool ask, bool removeRow, bool several);

  // The resource the last selection named; -1 none.
  int RememberedResource() const { return remembered_; }
  void SetRememberedResource(int resource) { remembered_ = resource; }
  const ResourcePanels& Panels() const { return panels_; }

 private:
  // The field edits of ValidateEdit (resource_grid_edits.cpp); false refuses.
  bool EditField(int row, int field, int resource, std::string& text);
  bool CreateResourceFromEntryRow(int row, int column, const std::string& text);
  void DeleteSeveralRows();
  void UpdatePanels(int row);
  void SetChoicesFor(int row, int column);
  void Refresh();
  void ReleaseRisk();

  CBrenmoDoc& document_;
  GridCellModel cells_;
  int view_ = kResourceStandardView;
  std::vector<int> fields_;
  std::vector<int> selectedRows_;
  int remembered_ = -1;
  ResourcePanels panels_;
  std::function<void()> refresh_;
  std::function<void()> selected_;
  std::function<void()> releaseRisk_;
};

}  // namespace quel
