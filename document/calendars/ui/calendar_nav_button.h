#pragma once
// The month and year buttons of the Calendars dialog: pressing one steps at
// once, then, while it is held, again after 350 ms and from then on every
// repeat interval (200 ms for months, 130 ms for years). A refused step ends
// the repeat.
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace quel {

class CBtnCalNav final : public QPushButton {
 public:
  static constexpr int kFirstDelayMs = 350;
  static constexpr int kMonthRepeatMs = 200;
  static constexpr int kYearRepeatMs = 130;

  // The step returns false when it was refused.
  CBtnCalNav(const QString& text, int repeatMs, std::function<bool()> step, QWidget* parent = nullptr);

  // The wait before the next step while held; -1 when none is due.
  int PendingInterval() const { return timer_.isActive() ? timer_.interval() : -1; }
  // Lets the pending wait end now (tests drive the repeat with this instead
  // of a wall clock).
  void FirePending();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void StepAndWait(int waitMs);
  void Stop();

  int repeatMs_;
  std::function<bool()> step_;
  QTimer timer_;
};

}  // namespace quel
