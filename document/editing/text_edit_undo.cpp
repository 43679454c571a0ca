/*
 * Undoes and redoes one cell edit by writing saved texts back through the document's field setter.
 * The constructor runs before the edit and also saves what the old text alone would not bring
 * back: texts of dependent fields, raw dates and durations, and risk identities. Undo puts these
 * back in a fixed order around the old text. The task is looked up by ID at replay instead of
 * through a kept index or pointer, so m_strKey must match the ID the task bears at that moment.
 * The add-task variant also inserts or deletes the task itself.
 */
#include "document/editing/text_edit_undo.h"

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/editing/tasks/add_task_undo.h"
#include "document/editing/undo/undo_replay.h"
#include "document/editing/undo/undo_size.h"
#include "document/string_ids.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "scheduling/analysis/time_analysis.h"

#include <string>
#include <utility>

namespace quel {

namespace {

namespace tf = task_field;

// kDurationMostLikely is left out because DependentsOf gives it a case of its own, which also
// brings back the remaining duration.
bool IsDurationRiskParameter(int field) {
  return field == tf::kDurationMinimum || field == tf::kDurationMaximum || field == tf::kDurationStdDev ||
         field == tf::kDurationShape || field == tf::kDurationMean;
}

// The fields whose texts an edit of `field` saves: restored before the
// edited field (first, second) or after it (after).
struct DependentFields {
  int first = -1;
  int second = -1;
  int after = -1;
};

// The constructor calls this to save and Undo calls it again to restore. The record keeps only the
// texts, not their fields, so both calls must give the same answer.
DependentFields DependentsOf(int field) {
  switch (field) {
    case tf::kRemainingDuration: return {tf::kTaskType, tf::kDurationFunction, -1};
    case tf::kActualFinish: return {tf::kActualStart, -1, -1};
    case tf::kBaselineStart: return {tf::kBaselineFinish, -1, -1};
    case tf::kBaselineFinish: return {tf::kBaselineStart, -1, -1};
    case tf::kAssignedUnits: return {tf::kResourceFunctions, -1, -1};
    case tf::kResourceFunctions: return {tf::kAssignedUnits, -1, -1};
    case tf::kDurationMostLikely: return {tf::kDurationFunction, -1, tf::kRemainingDuration};
    case tf::kConstraintType: return {-1, -1, tf::kConstraintDate};
    default: break;
  }
  if (IsDurationRiskParameter(field)) return {tf::kDurationFunction, -1, -1};
  return {};
}

// Redo must not ask before making a task a link text names again.
class PromptNewTaskOff {
 public:
  explicit PromptNewTaskOff(ApplicationContext& context) : profile_(context.GetProfile()) {
    if (profile_ == nullptr) return;
    // An option missing from the profile reads as TRUE, and the destructor then writes that TRUE
    // back.
    saved_ = profile_->GetProfileString("Options", "PromptNewTask", "TRUE");
    profile_->WriteProfileString("Options", "PromptNewTask", "FALSE");
  }
  ~PromptNewTaskOff() {
    if (profile_ != nullptr) profile_->WriteProfileString("Options", "PromptNewTask", saved_);
  }
  // A copy would restore the option when it is destroyed, while the first object still needs it
  // off.
  PromptNewTaskOff(const PromptNewTaskOff&) = delete;
  PromptNewTaskOff& operator=(const PromptNewTaskOff&) = delete;

