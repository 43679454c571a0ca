/*
 * Runs a step callback on a left press and repeats it through a single-shot timer, which is
 * started again only after a step succeeds.
 */
#include "document/calendars/ui/calendar_nav_button.h"

#include <QMouseEvent>
#include <QPalette>

namespace quel {

CBtnCalNav::CBtnCalNav(const QString& text, int repeatMs, std::function<bool()> step, QWidget* parent)
    : QPushButton(text, parent), repeatMs_(repeatMs), step_(std::move(step)) {
  QPalette colours = palette();
  colours.setColor(QPalette::ButtonText, Qt::blue);
  setPalette(colours);
  setAutoDefault(false);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, [this] {
    // The button may have come up during the wait; then no step is taken and the timer stays idle.
    if (isDown()) StepAndWait(repeatMs_);
  });
}

void CBtnCalNav::StepAndWait(int waitMs) {
  if (!step_ || !step_()) {
    Stop();
    return;
  }
  timer_.start(waitMs);
}

void CBtnCalNav::Stop() {
  timer_.stop();
  setDown(false);
}

void CBtnCalNav::FirePending() {
  if (!timer_.isActive()) return;
  timer_.stop();
  if (isDown()) StepAndWait(repeatMs_);
}

void CBtnCalNav::mousePressEvent(QMouseEvent* event) {
  // The base handler goes first because it sets the down state that the timer later tests.
  QPushButton::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) StepAndWait(kFirstDelayMs);
}

void CBtnCalNav::mouseReleaseEvent(QMouseEvent* event) {
  // Stopped before the base handler, which emits clicked(), so no repeat remains due.
  timer_.stop();
  QPushButton::mouseReleaseEvent(event);
}

}  // namespace quel
