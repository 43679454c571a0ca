/*
 * Records progress lines and passes each change on to the owner's callback, until the log is
 * cancelled or closed.
 */
#include "exchange/olderplanner/mallor_progress_log.h"

#include <utility>

#include "core/text_format.h"

namespace quel {

int MallorProgressLog::ReportProgress(int position, std::string_view text, std::string_view argument) {
  if (!IsOpen()) return kStopped;
  // Format runs only with an argument, so a percent sign in a plain text is left alone.
  std::string line = argument.empty() ? std::string(text) : Format(text, argument);
  status_ = line;
  if (position != -1) position_ = position;
  details_ += line + "\r\n";
  // Called last, so the callback sees the new state.
  Changed();
  return 0;
}

void MallorProgressLog::Cancel() {
  cancelled_ = true;
  Changed();
}

void MallorProgressLog::SetDetails(std::string details) {
  details_ = std::move(details);
  Changed();
}

void MallorProgressLog::Changed() const {
  if (onChange_) onChange_();
}

}  // namespace quel