 private:
  Profile* profile_;
  std::string saved_;
};

}  // namespace

CUndoTextEdit::CUndoTextEdit(CBrenmoDoc& document, std::string_view taskId, int fieldId, std::string oldText,
                             std::string newText, bool showMessages, int strict)
    : CUndoPlan(document, document.GetTaskFields().GetField(fieldId).LongName),
      m_field(document.GetTaskFields(), fieldId),
      m_strOld(std::move(oldText)),
      m_strNew(std::move(newText)),
      m_bShowMessages(showMessages),
      m_nStrict(strict) {
  // The setter stores a typed ID in upper case; any other task keeps the ID
  // it has, whatever its case (importers may write lower case).
  m_strKey = fieldId == tf::kId ? MakeUpper(m_strNew) : std::string(taskId);
  int index = -1;
  if (!document.LookupTaskIndex(taskId, index)) return;
  const CTask& task = *document.GetTask(index);
  // The setter builds risks anew from distribution texts, so their identities are noted before the
  // edit and put back near the end of Undo.
  m_risks.Save(document, index);
  if (fieldId == tf::kTaskType || fieldId == tf::kActualFinish || fieldId == tf::kInterimActualFinish)
    m_nRemainingDuration = task.RemainingDuration;
  if (fieldId == tf::kActualStart || fieldId == tf::kInterimActualStart) {
    // m_nNudgeDate doubles as the flag for all three values: Undo tests it alone against -1 before
    // putting them back.
    m_nNudgeDate = task.NudgeDate;
    m_nActualFinish = task.ActualFinish;
    m_nInterimActualFinish = task.InterimActFinish;
  }
  const DependentFields dependents = DependentsOf(fieldId);
  // The dependents in use move up into two text slots. kConstraintType has only `after`, which
  // lands in m_strDependent1; kDurationMostLikely has `first` and `after`, so its `after` lands in
  // m_strDependent2. No case fills all three, which two slots could not hold.
  const int text1 = dependents.first >= 0 ? dependents.first : dependents.after;
  if (text1 >= 0) m_strDependent1 = document.GetTaskFieldText(text1, task);
  const int text2 = dependents.second >= 0 ? dependents.second : (dependents.first >= 0 ? dependents.after : -1);
  if (text2 >= 0) m_strDependent2 = document.GetTaskFieldText(text2, task);
}

CUndoTextEdit::~CUndoTextEdit() = default;

// Leaves out the object itself, since its size differs in the derived class; each GetSize adds its
// own sizeof.
int CUndoTextEdit::TextsHeapBytes() const {
  return TextHeapBytes(GetDescription()) + TextHeapBytes(m_strKey) + TextHeapBytes(m_field.Name) +
         TextHeapBytes(m_field.Guid) + TextHeapBytes(m_strOld) + TextHeapBytes(m_strNew) +
         TextHeapBytes(m_strDependent1) + TextHeapBytes(m_strDependent2) + m_risks.HeapBytes();
}

int CUndoTextEdit::GetSize() const {
  int size = HeapBlockBytes(sizeof(*this)) + TextsHeapBytes();
  if (m_pNested != nullptr) size += m_pNested->GetSize();
  return size;
}

int CUndoTextEdit::FindTask() const {
  int index = -1;
  return GetDocument().LookupTaskIndex(m_strKey, index) ? index : -1;
}

// The record keeps the field's name and GUID, and its number is looked up from them at each
// replay.
int CUndoTextEdit::ResolveField() { return m_field.Resolve(GetDocument().GetTaskFields()); }

int CUndoTextEdit::WriteField(int fieldId, const std::string& text, int strict, bool showMessages) {
  const int index = FindTask();
  // The setter is not called either when the field number is negative, so -1 does not always mean
  // a missing task.
  if (index < 0 || fieldId < 0) return -1;
  CBrenmoDoc& document = GetDocument();
  return document.SetTaskField(index, fieldId, document.GetTask(index), text, showMessages, strict);
}

// The raw numbers at the end go in after all setter calls, since the setter could derive other
// values over them.
bool CUndoTextEdit::Undo() {
  CBrenmoDoc& document = GetDocument();
  // Undo puts back texts that stood before, asking nothing (a resource list
  // written with messages would ask before removing the added resource).
  if (m_pNested != nullptr) m_pNested->Undo();
  const int fieldId = ResolveField();
  const DependentFields dependents = DependentsOf(fieldId);
  if (dependents.first >= 0) WriteField(dependents.first, m_strDependent1, 0, false);
  if (dependents.second >= 0) WriteField(dependents.second, m_strDependent2, 0, false);
  // Goes in before the old text, so that the setter starts from the duration that stood before the
  // edit. For a task type it is set once more at the end, after the setter has run.
  if (m_nRemainingDuration != -1) {
    if (CTask* task = document.GetRecords().TryGetTask(FindTask())) task->RemainingDuration = m_nRemainingDuration;
  }
  std::string& lastError = document.Context().m_strLastError;
  // Cleared so that a message left by an earlier action is not shown as the reason for this write.
  lastError.clear();
  const int written = WriteField(fieldId, m_strOld, m_nStrict, false);
  // A text refused on replay is lost; the user is told why.
  if ((written == 1 || written == 3) && !lastError.empty())
    ShowDocumentMessage(document.Context(), lastError, PromptButtons::Ok);
  if (fieldId == tf::kId) {
    // The setter stores IDs in upper case; the task gets its old ID back as
    // it was.
    m_strKey = MakeUpper(m_strOld);
    // Undoing a change from "ab1" to "X2", the key is "X2" up to the write, "AB1" for this lookup
    // and "ab1" from then on.
    const int index = FindTask();
    if (CTask* task = document.GetRecords().TryGetTask(index); task != nullptr && task->ID != m_strOld) {
      task->ID = m_strOld;
      // The ID was assigned past the setter, so the index has to be dropped, or the lookups below
      // by the old ID could miss the task.
      document.GetRecords().InvalidateTaskIdIndex();
    }
    m_strKey = m_strOld;
  }
  if (dependents.after >= 0)
    WriteField(dependents.after, dependents.first >= 0 ? m_strDependent2 : m_strDependent1, 0, false);
  // Comes after the last setter call, because a later one could replace the risks again.
  m_risks.Restore(document, FindTask());
  CTask* task = document.GetRecords().TryGetTask(FindTask());
  if (m_nNudgeDate != -1 && task != nullptr) {
    task->NudgeDate = m_nNudgeDate;
    task->ActualFinish = m_nActualFinish;
    task->InterimActFinish = m_nInterimActualFinish;
    // These dates were written straight into the record, past the setter, so the plan change has
    // to be announced here.
    AfterPlanChange(document);
  }
  if (fieldId == tf::kTaskType && task != nullptr) {
    task->RemainingDuration = m_nRemainingDuration;
    AfterPlanChange(document);
  }
  return true;
}

bool CUndoTextEdit::Redo() {
  const PromptNewTaskOff noPrompt(GetDocument().Context());
  const int fieldId = ResolveField();
  // For an ID edit the task bears the old ID until the write and the new one, in upper case, after
  // it; the key moves along.
  if (fieldId == tf::kId) m_strKey = GetOldText();
  WriteField(fieldId, m_strNew, m_nStrict, m_bShowMessages);
  if (fieldId == tf::kId) m_strKey = MakeUpper(m_strNew);
  return true;
}

// Keeps the number of the view instead of its pointer, since the view may be closed by the time of
// a replay.
CUndoTextEditAddTask::CUndoTextEditAddTask(CBrenmoDoc& document, const IDocumentView* view, int row,
                                           SavedTaskNumbering numbering, std::string_view taskId, int fieldId,
                                           std::string oldText, std::string newText, bool showMessages,
                                           int strict)
    : CUndoTextEdit(document, taskId, fieldId, std::move(oldText), std::move(newText), showMessages, strict),
      m_nRow(row),
      m_numbering(std::move(numbering)),
      m_nView(document.GetViewNumber(view)) {
  SetDescription(LoadResString(kStrAddTask));
}

int CUndoTextEditAddTask::GetSize() const {
  return HeapBlockBytes(sizeof(*this)) + TextsHeapBytes() + TextHeapBytes(m_numbering.defaultTaskId);
}

bool CUndoTextEditAddTask::Undo() {
  CBrenmoDoc& document = GetDocument();
  // The base Undo is not called: deleting the task takes the edited text with it. A task that is
  // already gone is skipped, while the numbering is restored all the same.
  const int index = FindTask();
  if (index >= 0) document.DeleteTask(document.FindViewByNumber(m_nView), index, false, true, false);
  m_numbering.Restore(document);
  document.GetTimeAnalysis().SetTimeAnalysisPending(true);
  document.UpdateTaskLinkEnds(-1);
  AfterPlanChange(document);
  return true;
}

bool CUndoTextEditAddTask::Redo() {
  CBrenmoDoc& document = GetDocument();
  const int index = InsertTaskInView(document, m_nView, m_nRow);
  // Leaves before any field is written when there is no inserted task to write to.
  if (index < 0) return false;
  CTask& task = *document.GetTask(index);
  // The new task must take the recorded key, and the ID index be dropped, before the base Redo
  // looks the task up by ID.
  task.ID = GetTaskKey();
  document.GetRecords().InvalidateTaskIdIndex();
  return CUndoTextEdit::Redo();
}

}  // namespace quel
