/*
 * Reads and writes fields of the task a page shows. A commit compares the new text with the shown
 * one, writes it through EditTaskField, and then reloads the page before telling the views. A
 * depth counter shared by all pages marks the time of a write, which IsWritingField reports.
 */
#include "document/task_edit/task_sub_page.h"

#include "core/resource_strings.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/editing/recorded_field_edit.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"

namespace quel {

namespace {

// Pages live on the user-interface thread only.
int writingDepth = 0;

// A counter, not a flag, lets scopes nest: an inner one ending leaves the outer one in force. The
// destructor restores it on every way out.
struct WritingField {
  WritingField() { ++writingDepth; }
  ~WritingField() { --writingDepth; }
  WritingField(const WritingField&) = delete;
  WritingField& operator=(const WritingField&) = delete;
};

}  // namespace

bool CTaskSubPage::IsWritingField() { return writingDepth > 0; }

// Looks the task up by index at each call, so no record pointer is kept between edits.
CTask* CTaskSubPage::GetTask() const {
  if (document_ == nullptr || taskIndex_ < 0) return nullptr;
  return document_->GetRecords().TryGetTask(taskIndex_);
}

std::string CTaskSubPage::GetFieldText(int fieldId) const {
  const CTask* task = GetTask();
  return task != nullptr ? document_->GetTaskFieldText(fieldId, *task) : std::string();
}

bool CTaskSubPage::CommitFieldText(const std::string& text, int fieldId, bool report) {
  if (GetTask() == nullptr || GetFieldText(fieldId) == text) return false;
  int result = 0;
  {
    // The inner block ends the writing state before UpdatePage and the final view update, so that
    // last announcement is not taken for one made during the write.
    const WritingField writing;
    result = EditTaskField(*document_, taskIndex_, fieldId, text, report);
  }
  if (IsFieldWriteRefused(result)) return false;
  UpdatePage();
  document_->UpdateViewBases(nullptr, kHintGeneral);
  return true;
}

void CTaskSubPage::UpdateViewsShown(int hint) {
  if (document_ == nullptr) return;
  // Here the guard covers the announcement itself, because the page already shows the value.
  const WritingField writing;
  document_->UpdateViewBases(nullptr, hint);
}

bool CTaskSubPage::CommitCheckField(bool checked, int fieldId, bool report) {
  return CommitFieldText(checked ? Utf16Left(LoadResString(kStrYes), 1) : std::string(), fieldId, report);
}

}  // namespace quel
