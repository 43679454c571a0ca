/*
 * Counts the progress of a run and passes it on to an optional view. The counters change silently;
 * the view sees them when a status text is set, which the pump function does at intervals before
 * it dispatches events.
 */
#include "document/schedule_check/schedule_check_progress.h"

#include <utility>

#include "core/app/message_pump.h"
#include "core/application_context.h"

namespace quel {

void ScheduleCheckProgress::SetRange(int range) {
  range_ = range;
  position_ = 0;
}

void ScheduleCheckProgress::SetTotalTasks(int total) { total_ = total; }

void ScheduleCheckProgress::SetStatusText(std::string text) {
  status_ = std::move(text);
  Changed();
}

// Stops at the range, so extra steps cannot push the bar past its end.
void ScheduleCheckProgress::StepProgress() {
  if (position_ < range_) ++position_;
}

void ScheduleCheckProgress::TaskChecked() {
  ++checked_;
  StepProgress();
}

void ScheduleCheckProgress::AddWarning() { ++warnings_; }

void ScheduleCheckProgress::Close() {
  if (view_ != nullptr) view_->CloseProgress();
  // A second Close, or a status text set afterwards, then no longer reaches the view.
  view_ = nullptr;
}

void ScheduleCheckProgress::Changed() {
  if (view_ != nullptr) view_->ShowProgress(*this);
}

int PumpScheduleCheckMessages(ApplicationContext& context, ScheduleCheckProgress& progress, int mask) {
  if (progress.IsCancelled()) return 1;
  constexpr auto kPumpInterval = std::chrono::milliseconds(50);
  const auto now = std::chrono::steady_clock::now();
  if ((mask & 1) == 0 || now - progress.lastPump < kPumpInterval) return 0;
  progress.lastPump = now;
  // Setting the same text again is what makes the view redraw with the current counters.
  progress.SetStatusText(progress.StatusText());
  context.MessagePump().ProcessEvents(std::chrono::milliseconds(0));
  // Asked again because the events just dispatched may have called Cancel.
  return progress.IsCancelled() ? 1 : 0;
}

}  // namespace quel
