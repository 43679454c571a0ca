#include "document/schedule_check/schedule_check.h"

#include <utility>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/commands/document_update_rules.h"
#include "document/files/native/plan_views_store.h"
#include "document/string_ids.h"
#include "model/fields/task_fields.h"
#include "model/plan_texts.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

constexpr int kTextUserField = 1;
constexpr int kSheetDocumentType = 16;

bool IsStarted(const CTask& task) {
  if (task.TaskType == kTaskFinishMilestone) return task.ActualFinish > 0;
  return task.ActualStart > 0;
}

bool IsFinished(const CTask& task) {
  if (task.TaskType == kTaskStartMilestone) return task.ActualStart > 0;
  return task.ActualFinish > 0;
}

}  // namespace

CScheduleCheck::CScheduleCheck(CBrenmoDoc* document, ScheduleCheckHost host)
    : document_(document), host_(std::move(host)), report_(&document->Context()), rationale_(&document->Context()) {
  fieldIds_.fill(-1);
  options_.Read(document_->Context().GetProfile(), false);
}

CScheduleCheck::~CScheduleCheck() { progress_.Close(); }

const std::array<std::string, kScheduleCheckFieldCount>& CScheduleCheck::CheckFieldNames() {
  static const std::array<std::string, kScheduleCheckFieldCount> names = {
      LoadResString(kStrCheckFieldConstraints),  LoadResString(kStrCheckFieldBrokenLogic),
      LoadResString(kStrCheckFieldNegativeLags), LoadResString(kStrCheckFieldPositiveLags),
      LoadResString(kStrCheckFieldSFLinks),      LoadResString(kStrCheckFieldSummaryLinks),
      LoadResString(kStrCheckFieldOpenEnded),    LoadResString(kStrCheckFieldLongLags),
      LoadResString(kStrCheckFieldCalendarLags), LoadResString(kStrCheckFieldDurationRisk),
      LoadResString(kStrCheckFieldNotes)};
  return names;
}

std::filesystem::path CScheduleCheck::ReportPath() const {
  return std::filesystem::path(document_->GetPathName().string() + kScheduleCheckReportSuffix);
}

CTask* CScheduleCheck::TaskAt(int index) { return document_->GetTask(index); }

bool CScheduleCheck::Run() {
  Prepare();
  const bool done = PreparePlan() && CheckPlan();
  warnings_ = progress_.Warnings();
  progress_.Close();
  if (!done) return false;
  ProduceReport();
  return true;
}

void CScheduleCheck::Prepare() {
  tasksToCheck_.clear();
  const int count = document_->GetTaskCount();
  if (options_.AllTasks == 1 && host_.viewTasks) {
    tasksToCheck_ = host_.viewTasks();
  } else {
    tasksToCheck_.reserve(static_cast<std::size_t>(count));
    for (int t = 0; t < count; ++t) tasksToCheck_.push_back(t);
  }
  progress_.SetView(host_.progressView.get());
  progress_.SetRange(count + static_cast<int>(tasksToCheck_.size()));
  progress_.SetTotalTasks(static_cast<int>(tasksToCheck_.size()));
  budgetCost_ = remainingCost_ = earnedCost_ = actualCost_ = totalCost_ = 0.0;
  completed_ = inProgress_ = notStarted_ = 0;
  bookmarks_.clear();
  WriteReportFrame();
  if (options_.AddToPlan != 0) {
    CreateCheckUserFields();
    OpenCheckSheet();
  }
}

void CScheduleCheck::CreateCheckUserFields() {
  for (int f = 0; f < kScheduleCheckFieldCount; ++f)
    if (fieldIds_[static_cast<std::size_t>(f)] < 0)
      fieldIds_[static_cast<std::size_t>(f)] =
          document_->GetTaskFields().FindOrAddUserField(CheckFieldNames()[static_cast<std::size_t>(f)], kTextUserField);
}

void CScheduleCheck::OpenCheckSheet() {
  if (host_.hasSheetTab && host_.hasSheetTab(kScheduleCheckSheetTab)) return;
  IPlanViewsStore* views = document_->GetPlanViews();
  if (views == nullptr) return;
  views->LoadWorkspaceFile(document_->Context().m_strProgramFolder / "Others" / kScheduleCheckSheetFile,
                           kSheetDocumentType, false);
}

void CScheduleCheck::CountTaskProgress(const CTask& task) {
  const bool started = IsStarted(task);
  const bool finished = IsFinished(task);
  if (started && finished)
    ++completed_;
  else if (started)
    ++inProgress_;
  else if (!finished)
    ++notStarted_;
}

bool CScheduleCheck::PreparePlan() {
  ApplicationContext& context = document_->Context();
  progress_.SetStatusText(LoadResString(kStrPreparingPlanForCheck));
  const bool clearFields = !PlanDataIfPresent(*document_, LoadResString(kStrScheduleCheckData)).empty();
  if (clearFields) CreateCheckUserFields();
  const int count = document_->GetTaskCount();
  for (int t = 0; t < count; ++t) {
    CTask* task = TaskAt(t);
    if (task == nullptr) continue;
    task->Bookmark = false;
    CountTaskProgress(*task);
    if (clearFields)
      for (int f = 0; f < kScheduleCheckFieldCount; ++f) SetCheckUserField(*task, f, {});
    progress_.StepProgress();
    if (PumpScheduleCheckMessages(context, progress_, 1) == 1) return false;
  }
  return true;
}

bool CScheduleCheck::CheckPlan() {
  ApplicationContext& context = document_->Context();
  progress_.SetStatusText(LoadResString(kStrCheckingPlan));
  for (const int t : tasksToCheck_) {
    if (CTask* task = TaskAt(t)) CheckTask(*task);
    progress_.TaskChecked();
    if (PumpScheduleCheckMessages(context, progress_, 1) == 1) return false;
  }
  return true;
}

void CScheduleCheck::SetCheckUserField(CTask& task, int field, const std::string& text) {
  int& id = fieldIds_[static_cast<std::size_t>(field)];
  if (id < 0)
    id = document_->GetTaskFields().FindOrAddUserField(CheckFieldNames()[static_cast<std::size_t>(field)],
                                                       kTextUserField);
  document_->SetTaskUserFieldValue(task, id, text, false, 0, false, nullptr);
}

void CScheduleCheck::SetTaskBookmark(CTask& task, bool on) {
  task.Bookmark = on;
  if (on) bookmarks_ += task.ID + ";";
}

}  // namespace quel
