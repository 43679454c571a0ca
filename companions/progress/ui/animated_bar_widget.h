#pragma once
// The built-in page's bar: the engine's block run drawn on a white box with
// a black border, stepped by its own timer.
#include <QWidget>

#include "companions/progress/animated_bar.h"

class QTimer;

namespace quel {

class AnimatedBarWidget : public QWidget {
 public:
  explicit AnimatedBarWidget(QWidget* parent = nullptr);
  const AnimatedBar& Bar() const { return bar_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  AnimatedBar bar_;
  QTimer* stepTimer_;
};

}  // namespace quel
