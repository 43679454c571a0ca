#pragma once
// The window of one sheet: the strip at the left edge that marks the active
// pane, and a vertical splitter whose rows are the sheet's panes with the
// heights the sheet keeps. Dragging a divider gives the sheet the new
// heights; resizing the window lets the sheet share out the change. Each
// view keeps its window while it is in the sheet: moving, swapping or
// replacing panes moves the windows (with their scroll positions and
// current cells), and a row without a view shows a placeholder in the
// colour of the program's workspace.
#include <QWidget>

#include <map>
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
  // The window of each row in use, in order; windows of views no longer
  // shown are kept hidden outside the splitter.
  void PlacePanes();
  QWidget* WindowOf(CViewBase& view);
  QWidget* PlaceholderOf(int row);
  void TakeHeightsFromSplitter();

  CQuelSplitterView& sheet_;
  ViewContentMaker makeContent_;
  CommandSink sink_;
  CommandEnabled enabled_;
  QSplitter* splitter_;
  std::map<const CViewBase*, QWidget*> windows_;
  std::vector<QWidget*> placeholders_;
  bool applyingHeights_ = false;
};

}  // namespace quel
