// The Resources dialog's fill, refresh, view switch, resize rule and close.
#include "document/resources/resource_dialog_state.h"

#include <algorithm>

#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "document/string_ids.h"
#include "document/brenmo_doc.h"
#include "document/resources/resource_risk_panel.h"
#include "document/view_notification.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"

namespace quel {

// Joins the resources grid to the supply, rates and sub-resource grids and an optional cost panel,
// and holds the arithmetic for resizing the dialog's children. The grids report back through hooks
// set here: a refresh leads to RefreshGrids, a selection to FollowSelection, which hands the
// indices in grid_.Panels() on to the detail grids. FillResourceGrid is the full rebuild behind
// opening, loading and switching view, and ends in a selection so that the details follow. The
// hooks capture this, so the object has to stay at its address while they are set.
ResourceDialogState::ResourceDialogState(CBrenmoDoc& document)
    : document_(document), grid_(document), rates_(document), supply_(document), subResources_(document) {
  grid_.SetRefreshHook([this] { RefreshGrids(); });
  grid_.SetSelectedHook([this] { FollowSelection(); });
  grid_.SetReleaseRiskHook([this] { ReleaseRiskPanel(); });
  subResources_.SetLinks(&rates_, &supply_);
  subResources_.SetRefreshHook([this] { RefreshAfterDetailEdit(); });
  rates_.SetRefreshHook([this] { RefreshAfterDetailEdit(); });
}

void ResourceDialogState::SetRiskPanel(ResourceRiskPanel* panel) {
  panel_ = panel;
  subResources_.SetRiskPanel(panel);
}

void ResourceDialogState::ReleaseRiskPanel() {
  if (panel_ != nullptr) panel_->Release();
}

// The reference points into the grid's current state, so its text changes with the next selection;
// copy it to keep it.
const std::string& ResourceDialogState::CostCaption() const {
  return view_ == kResourceAdvancedView ? grid_.Panels().costCaption : subResources_.CostCaption();
}

void ResourceDialogState::FollowSelection() {
  const ResourcePanels& panels = grid_.Panels();
  subResources_.Fill(panels.subResourceResource);
  supply_.Fill(panels.supplyResource);
  if (view_ != kResourceAdvancedView) {
    subResources_.ShowCostPanels(0);
    return;
  }
  // The advanced view's right-hand panel shows the type entry's cost.
  if (panels.escalationResource >= 0) rates_.Fill(panels.escalationResource, 0);
  // With -1 the fill above is skipped, so the rates grid is hidden without being refilled.
  rates_.SetShown(panels.escalationResource >= 0);
  if (panel_ != nullptr) {
    // The index -1 stands for no risk and is kept away from the lookup; the panel then gets null
    // and is hidden.
    CRisk* risk = panels.distributionRisk >= 0 ? document_.GetRisk(panels.distributionRisk) : nullptr;
    panel_->SetRisk(risk);
    panel_->SetShown(risk != nullptr);
    panel_->Refresh();
  }
}

void ResourceDialogState::Initialise() {
  // Forgetting the remembered resource makes the fill fall back to row 1, or to row 0 when there
  // is nothing below the header.
  grid_.SetRememberedResource(-1);
  FillResourceGrid();
  if (grid_.Cells().RowCount() > 1) grid_.OnSelecting(1, 0);
}

int ResourceDialogState::FillResourceGrid() {
  // Columns come first because setting them up cuts the grid back to its header row.
  grid_.SetupColumns(view_);
  subResources_.SetupColumns(view_);
  GridCellModel& cells = grid_.Cells();
  const PlanRecords& records = document_.GetRecords();
  const int count = records.GetResourceCount();
  std::vector<int> listed;
  listed.reserve(static_cast<std::size_t>(count));
  for (int r = 0; r < count; ++r) {
    const CResource* resource = document_.GetResource(r);
    // The advanced view skips types and unassignable resources, so row and resource numbers part.
    // With five resources of which 0 and 2 are types and the rest assignable, listed is {1, 3, 4},
    // and these fill rows 1 to 3.
    if (view_ == kResourceAdvancedView && (resource->IsSystemType || !resource->IsSystemAssignable)) continue;
    listed.push_back(r);
  }
  cells.SetRowCount(1 + static_cast<int>(listed.size()));
  for (std::size_t i = 0; i < listed.size(); ++i) grid_.FillRow(static_cast<int>(i) + 1, listed[i]);
  if (count < kMaxResourcesWithEntryRow) grid_.AddEntryRow();
  if (gridWidth_ > 0) cells.ExpandColumnsToFit(gridWidth_);
  cells.SortItems(0, true);
  // Looked up after the sort, which may have moved the resource to another row.
  int row = grid_.RowOfResource(grid_.RememberedResource());
  if (row < 0) row = cells.RowCount() > 1 ? 1 : 0;
  RefreshGrids();
  // With no rows given, SelectedRows falls back to the focus row, so the selection below counts as
  // a single row.
  grid_.SetSelectedRows({});
  grid_.OnSelecting(row, 0);
  return row;
}

void ResourceDialogState::RefreshGrids() {
  document_.RebuildResourceCalendars();
  GridCellModel& cells = grid_.Cells();
  const int rows = cells.RowCount();
  // The last row is the entry row, or a resource once 10,000 are reached.
  const int last = grid_.ResourceOfRow(rows - 1) >= 0 ? rows : rows - 1;
  // The -1 lets FillRow take the resource from the row itself, which holds after any sorting. With
  // the header alone, last is 0 and the loop does not run.
  for (int row = 1; row < last; ++row) grid_.FillRow(row, -1);
  subResources_.RefillRows();
  if (changed_) changed_();
}

void ResourceDialogState::RefreshAfterDetailEdit() {
  detailRefresh_ = true;
  RefreshGrids();
  detailRefresh_ = false;
}

bool ResourceDialogState::SaveResources(const std::function<bool()>& save, const std::string& path) {
  if (save()) return true;
  PromptRequest request;
  request.text = Format(LoadResString(kStrResourceFileNotWritten), path);
  request.caption = LoadResString(kStrApplicationTitle);
  request.icon = PromptIcon::Warning;
  document_.Context().m_strLastError = request.text;
  document_.Context().Prompt().Ask(request);
  return false;
}

bool ResourceDialogState::LoadResources(const std::function<bool()>& load) {
  // A load may replace every resource and the risks of their entries.
  ReleaseRiskPanel();
  if (!load()) {
    PromptRequest request;
    request.text = LoadResString(kStrResourceXmlLoadFailed);
    request.caption = LoadResString(kStrApplicationTitle);
    request.icon = PromptIcon::Warning;
    document_.Context().m_strLastError = request.text;
    document_.Context().Prompt().Ask(request);
    return false;
  }
  FillResourceGrid();
  return true;
}

void ResourceDialogState::SwitchView() {
  // If the remembered resource is not listed in the new view, the fill selects row 1 and that
  // row's resource is remembered instead, so switching back does not return to the first one.
  view_ = view_ == kResourceStandardView ? kResourceAdvancedView : kResourceStandardView;
  FillResourceGrid();
}

void ResourceDialogState::ReselectFocusCell() {
  const GridCellPos focus = grid_.Cells().FocusCell();
  if (focus.row > 0) grid_.OnSelecting(focus.row, std::max(0, focus.column));
}

void FinishResourcesDialog(CBrenmoDoc& document) {
  // Calendars are rebuilt first, so that the plan change and the view update that follow work from
  // the new ones.
  document.RebuildResourceCalendars();
  document.OnPlanDataChanged(1, document.Context().IsTimeAnalysisSuspended());
  document.SetModifiedAndUpdate(false, true, true, nullptr, kHintResources);
  document.ClearUndoList();
}

// For example, a growing child 300 x 18 at y = 4 and a change of (30, 10) counts as flat: it keeps
// its size and shifts by (30, 10). The same child at y = 50 becomes 330 x 28, but with dy = 0 it
// is flat again and shifts right by 30 instead of widening.
ResourceChildRect MoveResourceChild(const ResourceChildRect& child, ResourceChildRole role, int dx, int dy) {
  ResourceChildRect moved = child;
  if (role == ResourceChildRole::grow || role == ResourceChildRole::subResourceGrid) {
    // Small windows at an edge, or being shrunk, only move.
    const bool flat = child.height <= 20 && (child.y <= 6 || dy <= 0);
    const bool thin = child.width <= 20 && (child.x <= 6 || dx <= 0);
    if (flat || thin) {
      moved.x += dx;
      moved.y += dy;
      return moved;
    }
  }
  switch (role) {
    case ResourceChildRole::grow:
      moved.width += dx;
      moved.height += dy;
      break;
    case ResourceChildRole::subResourceGrid:
    case ResourceChildRole::moveDown:
      moved.y += dy;
      break;
    case ResourceChildRole::moveDownAndWiden:
      moved.y += dy;
      moved.width += dx;
      break;
  }
  return moved;
}

void ResourceDialogSizer::Start(int width, int height) {
  width_ = std::max(width, kResourceDialogMinWidth);
  height_ = std::max(height, kResourceDialogMinHeight);
}

// Both sizes are clamped before they are compared, so shrinking below the minimum yields no
// further change. From 500 x 300, a resize to 350 x 260 counts as 400 x 260 and gives (-100, -40);
// a following 380 x 260 gives (0, 0).
std::pair<int, int> ResourceDialogSizer::Resize(int width, int height) {
  width = std::max(width, kResourceDialogMinWidth);
  height = std::max(height, kResourceDialogMinHeight);
  // A negative width means that no size has been recorded; the first call then sets the base and
  // returns (0, 0).
  if (width_ < 0) Start(width, height);
  const std::pair<int, int> change{width - width_, height - height_};
  width_ = width;
  height_ = height;
  return change;
}

}  // namespace quel
