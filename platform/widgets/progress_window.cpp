/*
 * Fills in progress texts and records what a caller reports, without showing a window. Closing
 * stops SetProgress from recording, but ranges and pumps are still noted.
 */
#include "platform/widgets/progress_window.h"

#include "core/text_format.h"

namespace quel {

std::string ComposeProgressText(std::string_view format, std::string_view argument) {
  // Without an argument Format is not run, so "Reading %s" stays as it is.
  if (argument.empty()) return std::string(format);
  return Format(format, argument);
}

void RecordingProgressWindow::SetRange(int lower, int upper) {
  lower_ = lower;
  upper_ = upper;
}

int RecordingProgressWindow::SetProgress(int position, std::string_view format, std::string_view argument) {
  // A refused call leaves the text, the list and the position untouched.
  if (closed_) return kProgressRefused;
  text_ = ComposeProgressText(format, argument);
  texts_.push_back(text_);
  if (position != kProgressLeaveBar) position_ = position;
  return 1;
}

bool RecordingProgressWindow::PumpProgressMessages() {
  ++pumps_;
  return false;
}

// An upper limit of 0 already counts as having a detail bar, as -1 marks none.
void RecordingProgressWindow::SetDetailRange(int /*lower*/, int upper) { detailUpper_ = upper; }

}  // namespace quel
