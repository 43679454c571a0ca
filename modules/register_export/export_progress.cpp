/*
 * Keeps two levels of progress in one shared state: a percentage for the steps of the run and a
 * counter for the items within the current step. Each new step clears the item level, and
 * listeners are told through onChanged. Cancelling runs through RequestClose, which sets a flag
 * that the running code has to poll.
 */
#include "modules/register_export/export_progress.h"

namespace quel::regexport {

void ExportProgress::SetProgressCounter(int steps) {
  ResetProgressBar();
  steps_ = steps;
}

void ExportProgress::ResetProgressBar() {
  state_.stepLabel.clear();
  state_.stepValue = 0.0;
}

void ExportProgress::UpdateProgressBar(const std::string& label) {
  // Without a step count the bar stays where it is.
  if (steps_ > 0) {
    // With 4 steps each call adds 25. A fifth call would give 125, which is dropped, so the bar
    // stays at 100 and only the label changes.
    const double next = state_.stepValue + 100.0 / steps_;
    if (next <= 100.0) state_.stepValue = next;
  }
  state_.stepLabel = label;
  SetMaxValue(0);
  Changed();
}

void ExportProgress::SetMaxValue(int count) {
  state_.itemLabel.clear();
  state_.itemValue = 0;
  // A count of 0 clears the label and value but keeps the previous maximum.
  if (count > 0) state_.itemMaximum = count;
}

void ExportProgress::UpdateProgress(int value, const std::string& label) {
  state_.itemLabel = label;
  state_.itemValue = value;
  Changed();
}

void ExportProgress::CompleteProgressBar() {
  state_.stepValue = 100.0;
  completed_ = true;
  if (onChanged) onChanged();
}

void ExportProgress::RequestClose() {
  // After a cancel or a completion further requests are ignored, so onCancelled runs at most once.
  // Without a confirmCancel callback the request counts as confirmed.
  if (cancelled_ || completed_) return;
  if (confirmCancel && !confirmCancel()) return;
  cancelled_ = true;
  if (onCancelled) onCancelled();
}

void ExportProgress::Changed() {
  if (onChanged) onChanged();
}

}  // namespace quel::regexport
