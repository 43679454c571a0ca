/*
 * Holds the numbers and labels behind two bars and calls the listener when they are ready to be
 * drawn. SetProgressCounter fixes the share that each UpdateProgressBar call adds; within a step,
 * SetMaxValue and UpdateProgress drive the item bar.
 */
#include "modules/common/register_progress.h"

namespace quel {

void RegisterProgress::SetProgressCounter(int steps) {
  ResetProgressBar();
  steps_ = steps;
}

void RegisterProgress::ResetProgressBar() {
  state_.stepLabel.clear();
  state_.stepValue = 0.0;
}

void RegisterProgress::UpdateProgressBar(const std::string& label) {
  // Without a step count the bar stays where it is.
  if (steps_ > 0) {
    // With 4 steps the bar goes 25, 50, 75, 100; a fifth call changes only the label.
    const double next = state_.stepValue + 100.0 / steps_;
    if (next <= 100.0) state_.stepValue = next;
  }
  state_.stepLabel = label;
  SetMaxValue(0);
  Changed();
}

void RegisterProgress::SetMaxValue(int count) {
  state_.itemLabel.clear();
  state_.itemValue = 0;
  // A count of 0 keeps the earlier maximum, so it stays above zero.
  if (count > 0) state_.itemMaximum = count;
}

void RegisterProgress::UpdateProgress(int value, const std::string& label) {
  state_.itemLabel = label;
  state_.itemValue = value;
  Changed();
}

void RegisterProgress::CompleteProgressBar() {
  state_.stepValue = 100.0;
  completed_ = true;
  if (onChanged) onChanged();
}

void RegisterProgress::RequestClose() {
  if (cancelled_ || completed_) return;
  if (confirmCancel && !confirmCancel()) return;
  cancelled_ = true;
  if (onCancelled) onCancelled();
}

void RegisterProgress::Changed() {
  if (onChanged) onChanged();
}

}  // namespace quel
