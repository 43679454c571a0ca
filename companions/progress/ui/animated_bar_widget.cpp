/*
 * Animates and paints the built-in bar: a timer owned by the widget moves the bar one step and
 * requests a repaint, while painting only reads the bar's current position.
 */
#include "companions/progress/ui/animated_bar_widget.h"

#include <QPainter>
#include <QTimer>

namespace quel {

AnimatedBarWidget::AnimatedBarWidget(QWidget* parent) : QWidget(parent), stepTimer_(new QTimer(this)) {
  const AnimatedBarParameters& look = bar_.Parameters();
  setFixedSize(look.width, look.height);
  connect(stepTimer_, &QTimer::timeout, this, [this] {
    bar_.Step();
    update();
  });
  stepTimer_->start(look.stepMilliseconds);
}

void AnimatedBarWidget::paintEvent(QPaintEvent*) {
  const AnimatedBarParameters& look = bar_.Parameters();
  QPainter painter(this);
  painter.fillRect(rect(), QColor(QString::fromStdString(look.background)));
  const QColor block(QString::fromStdString(look.blockColour));
  for (int i = 0; i < look.blocks; ++i) {
    // With 7 blocks, block 1 gets 100 - 100 / 7 = 86 per cent, so 0.86.
    painter.setOpacity(bar_.BlockOpacity(i) / 100.0);
    painter.fillRect(bar_.BlockLeft(i), 0, look.height, look.height, block);
  }
  painter.setOpacity(1.0);
  painter.setPen(QPen(QColor(QString::fromStdString(look.borderColour)), look.borderWidth));
  // An outline reaches past its rectangle on the right and bottom, so the rectangle is shrunk to
  // stay visible.
  painter.drawRect(rect().adjusted(0, 0, -look.borderWidth, -look.borderWidth));
}

}  // namespace quel
