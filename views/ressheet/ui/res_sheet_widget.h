#pragma once
// The drawing surface of a resource sheet pane: paints the view through the
// Qt canvas, hands it size, mouse, wheel and the three scroll bars' actions,
// and draws the line of a divider or column edge being dragged.
#include <QWidget>

#include <functional>
#include <memory>

#include "views/ressheet/ui/res_sheet_setup_dialog.h"

class QImage;

namespace quel {

class CViewResSheet;
class QtResGraphDialogs;

class ResSheetWidget final : public QWidget {
  // Known to qobject_cast and findChildren by its own type.
  Q_OBJECT

 public:
  // `parent` is the view's window (a ViewWidget): its scroll bars come here.
  ResSheetWidget(CViewResSheet& view, QWidget* parent);
  ~ResSheetWidget() override;

  // The view's dialogs, shown over this window.
  QtResGraphDialogs& Dialogs() { return *dialogs_; }

  // How the setup dialog is run (tests answer it without a modal loop).
  void SetSetupRunner(ResSheetSetupRunner runner) { setupRunner_ = std::move(runner); }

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
  // The view sees the window's client size: the content and the bars.
  void PassSize();

  CViewResSheet& view_;
  std::unique_ptr<QtResGraphDialogs> dialogs_;
  ResSheetSetupRunner setupRunner_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool initialised_ = false;
};

}  // namespace quel
