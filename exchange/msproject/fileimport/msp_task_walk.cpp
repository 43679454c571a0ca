// The task walk of the object-model reader: the plan user fields the task
// reader fills, then every task of the project (of the expanded task list
// when inserted projects are read with it), at most 160000.
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import_log_file.h"
#include "exchange/msproject/msp_staged_progress.h"
#include "exchange/msp_xml/msp_file_import_mappings.h"
#include "exchange/msproject/automation/msp_automation.h"
#include "exchange/msproject/fileimport/msp_com_calls.h"
#include "exchange/msproject/fileimport/msp_dispatch_ids.h"
#include "exchange/msproject/fileimport/msp_file_import.h"
#include "exchange/msproject/fileimport/msp_object_model_reader.h"
#include "exchange/string_ids.h"
#include "model/fields/task_fields.h"
#include "risk/string_ids.h"

namespace quel {
namespace {

using namespace mspid;

// Field types passed to FindOrAddUserField when ImportTasks sets up the plan's user fields.
constexpr int kUserText = 1;
constexpr int kUserStart = 2;
constexpr int kUserFinish = 3;
constexpr int kUserInteger = 5;

}  // namespace

// Starts the walk in one of two ways that NextTask must follow: an enumerator over the expanded
// list with inserted projects, a running index otherwise. Dropping the old enumerator first keeps
// an earlier walk from being continued.
Ref<Dispatch> CImportMSP_API::FirstTask() {
  m_taskEnum.Reset();
  if (m_pFileImport->hasSubProjects) {
    // The tasks are expanded before the list and its enumerator are fetched, so that the
    // enumerator runs over the expanded list.
    m_pAutomation->ExpandAllTasks();
    Ref<Dispatch> tasks = MspGetObject(*m_project, kProjectTasks);
    if (!tasks) return {};
    m_taskEnum = MspGetObject(*tasks, kNewEnum);
    if (!m_taskEnum) return {};
    return NextTask();
  }
  m_nextTaskIndex = 1;
  return NextTask();
}

// Returns the next real task, or an empty reference at the end of the list or when the list cannot
// be read.
Ref<Dispatch> CImportMSP_API::NextTask() {
  const std::string item = std::string(kMspTasksStage);
  for (;;) {
    if (m_pFileImport->hasSubProjects) {
      if (!m_taskEnum) return {};
      // Asks the enumerator for one element, which comes back as an array. No array or an empty
      // one means the end; an array holding no object is a blank row, and the loop goes on.
      const Variant taken = MspCallMethod(*m_taskEnum, kEnumNext, {Variant::I4(1)});
      const SafeArray* elements = taken.ArrayValue();
      if (elements == nullptr || elements->elements.empty()) return {};
      if (Ref<Dispatch> task = elements->elements.front().ObjectRef()) return task;
    } else {
      Ref<Dispatch> tasks = MspGetObject(*m_project, kProjectTasks);
      if (!tasks || m_nextTaskIndex > MspCount(*tasks)) return {};
      // The index moves on even when the row is blank; otherwise the loop would fetch the same row
      // for ever.
      if (Ref<Dispatch> task = MspItem(*tasks, m_nextTaskIndex++)) return task;
    }
    // A blank row of the task sheet.
    if (m_pProgress != nullptr) m_pProgress->SkipItem(item);
  }
}

bool CImportMSP_API::ImportTasks() {
  CBrenmoDoc& plan = *m_pDoc;
  if (m_pProgress != nullptr) m_pProgress->StepStage(std::string(kMspTasksStage), LoadResString(kStrImportingTasks));
  CTaskFields& fields = plan.GetTaskFields();
  // The sanity checks find the early and late dates again by these same resource strings, so the
  // names must match on both sides.
  m_fieldImportedEarlyStart = fields.FindOrAddUserField(LoadResString(kStrImportedEarlyStart), kUserStart);
  m_fieldImportedLateStart = fields.FindOrAddUserField(LoadResString(kStrImportedLateStart), kUserStart);
  m_fieldImportedStart = fields.FindOrAddUserField(LoadResString(kStrImportedStart), kUserStart);
  m_fieldImportedEarlyFinish = fields.FindOrAddUserField(LoadResString(kStrImportedEarlyFinish), kUserFinish);
  m_fieldImportedLateFinish = fields.FindOrAddUserField(LoadResString(kStrImportedLateFinish), kUserFinish);
  m_fieldImportedFinish = fields.FindOrAddUserField(LoadResString(kStrImportedFinish), kUserFinish);
  m_fieldMspId = fields.FindOrAddUserField(m_pAutomation->m_strId, kUserInteger);
  m_fieldTaskOrder = fields.FindOrAddUserField(m_pAutomation->m_strTaskOrder, kUserInteger);
  m_fieldProjectName = fields.FindOrAddUserField(m_pAutomation->m_strProjectName, kUserText);
  // The summary structure reads the same three fields the task reader writes.
  CMSPFileImport& fileImport = *m_pFileImport;
  // Only a field still negative is filled in, so one that was set earlier is kept.
  if (fileImport.projectNameField < 0) fileImport.projectNameField = m_fieldProjectName;
  if (fileImport.uniqueIdField < 0)
    fileImport.uniqueIdField = fields.FindOrAddUserField(m_pAutomation->m_strUniqueId, kUserInteger);
  if (fileImport.outlineNumberField < 0)
    fileImport.outlineNumberField = fields.FindOrAddUserField(m_pAutomation->m_strOutlineNumber, kUserText);
  // Chosen fields without a mapping record are skipped. The others get a user field named by the
  // prefix followed by the label, and its id is kept in the record.
  for (const long constant : m_pMappings->chosenUserFields) {
    const auto record = m_pMappings->customFields.find(constant);
    if (record == m_pMappings->customFields.end()) continue;
    record->second.userFieldId = fields.FindOrAddUserField(
        Format("%s%s", m_pAutomation->m_strPrefix, record->second.label), record->second.GetUserFieldType());
  }
  m_tasksAdded = 0;
  m_assignmentsAdded = 0;
  for (Ref<Dispatch> task = FirstTask(); task; task = NextTask()) {
    // Tested before the import, so the first task beyond the limit is fetched but not imported,
    // and the tasks read so far are kept.
    if (m_tasksAdded >= kMspMaxTasks) {
      AddLog(kMspLogTasks, LoadResString(kStrMspMaxTasks), "", "");
      break;
    }
    if (ImportTask(*task)) continue;
    // A false result means either an abort or one failed task. An abort ends here, before links
    // and texts are applied; a failed task is logged and the walk continues.
    if (m_bAbort) return false;
    const std::string name = MspGetText(*task, kTaskName);
    AddLog(kMspLogTask, Format(LoadResString(kStrMspFailedTask), name), "", name);
  }
  if (m_pLog != nullptr) m_pLog->SetItemsImported(kMspLogTasks, m_tasksAdded);
  // Links and the branch and correlation texts can refer to tasks later in the list, so they come
  // after the walk.
  ImportLinks();
  ApplyBranchTexts();
  ApplyCorrelationTexts();
  return true;
}

}  // namespace quel
