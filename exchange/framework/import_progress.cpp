#include <algorithm>
#include <array>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "model/records/task_record.h"
#include "platform/widgets/progress_window.h"

namespace quel {
namespace {

// The imported dates of a task, by their user field names.
constexpr unsigned int kImportedEarlyStartString = 7490;
constexpr unsigned int kImportedLateStartString = 7491;
constexpr unsigned int kImportedEarlyFinishString = 7492;
constexpr unsigned int kImportedLateFinishString = 7493;
// User field types.
constexpr int kStartDateField = 2;
constexpr int kFinishDateField = 3;

struct ImportedDateField {
  std::string name;
  int type;
};

}  // namespace

void CImport::SetProgressWindow(std::unique_ptr<IProgressWindow> window) {
  if (progressWindow_ && progressWindow_ != window) progressWindow_->Close();
  progressWindow_ = std::move(window);
}

int CImport::ReportProgress(IProgressWindow* window, int position, std::string text, std::string argument) {
  if (window == nullptr || window->IsClosed()) return kProgressRefused;
  if (window->SetProgress(position, text, argument) == kProgressRefused) return kProgressRefused;
  AddWarning(ComposeProgressText(text, argument));
  return window->PumpProgressMessages() ? 1 : 0;
}

void CImport::SetStatusBarText(const std::string& text) const { context_.SetStatusText(text); }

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
  if (document_ == nullptr) return;
  CBrenmoDoc& plan = *document_;
  const std::array<ImportedDateField, 4> fields{
      ImportedDateField{LoadResString(kImportedEarlyStartString), kStartDateField},
      ImportedDateField{LoadResString(kImportedLateStartString), kStartDateField},
      ImportedDateField{LoadResString(kImportedEarlyFinishString), kFinishDateField},
      ImportedDateField{LoadResString(kImportedLateFinishString), kFinishDateField}};
  const int count = std::min(taskCount, plan.GetTaskCount());
  for (int i = 0; i < count; ++i) {
    const CTask& task = *plan.GetTask(i);
    std::array<int, 4> values{};
    for (std::size_t f = 0; f < fields.size(); ++f) values[f] = plan.GetTaskUserDateByName(task, fields[f].name);
    // A damaged hierarchy that loops ends the walk after as many steps as
    // the plan has tasks.
    int steps = plan.GetTaskCount();
    for (int parent = plan.GetParentTaskIndex(i); parent >= 0 && steps-- > 0;
         parent = plan.GetParentTaskIndex(parent)) {
      CTask& summary = *plan.GetTask(parent);
      for (std::size_t f = 0; f < fields.size(); ++f) {
        const int current = plan.GetTaskUserDateByName(summary, fields[f].name);
        const bool replace = fields[f].type == kStartDateField ? current > values[f] : current < values[f];
        if (replace) plan.SetTaskUserFieldIntByName(summary, fields[f].name, fields[f].type, values[f]);
      }
    }
  }
}

}  // namespace quel
