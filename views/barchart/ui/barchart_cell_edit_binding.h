#pragma once
// Editing the Gantt sheet's cells in place in a barchart window: a click
// picks the cell, a double click or F2 opens its editor with the cell's
// text, a typed character opens it with that character. A click while the
// editor holds a refused text is ignored.
#include <QObject>
#include <QRect>

#include <memory>

#include "document/task_edit/ui/qt_cell_editor_host.h"
#include "document/task_edit/ui/qt_deferred_calls.h"
#include "views/barchart/editing/barchart_cell_edit.h"

class QWidget;

namespace quel {

class BarchartCellEdit;
class CViewBarchart;

class BarchartCellEditBinding final : public QObject {
 public:
  // Watches the window's mouse and keys; a child of the window.
  BarchartCellEditBinding(QWidget& window, CViewBarchart& view);
  ~BarchartCellEditBinding() override;

  BarchartCellEdit& CellEdit() { return *cellEdit_; }
  QtCellEditorHost& EditorHost() { return host_; }
  // Where the current cell's drop button was last drawn (empty: none).
  QRect DropButton() const { return dropButton_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Commits an open edit first; false when its text was refused.
  bool CommitOpenEdit();
  // The window's own paint, then the drop button of a code-list cell and
  // the open editor's refresh.
  void PaintThenRefresh(QEvent& event);

  QWidget& window_;
  CViewBarchart& view_;
  QtCellEditorHost host_;
  QtDeferredCalls calls_;
  std::unique_ptr<BarchartCellEdit> cellEdit_;
  // The last left press was a plain click on the current cell.
  bool clickedCurrent_ = false;
  SheetCell pressedCell_;
  QRect dropButton_;
  bool painting_ = false;
};

}  // namespace quel
