/*
 * Holds what the checks share: walking the tasks, turning values into text and building report
 * elements, and also the start and end of the report. CollectPlanStatistics fills the figures that
 * CreateReportHeader writes into a newly created document, so the two run in that order and before
 * any section is added. The checks then build elements in that document and attach each section to
 * its root. WriteReport finally transforms the document into an HTML page and opens it.
 */
#include "companions/msp_addin/schedule_checker/schedule_report.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "companions/common/cls_params.h"
#include "companions/common/registry_access.h"
#include "companions/common/tool_box.h"
#include "companions/common/xml_toolbox.h"
#include "companions/msp_addin/project_checks.h"
#include "companions/msp_addin/schedule_checker/cls_links.h"
#include "companions/msp_addin/schedule_checker/msp_calls.h"
#include "core/app/shell_port.h"
#include "core/dates/ole_date_time.h"

namespace quel {

ScheduleCheckRun::ScheduleCheckRun(Ref<Dispatch> app, Ref<Dispatch> plan, ScheduleCheckerOptions chosen)
    : application(std::move(app)), project(std::move(plan)), options(chosen) {}

// Unique identifiers are kept as decimal text, the same form MarkBookmarkedTasks compares with.
// The set detects repeats while the vector keeps the order of reporting.
void ScheduleCheckRun::AddBookmarkTask(Dispatch& task) {
  const std::string uid = std::to_string(MspLong(task, "UniqueID"));
  if (bookmarked_.insert(uid).second) bookmarks.push_back(uid);
}

// Works without a progress window too, as `progress` may be null. The identifier and name are
// stored before the visit, so an exception thrown by `visit` leaves the run naming the task that
// caused it.
void ScheduleCheckRun::ForEachTask(const std::function<void(Dispatch&)>& visit) {
  if (progress) progress->InitialisePercentComplete(static_cast<int>(tasks.size()));
  for (const Ref<Dispatch>& task : tasks) {
    if (!task) continue;
    if (progress) progress->UpdatePercentComplete();
    currentTaskId = MspLong(*task, "ID");
    currentTaskName = MspText(*task, "Name");
    visit(*task);
  }
}

void AddFinding(ScheduleCheckRun& run, CXmlNodeWrapper& section, const CXmlNodeWrapper& finding, Dispatch& task) {
  AppendNode(section, finding);
  run.AddBookmarkTask(task);
}

std::string TaskTypeText(Dispatch& task) {
  const bool summary = MspBool(task, "Summary");
  const bool milestone = MspBool(task, "Milestone");
  if (summary && milestone) return "Summary and Milestone";
  if (summary) return "Summary";
  if (milestone) return "Milestone";
  return "Normal";
}

// Text is returned early because DurationFormat is meant for numbers; EstimateOf depends on this
// for the field texts it reads. Numbers are taken as working minutes and written in the project's
// default unit.
std::string FormatDuration(ScheduleCheckRun& run, const Variant& value) {
  if (value.Deref().BaseType() == VT_BSTR) return value.Deref().TextValue();
  const Variant units = MspGet(*run.project, "DefaultDurationUnits");
  const Variant text = MspCall(*run.application, "DurationFormat", {value.Deref(), units});
  return text.Deref().TextValue();
}

// Slashes and the 24-hour clock are fixed; only the order of the parts follows the locale. 5 March
// 2024 at 14:30 gives "03/05/2024 14:30:00" with the month first and "05/03/2024 14:30:00" in the
// default order.
std::string GeneralDateText(double oleDate, const UserLocale& locale) {
  const OleDateTime date(oleDate);
  char text[64];
  const int year = date.GetYear();
  const int month = date.GetMonth();
  const int day = date.GetDay();
  switch (locale.dateOrder) {
    case UserLocale::DateOrder::MonthDayYear: std::snprintf(text, sizeof text, "%02d/%02d/%04d", month, day, year); break;
    case UserLocale::DateOrder::YearMonthDay: std::snprintf(text, sizeof text, "%04d/%02d/%02d", year, month, day); break;
    default: std::snprintf(text, sizeof text, "%02d/%02d/%04d", day, month, year); break;
  }
  std::string result = text;
  // One nonzero part is enough to show the time, so 00:00:01 is written out in full.
  if (date.GetHour() != 0 || date.GetMinute() != 0 || date.GetSecond() != 0) {
    std::snprintf(text, sizeof text, " %02d:%02d:%02d", date.GetHour(), date.GetMinute(), date.GetSecond());
    result += text;
  }
  return result;
}

std::string NumberText(double value, const UserLocale& locale) {
  char buffer[64];
  // Fifteen digits hide binary rounding noise: 0.1 + 0.2 comes out as "0.3".
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  std::string text = error == std::errc() ? std::string(buffer, end) : std::string("0");
  // Whole values and ordinary magnitudes are written out, never with an exponent.
  if (text.find('e') != std::string::npos) {
    // The general format turns to an exponent from 1e15 upwards at this precision and below
    // 0.0001. The value is then written again in fixed form, so 0.00005 gives "0.00005" instead of
    // "5e-05".
    const auto [plainEnd, plainError] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (plainError == std::errc()) text.assign(buffer, plainEnd);
  }
  // to_chars writes a point whatever the locale, so the user's symbol is put in last: 1234.5
  // becomes "1234,5" where that symbol is a comma.
  if (const std::size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, locale.decimalSymbol);
  return text;
}

// The document is taken from the parent, so the new node belongs to the same document and no run
// is needed.
void AddChild(CXmlNodeWrapper& parent, std::string_view name, std::string_view text) {
  CXmlDocumentWrapper document = parent.GetOwnerDocument();
  AppendNode(parent, CreateNode(document, name, text));
}

// The element belongs to `run.report` as it is now. CreateReportHeader replaces that document, so
// elements must not be created for the report before it has run.
CXmlNodeWrapper NewReportElement(ScheduleCheckRun& run, std::string_view name, std::string_view text) {
  return CreateNode(run.report, name, text);
}

void AppendSection(ScheduleCheckRun& run, const CXmlNodeWrapper& section) { AppendToRoot(run.report, section); }

// `Name` holds the task's number and `Description` its name, which is easy to mix up when reading
// the report.
void AddTaskReference(ScheduleCheckRun& run, CXmlNodeWrapper& parent, std::string_view element, Dispatch& task,
                      bool withRemainingDuration) {
  CXmlNodeWrapper reference = NewReportElement(run, element);
  AddChild(reference, "Name", std::to_string(MspLong(task, "ID")));
  AddChild(reference, "Description", MspText(task, "Name"));
  AddChild(reference, "Type", TaskTypeText(task));
  if (withRemainingDuration) AddChild(reference, "RDur", FormatDuration(run, MspGet(task, "RemainingDuration")));
  AppendNode(parent, reference);
}

// A link whose task could not be obtained still gets all three elements, with empty description
// and type, so the number remains visible.
void AddLinkedTaskReference(CXmlNodeWrapper& parent, long linkId, Dispatch* successor) {
  CXmlDocumentWrapper document = parent.GetOwnerDocument();
  CXmlNodeWrapper reference = CreateNode(document, "ToTask");
  AddChild(reference, "Name", std::to_string(linkId));
  AddChild(reference, "Description", successor ? MspText(*successor, "Name") : std::string());
  AddChild(reference, "Type", successor ? TaskTypeText(*successor) : std::string());
  AppendNode(parent, reference);
}

// Blank rows count in the task total but in none of the four kinds: 10 rows with 2 blank give a
// total of 10 while the kinds add up to 8.
void CollectPlanStatistics(ScheduleCheckRun& run) {
  PlanStatistics figures;
  figures.taskTotal = static_cast<long>(run.tasks.size());
  for (const Ref<Dispatch>& task : run.tasks) {
    if (!task) continue;
    const bool summary = MspBool(*task, "Summary");
    const bool milestone = MspBool(*task, "Milestone");
    // The combined case is tested first; otherwise a summary milestone would be counted as a plain
    // milestone.
    if (summary && milestone) ++figures.summaryMilestone;
    else if (milestone) ++figures.milestone;
    else if (summary) ++figures.summary;
    else ++figures.normal;
    // Completion is judged by the two actual dates, not by the percentage.
    if (MspDate(*task, "ActualStart") && MspDate(*task, "ActualFinish")) ++figures.completed;
    clsLinks successors;
    successors.MyInitialiseSuccessors(*task, *run.project);
    // Only successors are counted, so a link is counted at its predecessor and not a second time
    // at its other end.
    figures.links += successors.Count();
    if (const Ref<Dispatch> assignments = MspObjectOf(*task, "Assignments")) figures.resourceDemands += MspCollectionCount(*assignments);
    figures.cost += MspNumber(*task, "Cost");
  }
  // Stored only once the walk is complete, so a failure part-way leaves the run's earlier figures
  // in place.
  run.statistics = figures;
}

// Starts a fresh document, then appends two sections to its root: the plan's properties and the
// task counts. Values that cannot be obtained still get their element, with 0 for a missing
// collection and empty text for a missing date.
void CreateReportHeader(ScheduleCheckRun& run) {
  run.report = CreateXMLDoc("ScheduleChecker", {});
  Dispatch& project = *run.project;
  const PlanStatistics& figures = run.statistics;
  CXmlNodeWrapper plan = NewReportElement(run, "Plan");
  AddChild(plan, "FilteredTasks", run.visibleTasksOnly ? "true" : "false");
  const std::string name = MspText(project, "Name");
  AddChild(plan, "Title", name);
  AddChild(plan, "Name", FolderOf(MspText(project, "FullName")) + name);
  AddChild(plan, "ThousandsSeparator", MspText(*run.application, "ThousandSeparator"));
  AddChild(plan, "DecimalSeparator", MspText(*run.application, "DecimalSeparator"));
  AddChild(plan, "CurrencyDecPlaces", std::to_string(MspLong(project, "CurrencyDigits")));
  const long position = MspLong(project, "CurrencySymbolPosition");
  // The element's name carries the position: 0 and 2 give `Currency`, other values `SuffCurrency`,
  // and the text is the symbol in both cases.
  AddChild(plan, position == 0 || position == 2 ? "Currency" : "SuffCurrency", MspText(project, "CurrencySymbol"));
  const Ref<Dispatch> calendars = MspObjectOf(project, "BaseCalendars");
  AddChild(plan, "Calendars", std::to_string(calendars ? MspCollectionCount(*calendars) : 0));
  AddChild(plan, "Links", std::to_string(figures.links));
  const Ref<Dispatch> resources = MspObjectOf(project, "Resources");
  AddChild(plan, "Resources", std::to_string(resources ? MspCollectionCount(*resources) : 0));
  const std::optional<double> start = MspDate(project, "ProjectStart");
  const std::optional<double> finish = MspDate(project, "ProjectFinish");
  AddChild(plan, "ExpectedEndDate", finish ? GeneralDateText(*finish, run.locale) : std::string());
  std::string total;
  // The duration needs both dates; with either one missing, `TotalDuration` is written empty.
  if (start && finish) {
    const Variant minutes = MspCall(*run.application, "DateDifference", {Variant::Date(*start), Variant::Date(*finish)});
    total = FormatDuration(run, minutes);
  }
  AddChild(plan, "TotalDuration", total);
  AddChild(plan, "ResourceDemands", std::to_string(figures.resourceDemands));
  AddChild(plan, "MSPCost", NumberText(figures.cost, run.locale));
  AppendSection(run, plan);

  CXmlNodeWrapper summary = NewReportElement(run, "TaskSummary");
  AddChild(summary, "Normal", std::to_string(figures.normal));
  AddChild(summary, "Summary", std::to_string(figures.summary));
  AddChild(summary, "Milestone", std::to_string(figures.milestone));
  AddChild(summary, "SummaryMilestone", std::to_string(figures.summaryMilestone));
  AddChild(summary, "TaskTotal", std::to_string(figures.taskTotal));
  AddChild(summary, "CompletedTasks", std::to_string(figures.completed));
  AppendSection(run, summary);
}

// The name depends on the project's full name alone, so repeated runs on one project lead to the
// same path.
std::string ScheduleReportPath(std::string_view fullName) {
  const std::string file = ProjectFilePath(fullName);
  return FolderOf(file) + FileTitle(file) + "-ScheduleCheckReport.html";
}

// True means that the page was produced and handed to the shell to open. A failed transformation
// returns false before that, so no page is opened.
bool WriteReport(ScheduleCheckRun& run, IPrompt& prompt, ShellPort& shell, const std::string& profileKey) {
  clsParams parameters;
  // The style sheet's parameter has the opposite sense to the option: a full report passes
  // "false".
  parameters.Add("m_bSummaryOnly", run.options.fullReport ? "false" : "true");
  parameters.Add("m_bMSPCheck", "true");
  std::vector<TransformParameter> passed;
  for (const auto& parameter : parameters.NewEnum()) passed.push_back({parameter->m_strVarName, parameter->m_strVarValue});
  // The style sheet is looked for in the folder stored under the profile's Network key, not beside
  // the project.
  const std::string folder = GetRegValue(RegistryRoot::CurrentUser, profileKey + "\\Network", "Exe_Path", "");
  const std::filesystem::path sheet = folder + "/" + std::string(kScheduleCheckerStyleSheet);
  const std::filesystem::path output = ScheduleReportPath(MspText(*run.project, "FullName"));
  if (!TransformXMLDoc(prompt, run.report, sheet, output, passed)) return false;
  shell.OpenDocument(output);
  return true;
}

}  // namespace quel
