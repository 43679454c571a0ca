#pragma once
// The PERT view: a plan view (kind 3) that shows the plan's tasks as a
// network of boxes and links. It owns the layout, the scroll positions, the
// current task, the settings and the painter's buffers; its window forwards
// paint, mouse, wheel and scroll events here and carries out what the view
// asks through the view host.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/editing/undo/undo_bases.h"
#include "document/editing/undo/view_state_undo.h"
#include "model/filters/filter.h"
#include "model/records/record_renumbering.h"
#include "platform/drawing/canvas_types.h"
#include "platform/log_font.h"
#include "document/print/page_setup.h"
#include "views/common/view_base.h"
#include "views/pert/pert_interaction.h"
#include "views/pert/pert_navigation.h"
#include "views/pert/pert_network_layout.h"
#include "views/pert/pert_painter.h"
#include "views/pert/pert_settings.h"
#include "views/pert/pert_style_edit.h"

namespace quel {

class ViewFactory;

class ChartCanvas;
class CommandTarget;
class CTaskList;
class PertPrintContent;
class PlanFilterAccess;
struct LogicViewSettings;

// Keys the view answers.
enum class PertKey { Other, Left, Right, Up, Down, Delete };

class CViewPERT final : public CViewBase,
                        public IPertBoxCounters,
                        public IUndoTaskListView,
                        public IBookmarkedOnlyView,
                        public IChainFilterView,
                        private IRecordRenumberingObserver,
                        private IPrintPageCounter {
 public:
  explicit CViewPERT(CBrenmoDoc* document);
  ~CViewPERT() override;

  // ---- CViewBase ----
  int GetViewType() const override { return static_cast<int>(StoredViewKind::Pert); }
  void SerializeWorkspace(CArchive& archive, int source) override { SerializeWithClassRecord(archive, source); }
  int SerializeSettings(CArchive& archive, int source) override;
  void RecalcLayout() override;
  CTaskList* GetTaskList() override { return taskList_.get(); }
  bool GetCurrentTask(int* task) override;
  void OnTaskChange(IDocumentView* sender, int task, int position, int code) override;
  std::string* GetSortName(std::string* out) override;
  std::string* GetFilterName(std::string* out) override;
  CPageSetup* GetPageSetup() override { return &pageSetup_; }
  // Prints the chart now on the program's printer with the view's page
  // setup and print options (view_pert_print.cpp).
  bool PrintDirect() override;
  void OnUpdate(IDocumentView* sender, int hint, const CUpdateHintObject* hintObject) override;
  // The filter of the view's list, each change one undo step; ClearFilter
  // switches an applied filter off by ignoring it (view_pert_filters.cpp).
  void ApplyFilter(CFilter* filter) override;
  void ClearFilter() override;

  // ---- Filter commands ----
  // Re-apply (no longer ignored) and the ignore switch.
  void ReapplyFilter();
  void IgnoreFilter();
  // The chain of predecessors or successors of the current task on or off;
  // switching one on switches the other off. The view's filter stays the
  // user's own.
  void ToggleChain(bool predecessors);
  // "Show Only Bookmarked Tasks" on (one undo step) or off (none).
  void ToggleBookmarkedOnly();

  // ---- Logic view (view_pert_logic.cpp) ----
  // `runDialog` edits the settings and gives true on OK; the dialog's "Show
  // parent tasks" is not taken.
  void OnLogicViewSettings(const std::function<bool(LogicViewSettings&)>& runDialog);
  // The list becomes the trace of the task, laid out again with the task
  // current and highlighted.
  void SetLogicFocusTask(int task);
  int LogicFocusTask() const { return logicFocusTask_; }

  // ---- IUndoTaskListView, IBookmarkedOnlyView, IChainFilterView (undo of filter steps) ----
  CTaskList* GetUndoTaskList() override { return taskList_.get(); }
  const ITaskListRows* GetTaskRows() const override { return nullptr; }
  void OnUndoTaskListRestored() override;
  bool IsBookmarkedOnly() const override { return bookmarkedOnly_; }
  void SetBookmarkedOnlyUnrecorded(bool on) override { bookmarkedOnly_ = on; }
  ChainFilterFlags GetChainFlags() const override {
    return {settings_.filterPredecessors, settings_.filterSuccessors};
  }
  void SetChainFlagsUnrecorded(ChainFilterFlags flags) override {
    settings_.filterPredecessors = flags.predecessors;
    settings_.filterSuccessors = flags.successors;
  }

  // ---- IPertBoxCounters (undo of added tasks) ----
  int GetFreeBoxCount() const override { return state_.layout.FreeBoxCount(); }
  void SetFreeBoxCount(int count) override { state_.layout.SetFreeBoxCount(count); }
  int GetLastPlacedTask() const override { return state_.lastPlacedTask; }
  void SetLastPlacedTask(int task) override { state_.lastPlacedTask = task; }

  // ---- Drawing ----
  // Paints the drawing area (the client less the scroll bars) on the
  // canvas, laying the network out first when it is due, and sets the
  // scroll ranges of the host.
  void DrawView(ChartCanvas& canvas);
  // The eight box fonts of the settings' face and size at the screen's
  // 96 dots per inch.
  const std::array<LOGFONT, kPertBoxFontCount>& BoxFonts() const { return boxFonts_; }

  // ---- Mouse and scroll bars (from the window) ----
  void OnLButtonDown(CanvasPoint point);
  void OnLButtonUp(CanvasPoint point);
  void OnLButtonDblClk(CanvasPoint point);
  void OnMouseMove(CanvasPoint point);
  void OnRButtonDown(CanvasPoint point);
  void CancelMouseDrag() override;
  // `towardsUser`: the wheel turned towards the user (one step on);
  // `horizontal`: Ctrl was held.
  void OnMouseWheel(bool towardsUser, bool horizontal);
  void OnScroll(bool vertical, PertScroll action, int thumb);

  // ---- Keys and navigation ----
  void OnKeyDown(PertKey key, bool shift);
  // Makes the best box of the move current (see FindPertMoveTarget),
  // scrolling it into view when asked; the view repaints.
  void MoveSelection(int task, int column, int row, PertMove move, bool scroll);
  // The task of that ID becomes current and its cell comes first on the
  // screen; nothing for an unknown ID.
  void GoToTaskById(const std::string& id);
  // Takes the task out of the filter and out of its collapsed summaries
  // (and its summaries too when the list shows parents).
  void MakeTaskVisible(int task);
  // The first visible position of the task of that ID; -1 (with edit error
  // 18 or 114 when `show`) when it has none.
  int FindVisiblePosition(const std::string& id, bool show);
  int GetVisibleTaskAt(int position) const;
  // Go To after the picker chose `id`: shown, current and first on the
  // screen; false when it cannot be shown.
  bool GoToPickedTask(const std::string& id);

  // ---- Commands ----
  // The view's command table while it is the active view.
  CommandTarget& Commands();
  // Runs a command of the view; true when it changed the plan's data.
  bool OnCommand(int command);
  void ToggleBookmark();
  void ClearBookmarks();
  // Next (or previous) bookmarked task in the list's visible order, round
  // the end; the view repaints whether or not one is found.
  void GoToBookmark(bool next);
  // Contract or expand the current summary; contract everything to the top
  // level, or open one more level.
  void ContractSummary(bool contract);
  void ContractToTopLevel();
  void ExpandOneLevel();
  bool IsLayoutDirty() const { return layoutDirty_; }
  // Lays the network out now: 0, or kPertLayoutFailed (the view shows the
  // error at its next paint). `keepFreeBoxes` leaves the boxes the user
  // placed where they are.
  int LayoutNetwork(bool keepFreeBoxes = false);
  // Deletes the current task, a summary with its sub-tasks, as one undo
  // step that reports the data change once (the plan is analysed when
  // analysis is automatic); false when nothing was deleted.
  bool DeleteCurrentTask();

  const PertViewState& State() const { return state_; }
  PertViewState& MutableState() { return state_; }
  PertSettings& Settings() { return settings_; }
  // Format dialogs' results (view_pert_format.cpp). The styles dialog's
  // settings replace the view's; the custom box takes its cells and width;
  // both mark the plan modified and redraw.
  void TakeBoxStyles(const PertSettings& edited);
  void TakeCustomBox(const PertSettings& edited, bool confirmed);
  // Style bits and colours per task type, and the face and size (the fonts
  // are rebuilt only when those change); marks the plan modified and
  // redraws, so that the change is not lost at close.
  void TakeFontChoice(const PertFontChoice& choice);
  // The view's filter: its task list's.
  CFilter& Filter();
  const PertPaintResult& LastPaint() const { return lastPaint_; }
  // The printing half of the view, laid out first when that is due; null
  // for a view without a plan.
  PertPrintContent* PrintContent();

 private:
  // IRecordRenumberingObserver: layout indexes follow the task table.
  void OnRecordInserted(PlanTable table, int index) override;
  void OnRecordRemoved(PlanTable table, int index) override;
  // IPrintPageCounter: the page setup dialog's page counts.
  bool CountPrintPages(CPageSetup& setup, int& pagesAcross, int& pagesDown, std::string& message) override;

  // True when the top edit bar holds an open edit: the click is dropped.
  bool IsEditBlocking() const;
  void WithMouse(const std::function<void(PertInteraction&)>& action);
  void ClampScrollPositions();
  PertNetworkTasks ListedTasks() const;
  // Box size and gaps from the fonts' measures, before any paint.
  PertGeometry ComputeBoxMetrics(int charWidth, int lineHeight) const;
  // In the layout's cells or among the boxes placed by hand.
  bool IsBoxOnChart(int task) const;
  void ChooseCurrentTaskFromCentre();
  void ScrollToCell(PertScrollPositions positions);
  // After expand or contract: the rows again, a repaint, the other views.
  void RefreshAfterOutline();
  void ApplyListFilter();
  // The eight box fonts from the settings' face and size.
  void RecalcFonts();
  void MarkPlanModified();
  // The end of a filter change: a new layout, a repaint (at once with
  // `now`), the plan modified and the names in the status bar.
  void FinishFilterChange(bool now);
  void LeaveBookmarkedOnly();
  bool FollowsSelectionOf(const IDocumentView* sender, int task) const;
  void ToggleLogicSwitch(bool& flag);

  PertViewState state_;
  PertPaintBuffers buffers_;
  PertPaintResult lastPaint_;
  PertSettings settings_;
  CFilter filter_;  // a view without a plan has no list
  std::unique_ptr<PlanFilterAccess> filterAccess_;
  std::unique_ptr<CTaskList> taskList_;
  std::unique_ptr<CommandTarget> commands_;
  PertNetworkGrid grid_;
  CPageSetupPERT pageSetup_;
  std::unique_ptr<PertPrintContent> printContent_;
  std::array<LOGFONT, kPertBoxFontCount> boxFonts_{};
  bool layoutDirty_ = true;
  bool layoutFailed_ = false;  // error 39 is due at the next paint
  int detailsTask_ = -1;
  bool bookmarkedOnly_ = false;  // not stored with the view
  int logicFocusTask_ = kPertNoFocusTask;
};

// Stored views of the PERT kind become PERT views.
void RegisterPertView(ViewFactory& factory);

}  // namespace quel
