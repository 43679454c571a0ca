#pragma once
// The plan's "Resources" dialog apart from its window: the resources grid
// in the standard or advanced view, the resource it remembers across fills,
// the refresh after every edit, the rule by which its children follow a
// resize, and what closing it does to the plan.
#include <functional>
#include <string>
#include <utility>

#include "document/resources/rates_grid.h"
#include "document/resources/resource_grid.h"
#include "document/resources/sub_resource_grid.h"
#include "document/resources/supply_grid.h"

namespace quel {

class CBrenmoDoc;
class ResourceRiskPanel;

class ResourceDialogState {
 public:
  explicit ResourceDialogState(CBrenmoDoc& document);

  CGridResources& Grid() { return grid_; }
  const CGridResources& Grid() const { return grid_; }
  CBrenmoDoc& Document() { return document_; }
  int View() const { return view_; }
  // The detail grids below the resources grid, which follow its selection.
  CGridSubRes& SubResources() { return subResources_; }
  CGridSupply& Supply() { return supply_; }
  CGridRates& Rates() { return rates_; }
  // The cost-distribution panel, when the window has one (not owned).
  void SetRiskPanel(ResourceRiskPanel* panel);
  ResourceRiskPanel* RiskPanel() const { return panel_; }
  // The panel lets go of its risk, before a change that may delete it.
  void ReleaseRiskPanel();
  // The cost-uncertainty box's caption for the view and selection.
  const std::string& CostCaption() const;

  // Opening: the grid filled with the first resource row selected.
  void Initialise();
  // Rebuilds the grid for the view and selects the remembered resource's
  // row (row 1 when it is not listed); the row selected.
  int FillResourceGrid();
  // Brings derived plan data and every resource row up to date.
  void RefreshGrids();
  // The same after an edit in a detail grid or the cost panel, whose
  // selection a window keeps.
  void RefreshAfterDetailEdit();
  // True while the changed hook runs for such an edit.
  bool IsDetailRefresh() const { return detailRefresh_; }
  // The other tab was chosen: the other view, keeping the selected
  // resource when it is listed.
  void SwitchView();
  // The selection hook again for the focus cell (after the escalation
  // dates or data changed).
  void ReselectFocusCell();
  // The grid's width, which the columns are widened to fill.
  void SetGridWidth(int width) { gridWidth_ = width; }
  // Told after every refresh, so that a window shows the grid again.
  void SetChangedHook(std::function<void()> hook) { changed_ = std::move(hook); }
  // Load Resources: `load` reads the file into the plan; when it fails
  // message 9159 is shown, else the grid is filled again. True when loaded.
  bool LoadResources(const std::function<bool()>& load);
  // Save Resources: `save` writes the plan's resources to the file; when it
  // fails a warning names the file. True when written.
  bool SaveResources(const std::function<bool()>& save, const std::string& path);

 private:
  // The resources grid's selection shown in the detail grids and panel.
  void FollowSelection();

  CBrenmoDoc& document_;
  CGridResources grid_;
  CGridRates rates_;
  CGridSupply supply_;
  CGridSubRes subResources_;
  ResourceRiskPanel* panel_ = nullptr;
  bool detailRefresh_ = false;
  int view_ = kResourceStandardView;
  std::function<void()> changed_;
  int gridWidth_ = 0;
};

// After the dialog closed: resource calendars, time analysis and views
// brought up to date, and the undo list cleared (the dialog records none).
void FinishResourcesDialog(CBrenmoDoc& document);

// How a child of the dialog follows a resize.
enum class ResourceChildRole {
  grow,              // resources grid, its group box, the tab window
  subResourceGrid,   // moves down
  moveDown,          // every other child
  moveDownAndWiden,  // cost panel box, escalation grid, distribution panel, two lines
};

struct ResourceChildRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ResourceChildRect&) const = default;
};

// The client size a layout works with: no smaller than 400 x 200.
inline constexpr int kResourceDialogMinWidth = 400;
inline constexpr int kResourceDialogMinHeight = 200;
// The child's new place after the client grew by (dx, dy). Small children
// at the top or left edge, or being shrunk, move instead of growing.
ResourceChildRect MoveResourceChild(const ResourceChildRect& child, ResourceChildRole role, int dx, int dy);

// Keeps the last client size and gives the change of each resize.
class ResourceDialogSizer {
 public:
  void Start(int width, int height);
  // The change (dx, dy) from the last size, sizes below the minimum
  // counting as the minimum; the new size becomes the last.
  std::pair<int, int> Resize(int width, int height);

 private:
  int width_ = -1;
  int height_ = -1;
};

}  // namespace quel
