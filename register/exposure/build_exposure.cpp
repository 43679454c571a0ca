/*
 * Turns the register's counting risks into tasks of a new plan, saves that plan beside the source
 * plan and hands its path to the host to open. OnOK() drives the work: it validates the risks,
 * clears the target path, lets BuildPlan() copy the dates and set up fields, calendar and
 * resources, and then saves. BuildPlan() calls AddRiskTask() for each counting risk, passing the
 * calendar and resource indexes it has just found. CountsForExposure() decides participation in
 * both validation and building, so the dates of the tasks built by OnOK() have been checked. The
 * two basis choices persist in the profile only after a successful build.
 */
#include "register/exposure/build_exposure.h"

#include <system_error>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/definitions/workspace_by_name.h"
#include "document/document_messages.h"
#include "document/files/native/native_file_header.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/plan_texts.h"
#include "model/records/assignment_record.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"
#include "risk/texts/risk_probabilistic_texts.h"

namespace quel {
namespace {

// The profile section both read by the constructor and written by OnOK(); the key names there must
// match too.
constexpr std::string_view kExposureSection = "RiskExposure";
constexpr std::string_view kExpensesId = "_EXPENSES";
constexpr std::string_view kExposureResource = "EXPOSURE";
constexpr std::string_view kRetirementResource = "RETIREMENT";
constexpr std::string_view kExposureWorkspace = "RiskExposure.wkspc";
// The result window a risk analysis of the plan opens: the cash flow.
constexpr int kCashFlowRiskView = 3;
// Working periods from a start date to a finish date.
constexpr int kStartToFinish = 1;

// Uses the error_code form so that a path that cannot be queried gives false instead of an
// exception.
bool PathExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// The resource with that id; made when the plan has none, with the expenses
// resource below it in the given quantity.
int ExposureResource(CBrenmoDoc& plan, std::string_view id, std::string_view description, int loading, double quantity,
                     int calendar, int expenses) {
  // Loading and quantity apply only to a resource made here; one that the plan already has keeps
  // its own and gets just the calendar. The index is looked up again after adding, so a resource
  // that could not be added comes back negative, which BuildPlan() checks. A negative expenses
  // index means no sub-resource is attached.
  int index = plan.FindResourceById(id);
  if (index < 0) {
    plan.AddResource(id, description, loading, 0.0, calendar, false, false, false);
    index = plan.FindResourceById(id);
    if (index >= 0 && expenses >= 0) plan.AddSubResource(index, expenses, quantity, 0);
  }
  if (CResource* resource = index >= 0 ? plan.GetResource(index) : nullptr) resource->Calendar = calendar;
  return index;
}

}  // namespace

std::filesystem::path ExposurePlanPath(const std::filesystem::path& source) {
  // The plan's own extension goes, whatever its case: cutting a fixed
  // number of characters would cut into the name of a ".PLN" plan.
  std::filesystem::path stem = source;
  // Only the last extension is removed, so "Job.v2.plan" keeps "Job.v2" as its stem.
  stem.replace_extension();
  return Format("%s-%s.plan", stem.string(), LoadResString(kStrRiskExposureSuffix));
}

// Only an exposure of exactly zero is left out; a negative one counts.
bool CountsForExposure(const CQualitativeRisk& risk) { return !risk.IsClosed() && risk.Exposure != 0.0; }

CRiskRegisterBuildExposureDlg::CRiskRegisterBuildExposureDlg(CBrenmoDoc* source, CRiskRegisterDlg& reg,
                                                             IExposurePlanHost* host)
    : source_(source), register_(reg), host_(host) {
  // Without a profile both choices keep their initial 0: the data date and the pre-mitigated
  // probability.
  if (const Profile* profile = reg.m_pDoc->Context().GetProfile()) {
    ExposureBasis = profile->GetProfileInt(kExposureSection, "StartOrTimeNow", 0);
    ProbabilityBasis = profile->GetProfileInt(kExposureSection, "PreOrPostProbability", 0);
  }
}

CRiskRegisterBuildExposureDlg::~CRiskRegisterBuildExposureDlg() = default;

// Checks the source plan first, so OnOK() can use source_ freely once this has returned true.
bool CRiskRegisterBuildExposureDlg::ValidateRisks() {
  ApplicationContext& context = register_.m_pDoc->Context();
  if (source_ == nullptr) {
    ShowDocumentMessage(context, LoadResString(kStrNoExposurePlan));
    return false;
  }
  const int dataDate = source_->PlanInfo().TimeNow;
  std::string lines;
  int counted = 0;
  for (const auto& risk : register_.m_listRisks) {
    if (!CountsForExposure(*risk)) continue;
    const int start = risk->StartDate.GetPlanTime();
    const int end = risk->EndDate.GetPlanTime();
    // The risk must end on or after the data date and not before it starts. With a data date of
    // 100, 80 to 150 passes, as does 120 to 120, while 80 to 90 and 160 to 150 are refused. A
    // start before the data date is allowed because AddRiskTask() records it as an actual start.
    if (end >= dataDate && start <= end) {
      ++counted;
      continue;
    }
    // Bad risks are collected, so one message names them all and the user can correct them
    // together.
    lines += Format(LoadResString(kStrExposureBadDatesLine), risk->ID, risk->Title, source_->FormatDate(start, false),
                    source_->FormatDate(end, true));
  }
  if (!lines.empty()) {
    ShowDocumentMessage(context, LoadResString(kStrExposureBadDates) + lines);
    return false;
  }
  if (counted == 0) {
    ShowDocumentMessage(context, LoadResString(kStrExposureNoRisks));
    return false;
  }
  return true;
}

bool CRiskRegisterBuildExposureDlg::OnOK() {
  if (!ValidateRisks()) return false;
  ApplicationContext& context = register_.m_pDoc->Context();
  // The target name is derived from the source plan's path, so an unsaved plan cannot go on. The
  // save is started here, but the dialog stays and OK has to be pressed again.
  if (source_->GetPathName().empty()) {
    ShowDocumentMessage(context, LoadResString(kStrMustSavePlan));
    source_->OnFileSave();
    return false;
  }
  const std::filesystem::path target = ExposurePlanPath(source_->GetPathName());
  if (PathExists(target)) {
    // Open copies are closed before the file is removed, as the old plan is about to be replaced.
    // Success is judged by whether the path still exists, not by the error code.
    if (host_ != nullptr) host_->DiscardPlansAt(target);
    std::error_code error;
    std::filesystem::remove(target, error);
    if (PathExists(target)) {
      ShowDocumentMessage(context, LoadResString(kStrRiskPlanNotOverwritten));
      return false;
    }
  }
  context.SetWaitCursor(true);
  CBrenmoDoc plan(context);
  plan.OnNewDocument();
  if (host_ != nullptr) host_->GiveWindows(plan);
  // DoSave() runs only when BuildPlan() succeeded, so a failed build leaves no new file. The wait
  // cursor is reset before either outcome is handled.
  const bool built = BuildPlan(plan) && plan.DoSave(target, true);
  context.SetWaitCursor(false);
  if (!built) return false;
  plan.SetModifiedFlag(false);
  // The register and the choices are saved only once the exposure plan is on disk.
  register_.SaveRegister();
  if (Profile* profile = context.GetProfile()) {
    profile->WriteProfileInt(kExposureSection, "StartOrTimeNow", ExposureBasis);
    profile->WriteProfileInt(kExposureSection, "PreOrPostProbability", ProbabilityBasis);
  }
  // The host gets the path and not the plan object, which is local and destroyed when this method
  // returns.
  if (host_ != nullptr) host_->OpenBuiltPlan(target);
  return true;
}

// Expects a non-null source plan and a freshly made target. On false the target is left partly
// filled, and OnOK() drops it unsaved.
bool CRiskRegisterBuildExposureDlg::BuildPlan(CBrenmoDoc& plan) {
  // The source plan's time axis, working time and dates.
  const PlanDateSettings& from = source_->GetDates().Settings();
  PlanDateSettings& to = plan.GetDates().Settings();
  to.timeAxisStartYear = from.timeAxisStartYear;
  to.timeAxisStartMonth = from.timeAxisStartMonth;
  to.timeAxisEndYear = from.timeAxisEndYear;
  to.timeAxisEndMonth = from.timeAxisEndMonth;
  to.numOfSubUnits = from.numOfSubUnits;
  to.nStartTimeMinutes = from.nStartTimeMinutes;
  to.m_eDateTimeFormat = from.m_eDateTimeFormat;
  to.DefaultStartTimeMins = from.DefaultStartTimeMins;
  to.m_dHoursPerDay = from.m_dHoursPerDay;
  to.dataDate = from.dataDate;
  plan.Settings().display.m_dDaysPerWeek = source_->Settings().display.m_dDaysPerWeek;
  plan.Settings().display.m_nWeekDay = source_->Settings().display.m_nWeekDay;
  plan.Settings().display.m_nStartWeek = source_->Settings().display.m_nStartWeek;
  plan.PlanInfo().StartDate = source_->PlanInfo().StartDate;
  plan.PlanInfo().TimeNow = source_->PlanInfo().TimeNow;
  plan.PlanInfo().DCFStartDate = source_->PlanInfo().TimeNow;
  // Runs after the time axis and working time are copied, so the calendars the new plan already
  // has are rebuilt with the source plan's settings.
  for (int calendar = 0; calendar < static_cast<int>(plan.GetCalendarNames().size()); ++calendar)
    plan.RebuildCalendarBitmap(calendar);
  OpenWorkspaceByName(plan, kExposureWorkspace, DocTypeWorkspace, true, false);

  const std::string title = Format("%s (%s)", source_->GetTitle(), "Risk-Exposure");
  plan.SetTitle(title);
  plan.PlanInfo().Title = Format("%s (%s)", source_->PlanInfo().Title, "Risk-Exposure");

  // The task fields that carry the risks' own values.
  CTaskFields& fields = plan.GetTaskFields();
  // AddRiskTask() finds these fields again by name, so the spelling must agree in both places. The
  // space in "Risk Start" keeps it apart from "RiskStart", the name a register user field called
  // "Start" would get.
  fields.FindOrAddUserField("Risk Start", kFieldTypeStartDate);
  fields.FindOrAddUserField("Risk End", kFieldTypeFinishDate);
  const int status = fields.FindOrAddUserField("RiskStatus", kFieldTypeCode);
  if (CTaskField* statusField = fields.GetEditableField(status); statusField != nullptr) {
    statusField->AddCodeValue(LoadResString(kStrRiskStatusOpen), "");
    statusField->AddCodeValue(LoadResString(kStrRiskStatusProposed), "");
  }
  fields.FindOrAddUserField("RiskOwner", kFieldTypeText);
  fields.FindOrAddUserField("RiskRBS", kFieldTypeText);

  const std::string sevenDay = LoadResString(kStrSevenDayCalendarName);
  if (plan.FindCalendar(sevenDay) < 0) plan.AddCalendar(sevenDay);
  const int calendar = plan.FindCalendar(sevenDay);
  const int expenses = plan.FindResourceById(kExpensesId);
  // The pair differs in loading and in sign: exposure draws 1.0 of the expenses resource at the
  // front of the task, retirement -1.0 at the back. The cost thus appears at the start and is
  // taken out again at the end.
  const int exposure = ExposureResource(plan, kExposureResource, "Risk Exposure", kLoadingFront, 1.0, calendar, expenses);
  const int retirement =
      ExposureResource(plan, kRetirementResource, "Risk Retirement", kLoadingBack, -1.0, calendar, expenses);
  // Checked before any task is added, because AddRiskTask() assigns both resources by index.
  if (exposure < 0 || retirement < 0) return false;

  for (const auto& risk : register_.m_listRisks)
    if (CountsForExposure(*risk)) AddRiskTask(plan, *risk, calendar, exposure, retirement);

  plan.Settings().risk.m_eRiskViewType = kCashFlowRiskView;
  plan.Settings().risk.m_bNPVRiskCashFlow = true;
  plan.BuildDefaultCashFlowSettings();
  // Records in the plan itself where it came from and that it is an exposure plan. OnOK() has
  // already made sure the source path is not empty.
  plan.SetPlanDataValue("RR2BUILTPLAN", "RR2", "SourcePlan", source_->GetPathName().string());
  plan.SetPlanDataValue("RR2BUILTPLAN", "RR2", "PlanType", "RiskExposure");
  // Brought up to date as a read plan is: the resources' calendars and
  // rolled-up costs, outline levels and link ends, then its dates.
  plan.RebuildResourceCalendars();
  plan.RecalcOutlineLevels();
  plan.UpdateTaskLinkEnds(-1);
  plan.RunTimeAnalysis(0, 0);
  plan.SetModifiedFlag(true);
  return true;
}

// Relies on the dates having passed ValidateRisks(), and on the plan already having the source's
// data date, the calendar and both resources.
void CRiskRegisterBuildExposureDlg::AddRiskTask(CBrenmoDoc& plan, CQualitativeRisk& risk, int calendar, int exposure,
                                                int retirement) {
  CTask task;
  plan.NewTaskFromDefault(task, MakeUpper(risk.ID));
  task.ID = MakeUpper(risk.ID);
  task.Description = risk.Title;
  task.Calendar = calendar;
  const int dataDate = plan.PlanInfo().TimeNow;
  const int start = risk.StartDate.GetPlanTime();
  const int end = risk.EndDate.GetPlanTime();
  int from = start;
  // A risk already running gets its true start as the actual start, but its remaining work is
  // measured from the data date.
  if (start < dataDate) {
    task.ActualStart = start;
    from = dataDate;
  }
  // With a data date of 100 and a risk from 120 to 150, basis 1 fixes the start at 120 and
  // measures 120 to 150; basis 0 sets no constraint and measures 100 to 150. For a risk that began
  // at 80, both measure 100 to 150, since from has moved to the data date.
  if (ExposureBasis == 1) {
    task.RemainingDuration = plan.GetTaskWorkingDuration(task, from, end, kStartToFinish);
    task.ConstraintType = kConstraintMustStartOn;
    task.ConstraintDate = from;
  } else {
    task.RemainingDuration = plan.GetTaskWorkingDuration(task, dataDate, end, kStartToFinish);
  }
  // Taken before the append, when the count equals the index the new last task will have.
  const int index = plan.GetTaskCount();
  if (!plan.AppendTask(task, false)) return;
  CTask& added = *plan.GetTask(index);
  // Both assignments carry the same positive amount; the opposite sign comes from the resources'
  // expenses quantities. An exposure of 500 therefore gives 500 at the start and -500 at the end.
  for (const auto& [resource, loading] : {std::pair{exposure, kLoadingFront}, std::pair{retirement, kLoadingBack}}) {
    CAssignment assignment;
    plan.NewAssignmentFromDefaults(assignment, resource);
    assignment.Amount = risk.Exposure;
    assignment.Loading = loading;
    plan.InsertAssignment(index, assignment, 0);
  }
  plan.SetTaskUserFieldTextByName(added, "Risk Start", kFieldTypeStartDate, plan.FormatDate(start, false), false);
  plan.SetTaskUserFieldTextByName(added, "Risk End", kFieldTypeFinishDate, plan.FormatDate(end, true), false);
  // The probability decides whether the task exists in an iteration of the risk analysis, so its
  // exposure and retirement appear or vanish together. ProbabilityBasis selects the pre- or
  // post-mitigated text.
  if (CRisk* existence = plan.AddExistenceRisk(index))
    SetExistenceText(*existence, risk.GetProbabilityText(ProbabilityBasis));
  // Copies the values this risk holds, matched by field ID, and skips fields without one. The
  // target name is "Risk" plus the register's field name, so "Owner" goes to "RiskOwner".
  for (const CUserField& field : register_.m_listUserFields) {
    const auto value = risk.UserFieldValues.find(field.ID);
    if (value == risk.UserFieldValues.end()) continue;
    plan.SetTaskUserFieldTextByName(*plan.GetTask(index), "Risk" + field.Name, kFieldTypeText,
                                    value->second.GetValueText(), false);
  }
}

}  // namespace quel
