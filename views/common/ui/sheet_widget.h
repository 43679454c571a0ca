#pragma once
// The window of one sheet: the strip at the left edge that marks the active
// pane, and a vertical splitter whose rows are the sheet's panes with the
// heights the sheet keeps. Dragging a divider gives the sheet the new
// heights; resizing the window lets the sheet share out the change.
#include <QWidget>

#include <vector>

#include "views/common/quel_splitter_view.h"
#include "views/common/ui/popup_menu.h"
#include "views/common/ui/view_widget.h"

class QSplitter;

namespace quel {

class SheetWidget final : public QWidget, public ISheetHost {
  // Known to qobject_cast and findChildren by its own type.
  Q_OBJECT

 public:
  SheetWidget(CQuelSplitterView& sheet, ViewContentMaker makeContent, QWidget* parent);
  ~SheetWidget() override;

  CQuelSplitterView& Sheet() const { return sheet_; }
  QSplitter* Splitter() const { return splitter_; }
  // Where the command chosen in the strip's menu goes, and which commands
  // can run now.
  void SetCommandSink(CommandSink sink, CommandEnabled enabled) {
    sink_ = std::move(sink);
    enabled_ = std::move(enabled);
  }

  // ISheetHost.
  void RowsChanged() override;
  void InvalidateMargin() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // The splitter holds a window for each pane in order.
  void RebuildPanes();
  void TakeHeightsFromSplitter();

  CQuelSplitterView& sheet_;
  ViewContentMaker makeContent_;
  CommandSink sink_;
  CommandEnabled enabled_;
  QSplitter* splitter_;
  std::vector<CViewBase*> shown_;
  bool applyingHeights_ = false;
};

}  // namespace quel
