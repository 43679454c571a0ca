#pragma once
// The Gantt view of a plan: a left sheet of task columns, the chart with its
// date header, and a right sheet, over the rows of the view's own task list.
// It owns its settings, task list, geometry and rows, loads and stores them
// through the settings stream, follows the timescale and dividers of the
// other panes of its sheet, and repaints through the drawing driver.
#include <memory>
#include <optional>

#include "views/barchart/barchart_geometry.h"
#include "views/barchart/barchart_painter.h"
#include "views/barchart/barchart_rows.h"
#include "views/barchart/barchart_settings.h"
#include "views/barchart/barchart_task_rows.h"
#include "document/editing/undo_bases.h"
#include "views/common/view_base.h"

namespace quel {

class CViewSynchronizeSplitters;
class ViewFactory;
class CViewSynchronizeTimescale;
class PlanFilterAccess;
class TextMeasurer;
struct TimescalePlan;

class CViewBarchart final : public CViewBase, public IUndoTaskListView {
 public:
  explicit CViewBarchart(CBrenmoDoc* document);
  ~CViewBarchart() override;

  BarchartSettings& Settings() { return settings_; }
  const BarchartSettings& Settings() const { return settings_; }
  const BarchartGeometry& Geometry() const { return geometry_; }
  const BarchartRows& Rows() const { return rows_; }
  const BarchartUsedStyles& UsedStyles() const { return usedStyles_; }
  // Where the last repaint drew the sheets' columns.
  const BarchartColumnEdges& ColumnEdges() const { return columnEdges_; }
  // Where a divider dragged in another pane of the sheet is outlined.
  std::optional<int> DragOutline() const { return dragOutline_; }

  // The fonts are measured with it (the window's); null: no metrics yet.
  void SetTextMeasurer(const TextMeasurer* measurer);

  // CViewBase.
  void SerializeWorkspace(CArchive& archive, int source) override;
  int SerializeSettings(CArchive& archive, int source) override;
  int GetViewType() const override { return static_cast<int>(StoredViewKind::Barchart); }
  CTaskList* GetTaskList() override;
  void OnTaskChange(CViewBase* sender, int task, int position, int code) override;
  void RecalcLayout() override;
  std::string* GetSortName(std::string* out) override;
  std::string* GetFilterName(std::string* out) override;
  void CancelSpecialMode() override;
  CPageSetup* GetPageSetup() override { return &settings_.m_pageSetup; }
  void OnUpdate(IDocumentView* sender, int hint, const CUpdateHintObject* hintObject) override;
  // IUndoTaskListView: undo of a task typed into the empty row puts it back
  // by these rows.
  CTaskList* GetUndoTaskList() override { return GetTaskList(); }
  const ITaskListRows* GetTaskRows() const override { return &taskRows_; }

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

  // The plan as the date header reads it.
  TimescalePlan MakeTimescalePlan() const;

 protected:
  void OnHostAttached() override;

 private:
  // The task list's rows again, after its filter or the plan's tasks changed.
  void RefreshTaskList();
  // After a load: keeps the chart on the host's screen (once a host shows it).
  void FitToScreen();
  void TakeTimescale(const CViewSynchronizeTimescale& hint);
  void TakeSplitters(const CViewSynchronizeSplitters& hint);
  void ResetScrollBars();
  void Refresh();

  BarchartSettings settings_;
  BarchartGeometry geometry_;
  BarchartRows rows_;
  BarchartTaskRows taskRows_{rows_};
  std::unique_ptr<PlanFilterAccess> filterAccess_;
  std::unique_ptr<CTaskList> taskList_;
  const TextMeasurer* measurer_ = nullptr;
  std::optional<int> dragOutline_;
  // The styles the pictures drew since a printed page cleared them.
  BarchartUsedStyles usedStyles_;
  BarchartColumnEdges columnEdges_;
  // A loaded layout waits for a screen to be fitted to.
  bool fitPending_ = false;
};

// Stored views of the barchart kind become barchart views.
void RegisterBarchartView(ViewFactory& factory);

}  // namespace quel
