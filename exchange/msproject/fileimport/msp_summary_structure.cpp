// The two passes of a Microsoft Project import after its tasks are read:
// the summary structure (by outline numbers within a project, by the
// insertions across projects) and the final checks.
#include <charconv>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import_log_file.h"
#include "exchange/msproject/msp_staged_progress.h"
#include "exchange/msproject/fileimport/msp_file_import.h"
#include "exchange/msproject/fileimport/msp_notice_board.h"
#include "exchange/msproject/msp_import_checks.h"
#include "document/plan_settings.h"
#include "exchange/string_ids.h"
#include "model/fields/task_fields.h"
#include "model/links/link_batch.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "model/summaries/summary_hierarchy.h"
#include "risk/string_ids.h"

namespace quel {
namespace {

constexpr int kProjectCategory = 1;
constexpr int kTaskCategory = 7;
constexpr int kUserFieldStart = 2;
constexpr int kUserFieldFinish = 3;
constexpr int kVariableCostResource = 3;
constexpr int kFixedCostResource = 2;

// The whole text has to be a number: "12" gives 12, while "", " 12" and "12a" give the fallback,
// as does a number too large for an int.
int DecimalOr(std::string_view text, int fallback) {
  int value = fallback;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

}  // namespace

// A negative field index, meaning the field was not set up, gives an empty text. Other indexes are
// turned into the field's long name, by which the document looks the value up.
std::string CMSPFileImport::TaskFieldValue(const CTask& task, int field) const {
  if (field < 0) return {};
  return document->GetTaskUserFieldTextByName(task, document->GetTaskFields().GetField(field).LongName);
}

// A link that cannot be made is logged and the import goes on, leaving the child without that
// parent. Without a log the failure passes silently.
void CMSPFileImport::AttachToParent(LinkBatch& batch, int child, int parent, const std::string& childKey) {
  CBrenmoDoc& plan = *document;
  if (plan.GetSummaryHierarchy().AttachChildTask(batch, parent, child) || log == nullptr) return;
  // The parent's final ID: its comment until the IDs are put in place.
  const CTask& parentTask = *plan.GetTask(parent);
  const std::string& parentId = parentTask.Comment.empty() ? parentTask.ID : parentTask.Comment;
  log->AddIssue(kProjectCategory, Format(LoadResString(kStrMspParentLinkFailed), parentId.c_str(), childKey.c_str()),
                childKey, plan.GetTask(child)->Description);
}

bool CMSPFileImport::FindParentByOutline(const std::string& projectName, const std::string& outlineNumber,
                                         int& parent) {
  // The parent's number is the child's without its last part: "1.2.3" belongs under "1.2". A
  // number without a dot is at the top of its project and has no parent there.
  const std::size_t dot = outlineNumber.rfind('.');
  if (dot == std::string::npos) return false;
  // One pass over the tasks instead of one per child: the first task in
  // plan order of each project and outline number.
  if (!parentIndexBuilt_) {
    parentIndex_.clear();
    for (int t = 0; t < document->GetTaskCount(); ++t) {
      const CTask& task = *document->GetTask(t);
      // The project name is part of the key because each project numbers its outline from 1.
      // try_emplace keeps the first task of a key, and the stored positions hold only while no
      // task is added, removed or moved.
      parentIndex_.try_emplace({TaskFieldValue(task, projectNameField), TaskFieldValue(task, outlineNumberField)}, t);
    }
    parentIndexBuilt_ = true;
  }
  const auto it = parentIndex_.find({projectName, outlineNumber.substr(0, dot)});
  if (it == parentIndex_.end()) return false;
  parent = it->second;
  return true;
}

// Runs in a fixed order: parents by outline number, then the final IDs, then the parents across
// projects, which are looked up by those IDs, and at last the outline levels.
void CMSPFileImport::BuildSummaryStructure() {
  CBrenmoDoc& plan = *document;
  const std::string item = LoadResString(kStrMspBuildingSummary);
  if (progress != nullptr) {
    progress->SetStageCount(item, static_cast<int>(subProjectChildren.size()) + plan.GetTaskCount());
    progress->StepStage(item, item + "...");
  }
  // An index left from an earlier run could hold positions of other tasks, so it is built anew at
  // the first lookup.
  parentIndexBuilt_ = false;
  {
    // The parent links of all tasks are written in one pass; the outline
    // levels follow once at the end.
    LinkBatch batch(plan.GetRecords(), plan.GetNetwork());
    for (int t = 0; t < plan.GetTaskCount(); ++t) {
      const CTask& task = *plan.GetTask(t);
      if (progress != nullptr) progress->StepItem(item, task.Description);
      const std::string outline = TaskFieldValue(task, outlineNumberField);
      const int uniqueId = DecimalOr(TaskFieldValue(task, uniqueIdField), 0);
      const std::string projectName = TaskFieldValue(task, projectNameField);
      int child = -1;
      int parent = -1;
      // The child is found through its unique ID rather than taken as t. The last argument is its
      // comment, which still holds the ID the user will see in a log entry.
      if (FindTaskIndex(uniqueId, child) && FindParentByOutline(projectName, outline, parent))
        AttachToParent(batch, child, parent, plan.GetTask(child)->Comment);
    }
    for (int t = 0; t < plan.GetTaskCount(); ++t) {
      CTask& current = *plan.GetTask(t);
      // While the tasks are read, ID holds the unique ID and Comment the final one. A task with ID
      // "17" and comment "000005" leaves here with ID "000005" and no comment.
      current.ID = current.Comment;
      current.Comment.clear();
    }
    // The lookup by ID still knows the old IDs and has to be dropped before
    // BuildSubProjectStructure searches for the new ones.
    plan.GetRecords().InvalidateTaskIdIndex();
    parentIndex_.clear();
    parentIndexBuilt_ = false;
    BuildSubProjectStructure(batch);
  }
  // Stands outside the block, so the batch has ended before the levels are worked out from its
  // links.
  CBrenmoDoc::RecalcOutlineLevels(plan.GetRecords());
}

// Links the top tasks of each inserted project to the task that inserted it. Both sides of
// subProjectChildren hold final IDs, so this works only after the IDs are in place.
void CMSPFileImport::BuildSubProjectStructure(LinkBatch& batch) {
  CBrenmoDoc& plan = *document;
  PlanRecords& records = plan.GetRecords();
  const std::string item = LoadResString(kStrMspBuildingSummary);
  for (const auto& [parentId, children] : subProjectChildren) {
    int parent = -1;
    // An insertion or a child that did not become a plan task is skipped without a log entry.
    if (!records.LookupTaskIndex(parentId, parent)) continue;
    if (progress != nullptr) progress->StepItem(item, plan.GetTask(parent)->Description);
    for (const std::string& childId : children) {
      int child = -1;
      if (childId.empty() || !records.LookupTaskIndex(childId, child)) continue;
      AttachToParent(batch, child, parent, childId);
    }
  }
}

// Expects the links and the summary structure to be complete. The milestone types are settled
// first, because the risk and date checks further down depend on them.
void CMSPFileImport::FinalChecks() {
  CBrenmoDoc& plan = *document;
  if (notices != nullptr) notices->Show(LoadResString(kStrMspFinalChecks));
  // Milestones: a start milestone when its only link is start-to-start, a
  // finish milestone when any logic link is left; summary links alone
  // change nothing.
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    CTask& task = *plan.GetTask(t);
    // A task's links lie side by side from FirstLink on, predecessors and successors together, so
    // the sum is the length of the range. A milestone without links keeps its type.
    const int links = task.PredecessorCount + task.SuccessorCount;
    if (!IsMilestoneTaskType(task.TaskType) || links == 0) continue;
    // The single link may lead to or from the milestone; only its kind matters.
    if (links == 1 && plan.GetLink(task.FirstLink)->Kind == kLinkStartToStart) {
      task.TaskType = kTaskStartMilestone;
      continue;
    }
    for (int l = task.FirstLink; l < task.FirstLink + links; ++l) {
      // Relies on the order of the link kinds: logic links have values below kLinkParentEntry,
      // summary links from there on.
      if (plan.GetLink(l)->Kind < kLinkParentEntry) {
        task.TaskType = kTaskFinishMilestone;
        break;
      }
    }
  }
  // The call stands before the test for the log, so loops are broken even when nothing is logged.
  if (UseSuccessorLagCalendarsAndBreakLoops(plan) && log != nullptr)
    log->AddIssue(kProjectCategory, LoadResString(kStrMspLoopDeletedEntry), "", "");

