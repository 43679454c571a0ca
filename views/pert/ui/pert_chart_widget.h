#pragma once
// The PERT view's picture inside its view window: paints the chart through
// a back buffer the size of the drawing area, and hands the mouse, the
// wheel, the arrow and Delete keys and the window's scroll bars to the view.
#include <QImage>
#include <QWidget>

namespace quel {

class CViewPERT;

class PertChartWidget final : public QWidget {
  // Known to qobject_cast and findChildren by its own type.
  Q_OBJECT

 public:
  // `parent` is the view's window (its host), whose scroll bars are
  // connected once the view has asked for them.
  PertChartWidget(CViewPERT& view, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CViewPERT& view_;
  // Made again only when the drawing area changes size.
  QImage buffer_;
};

}  // namespace quel
