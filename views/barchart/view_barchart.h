#pragma once
// The Gantt view of a plan: a left sheet of task columns, the chart with its
// date header, and a right sheet, over the rows of the view's own task list.
// It owns its settings, task list, geometry and rows, loads and stores them
// through the settings stream, follows the timescale and dividers of the
// other panes of its sheet, and repaints through the drawing driver.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/editing/undo/undo_bases.h"
#include "document/editing/undo/view_layout_undo.h"
#include "document/editing/undo/view_state_undo.h"
#include "document/plan_services/baseline_bars_view.h"
#include "views/barchart/noticed_task_count.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/editing/barchart_drag_state.h"
#include "views/barchart/editing/barchart_keys.h"
#include "views/barchart/editing/barchart_overlay.h"
#include "views/barchart/painting/barchart_painter.h"
#include "views/barchart/geometry/barchart_rows.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/geometry/barchart_task_rows.h"
#include "views/barchart/editing/cell_selection.h"
#include "views/common/view_base.h"

namespace quel {

class ColumnSetup;
struct GanttChartFields;
class DefaultTaskStyles;

class BarchartCells;
class BarchartPrintContent;
class ClipboardPort;
class BarchartViewWatcher;
class CommandTarget;
class CTask;
struct LogicViewSettings;
enum class BarZone;
class BarchartFreeTexts;
class FreeTextTasks;
class CViewSynchronizeSplitters;
class DocumentCellPlan;
class DocumentFormulaEvaluator;
class ViewFactory;
class CViewSynchronizeTimescale;
class PlanFilterAccess;
class TextMeasurer;
struct TimescaleDialogFields;
struct TimescalePlan;

// Where one drawn sheet column lies: its column index over both sheets and
// its left and right x; cut off when the sheet's edge passes through it.
struct SheetColumnSpan {
  int column = 0;
  int left = 0;
  int right = 0;
  bool cutOff = false;
};

class CViewBarchart final : public CViewBase,
                            public IUndoTaskListView,
                            public IBaselineBarsView,
                            public IZoomUndoView,
                            public IBookmarkedOnlyView,
                            public IChainFilterView,
                            public IBarchartLayoutUndoView,
                            public IBarchartRowOperations,
                            public IPrintPageCounter,
                            private CellSelectionView {
 public:
  explicit CViewBarchart(CBrenmoDoc* document);
  ~CViewBarchart() override;

  BarchartSettings& Settings() { return settings_; }
  const BarchartSettings& Settings() const { return settings_; }
  const BarchartGeometry& Geometry() const { return geometry_; }
  const BarchartRows& Rows() const { return rows_; }
  // The sheet's cell texts, calculated columns and column totals; null
  // without a plan.
  BarchartCells* Cells() { return cells_.get(); }
  const BarchartUsedStyles& UsedStyles() const { return usedStyles_; }
  // Where the last repaint drew the sheets' columns.
  const BarchartColumnEdges& ColumnEdges() const { return columnEdges_; }
  // Where a divider dragged in another pane of the sheet is outlined.
  std::optional<int> DragOutline() const { return dragOutline_; }

  // The one object told when the rows or the plan change and when the view
  // closes (the find dialog's search); null: none.
  void SetWatcher(BarchartViewWatcher* watcher) { watcher_ = watcher; }
  BarchartViewWatcher* Watcher() const { return watcher_; }

  // The fonts are measured with it (the window's); null: no metrics yet.
  void SetTextMeasurer(const TextMeasurer* measurer);

  // CViewBase.
  void SerializeWorkspace(CArchive& archive, int source) override;
  int SerializeSettings(CArchive& archive, int source) override;
  int GetViewType() const override { return static_cast<int>(StoredViewKind::Barchart); }
  CTaskList* GetTaskList() override;
  void OnTaskChange(IDocumentView* sender, int task, int position, int code) override;
  void RecalcLayout() override;
  std::string* GetSortName(std::string* out) override;
  std::string* GetFilterName(std::string* out) override;
  void CancelSpecialMode() override;
  // The filter and sort of the view's task list. Each change is one undo
  // step, repaints the view, marks the plan modified and shows the names in
  // the status bar. ClearFilter switches an applied filter off by ignoring it.
  void ApplyFilter(CFilter* filter) override;
  void ClearFilter() override;
  void ApplySort(CSortSpec* sort) override;
  // The view's own filter applied again (no longer ignored), its own sort
  // applied again, and the filter switched off or back on; the current task
  // stays current when it is still shown.
  void OnFilterNow();
  void OnSortNow();
  void OnIgnoreFilter();
  bool IsFilterIgnored() const;
  // The chain of predecessors or successors of the current task switched
  // on or off, one undo step each; switching one on switches the other off.
  // The view's filter stays the user's own.
  void OnFilterSuccessors();
  void OnFilterPredecessors();
  bool ShowsPredecessorChain() const { return settings_.m_filterPredecessors != 0; }
  bool ShowsSuccessorChain() const { return settings_.m_filterSuccessors != 0; }
  // Bookmarks: toggled on the tasks of the selected rows, cleared on every
  // task of the plan, and visited from the anchor row round the end.
  void OnToggleBookmark();
  void OnClearBookmarks();
  void OnNextBookmark() { GoToBookmark(true); }
  void OnPreviousBookmark() { GoToBookmark(false); }
  // "Show Only Bookmarked Tasks" on (one undo step) or off (none).
  void ToggleBookmarkedOnly();
  // Logic view: the settings as the dialog edits them, taken back clamped;
  // `runDialog` edits them and gives true on OK.
  LogicViewSettings LogicSettings() const;
  void TakeLogicSettings(const LogicViewSettings& values);
  void OnLogicViewSettings(const std::function<bool(LogicViewSettings&)>& runDialog);
  bool IsLogicView() const { return settings_.m_logicView != 0; }
  bool IsTrackingSelf() const { return settings_.m_logicView != 0 && settings_.m_logicTrackSelf != 0; }
  // The task the logic view was last built around; kNoLogicTask for none.
  int LogicTask() const { return logicTask_; }
  static constexpr int kNoLogicTask = -100;
  // The list becomes the trace of the task: its predecessors and successors
  // to the view's levels, the task current.
  void FollowTaskInLogicView(int task);
  // A button went down: a skip left by an earlier retrace is forgotten.
  void ForgetSkippedMove() { skipNextMove_ = false; }
  // A criterion of the view's filter tests whether resources were scheduled,
  // which each levelling step changes.
  bool FilterUsesBeenScheduled() const;
  CPageSetup* GetPageSetup() override { return &settings_.m_pageSetup; }
  // What the view prints with (made on first use); null without a plan.
  BarchartPrintContent* PrintContent();
  // The plan as the text boxes' anchors read it; null without a plan.
  const FreeTextTasks* FreeTextPlan() const;
  // Prints on the program's printer with the print options.
  bool PrintDirect() override;
  // IPrintPageCounter: the pages the page setup gives on the program's printer.
  bool CountPrintPages(CPageSetup& setup, int& pagesAcross, int& pagesDown, std::string& message) override;
  // Hint 14: the summary task named by a CPlanCollapseOrExpandTask is shown
  // expanded (the counterpart of kHintCollapseTask).
  static constexpr int kHintExpandTask = 14;
  // Hint 8: the filter applied again with the current task kept current
  // while it still shows.
  static constexpr int kHintRefilterKeepingCurrentTask = 8;
  void OnUpdate(IDocumentView* sender, int hint, const CUpdateHintObject* hintObject) override;
  // IUndoTaskListView: undo of a task typed into the empty row puts it back
  // by these rows.
  CTaskList* GetUndoTaskList() override { return GetTaskList(); }
  const ITaskListRows* GetTaskRows() const override { return &taskRows_; }
  void OnUndoTaskListRestored() override { Refresh(); }
  // IZoomUndoView: the zoom level and the chart's first time put back.
  void RestoreZoom(int level, int firstVisibleTime) override;
  // IBookmarkedOnlyView: undo switches the mode without a step of its own.
  bool IsBookmarkedOnly() const override { return settings_.m_bookmarkedOnly != 0; }
  void SetBookmarkedOnlyUnrecorded(bool on) override { settings_.m_bookmarkedOnly = on ? 1 : 0; }
  // IChainFilterView: undo puts the chain switches back with the list.
  ChainFilterFlags GetChainFlags() const override {
    return {settings_.m_filterPredecessors != 0, settings_.m_filterSuccessors != 0};
  }
  void SetChainFlagsUnrecorded(ChainFilterFlags flags) override {
    settings_.m_filterPredecessors = flags.predecessors ? 1 : 0;
    settings_.m_filterSuccessors = flags.successors ? 1 : 0;
  }
  // IBarchartLayoutUndoView: the settings stream as undo snapshots use it.
  void ExchangeLayout(CArchive& archive) override;
  int GetFirstSheetColumn(bool right) const override { return right ? firstRightColumn_ : firstLeftColumn_; }
  void SetFirstSheetColumns(int left, int right) override;
  void DeleteAllFreeTextItems() override;

  // The outline of the view's list, each as undo steps: the selected
  // summaries contracted or expanded (a step per summary), the plan
  // contracted to its top-level summaries, or expanded by one level (one
  // step when the outline changed). The plan is not marked modified.
  void OnContractSummary();
  void OnExpandSummary();
  void OnContractToTopLevel();
  void OnExpandOneLevel();

  // The plan's structure from the selected rows, each one undo step and
  // none when nothing changed: a new task at the current row, the selected
  // rows' tasks deleted (a summary with its branch) or, in cell and column
  // mode, the selected cells emptied; the current task dissolved into links
  // from its predecessors to its successors; the selected rows demoted
  // under the row above or promoted over their following siblings.
  bool CanEditStructure() const;
  bool CanDissolveTask() const;
  bool CanPromoteOrDemote() const;
  void OnInsertTask();
  void OnEditDelete();
  void OnDeleteTask();
  void OnDissolveTask();
  void OnDemoteTask();
  void OnPromoteTask();
  // Links over the selected rows, as text edits of their "Succeeding
  // Tasks", one undo step: each row's task linked to the next row's, with
  // the link type (0 finish to start, 1 start to start, 2 finish to finish,
  // 3 ladder: start to start with `lag` and finish to finish with
  // `secondLag`); false, with nothing changed, for another type, a Monitor
  // among the rows or a running risk analysis. Unlink removes the logic
  // links among the selected rows' tasks. Fill Down copies the first row's
  // cells of a uniform cell selection into the rows below.
  bool CanLinkTasks() const;
  bool LinkSelectedRows(int type, const std::string& lag, const std::string& secondLag);
  void OnUnlinkTasks();
  bool CanFillDown() const;
  void OnFillDown();
  // Cut, Copy and Paste (Ctrl+X, Ctrl+C, Ctrl+V): a selected text box
  // travels whole; a block of cells travels as tab-separated text, a cut
  // emptying the cells as one undo step. Paste takes a text box first,
  // then text, which it writes into the cells from the selection's first
  // cell, adding tasks past the last row, as one undo step. Whole rows
  // travel as tasks: Copy takes the selected tasks (a summary alone with its
  // branch), Cut takes them and deletes them as one step, and Paste puts
  // copied tasks at the current row as one undo step.
  bool CanCutOrCopy() const;
  bool CanPaste(const ClipboardPort& clipboard) const;
  void OnEditCut(ClipboardPort& clipboard);
  void OnEditCopy(ClipboardPort& clipboard);
  void OnEditPaste(ClipboardPort& clipboard);
  // The selected cells' field texts as clipboard text; unselected cells of
  // the block give empty fields.
  std::string CopyCellsAsText();
  void PasteCellsFromText(std::string text);
  void CutTasks(ClipboardPort& clipboard);
  void CopyTasks(ClipboardPort& clipboard);
  // Pastes a task stream at the anchor row; a damaged stream is refused
  // with a message before the plan is touched. How many tasks came.
  int PasteTasks(std::string_view bytes);
  // IBarchartRowOperations: one row's outline move, as the commands and
  // their undo records make it; true when the task's parent changed.
  bool DemoteRow(int row) override;
  bool PromoteRow(int row) override;
  int FindParentRow(int row) const override;
  int GetRowOfTask(int task) const override { return rows_.FindRowOfTaskIndex(task); }
  // The task a demote of the row puts it under; false when there is none.
  bool FindDemoteParent(int row, int& parent) const;

  // The zoom level 1 (hours) to 5 (years), as one undo step when it
  // changes; hours only in a plan of more than one sub-unit per day.
  void SetZoomLevel(int level);
  // The Timescale dialog (command 33063) shows these fields; its answer on
  // OK is applied as one undo step "Timescale".
  TimescaleDialogFields GetTimescaleFields() const;
  void ApplyTimescale(const TimescaleDialogFields& fields);
  // The sheet's row spacing (eighths of a text line around the bars).
  void SetRowSpacing(int spacing);
  // IBaselineBarsView: the Baseline command run from this view may show
  // the bars; its undo hides them again.
  bool GetShowBaselineBars() const override { return settings_.m_showBaseline != 0; }
  void SetShowBaselineBars(bool show) override;
  // Split Task: possible for exactly one selected row whose task is a
  // normal task, never while a risk analysis runs; one undo step.
  bool CanSplitTask() const;
  bool OnSplitTask();
  // The selected rows as positions in the view's task list (the empty row
  // and rows of no task left out).
  std::vector<int> SelectedListRows();

  // Sends this view's timescale (hint 9) or a divider position (hint 10) to
  // the other panes of its sheet; nothing unless it synchronises.
  void SendTimescale();
  void SendSplitters(int position, int divider, bool final);

  // The user scrolled the chart to start at that plan time (the other panes
  // of the sheet follow), or the rows to start at that row.
  void ScrollChartTo(int time);
  void ScrollRowsTo(int row);

  // The window's size changed: the chart and its heights follow.
  void OnSize(int width, int height);
  // Repaints the view onto a canvas of the client size (the window's back
  // buffer) and gives the scroll bars their ranges.
  void Draw(ChartCanvas& canvas, bool focused);

  // The plan as the date header reads it; a plan without a start date
  // counts its weeks from its first task.
  TimescalePlan MakeTimescalePlan() const;
  // The first start and the last finish over the plan's tasks; kept until
  // an update may have moved them.
  std::pair<int, int> PlanSpan() const;

  // The current cell and the selection of the sheet's cells.
  CCellSelection& Selection() { return selection_; }
  const CCellSelection& Selection() const { return selection_; }
  int CurrentRow() const { return selection_.GetAnchorRow(); }
  int CurrentColumn() const { return selection_.GetAnchorColumn(); }
  // The screen rectangle of a cell in the shown rows and columns; false
  // when it is not on screen.
  bool GetCellRect(int column, int row, CanvasRect& rect) const;
  // The first column shown in each sheet (the sheets scroll by columns).
  int FirstLeftColumn() const { return firstLeftColumn_; }
  int FirstRightColumn() const { return firstRightColumn_; }
  // The columns the sheets show now, left sheet first.
  std::vector<SheetColumnSpan> SheetColumns() const;

  // Moves the current cell (or the selection's moving end) to a column and
  // row, or, when both are kKeep, to the cell under the point; rows and
  // (with `scrollColumns`) sheet columns scroll until it is visible. False
  // when nothing was done.
  bool MoveToCell(int x, int y, int column, int row, bool scrollColumns, CellMove move);
  // The sheet cell under a point: column -1 for the row buttons or the
  // chart, row -1 for the headings; false outside every cell.
  bool HitTestCell(int x, int y, int& column, int& row) const;
  // The same while the mouse selects cells: the chart and the space past a
  // sheet's columns name the column the selection reaches, and a pointer
  // beyond a scrolled sheet's edge scrolls it a column (false then).
  bool HitTestCellDragging(int x, int y, int& column, int& row);
  void SelectCurrentCell();
  bool GetCurrentTask(int* task) override;
  int NextTask(int* task) override;
  int PreviousTask(int* task) override;
  // Makes the task's row current; false (with `report`, the edit error)
  // when it has none.
  bool GoToTask(int task, bool report);
  // The same for a task the filter or a contracted summary hides: it is
  // shown first (`RevealTask`); the edit error only when it still has no row.
  bool RevealAndGoToTask(int task);
  // The chart glides so that the current task's bar shows: a sixth of the
  // way at a time, 35 ms apart on the host's timer (at once without a host).
  void ScrollBarIntoView();
  bool IsChartGliding() const { return glide_.active; }
  // A key stops the glide where it is.
  void StopChartGlide();
  static constexpr int kGlideTimer = 1;
  static constexpr int kGlideIntervalMs = 35;
  void OnTimer(int id) override;
  // The current cell as (column, row) before the last new selection.
  std::pair<int, int> PreviousCell() const { return previousCell_; }

  // The scroll bars: H1 (0), H2 (1) and H3 (2) by a scroll code, and the
  // rows (V1).
  void OnHScrollBar(int code, int position, int bar);
  void ScrollRows(int code, int position, bool redraw);
  // As the chart's and the rows' line arrows: 0 left or up, 1 right or
  // down (the rows with a repaint).
  void ScrollChartLine(int direction);
  void ScrollRowsLine(int direction);

  // Sets the column's width to fit its headings and texts, as one undo
  // step; a double click on a heading's right border does it.
  void BestFitColumn(int column);

  // Keys and the mouse, from the window. A left press starts the drag of
  // what lies under the mouse; the release applies it as one undo step.
  // A `repeat` of kKeyRepeatAsShift counts as a held Shift.
  void OnKeyDown(BarchartKey key, bool shift, bool control, int repeat = 1);
  void OnKeyUp(BarchartKey key);
  void OnLButtonDown(int x, int y, bool shift, bool control);
  void OnMouseMove(int x, int y);
  void OnLButtonUp(int x, int y);
  void OnLButtonDblClk(int x, int y);
  // Right button: the popup of menu 5012 for the place (-1 none); a click
  // outside the selection first makes the clicked cell current.
  int OnRButtonDown(int x, int y);
  static constexpr int kChartBarPopup = 8;
  static constexpr int kChartNoBarPopup = 10;
  static constexpr int kTimescalePopup = 4;
  // The timescale popup's entries as it opens: "Hours" left out in plans
  // of one sub-unit a day, the zoom level's entry and the synchronisation
  // checked.
  struct TimescaleMenuStates {
    std::vector<int> hidden;
    std::vector<int> checked;
  };
  TimescaleMenuStates PrepareTimescaleMenu() const;
  // Escape, a loss of focus or the window going: the drag ends unapplied.
  void CancelMouseDrag() override;

  // What lies under the mouse (client pixels).
  BarZone HitTestBar(int x, int y);
  BarchartDrag HitTestBarDrag(int x, int y);
  bool IsPointInSelection(int x, int y) const;
  // Recomputes the hover kind (not during a drag) and sets the cursor.
  void UpdateHoverCursor(int x, int y);
  void ShowConstraintTip(int x, int y);
  void ShowCellTip(int x, int y);
  bool HasMouseCapture() const { return drag_.captured; }
  BarchartDrag HoverKind() const { return drag_.hover; }
  BarchartDrag DragMode() const { return drag_.mode; }
  // What the window shows over the picture: drag feedback and tips.
  const BarchartOverlay& Overlay() const { return overlay_; }
  // Lays the chart out again from the settings (dividers, first time and
  // scale), so that hit tests before the next repaint are right.
  void SyncGeometry();

  void OnMouseWheel(int delta, int x, bool control);

  // The chart's text boxes and pictures: the list position of the one
  // under a point of the chart's rows (-1 none), the selected one (-1 none)
  // and its screen rectangle while it shows, which the window frames with a
  // tracker. A left press on a box selects it; elsewhere it drops the
  // selection and goes on.
  int HitTestTextBox(int x, int y);
  int SelectedFreeText() const { return m_selectedFreeText; }
  // Deletes the selected text box or picture as one undo step; false when
  // none is selected.
  bool DeleteSelectedFreeText();
  void SelectFreeText(int position);
  bool GetSelectedFreeTextRect(CanvasRect& rect);
  // Text boxes and pictures positioned by the task `oldId` follow it to
  // `newId` (vertically and horizontally alike).
  void RenameTextBoxTaskRefs(std::string_view oldId, std::string_view newId);

  // A one-off sort of the rows by the column under the heading menu's
  // point, or by the selected heading columns in their order, as one undo
  // step; the view's own sort keys stay for its next re-sort, named after
  // this sort.
  void SortByColumns(bool ascending, bool fromHeading);
  // Staggered Data Date: the progress line's style steps 1 to 4 and back
  // to the plain data date line; the plan is not marked modified.
  void OnStaggerDataDate();
  int ProgressLineStyle() const { return settings_.m_timescaleOption1; }
  // The view's own commands, routed while it is the active view.
  CommandTarget& Commands();
  static constexpr int kStaggerDataDateCommand = 33194;
  static constexpr int kHeadingSortAscending = 35831;
  static constexpr int kHeadingSortDescending = 35832;
  static constexpr int kSelectionSortAscending = 35835;
  static constexpr int kSelectionSortDescending = 35836;
  static constexpr int kFilterPredecessorsCommand = 33188;
  static constexpr int kFilterSuccessorsCommand = 33189;
  static constexpr int kClearBookmarksCommand = 33585;
  static constexpr int kPreviousBookmarkCommand = 33586;
  static constexpr int kNextBookmarkCommand = 33587;
  static constexpr int kToggleBookmarkCommand = 33589;
  static constexpr int kBookmarkedOnlyCommand = 35878;
  static constexpr int kLogicTrackSelfCommand = 35770;
  static constexpr int kLogicShowParentsCommand = 35805;
  static constexpr int kLogicPredThenSuccCommand = 35806;
  // A view's selection changed (the change code views send each other).
  static constexpr int kLogicSelectionChange = 8;

  // Rows of the task list.
  int GetTaskAtRow(int row) const { return rows_.GetTaskAtRow(row); }
  // The row of the task with that ID; -1 when it has none (with `report`,
  // the edit error says why).
  int FindRowOfTask(std::string_view id, bool report) const;
  // The list sorted again and its rows rebuilt; with `keepCurrentTask` the
  // current task stays current.
  void RefreshTaskList(bool keepCurrentTask);
  // The filter applied again; collapsed summaries stay collapsed.
  void RefilterTasks();
  // The same, with the current task kept current when it still shows.
  void RefilterKeepingCurrentTask();
  // The shown rows again after summaries were collapsed or expanded.
  void RebuildRows();
  // The view's filter applied again and its list sorted by its sort (plan
  // order without one), the rows rebuilt; nothing is repainted.
  void ReapplyFilterAndSort();
  // The task shows again: its filter and outline marks are cleared, and
  // its summaries' too when the filter shows parent tasks or the sort keeps
  // the summary structure; the list is re-sorted.
  void RevealTask(int task);
  // Collapses an expanded summary or expands a collapsed one.
  void ToggleExpand(int task);
  // The calculated columns' formulas compiled again (after a load or a
  // change of columns); their cached texts are dropped.
  void CompileColumnFormulas();
  // The column the heading menu was opened over.
  int HeadingMenuColumn() const { return HeadingColumnAt(headingMenuX_); }
  // The Columns dialog's result, as one undo step "Gantt Chart Columns".
  void TakeColumnSetup(const ColumnSetup& setup);
  // The Gantt Chart dialog's result, as one undo step "Format Gantt Chart".
  void TakeGanttChartFields(const GanttChartFields& fields);
  // The Bars dialog's result, as one undo step "Default Gantt Chart Styles";
  // true when the task font's face or size changed and the fonts were made
  // again.
  bool TakeDefaultTaskStyles(const DefaultTaskStyles& styles);

 protected:
  void OnHostAttached() override;

 private:
  // After a load: keeps the chart on the host's screen (once a host shows it).
  void FitToScreen();
  // A chart whose first time does not show the plan starts just before the
  // plan's start.
  void ShowPlanInChart();
  void TakeTimescale(const CViewSynchronizeTimescale& hint);
  void TakeSplitters(const CViewSynchronizeSplitters& hint);
  // Hint 12: synchronisation was switched on in a pane of this sheet; this
  // view sends its timescale and its left divider so the panes line up.
  void SendSynchronisedLayout(IDocumentView* sender);
  // Hint 7: the chart's first time follows the plan's new sub-units.
  void TakeSubUnitRestructure(const CPlanChangeMsgRestructureSubUnits& change);
  void ResetScrollBars();
  // The rows taken again from the task list's visible rows.
  void RebuildRowIndex();
  void Refresh();
  // CellSelectionView.
  int SelectionRowCount() const override { return rows_.RowCount(); }
  int SelectionColumnCount() const override { return settings_.ColumnCount(); }
  void InvalidateSelection() override;
  // The first sheet column shown moved to bring that column into view.
  bool ScrollColumnIntoView(int column);
  // The next or previous column with a width from `column`; `column` when
  // there is none.
  int NextWideColumn(int column) const;
  int PreviousWideColumn(int column) const;
  int LastWideColumn() const;
  bool AlignsTaskBars() const;
  // The current task's ID, when the anchor row shows a task.
  std::optional<std::string> CurrentTaskId() const;
  // Makes the task with that ID current when it still shows; with
  // `toTop` its row becomes the first one visible.
  void MoveToTaskId(const std::optional<std::string>& id, bool toTop);
  // Leaves the bookmarked-only mode before the filter changes.
  void LeaveBookmarkedOnly();
  void ToggleChain(bool predecessors);
  // A selection change of that view moves this logic view.
  bool FollowsSelectionOf(const IDocumentView* sender, int task) const;
  void GoToBookmark(bool next);
  // The list filtered, sorted and its rows built again, under the wait cursor.
  void RefilterForBookmarks();
  // The common end of every filter or sort change.
  void FinishFilterSortChange();
  // The list shows summaries above their sub-tasks (with `orderBy` also
  // not grouped by code); else edit error 111 is shown.
  bool CheckStructureShown(bool orderBy);
  // Deletes the tasks of the rows, a summary with its branch, as one step;
  // false when none went.
  bool DeleteRowTasks(const std::vector<int>& rows);
  // The marked tasks of the selected rows in copy order (a summary before
  // its sub-tasks), with the questions a filter that hides sub-tasks asks;
  // nothing when the user cancels. The stream goes on the clipboard.
  std::optional<std::vector<int>> WriteTasksToClipboard(ClipboardPort& clipboard, bool allLinks);
  void CollectCopiedTasks(int task, bool allChildren, const std::vector<int>& listRows, std::vector<int>& set,
                          std::vector<char>& inSet, bool& summaryWithoutSubTasks) const;
  // The common end of a structure change: link ends, analysis, the current
  // cell and every view.
  void FinishStructureChange();
  void ClearSelectedCells();
  // The mouse: the parts of a drag and the drops that change the plan.
  void BeginDrag(int x, int y, bool shift, bool control);
  void TrackDrag(int x, int y);
  void EndDrag(int x, int y);
  void HandleDoubleClick(int x, int y);
  // The keys that run a clipboard or Delete command, and those that add,
  // nudge or stretch the current task; false for other keys.
  bool OnClipboardKey(BarchartKey key, bool shift, bool control);
  bool OnTaskKey(BarchartKey key, bool shift, bool control);
  void TrackBarDrag(int x, int y);
  // The selected text box under a press is moved or sized until release.
  void BeginTextBoxTrack(int box, int x, int y);
  void TrackTextBox(int x, int y);
  void ScrollUnderMovedBox(const CanvasRect& rect);
  void EndTextBoxTrack();
  void EndBarDrag(int x, int y);
  void DropMove(int x);
  void DropStretch(int x);
  void DropLink(int x, int y);
  void DropColumnWidth();
  // On a window wider than the sheets and chart: the chart takes the free width.
  void WidenChartToFreeWidth();
  void DropRowHeight(int y);
  void DropSheetDivider(int x);
  void UpdateDragTip(int x);
  // The column a heading sort at x takes, and the columns a sort uses.
  int HeadingColumnAt(int x) const;
  std::vector<int> SortColumns(bool fromHeading) const;
  // The chart's first time moves toward `target` a step at a time.
  void StartChartGlide(int target);
  void AdvanceChartGlide();
  // The bar ends of a task as the chart shows it now.
  std::pair<int, int> BarEndsOf(const CTask& task) const;
  // The widths of the left sheet's columns from the first one shown.
  std::vector<int> LeftColumnWidths() const;
  void ShowOverlay();
  void ClearTips();
  // The plan changed by a drop: links and dates follow, views repaint.
  void FinishBarDrop();

  BarchartSettings settings_;
  BarchartGeometry geometry_;
  BarchartRows rows_;
  BarchartTaskRows taskRows_{rows_};
  std::unique_ptr<PlanFilterAccess> filterAccess_;
  std::unique_ptr<CTaskList> taskList_;
  std::unique_ptr<DocumentCellPlan> cellPlan_;
  std::unique_ptr<DocumentFormulaEvaluator> evaluator_;
  std::unique_ptr<BarchartCells> cells_;
  BarchartViewWatcher* watcher_ = nullptr;
  // The text boxes and pictures as the last repaint placed them.
  std::unique_ptr<BarchartFreeTexts> freeTexts_;
  const TextMeasurer* measurer_ = nullptr;
  std::optional<int> dragOutline_;
  // The styles the pictures drew since a printed page cleared them.
  BarchartUsedStyles usedStyles_;
  BarchartColumnEdges columnEdges_;
  int m_selectedFreeText = -1;
  // A loaded layout waits for a screen to be fitted to.
  bool fitPending_ = false;
  // Read from a plan file: the chart shows the plan once the plan's dates
  // are known (its first time analysis).
  bool showPlanPending_ = false;
  mutable std::optional<std::pair<int, int>> planSpan_;
  NoticedTaskCount noticedTasks_;
  // Between the notices that open and close a run of insertions.
  bool insertionRun_ = false;
  CCellSelection selection_{*this};
  int firstLeftColumn_ = 0;
  int firstRightColumn_ = 0;
  // The right divider as WidenChartToFreeWidth left it (-1: not widened)
  // and where it was before.
  int widenedDivider_ = -1;
  int userDivider_ = 0;
  int sizedWidth_ = -1;
  BarchartDragState drag_;
  BarchartOverlay overlay_;
  // The point of the last cell tip test.
  std::optional<std::pair<int, int>> lastCellTipPoint_;
  // Held off while a key or click moves the current cell.
  bool holdAlignTaskBars_ = false;
  struct ChartGlide {
    bool active = false;
    int target = 0;
    int step = 1;
  };
  ChartGlide glide_;
  // The row a double click opens the details of, while it does; -1 else.
  int pointedRow_ = -1;
  // Where the last right click fell: the heading menu's column.
  int headingMenuX_ = 0;
  // The chart's width before the Gantt Chart dialog hid it.
  int hiddenChartWidth_ = 0;
  std::unique_ptr<CommandTarget> commands_;
  int logicTask_ = kNoLogicTask;
  bool followingLogic_ = false;  // the trace is being built: no selection news
  // After a retrace around its own selection the held mouse leaves the
  // rebuilt rows alone until it moves again. A press forgets a skip left
  // by a retrace that no press started.
  bool skipNextMove_ = false;
  std::pair<int, int> previousCell_{0, 0};
  std::unique_ptr<BarchartPrintContent> printContent_;
};

// Stored views of the barchart kind become barchart views.
void RegisterBarchartView(ViewFactory& factory);

}  // namespace quel
