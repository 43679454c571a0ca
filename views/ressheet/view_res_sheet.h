#pragma once
// The resource sheet view: every resource of its list in a block of value
// lines per period, from the tasks of the view's own filtered list. So far
// the view keeps and stores its settings, filter and page setup, keeps its
// list of resources whole as resources change, and answers the switches of
// accumulation and of units or costs. Its window draws it through OnDraw
// and hands it the scroll bars, the wheel and the mouse; it follows and
// leads the timescale and divider of the other synchronised panes.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/editing/undo/view_state_undo.h"
#include "document/print/page_setup.h"
#include "views/common/view_base.h"
#include "views/resgraph/res_time_axis.h"
#include "views/ressheet/res_sheet_geometry.h"
#include "views/ressheet/res_sheet_painter.h"
#include "views/ressheet/res_sheet_settings.h"

namespace quel {

class CommandTarget;
class IResGraphDialogs;
class ResGraphSeriesCache;
class ResSheetPrintContent;
class ResSheetSetup;
struct TimescaleDialogFields;
class CTaskList;
class PlanFilterAccess;
class ViewFactory;

// Scroll codes of the sheet's bars.
enum class ResSheetScroll { LineBack, LineOn, PageBack, PageOn, ThumbTrack, Other };
// The horizontal bars: "H1" steps through the fixed columns, "H2" through
// time; the vertical bar "V1" through the rows.
enum ResSheetBar : int { kSheetBarColumns = 0, kSheetBarTime = 1 };

class CViewResSheet final : public CViewBase,
                            public IUndoTaskListView,
                            public IZoomUndoView,
                            public ILayoutUndoView,
                            private IPrintPageCounter {
 public:
  enum Drag : int { kDragNone = 0, kDragPan = 1, kDragZoom = 2, kDragDivider = 3, kDragColumn = 4 };
  enum Hover : int { kHoverNone = 0, kHoverUpperHeader = 1, kHoverLowerHeader = 2, kHoverDivider = 3,
                     kHoverColumnEdge = 4 };
  static constexpr double kMinimumWidthFactor = kResMinimumWidthFactor;
  // The divider stays this far from the right edge.
  static constexpr int kDividerRightMargin = 18;
  static constexpr int kMinimumColumnWidth = 2;
  static constexpr int kAccumulateCommand = 33014;
  static constexpr int kDoNotAccumulateCommand = 33012;
  static constexpr int kCostsCommand = 33018;
  static constexpr int kUnitsCommand = 33016;

  explicit CViewResSheet(CBrenmoDoc* document);
  ~CViewResSheet() override;

  // ---- CViewBase ----
  void SerializeWorkspace(CArchive& archive, int source) override { SerializeWithClassRecord(archive, source); }
  // The filter, the settings sections and, behind the version marker, the
  // page setup. Returns 1.
  int SerializeSettings(CArchive& archive, int source) override;
  int GetViewType() const override { return static_cast<int>(StoredViewKind::ResourceSheet); }
  CTaskList* GetTaskList() override { return taskList_.get(); }
  // Undo of filters.
  CTaskList* GetUndoTaskList() override { return taskList_.get(); }
  const ITaskListRows* GetTaskRows() const override { return nullptr; }
  void OnUndoTaskListRestored() override { Repaint(); }
  // Undo of the timescale: the whole settings block, shown at once.
  void ExchangeLayout(CArchive& archive) override;
  // A filter chosen for the sheet's own task list: one undo step.
  void ApplyFilter(CFilter* filter) override;
  // Ignore Filter (33199): one undo step named by what it does now.
  void ToggleIgnoreFilter();
  void OnTaskChange(IDocumentView* sender, int task, int position, int code) override;
  // Header rows, the list of resources made whole, the first row kept.
  void RecalcLayout() override;
  std::string* GetFilterName(std::string* out) override;
  CPageSetup* GetPageSetup() override { return &pageSetup_; }
  CPageSetupResSheet& ResSheetPageSetup() { return pageSetup_; }
  // Prints on the program's printer (view_res_sheet_print.cpp).
  bool PrintDirect() override;
  // What printing and the preview draw the pages with.
  ResSheetPrintContent* PrintContent();
  // IPrintPageCounter: the page setup dialog's page counts.
  bool CountPrintPages(CPageSetup& setup, int& pagesAcross, int& pagesDown, std::string& message) override;
  void OnUpdate(IDocumentView* sender, int hint, const CUpdateHintObject* hintObject) override;
  // The first visible time two sub-units before the data date.
  void OnInitialUpdate();

  ResSheetSettings& Settings() { return settings_; }
  const ResSheetSettings& Settings() const { return settings_; }
  int TimescaleRows() const { return settings_.displayCode == u'a' ? 3 : 2; }
  // One row per entry of the list of resources.
  int RowCount() const;
  int FirstVisibleRow() const { return firstVisibleRow_; }
  void SetFirstVisibleRow(int row);
  // The plan's resource of a row; -1 when the row's ID names none.
  int RowResource(int row) const;
  // Every row's resource.
  std::vector<int> RowResources() const;

  // The view's own commands, routed while it is the active view.
  CommandTarget& Commands();

  // ---- Window life and painting (view_res_sheet_paint.cpp) ----
  // The client size; the sheet ends above and left of the scroll bars.
  void OnSize(int clientWidth, int clientHeight);
  // Paints the whole view (nothing before the initial update) and sets the
  // three scroll bars.
  void OnDraw(ChartCanvas& canvas);
  int PaintCount() const { return paintCount_; }
  const ResSheetMetrics& Metrics() const { return metrics_; }
  double PixelsPerSubUnit() const { return pixelsPerSubUnit_; }
  int LastVisibleDate() const { return lastVisible_; }
  int FirstVisibleColumn() const { return firstVisibleColumn_; }
  // The fixed columns of the last paint.
  const std::vector<ResSheetColumnExtent>& DrawnColumns() const { return drawnColumns_; }
  // Value lines the client height has room for (without the header).
  int VisibleLines() const;

  // ---- Scroll bars, wheel, mouse (view_res_sheet_interaction.cpp) ----
  void OnHScroll(ResSheetBar bar, ResSheetScroll code, int thumb = 0);
  void OnVScroll(ResSheetScroll code, int thumb = 0);
  // Positive delta: away from the user (up, earlier).
  void OnMouseWheel(int delta, bool control, int x, int y);
  void OnMouseMove(int x, int y);
  void OnLButtonDown(int x, int y);
  void OnLButtonUp(int x, int y);
  // The divider's best fit, or the dialogs.
  void OnLButtonDblClk(int x, int y);
  void CancelMouseDrag() override;
  // Level 1 in a plan of whole days, or above 5, is ignored; a change is
  // one undo step.
  void Zoom(int level);
  bool CanZoomIn() const;
  bool CanZoomOut() const { return settings_.zoomLevel < ResSheetSettings::kZoomLevels; }
  void RestoreZoom(int level, int firstVisibleTime) override;
  void ToggleSynchronise();
  // In the header: the timescale menu (menu 5012, popup 4).
  void OnRButtonDown(int x, int y);
  Drag DragMode() const { return drag_; }
  Hover HoverState() const { return hover_; }
  // The x of the line shown while the divider or a column edge is dragged
  // here (or the divider in a synchronised pane); -1 none.
  int TrackingPosition() const { return tracking_; }
  // What a double click in the sheet opens: the Graph & Sheet Attributes
  // on a Row Description cell, the plan's resources on another fixed cell.
  void SetAttributesCommand(std::function<void()> command) { attributesCommand_ = std::move(command); }
  void SetResourcesCommand(std::function<void(int resource)> command) { resourcesCommand_ = std::move(command); }
  // Shows the dialogs; without it Graph & Sheet Attributes does nothing.
  void SetDialogs(IResGraphDialogs* dialogs) { dialogs_ = dialogs; }
  IResGraphDialogs* Dialogs() const { return dialogs_; }
  // Export View Contents (33027): the prompt gives the file and whether the
  // tab-delimited entry was chosen; false when cancelled. Without a prompt
  // the command is not offered.
  using ExportPrompt = std::function<bool(std::filesystem::path& path, bool& tabs)>;
  void SetExportPrompt(ExportPrompt prompt) { exportPrompt_ = std::move(prompt); }
  void OnExportContents();
  // Writes the rows from the first visible one to `path`; shows why when
  // nothing is written. True when the file was written.
  bool ExportContents(const std::filesystem::path& path, bool tabs);
  // The Timescale dialog (33063): on OK the settings it edits change as one
  // undo step "Timescale". Without a dialog runner the command is not
  // offered.
  void SetTimescaleDialog(std::function<bool(TimescaleDialogFields&)> runner) { timescaleDialog_ = std::move(runner); }
  void OnFormatTimescale();
  // Resource Sheet... (33071): the "Resource Sheet Setup" dialog on a copy
  // of the settings, `column` selected first (-1 none); OK applies the copy,
  // makes the list of resources whole and marks the plan modified.
  using SetupDialog = std::function<bool(ResSheetSetup& setup, int column)>;
  void SetSetupDialog(SetupDialog dialog) { setupDialog_ = std::move(dialog); }
  void OnFormatSheet(int column = -1);
  // Graph & Sheet Attributes (33083): the settings change only on OK, which
  // marks the plan modified.
  void OnGraphAttributes();

 private:
  int SubUnitsPerDay() const;
  int CalendarEnd() const;
  void UpdateTimeGeometry();
  void RoundFirstDate();
  void SetScrollBars();
  void UpdateHover(int x, int y);
  void SetFixedAreaWidth(int x);
  void BroadcastTimescale();
  void BroadcastSplitter(int position, bool final);
  void TakeTimescaleHint(const IDocumentView* sender, const CUpdateHintObject* hintObject);
  void TakeSplitterHint(const IDocumentView* sender, const CUpdateHintObject* hintObject);
  void TakeSynchroniseOn(const IDocumentView* sender);

  void NormaliseDisplayList();
  void Refilter();
  void ChangeFilter(const std::function<void()>& change, std::string description);
  void Repaint();
  CFilter& Filter();

  ResSheetSettings settings_;
  CPageSetupResSheet pageSetup_;
  std::unique_ptr<ResSheetPrintContent> printContent_;
  std::unique_ptr<PlanFilterAccess> filterAccess_;
  std::unique_ptr<CTaskList> taskList_;
  // The filter of a view without a plan (stored-form tests).
  std::unique_ptr<CFilter> standaloneFilter_;
  std::unique_ptr<CommandTarget> commands_;
  // Each painted resource's series, dropped when a hint says the plan
  // changed; a change of the timescale or of the list computes them anew.
  std::unique_ptr<ResGraphSeriesCache> seriesCache_;
  int firstVisibleRow_ = 0;
  int firstVisibleColumn_ = 0;
  ResSheetMetrics metrics_;
  bool metricsKnown_ = false;
  bool initialised_ = false;
  double pixelsPerSubUnit_ = 10.0;
  int lastVisible_ = 0;
  // The client size less the scroll bars.
  int width_ = 786;
  int height_ = 0;
  std::vector<ResSheetColumnExtent> drawnColumns_;
  int paintCount_ = 0;
  Drag drag_ = kDragNone;
  Hover hover_ = kHoverNone;
  int hoveredColumn_ = -1;
  int anchorX_ = 0;
  int dragStartDate_ = 0;
  double dragStartFactor_ = 1.0;
  int tracking_ = -1;
  std::function<void()> attributesCommand_;
  IResGraphDialogs* dialogs_ = nullptr;
  ExportPrompt exportPrompt_;
  SetupDialog setupDialog_;
  std::function<bool(TimescaleDialogFields&)> timescaleDialog_;
  std::function<void(int resource)> resourcesCommand_;
};

void RegisterResSheetView(ViewFactory& factory);

}  // namespace quel
