#pragma once
// The resource graph view: one resource of the plan at a time, its usage
// over time from the tasks of the view's own filtered list, with the left
// pane (title, value axis) and the graph under a timescale header. The view
// owns its settings and page setup and stores them with the plan; it follows
// and leads the timescale and divider of the other synchronised panes of its
// sheet. Its window draws it through OnDraw and hands it the mouse.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/editing/undo/view_state_undo.h"
#include "document/print/page_setup.h"
#include "views/common/view_base.h"
#include "views/resgraph/res_graph_geometry.h"
#include "views/resgraph/res_graph_settings.h"
#include "views/resgraph/res_time_axis.h"

namespace quel {

class ViewFactory;

class CFilter;
class CommandTarget;
class IResGraphDialogs;
class PlanFilterAccess;
struct TimescaleDialogFields;
class ResourcePickList;
class ResGraphPrintContent;
class ResGraphSeriesCache;
class TextMeasurer;

// Scroll codes of the two horizontal bars.
enum class ResGraphScroll { LineLeft, LineRight, PageLeft, PageRight, ThumbTrack, Other };
// Which bar: "H1" steps through resources, "H2" through time.
enum ResGraphBar : int { kBarResources = 0, kBarTime = 1 };

class CViewResGraph final : public CViewBase,
                            public IUndoTaskListView,
                            public IZoomUndoView,
                            public ILayoutUndoView,
                            private IPrintPageCounter {
 public:
  // Drag modes and hover states.
  enum Drag : int { kDragNone = 0, kDragDates = 1, kDragStretch = 2, kDragSplitter = 3 };
  enum Hover : int { kHoverNone = 0, kHoverUpperHeader = 1, kHoverLowerHeader = 2, kHoverSplitter = 3 };
  // The smallest width factor a stretch leaves.
  static constexpr double kMinimumWidthFactor = kResMinimumWidthFactor;

  explicit CViewResGraph(CBrenmoDoc* document);
  ~CViewResGraph() override;

  // ---- CViewBase ----
  void SerializeWorkspace(CArchive& archive, int source) override { SerializeWithClassRecord(archive, source); }
  // The filter, the settings sections and, behind the version marker, the
  // page setup. Returns 1.
  int SerializeSettings(CArchive& archive, int source) override;
  int GetViewType() const override { return static_cast<int>(StoredViewKind::ResourceGraph); }
  CTaskList* GetTaskList() override;
  // Undo of filters and zooms.
  CTaskList* GetUndoTaskList() override { return GetTaskList(); }
  const ITaskListRows* GetTaskRows() const override { return nullptr; }
  void RestoreZoom(int level, int firstVisibleTime) override;
  // Undo of the timescale: the whole settings block, shown at once.
  void ExchangeLayout(CArchive& archive) override;
  void OnTaskChange(IDocumentView* sender, int task, int position, int code) override;
  void RecalcLayout() override;
  std::string* GetFilterName(std::string* out) override;
  void ApplyFilter(CFilter* filter) override;
  CPageSetup* GetPageSetup() override { return &pageSetup_; }
  CPageSetupResGraph& ResGraphPageSetup() { return pageSetup_; }
  // ---- Printing (view_res_graph_print.cpp) ----
  // Prints the graph now on the program's printer with the view's page
  // setup and print options.
  bool PrintDirect() override;
  // The dates a printout covers, by the page setup's time range.
  void GetPrintDateRange(int& first, int& last);
  // The printing half of the view; null for a view without a plan.
  ResGraphPrintContent* PrintContent();
  void OnUpdate(IDocumentView* sender, int hint, const CUpdateHintObject* hintObject) override;

  // ---- Window life ----
  // The first call makes the task list; every call starts at the data date
  // minus 2 and sets the resource bar.
  void OnInitialUpdate();
  // The client size; the graph area ends above the scroll bars.
  void OnSize(int clientWidth, int clientHeight);
  // Paints the whole view (nothing before the initial update); metrics
  // come from the canvas's measurer.
  void OnDraw(ChartCanvas& canvas);
  // How many paints ran (a risk run must cause none).
  int PaintCount() const { return paintCount_; }

  // ---- Commands ----
  bool CanZoomIn() const;
  bool CanZoomOut() const { return settings_.zoomLevel < ResGraphSettings::kZoomLevels; }
  // Level 1 in a plan of whole days, or above 5, is ignored; a change is
  // one undo step.
  void Zoom(int level);
  void SetAccumulate(bool on);
  void SetValueKind(char16_t kind);
  void ToggleSynchronise();
  void ToggleIgnoreFilter();
  // The Timescale dialog (command 33063): on OK the settings it edits
  // change as one undo step "Timescale". Without a dialog runner the
  // command is not offered.
  void SetTimescaleDialog(std::function<bool(TimescaleDialogFields&)> runner) { timescaleDialog_ = std::move(runner); }
  bool CanFormatTimescale() const { return static_cast<bool>(timescaleDialog_); }
  void OnFormatTimescale();
  // The zoom levels the header menu offers: Hours only when a day has more
  // than one sub-unit.
  std::vector<int> HeaderMenuZoomLevels() const;

  // ---- Commands and dialogs (res_graph_commands.cpp) ----
  // The graph's own commands, routed to it while it is the active view.
  CommandTarget& Commands();
  // Runs one of them when its update rule enables it; false otherwise.
  bool RunCommand(int id);
  // Shows the dialogs; without it the dialog commands do nothing.
  void SetDialogs(IResGraphDialogs* dialogs) { dialogs_ = dialogs; }
  IResGraphDialogs* Dialogs() const { return dialogs_; }
  // Resource Graph Styles and Graph & Sheet Attributes: the settings they
  // edit change only on OK, which marks the plan modified; no undo step.
  void OnResourceGraphStyles();
  void OnGraphAttributes();
  // The header opens the timescale, the left pane the resources, the graph
  // body the graph styles.
  void OnLButtonDblClk(int x, int y);

  // ---- Mouse and scroll bars (res_graph_interaction.cpp) ----
  void OnHScroll(ResGraphBar bar, ResGraphScroll code, int thumb = 0);
  // Positive delta: away from the user (earlier dates, previous resource).
  void OnMouseWheel(int delta, bool control, int x, int y);
  void OnMouseMove(int x, int y);
  void OnLButtonDown(int x, int y);
  void OnLButtonUp(int x, int y);
  // In the header: the timescale menu (menu 5012, popup 4).
  void OnRButtonDown(int x, int y);
  // Ends a drag the first press of a double click started without moving.
  void CancelUnmovedDrag();
  // The window took the mouse back: a timescale drag keeps what it has
  // shown, a divider drag leaves the divider where it was.
  void CancelMouseDrag() override;

  // ---- The shown resource (res_graph_resource_commands.cpp) ----
  // Shows the "Select a Resource" list on the shown resource; true when it
  // ended with OK.
  using ResourcePicker = std::function<bool(ResourcePickList& list)>;
  // Select Resource: the resource chosen becomes the shown one.
  void OnSelectResource(const ResourcePicker& pick);
  // Shows that resource: its ID stored, the resource bar at its place in
  // the plan's resource order, repainted. False for no such resource.
  bool ShowResource(int resource);
  // The plan's Resources command, opened on the resource given; none in a
  // view without a window.
  void SetResourcesCommand(std::function<void(int resource)> command) { resourcesCommand_ = std::move(command); }
  // Opens the plan's resources on the shown resource (a double click in the
  // left pane).
  void OnResourcesDoubleClick();

  // ---- State ----
  ResGraphSettings& Settings() { return settings_; }
  const ResGraphSettings& Settings() const { return settings_; }
  const ResGraphMetrics& Metrics() const { return metrics_; }
  // -1 when the plan has no resource.
  int CurrentResource() const { return currentResource_; }
  double PixelsPerSubUnit() const { return pixelsPerSubUnit_; }
  int LastVisibleDate() const { return lastVisible_; }
  int ClientWidth() const { return clientWidth_; }
  int GraphBottom() const { return graphBottom_; }
  Drag DragMode() const { return drag_; }
  Hover HoverState() const { return hover_; }
  // The x of the divider outline while one is dragged here or in another
  // synchronised pane; -1 none.
  int TrackingPosition() const { return tracking_; }
  // Recomputes pixels per sub-unit and the last visible date.
  void UpdateTimeGeometry();
  // Finds the shown resource from its stored ID (the first resource when
  // it is gone); -1 without resources.
  void ResolveCurrentResource();

 private:
  CFilter& Filter();
  int SubUnitsPerDay() const;
  int CalendarEnd() const;
  void RoundFirstDate();
  // A graph whose first date does not show the plan starts just before the
  // plan's start.
  void ShowPlanInGraph();
  void SetTimeScrollBar();
  void SetResourceScrollBar();
  void Repaint();
  void MakeTaskList();
  void Refilter();
  // Hint 9 with this view's zoom, factor and first date, while synchronised.
  void BroadcastTimescale();
  void BroadcastSplitter(int position, bool final);
  void TakeTimescaleHint(const IDocumentView* sender, const CUpdateHintObject* hintObject);
  void TakeSplitterHint(const IDocumentView* sender, const CUpdateHintObject* hintObject);
  void TakeSynchroniseOn(const IDocumentView* sender);
  void StepResource(int step, bool toPosition, int position);
  bool InHeader(int x, int y) const;
  void UpdateHover(int x, int y);
  void SetLeftPaneWidth(int x);
  // IPrintPageCounter: the page setup dialog's page counts.
  bool CountPrintPages(CPageSetup& setup, int& pagesAcross, int& pagesDown, std::string& message) override;
  // Makes the change of the list's filter one undo step and shows the result.
  void ChangeFilter(const std::function<void()>& change, std::string description);
  void RegisterCommands(CommandTarget& target);
  void TakeDialogResult(bool ok);
  // A double click over the header.
  void OnTimescaleDoubleClick();

  ResGraphSettings settings_;
  ResGraphMetrics metrics_;
  CPageSetupResGraph pageSetup_;
  // Filters read the plan through this while the list lives.
  std::unique_ptr<PlanFilterAccess> filterAccess_;
  std::unique_ptr<CTaskList> taskList_;
  // The filter of a view without a plan (its stored form alone).
  std::unique_ptr<CFilter> standaloneFilter_;
  // The series of the last paint, dropped when a hint says the plan changed.
  std::unique_ptr<ResGraphSeriesCache> seriesCache_;
  std::unique_ptr<CommandTarget> commands_;
  IResGraphDialogs* dialogs_ = nullptr;
  std::unique_ptr<ResGraphPrintContent> printContent_;
  bool initialised_ = false;
  // Read from a plan file: the graph shows the plan once the plan's dates
  // are known (its first time analysis).
  bool showPlanPending_ = false;
  bool metricsKnown_ = false;
  int currentResource_ = -1;
  double pixelsPerSubUnit_ = 10.0;
  int lastVisible_ = 0;
  int clientWidth_ = 800;
  int clientHeight_ = 0;
  int graphBottom_ = 0;
  Drag drag_ = kDragNone;
  Hover hover_ = kHoverNone;
  int anchorX_ = 0;
  int dragStartDate_ = 0;
  double dragStartFactor_ = 1.0;
  int tracking_ = -1;
  int paintCount_ = 0;
  std::function<bool(TimescaleDialogFields&)> timescaleDialog_;
  std::function<void(int resource)> resourcesCommand_;
};

// Stored views of the resource graph kind become resource graphs.
void RegisterResGraphView(ViewFactory& factory);

}  // namespace quel
