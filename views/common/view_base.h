#pragma once
// The base of the four plan views (barchart, resource graph, resource sheet,
// PERT): what the rest of the program may ask of any plan view without
// knowing its kind, the state every view shares, the synchronisation rule of
// hints 9 and 10, and the stored form of a view (a class record, then the
// view's settings block).
//
// A view is a pane of a sheet (CQuelSplitterView) and talks to its window
// through an IViewHost. It joins its plan's view list while it lives.
#include <string>

#include "document/editing/tasks/task_add_view_lists.h"
#include "document/view_notification.h"
#include "platform/value_archive.h"
#include "document/print/print_options.h"

namespace quel {

class CArchive;
class CBrenmoDoc;
class CFilter;
class CPageSetup;
class CQuelSplitterView;
class CSortSpec;
class CTaskList;
class ChartCanvas;
class IViewHost;

class CViewBase : public IDocumentView, public ITaskListView {
 public:
  // A view of the plan (null: a view without a plan, as in tests of its
  // stored form).
  explicit CViewBase(CBrenmoDoc* document);
  ~CViewBase() override;
  CViewBase(const CViewBase&) = delete;
  CViewBase& operator=(const CViewBase&) = delete;

  CBrenmoDoc* GetDocument() const { return document_; }
  // Not owned; null: no window.
  void SetHost(IViewHost* host);
  IViewHost* GetHost() const { return host_; }

  // ---- What every view answers ----
  // Stores or loads the view with its class record (SerializeWithClassRecord).
  virtual void SerializeWorkspace(CArchive& archive, int source) = 0;
  // Stores or loads the view's settings; the base has none and gives 0.
  virtual int SerializeSettings(CArchive& archive, int source);
  // 0 barchart, 1 resource graph, 2 resource sheet, 3 PERT; -1 none.
  virtual int GetViewType() const { return -1; }
  // The view's own task list; null when it shows none.
  virtual CTaskList* GetTaskList() { return nullptr; }
  // Every plan view hears the document's task-change notices (a task
  // inserted, deleted, moved or expanded); a view without a list ignores them.
  bool HasTaskList() const override { return true; }
  void OnTaskChange(IDocumentView* /*sender*/, int /*task*/, int /*position*/, int /*code*/) override {}
  virtual bool GetCurrentTask(int* /*task*/) { return false; }
  virtual int NextTask(int* /*task*/) { return 0; }
  virtual int PreviousTask(int* /*task*/) { return 0; }
  // After settings were loaded.
  virtual void RecalcLayout() {}
  virtual bool PrintDirect() { return false; }
  // The in-place edit bar's callbacks.
  virtual void OnEditTextChanged(const std::string& /*text*/) {}
  virtual void OnEditSetFocus() {}
  // 0 applied, 2 cancelled, anything else: keep editing.
  virtual int CommitCellEdit(int /*key*/) { return 1; }
  virtual void OnEndEdit(bool /*committed*/) {}
  virtual void OnEditEscape() {}
  virtual void OnCellChar(unsigned /*character*/) {}
  virtual void CancelCellEdit() {}
  // The names of the view's sort and filter: "N/A" when it has none.
  virtual std::string* GetSortName(std::string* out);
  virtual std::string* GetFilterName(std::string* out);
  virtual void ApplyFilter(CFilter* /*filter*/) {}
  virtual void ClearFilter() {}
  virtual void ApplySort(CSortSpec* /*sort*/) {}
  // Ends a temporary display mode of the view.
  virtual void CancelSpecialMode() {}
  virtual CPageSetup* GetPageSetup() { return nullptr; }
  PrintOptions* GetPrintOptions(PrintOptions* out) const;
  // A timer set through the host fired.
  virtual void OnTimer(int /*id*/) {}
  // The window took the mouse back in the middle of a drag (Escape, focus
  // gone, window hidden): the view ends the drag without carrying it out.
  virtual void CancelMouseDrag() {}

  // The view became the active pane of its window, or stopped being it:
  // its sheet marks it and the view is repainted; when it became active,
  // the status bar shows its filter and sort (see ProgramViewActivation).
  virtual void OnActivateView(bool activate);
  // Whether this view is its plan window's active view (a view outside a
  // plan window counts as active).
  bool IsFrameActiveView() const;

  // IDocumentView: the base handles no hint itself.
  void OnUpdate(IDocumentView* /*sender*/, int /*hint*/, const CUpdateHintObject* /*hintObject*/) override {}

  // Whether a synchronisation hint (9 or 10) from `sender` is for this view:
  // a broadcast with no sender (when `acceptNoSender`), or another view of
  // the same sheet while this view synchronises.
  bool AcceptsSyncHint(const IDocumentView* sender, bool acceptNoSender) const;

  // ---- Drawing helpers of the views' painters ----
  // A raised vertical divider four pixels wide from `top` to `bottom`.
  static void DrawSplitter(ChartCanvas& canvas, int x, int top, int bottom);
  // A heading cell: plain white, or a blue gradient (darker when selected),
  // with a grey border on screen and a black one when printing.
  static void DrawHeadingCell(ChartCanvas& canvas, const CViewBase& view, int x, int y, int width, int height,
                              bool selected, bool plain, bool printing);

  // Takes part in the synchronisation of timescale and dividers with the
  // other panes of its sheet.
  bool m_bSynchronise = false;
  // The sheet that holds the view; set by the sheet, not owned.
  CQuelSplitterView* m_pSplitterView = nullptr;
  PrintOptions m_printOptions;
  bool m_bPrinting = false;
  int m_nPrinterDpi = 300;

 protected:
  // A window now shows the view (its screen and client size are known).
  virtual void OnHostAttached() {}
  // The common body of SerializeWorkspace. Storing: the settings are
  // written to a block of their own, then the class record (view type and
  // the block's length) and the block. Loading (the class record was read by
  // the sheet, which gives the block as the archive): the settings.
  void SerializeWithClassRecord(CArchive& archive, int source);

 private:
  CBrenmoDoc* document_;
  IViewHost* host_ = nullptr;
};

}  // namespace quel
