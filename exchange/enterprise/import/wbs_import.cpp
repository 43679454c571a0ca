// The project structure of one enterprise project as the plan's summary
// tasks: one for the project, one for every WBS element nested as the
// elements are nested, each holding its project's or element's ObjectId in
// its Comment so that the activities find their summaries.
#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/memory/prefault.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/answer_records.h"
#include "exchange/enterprise/import/vantry_import.h"
#include "exchange/framework/imported_dates_rollup.h"
#include "exchange/string_ids.h"
#include "model/links/link_batch.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/summaries/summary_hierarchy.h"
#include "platform/widgets/progress_window.h"

namespace quel::enterprise {
namespace {

constexpr int kCodeFieldType = 8;
constexpr int kStartDateFieldType = 2;

// A whole number, signed, with blanks around it; 0 for any other text.
int WholeNumberOrZero(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  long long value = 0;
  const std::size_t digits = at;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    if (value > 2147483648LL) return 0;
  }
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  if (at == digits || at != text.size()) return 0;
  value = negative ? -value : value;
  return value > 2147483647LL ? 0 : static_cast<int>(value);
}

// "%.13d" of the sequence number: text order is number order.
std::string SequenceKey(std::string_view text) {
  const int value = WholeNumberOrZero(text);
  return Format("%.13d", value);
}

}  // namespace

void CVantryJImport::FillSummaryTask(CTask& task, const std::string& objectId, const std::string& name,
                                     const std::string& projectId, const std::string& sequence) {
  CBrenmoDoc& plan = *newPlan_;
  task.Comment = objectId;
  task.Description = name;
  // Summaries take their activities' earliest imported dates later on.
  const int axisEnd = plan.GetTimeAxisLength();
  plan.SetTaskUserFieldTextByName(task, LoadResString(kStrProjectIdField), kCodeFieldType, projectId, true);
  plan.SetTaskUserFieldIntByName(task, LoadResString(kStrImportedEarlyStart), kStartDateFieldType, axisEnd);
  plan.SetTaskUserFieldIntByName(task, LoadResString(kStrImportedLateStart), kStartDateFieldType, axisEnd);
  task.OBS = SequenceKey(sequence);
  task.Calendar = plan.Settings().defaultTask.Calendar;
}

int CVantryJImport::AddProjectSummaryTask(const std::string& objectId, const std::string& id, const std::string& name,
                                          const std::string& sequence) {
  CBrenmoDoc& plan = *newPlan_;
  CTask task;
  plan.NewTaskFromDefault(task, id);
  FillSummaryTask(task, objectId, name, id, sequence);
  if (!plan.AppendTask(task, true)) return -1;
  return plan.GetTaskCount() - 1;
}

int CVantryJImport::AddWbsTask(const AnswerRecord& element, const std::string& parentId) {
  CBrenmoDoc& plan = *newPlan_;
  const std::string code = ReadChildText(element, "Code");
  std::string id = parentId.empty() ? code : parentId + "." + code;
  if (version_ == ImporterVersion::V4) id = MakeUpper(id);
  CTask task;
  plan.NewTaskFromDefault(task, id);
  task.TraceRole = kTraceTracedTask;
  FillSummaryTask(task, ReadChildText(element, "ObjectId"), ReadChildText(element, "Name"),
                  ReadChildText(element, "ProjectId"), ReadChildText(element, "SequenceNumber"));
  if (!plan.AppendTask(task, true)) return -1;
  return plan.GetTaskCount() - 1;
}