  const std::string earlyStart = LoadResString(kStrImportedEarlyStart);
  const std::string earlyFinish = LoadResString(kStrImportedEarlyFinish);
  // Both fields are made sure of here because moveDate writes to them by name.
  plan.GetTaskFields().FindOrAddUserField(earlyStart, kUserFieldStart);
  plan.GetTaskFields().FindOrAddUserField(earlyFinish, kUserFieldFinish);
  const int unitsPerDay = plan.GetSubUnitsPerDay();
  const int dataDate = plan.PlanInfo().TimeNow;
  const auto entry = [&](std::string_view text, const CTask& task) {
    if (log != nullptr) log->AddIssue(kTaskCategory, text, task.ID, task.Description);
  };
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    CTask& task = *plan.GetTask(t);
    // The project prefix may hold small letters: "Site.000005" becomes "SITE.000005". This must
    // not happen before the summary pass, which looks tasks up by the IDs as they were read.
    task.ID = MakeUpper(task.ID);
    if (task.TaskType != kTaskNormal && task.DurationRisk >= 0) {
      plan.DeleteRisk(task.DurationRisk);
      entry(LoadResString(kStrMspRiskOnNonNormalTask), *plan.GetTask(t));
    }
    // A milestone's imported date of its other end moves by a day.
    const auto moveDate = [&](const std::string& field, int days) {
      const std::string value = plan.GetTaskUserFieldTextByName(task, field);
      const int date = DecimalOr(value, 0);
      // An unreadable text also reads as 0, so only a real "0" counts as the date 0. Empty and
      // unreadable values stay untouched.
      if (value.empty() || (date == 0 && value != "0")) return;
      // The shift is in sub-units: at 96 a day, one day turns 960 into 1056.
      plan.SetTaskUserFieldIntByName(task, field, field == earlyStart ? kUserFieldStart : kUserFieldFinish,
                                     date + days * unitsPerDay);
    };
    if (task.TaskType == kTaskFinishMilestone) moveDate(earlyStart, 1);
    if (task.TaskType == kTaskStartMilestone) moveDate(earlyFinish, -1);
    // 0 means no actual date. Work cannot have started or finished on or after the data date, so
    // such a date is removed and logged.
    if (task.ActualStart != 0 && task.ActualStart >= dataDate) {
      task.ActualStart = 0;
      entry(LoadResString(kStrMspActualStartRemoved), task);
    }
    if (task.ActualFinish != 0 && task.ActualFinish >= dataDate) {
      task.ActualFinish = 0;
      entry(LoadResString(kStrMspActualFinishRemoved), task);
    }
  }
  if (costRes && (costDefType == 0 || costDefType == 1)) {
    // This has to be the same choice as in ImportResourceCostOnly, which books the costs on these
    // two resources.
    const int resource = costDefType == 0 ? kVariableCostResource : kFixedCostResource;
    for (int t = 0; t < plan.GetTaskCount(); ++t) {
      const CTask& task = *plan.GetTask(t);
      // In Microsoft Project the cost of a summary task already contains that of its subtasks, so
      // keeping the assignment would count it twice.
      if (task.TaskType != kTaskSummary || task.AssignmentCount <= 0) continue;
      if (plan.RemoveAssignment(t, resource, kAssignmentGroupResources) && log != nullptr)
        log->AddIssue(kProjectCategory,
                      LoadResString(costDefType == 0 ? kStrMspVariableCostRemoved : kStrMspFixedCostRemoved), task.ID,
                      task.Description);
    }
  }
  if (notices != nullptr) notices->Close();
}

}  // namespace quel
