// The scripted progress host of tests.
#include "risk/run/risk_progress_hosts.h"

namespace quel {

// Stands in for a user by playing queued events against a CRiskCancel. Then fills the queue,
// DispatchPendingEvent takes one entry from its front, and Press calls the matching handler on the
// object received in Open. Close drops that object, after which presses do nothing and the button
// events left over stay in the queue.
ScriptedRiskProgressHost& ScriptedRiskProgressHost::Then(Event event, int times) {
  for (int i = 0; i < times; ++i) script_.push_back(event);
  return *this;
}

void ScriptedRiskProgressHost::Press(int button) {
  if (progress_ == nullptr) return;
  switch (button) {
    case kRiskButtonCancel:
      progress_->OnCancel();
      break;
    case kRiskButtonGoPause:
      progress_->OnGo();
      break;
    case kRiskButtonStep:
      progress_->OnStep();
      break;
    case kRiskButtonComplete:
      progress_->OnComplete();
      break;
    default:
      break;
  }
}

void ScriptedRiskProgressHost::Open(CRiskCancel& progress, bool withStepButtons) {
  progress_ = &progress;
  open = true;
  closed = false;
  stepButtons = withStepButtons;
  stepButtonsEnabled = withStepButtons;
}

void ScriptedRiskProgressHost::Close() {
  progress_ = nullptr;
  open = false;
  closed = true;
}

bool ScriptedRiskProgressHost::DispatchPendingEvent() {
  if (script_.empty() || progress_ == nullptr) return false;
  const Event event = script_.front();
  script_.pop_front();
  // The idle entry is used up but not counted, and false ends the caller's Pump. With Idle, Cancel
  // queued, the first Pump returns 0 and the second one reaches Cancel.
  if (event == Event::Idle) return false;
  ++dispatches;
  switch (event) {
    case Event::Cancel:
      Press(kRiskButtonCancel);
      break;
    case Event::GoPause:
      Press(kRiskButtonGoPause);
      break;
    case Event::Step:
      Press(kRiskButtonStep);
      break;
    case Event::Complete:
      Press(kRiskButtonComplete);
      break;
    case Event::Idle:
      break;
  }
  return true;
}

bool ScriptedRiskProgressHost::WaitForEvent() {
  ++waits;
  while (!script_.empty() && script_.front() == Event::Idle) script_.pop_front();
  // The button event stays at the front for the next dispatch to play.
  return !script_.empty() && progress_ != nullptr;
}

}  // namespace quel
