/*
 * Ties an import to its progress window, status bar and warning log, and holds two helpers that
 * work on the plan's tasks.
 */
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/framework/imported_dates_rollup.h"
#include "model/records/task_record.h"
#include "platform/widgets/progress_window.h"

namespace quel {

void CImport::SetProgressWindow(std::unique_ptr<IProgressWindow> window) {
  if (progressWindow_ && progressWindow_ != window) progressWindow_->Close();
  progressWindow_ = std::move(window);
}

int CImport::ReportProgress(IProgressWindow* window, int position, std::string text, std::string argument) {
  // A missing or closed window refuses before anything is logged, as does a refusal by SetProgress
  // below, so the warning log holds only texts the window took.
  if (window == nullptr || window->IsClosed()) return kProgressRefused;
  // Composed once for the window and the log; a text without an argument
  // stands as it is.
  std::string composed = ComposeProgressText(text, argument);
  if (window->SetProgress(position, composed, std::string_view()) == kProgressRefused) return kProgressRefused;
  AddWarning(std::move(composed));
  // The messages are pumped last, when the text is already shown and logged; a 0 from here
  // therefore does not mean the text was lost.
  return window->PumpProgressMessages() ? 1 : 0;
}

void CImport::SetStatusBarText(const std::string& text) const { context_.SetStatusText(text); }

// A negative start counts as 0. After a hit, passing index + 1 as first finds the next task with
// the same comment; after a miss, index is the task count.
bool CImport::FindTaskByComment(int first, std::string_view key, int& index) const {
  const int count = document_ != nullptr ? document_->GetTaskCount() : 0;
  for (int i = std::max(first, 0); i < count; ++i) {
    if (document_->GetTask(i)->Comment == key) {
      index = i;
      return true;
    }
  }
  index = count;
  return false;
}

void CImport::RollUpImportedDates(int taskCount) {
  // The qualifier is needed: inside the class the plain name finds this member, which hides the
  // free function.
  if (document_ != nullptr) quel::RollUpImportedDates(*document_, taskCount);
}

}  // namespace quel
