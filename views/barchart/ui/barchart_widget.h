#pragma once
// The window of a Gantt view: it measures the view's fonts with Qt, lets the
// view repaint into a back buffer the size of the window, and carries the
// view's four scroll bars: H1 under the left sheet, H2 under the chart, H3
// under the right sheet and V1 along the right edge.
#include <QImage>
#include <QWidget>

#include <array>
#include <map>
#include <utility>

#include "platform/ui/qt_image_cache.h"
#include "platform/ui/qt_text_measurer.h"
#include "views/common/ui/popup_menu.h"
#include "views/common/ui/program_busy_cursor.h"
#include "views/common/view_host.h"

class QPainter;
class QScrollBar;

namespace quel {

class CViewBarchart;

class BarchartWidget final : public QWidget, public IViewHost, public ProgramBusyView {
  // Known to qobject_cast and findChildren by its own type.
  Q_OBJECT

 public:
  BarchartWidget(CViewBarchart& view, QWidget* parent);
  ~BarchartWidget() override;

  CViewBarchart& View() const { return view_; }
  // Where the command chosen in the chart's popups goes, and which commands
  // can run now.
  void SetCommandSink(CommandSink sink, CommandEnabled enabled) {
    sink_ = std::move(sink);
    enabled_ = std::move(enabled);
  }
  // The scroll bars by their control names.
  QScrollBar* H1() const { return horizontal_[0]; }
  QScrollBar* H2() const { return horizontal_[1]; }
  QScrollBar* H3() const { return horizontal_[2]; }
  QScrollBar* V1() const { return vertical_; }
  // The chart's pictures as Qt images, kept from one paint to the next.
  const QtImageCache& Pictures() const { return pictures_; }

  // IViewHost.
  void Invalidate(bool now) override;
  void SetScrollRange(ViewScrollBar bar, int id, int minimum, int maximum, int page) override;
  void SetScrollPosition(ViewScrollBar bar, int id, int position) override;
  void SetCapture() override { grabMouse(); }
  void ReleaseCapture() override { releaseMouse(); }
  bool HasCapture() const override { return QWidget::mouseGrabber() == this; }
  void SetCursor(ViewCursor cursor) override;
  // The cursor the view asked for last (hidden while the program is busy).
  ViewCursor ShownCursor() const { return cursor_.Requested(); }
  void SetProgramBusy(ProgramBusy busy) override { cursor_.SetBusy(busy); }
  void UpdateOverlay() override;
  // The Task Details command, through the command sink.
  void ShowTaskDetails() override;
  // The command through the command sink when it is enabled.
  void PostCommand(int id) override;
  void SetTimer(int id, int milliseconds) override;
  void KillTimer(int id) override;
  int ClientWidth() const override { return width(); }
  int ClientHeight() const override { return height(); }
  int ScreenWidth() const override;
  bool HasFocus() const override { return hasFocus(); }
  void TakeFocus() override { setFocus(Qt::OtherFocusReason); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  QScrollBar* Bar(ViewScrollBar bar, int id) const;
  void PlaceScrollBars();
  // The chart popup of a right click, its command sent to the sink.
  void ShowChartPopup(const QPoint& point);
  // The selected text box's tracker over the view's picture.
  void DrawTextBoxTracker(QPainter& painter);
  // The view's drag feedback and tips over its picture.
  void DrawOverlay(QPainter& painter);
  // A drag under way ends unapplied and the mouse is free again; true when
  // there was one.
  bool EndDrag();

  CViewBarchart& view_;
  QtTextMeasurer measurer_;
  QtImageCache pictures_;
  std::array<QScrollBar*, 3> horizontal_{};
  QScrollBar* vertical_ = nullptr;
  CommandSink sink_;
  CommandEnabled enabled_;
  // While the view sets a bar, its signals are not the user's.
  bool settingBars_ = false;
  // The view's last picture; a change of its overlay alone repaints from it.
  QImage picture_;
  bool overlayOnly_ = false;
  ViewCursorKeeper cursor_{*this};
  // Qt timer ids by the view's ids.
  std::map<int, int> timers_;
};

}  // namespace quel
