#pragma once
// The drawing surface of a resource graph pane: paints the view through the
// Qt canvas, hands it size, mouse, wheel and scroll-bar actions, and draws
// the divider outline while one is dragged here or in a synchronised pane.
#include <QWidget>

#include <memory>

#include "views/common/ui/timescale_dialog.h"

namespace quel {

class CViewResGraph;
class QtResGraphDialogs;

class ResGraphWidget final : public QWidget {
  // Known to qobject_cast and findChildren by its own type.
  Q_OBJECT

 public:
  // `parent` is the view's window (a ViewWidget): its scroll bars come here.
  ResGraphWidget(CViewResGraph& view, QWidget* parent);
  ~ResGraphWidget() override;

  // The view's dialogs, shown over this window.
  QtResGraphDialogs& Dialogs() { return *dialogs_; }
  // How the Timescale dialog is run (tests answer it without a modal loop).
  void SetTimescaleDialogExec(TimescaleDialogExec exec) { timescaleExec_ = std::move(exec); }

  // Renders the view as the widget would show it at that size.
  QImage Render(int width, int height);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void EnsureInitialised();

  CViewResGraph& view_;
  std::unique_ptr<QtResGraphDialogs> dialogs_;
  bool initialised_ = false;
  TimescaleDialogExec timescaleExec_;
};

}  // namespace quel
