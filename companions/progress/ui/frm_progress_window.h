#pragma once
// The progress program's only window: borderless, above other windows, no
// taskbar entry, rounded corners; a label that follows the store and
// either the built-in bar or the page a client left in "html".
#include <QWidget>

#include "companions/progress/progress_trace.h"
#include "companions/progress/progress_window_state.h"

class QLabel;
class QTimer;

namespace quel {

class frmProgressWindow : public QWidget {
 public:
  explicit frmProgressWindow(ApplicationSettings& store, QWidget* parent = nullptr);
  // Centres, clips the corners and shows the window.
  void Start();
  QString ShownLabel() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowLabel();
  ProgressWindowState state_;
  ProgressTrace trace_;
  QLabel* labAction_;
  QWidget* page_ = nullptr;
  QTimer* Timer1_;
  QTimer* timer_crash_;
  bool closed_ = false;
};

}  // namespace quel