int CVantryJImport::ImportWbs(const std::string& projectObjectId, const std::string& id, const std::string& name,
                              const std::string& sequence) {
  LogDone(kStrLoadingWbs);
  const std::string key = "GetWBS " + projectObjectId;
  const std::filesystem::path file = AnswerFileFor(key, "WBS");
  const std::string method = Format("Method CVantryJLink::GetWBS(%s, %s) Failed", projectObjectId, file.string());
  LogTimed(false, kStrVantryStartingGetWbs, {});
  try {
    std::string result;
    if (!TakeAnswerAhead(key)) bridge_->Call(&IVantryJLinkInterface::GetWBS, projectObjectId, file.string(), &result);
  } catch (const BridgeError& error) {
    ReportBridgeFailure(error, method, true);
  }
  LogTimed(false, kStrVantryCompletedGetWbs, {});
  // Read as light records: a tree of nodes for the whole structure cost
  // more than adding its tasks, and its fresh memory more again.
  AnswerRecords answer("BusinessObjects");
  LoadAnswer(file, method, answer);
  // The document element holds the structure's top elements; any element
  // of that name below it is no part of it.
  const AnswerRecord document = answer.Count() > 0 ? answer[0] : AnswerRecord();

  CBrenmoDoc& plan = *newPlan_;
  const int projectTask = AddProjectSummaryTask(projectObjectId, id, name, sequence);
  if (projectTask < 0) AbortImport(Format(LoadResString(kStrVantryPlanFull), id));
  // The elements' tasks go into room made at once, its pages readied on a
  // helper thread while the tasks go in.
  plan.GetRecords().ReserveTasks(plan.GetTaskCount() + document.CountBelow("WBS"));
  std::vector<std::span<std::byte>> room;
  std::as_const(plan).GetRecords().Tasks().ForEachRoomPastRecords(
      [&room](void* first, std::size_t bytes) { room.emplace_back(static_cast<std::byte*>(first), bytes); });
  const PrefaultOnHelper roomReadied(std::move(room));
  SummaryHierarchy& tree = plan.GetSummaryHierarchy();
  LinkBatch batch(plan.GetRecords(), plan.GetNetwork());
  // Depth first without recursion, so a structure of any depth is read:
  // each frame holds one element's children and the next one to add.
  struct Frame {
    std::vector<AnswerRecord> children;
    std::size_t next = 0;
    int parentTask = -1;
    std::string parentId;
  };
  std::vector<Frame> stack;
  stack.push_back({document.Children("WBS"), 0, projectTask, plan.GetTask(projectTask)->ID});
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next >= top.children.size()) {
      stack.pop_back();
      continue;
    }
    const AnswerRecord element = top.children[top.next++];
    const int task = AddWbsTask(element, top.parentId);
    if (task < 0) AbortImport(Format(LoadResString(kStrVantryPlanFull), id));
    tree.AttachChildTask(batch, top.parentTask, task);
    stack.push_back({element.Children("WBS"), 0, task, plan.GetTask(task)->ID});
  }
  batch.Commit();
  plan.RecalcOutlineLevels();
  return 1;
}

void CVantryJImport::FinishProjectStructures() {
  CBrenmoDoc& plan = *newPlan_;
  plan.RecalcOutlineLevels();
  RollUpImportedDates(plan, plan.GetTaskCount());
  // The structure's own tasks become summaries only by taking a child, so
  // none of them goes here and no task index held for later steps moves.
  plan.RemoveChildlessSummaries();
}

bool CVantryJImport::FindTaskByComment(int start, const std::string& text, int& index) {
  const CBrenmoDoc& plan = *newPlan_;
  const int count = plan.GetTaskCount();
  const auto hit = [&]() -> int {
    for (int t = indexedComments_; t < count; ++t) taskOfComment_.try_emplace(plan.GetTask(t)->Comment, t);
    indexedComments_ = count;
    const auto found = taskOfComment_.find(text);
    return found == taskOfComment_.end() ? -1 : found->second;
  };
  int found = hit();
  // Tasks renumbered or edited since they were indexed: index them again.
  if (found >= count || (found >= 0 && plan.GetTask(found)->Comment != text)) {
    taskOfComment_.clear();
    indexedComments_ = 0;
    found = hit();
  }
  if (found >= start) {
    index = found;
    return true;
  }
  if (found >= 0 || indexedComments_ < count) {
    // The first match lies before `start`: look on from there.
    for (int t = start; t < count; ++t)
      if (plan.GetTask(t)->Comment == text) {
        index = t;
        return true;
      }
  }
  index = count;
  return false;
}

}  // namespace quel::enterprise
