#pragma once
// The PERT view: a plan view (kind 3) that shows the plan's tasks as a
// network of boxes and links. It owns the layout, the scroll positions, the
// current task, the settings and the painter's buffers; its window forwards
// paint, mouse, wheel and scroll events here and carries out what the view
// asks through the view host.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "document/editing/undo/undo_bases.h"
#include "model/filters/filter.h"
#include "model/records/record_renumbering.h"
#include "platform/drawing/canvas_types.h"
#include "platform/log_font.h"
#include "document/print/page_setup.h"
#include "views/common/view_base.h"
#include "views/pert/pert_interaction.h"
#include "views/pert/pert_painter.h"
#include "views/pert/pert_settings.h"

namespace quel {

class ViewFactory;

class ChartCanvas;
class PertPrintContent;

class CViewPERT final : public CViewBase,
                        public IPertBoxCounters,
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
  bool GetCurrentTask(int* task) override;
  void OnTaskChange(IDocumentView* sender, int task, int position, int code) override;
  CPageSetup* GetPageSetup() override { return &pageSetup_; }
  // Prints the chart now on the program's printer with the view's page
  // setup and print options (view_pert_print.cpp).
  bool PrintDirect() override;
  void OnUpdate(IDocumentView* sender, int hint, const CUpdateHintObject* hintObject) override;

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

  // ---- Commands ----
  // Runs a command of the view; true when it changed the plan's data.
  bool OnCommand(int command);
  // Deletes the current task, a summary with its sub-tasks, as one undo
  // step that reports the data change once (the plan is analysed when
  // analysis is automatic); false when nothing was deleted.
  bool DeleteCurrentTask();

  const PertViewState& State() const { return state_; }
  PertViewState& MutableState() { return state_; }
  PertSettings& Settings() { return settings_; }
  CFilter& Filter() { return filter_; }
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
  // Lays the network out again; `keepFreeBoxes` leaves the boxes the user
  // placed where they are (else they join the layout).
  void LayOut(bool keepFreeBoxes);

  PertViewState state_;
  PertPaintBuffers buffers_;
  PertPaintResult lastPaint_;
  PertSettings settings_;
  CFilter filter_;
  CPageSetupPERT pageSetup_;
  std::unique_ptr<PertPrintContent> printContent_;
  std::array<LOGFONT, kPertBoxFontCount> boxFonts_{};
  std::vector<int> shownTasks_;  // the tasks the filter passes, kept between layouts
  bool layoutDirty_ = true;
};

// Stored views of the PERT kind become PERT views.
void RegisterPertView(ViewFactory& factory);

}  // namespace quel
