#pragma once
// The cost-distribution panel of the plan's "Resources" dialog, apart from
// its window: one risk (the cost distribution of a sub-resource entry) in
// the distribution points grid with its preview, and for the point types
// (General, Cumulative, Discrete) buttons that insert and delete points and
// save and load them as a named profile file. Edits go straight into the
// risk; the panel never owns it, and whoever deletes the risk takes it out
// of the panel first.
#include <functional>
#include <string>

#include "platform/drawing/canvas_types.h"
#include "document/task_edit/risk/distribution_grid_rows.h"
#include "document/task_edit/risk/risk_distribution_grid.h"

namespace quel {

class CBrenmoDoc;
class CRisk;
class IDeferredCalls;
class IDefinitionDialogs;

// Where the panel's children go in a client of the given size; the grid
// keeps its left edge and width. Pixels; the margin is 5.
struct ResourceRiskPanelLayout {
  CanvasRect grid;
  bool buttonsShown = false;
  // Insert, Delete, Save..., Load.., one under the other.
  std::array<CanvasRect, 4> buttons{};
  CanvasRect frame;
  // The frame shrunk by 2 on every side.
  CanvasRect preview;
};
inline constexpr int kResourceRiskPanelMargin = 5;
ResourceRiskPanelLayout LayoutResourceRiskPanel(int clientWidth, int clientHeight, int gridLeft, int gridWidth,
                                                int buttonWidth, int buttonHeight, bool pointButtons);

class ResourceRiskPanel {
 public:
  ResourceRiskPanel(CBrenmoDoc& document, IDeferredCalls& calls);

  CBrenmoDoc& Document() { return document_; }
  CRisk* GetRisk() const { return risk_; }
  // The risk to show (null: none); Refresh shows it.
  void SetRisk(CRisk* risk) { risk_ = risk; }
  // Fills the grid and controls from the risk, or hides them without one;
  // then the window lays itself out and repaints the preview.
  void Refresh();
  // Lets go of the risk and hides, before a change that may delete it.
  void Release();
  // Whether the dialog shows the panel (the selection decides).
  bool IsShown() const { return shown_; }
  void SetShown(bool shown) { shown_ = shown; }

  CRiskDistributionGrid& Grid() { return grid_; }
  const CRiskDistributionGrid& Grid() const { return grid_; }
  const DistributionControls& Controls() const { return controls_; }
  // A risk of a point type: the four buttons show.
  bool ShowsPointButtons() const;

  // What the points grid tells, in the order it tells it.
  void EditBegins();
  void ValueChanged();
  void RefreshRequested();

  // The buttons. Save and Load ask for a named profile through the
  // definition dialogs; a file that cannot be written or read shows its
  // error and changes nothing.
  void InsertPoint();
  void DeletePoint();
  bool SavePoints(IDefinitionDialogs& dialogs);
  bool LoadPoints(IDefinitionDialogs& dialogs);

  // The window is to show the controls and lay itself out again.
  std::function<void()> onRefresh;
  // The preview is to be drawn again at once.
  std::function<void()> onPreview;
  // The resource dialog is to recompute and show its grids again.
  std::function<void()> onGridsChanged;

 private:
  void Hear(RiskGridNotice notice);
  void Preview();

  CBrenmoDoc& document_;
  CRiskDistributionGrid grid_;
  CRisk* risk_ = nullptr;
  DistributionControls controls_;
  std::string noted_;
  bool shown_ = false;
};

}  // namespace quel
