/*
 * Builds the XML document behind the summary risk report. BuildSummaryReportDocument first lays
 * out the empty sections and then fills them from the plan, leaving out the content of those whose
 * options are off. CountSummaryPlan supplies one set of counts and costs to both PlanData and
 * TaskSummary. The two plan graph sections and SingleTaskGraphs stay empty here;
 * WriteSummaryRiskOutputs fills them in the finished tree.
 */
#include "reports/summary/summary_report_document.h"

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/dates/plan_number_format.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "core/resource_strings.h"
#include "reports/string_ids.h"
#include "reports/summary/summary_report_plan_inputs.h"
#include "reports/summary/task_risk_inputs.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/analysis/time_analysis.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

const char* SummaryFlag(bool on) { return on ? "1" : "0"; }

void AddSummaryInt(CXmlNodeWrapper& parent, std::string_view name, int value) {
  parent.SetChildText(name, std::to_string(value));
}

// Takes the counts as an argument, so the task table is not walked again. Number settings go out
// beside the values, as part of the costs are written without the plan's cost format.
void WritePlanData(const CBrenmoDoc& plan, const SummaryPlanCounts& counts, CXmlNodeWrapper& node) {
  const PlanNumberSettings& numbers = plan.GetNumberFormat().Settings();
  node.SetChildText("Title", plan.GetTitle());
  node.SetChildText("Name", plan.GetPathName().string());
  node.SetChildText("ThousandSeparator", numbers.thousandsSeparator);
  node.SetChildText("DecimalSeparator", numbers.decimalSymbol);
  AddSummaryInt(node, "DecimalPlaces", numbers.costDecimals);
  // The element's name carries the symbol's side: a nonzero position gives SuffCurrencySymbol,
  // zero gives PrefCurrencySymbol, and the other element is not written.
  node.SetChildText(numbers.currencyPosition != 0 ? "SuffCurrencySymbol" : "PrefCurrencySymbol",
                    numbers.currencySymbol);
  const PlanRecords& records = plan.GetRecords();
  AddSummaryInt(node, "Calendars", plan.GetCalendars().GetCalendarCount());
  AddSummaryInt(node, "Links", counts.links);
  AddSummaryInt(node, "Resources", records.GetResourceCount());
  AddSummaryInt(node, "ResourceTeams", counts.resourceTeams);
  AddSummaryInt(node, "ResourceDemands", records.GetAssignmentCount());
  const int finish = plan.GetTimeAnalysis().GetPlanFinish();
  node.SetChildText("ExpectedEndDate", plan.FormatDate(finish, true));
  // Start and finish both count, hence the 1: a start of 100 and a finish of 104 give a duration
  // of 5.
  node.SetChildText("TotalDuration", plan.FormatDuration(finish - plan.PlanInfo().StartDate + 1, false));
  // The budget goes through the plan's cost format, the four costs below through DoubleToText, so
  // the section holds two kinds of cost text.
  node.SetChildText("BudgetCost", plan.FormatCost(counts.budget));
  node.SetChildText("RemainingCost", CBrenmoDoc::DoubleToText(counts.remaining));
  node.SetChildText("ExpectedCost", CBrenmoDoc::DoubleToText(counts.earned));
  node.SetChildText("ActualCost", CBrenmoDoc::DoubleToText(counts.actual));
  // What is spent plus what is still to come: 200 actual and 300 remaining give 500, whatever the
  // budget is.
  node.SetChildText("TotalCost", CBrenmoDoc::DoubleToText(counts.remaining + counts.actual));
}

// Completed, in progress and not started add up to TaskTotal. The five type counts can fall short
// of it, since a task of another type is in none of them.
void WriteTaskSummary(const SummaryPlanCounts& counts, CXmlNodeWrapper& node) {
  AddSummaryInt(node, "Normal", counts.normal);
  AddSummaryInt(node, "Summary", counts.summary);
  AddSummaryInt(node, "Milestone", counts.milestone);
  AddSummaryInt(node, "Hammock", counts.hammock);
  AddSummaryInt(node, "Monitor", counts.monitor);
  AddSummaryInt(node, "TaskTotal", counts.taskTotal);
  AddSummaryInt(node, "CompletedTasks", counts.completed);
  AddSummaryInt(node, "InprogressTasks", counts.inProgress);
  AddSummaryInt(node, "NonStartTasks", counts.notStarted);
}

// One Calendar per plan calendar that has a probabilistic calendar input,
// in calendar order, its entries' texts as stored.
void WriteProbabilisticCalendars(const CBrenmoDoc& plan, CXmlNodeWrapper& node) {
  const PlanRiskList& risks = plan.GetRiskList();
  const PlanCalendars& calendars = plan.GetCalendars();
  for (int c = 0; c < calendars.GetCalendarCount(); ++c) {
    const CRisk* input = nullptr;
    // The search ends at the first calendar input that matches, so further inputs for the same
    // calendar are not reported.
    for (int r = 0; r < risks.GetCount() && input == nullptr; ++r) {
      const CRisk* risk = plan.GetRisk(r);
      if (risk != nullptr && risk->m_nKind == kRiskKindCalendar && risk->m_nCalendarIndex == c) input = risk;
    }
    // A calendar without an input leaves no element, so the elements' positions are not calendar
    // indexes.
    if (input == nullptr) continue;
    CXmlNodeWrapper calendar = node.AppendChildElement("Calendar");
    const CalendarRecord* record = calendars.GetCalendar(c);
    // A missing record still gives a Name element, with empty text.
    calendar.SetChildText("Name", record != nullptr ? record->Name : std::string());
    CXmlNodeWrapper values = calendar.AppendChildElement("Values");
    for (const CRiskCalendar& entry : input->m_lstCalendar) {
      CXmlNodeWrapper value = values.AppendChildElement("Value");
      value.SetChildText("From", entry.m_strFromDate);
      value.SetChildText("To", entry.m_strToDate);
      // The value 1 means every year; any other value is reported as the current year.
      value.SetChildText("ApplyTo", LoadResString(entry.m_nApplyTo == 1 ? kStrApplyEveryYear : kStrApplyCurrentYear));
      AddSummaryInt(value, "BlockSize", entry.m_nRangeLength);
      // The probability is held as a fraction and reported in percent: 0.25 becomes 25.
      value.SetChildText("NonWrkProb", CBrenmoDoc::DoubleToText(entry.m_dProbability * 100.0));
    }
  }
}

// The register document's RiskRegister element (not its first child node,
// which in an indented file is white space or a comment).
void CopyRiskRegister(const std::string& registerXml, CXmlNodeWrapper& root) {
  CXmlDocumentWrapper source;
  CXmlNodeWrapper copied;
  if (!registerXml.empty() && source.LoadXml(registerXml)) {
    const CXmlNodeWrapper sourceRoot = source.GetRoot();
    // The element may be the root itself or a direct child of it. Matching on local-name() finds
    // the child whatever its namespace prefix.
    const CXmlNodeWrapper found = sourceRoot.GetBaseName() == "RiskRegister"
                                      ? sourceRoot
                                      : sourceRoot.FindNode("*[local-name()='RiskRegister']");
    if (found.IsValid()) copied = root.InsertCopy(-1, found);
  }
  // Empty text, text that does not load and a document without the element all end here. The empty
  // element keeps the section's place before RiskRegisterChecks.
  if (!copied.IsValid()) root.AppendChildElement("RiskRegister");
}

void WriteRegisterChecks(const RiskSummaryOptions& options, CXmlNodeWrapper& node) {
  static constexpr std::pair<std::string_view, int> kChecks[] = {
      {"IncludeRiskScoring", kChkRrRs},         {"IncludeRiskMatrix", kChkRrRm},
      {"IncludeRiskDetail", kChkRrDri},         {"IncludeRiskExtraDetail", kChkRrEri},
      {"IncludeRiskAssessment", kChkRrRa},      {"IncludeRiskMitActions", kChkRrMa},
      {"IncludeRiskImpactTasks", kChkRrIt},     {"IncludeRiskTornadoDur", kChkRrRtDs},
      {"IncludeRiskTornadoCost", kChkRrRtCs},
  };
  // An option that is off is written as 0 and not left out. The whole set is missing when the plan
  // has no register text, because the caller then skips this function.
  for (const auto& [name, check] : kChecks) node.SetChildText(name, SummaryFlag(options.On(check)));
}

}  // namespace

// Dates decide a task's state and TaskType its kind, independently of each other, so one task can
// raise both a type count and a state count.
SummaryPlanCounts CountSummaryPlan(const CBrenmoDoc& plan) {
  SummaryPlanCounts counts;
  const PlanRecords& records = plan.GetRecords();
  for (int i = 0; i < records.GetTaskCount(); ++i) {
    const CTask& task = *records.GetTask(i);
    switch (task.TaskType) {
      case kTaskNormal: ++counts.normal; break;
      case kTaskSummary: ++counts.summary; break;
      case kTaskMonitor: ++counts.monitor; break;
      case kTaskHammock: ++counts.hammock; break;
      // Start and finish milestones share one count.
      case kTaskStartMilestone:
      case kTaskFinishMilestone: ++counts.milestone; break;
      default: break;
    }
    // A date of 0 means that it has not been set.
    const bool started = task.ActualStart != 0;
    const bool finished = task.ActualFinish != 0;
    if (started && finished) ++counts.completed;
    // A started milestone without a finish is not in progress; it falls into notStarted below.
    if (!IsMilestoneTaskType(task.TaskType) && started && !finished) ++counts.inProgress;
    // Costs are taken from tasks at SummaryLevel 0 that are not monitors, while the counts above
    // cover every level.
    if (task.SummaryLevel == 0 && task.TaskType != kTaskMonitor) {
      counts.budget += plan.GetTaskCost('b', i);
      counts.remaining += plan.GetTaskCost('r', i);
      counts.earned += plan.GetTaskCost('e', i);
      counts.actual += plan.GetTaskCost('a', i);
    }
  }
  counts.taskTotal = records.GetTaskCount();
  // Found by subtraction: of 10 tasks with 3 completed and 2 in progress, 5 are not started. It
  // has to follow the loop and taskTotal.
  counts.notStarted = counts.taskTotal - counts.completed - counts.inProgress;
  int links = 0;
  for (int i = 0; i < records.GetLinkCount(); ++i)
    if (records.GetLink(i)->Kind < 4) ++links;
  // The halving relies on each link having two records with a Kind below 4: 10 such records make 5
  // links. Integer division drops an odd one.
  counts.links = links / 2;
  // A resource counts as a team when it has at least one sub-resource.
  for (int i = 0; i < records.GetResourceCount(); ++i)
    if (records.GetResource(i)->SubResourceCount() > 0) ++counts.resourceTeams;
  return counts;
}

void BuildSummaryReportDocument(const CBrenmoDoc& plan, const SummaryReportInputs& inputs,
                                CXmlDocumentWrapper& report) {
  // A fresh wrapper drops the earlier content but keeps the caller's context.
  report = CXmlDocumentWrapper(report.GetContext());
  report.LoadXml("<?xml version='1.0' encoding='UTF-8'?><RiskSummaryReport/>");
  CXmlNodeWrapper root = report.GetRoot();
  root.SetChildText("QuellyInstallPath", inputs.programFolder.string());
  // The same flag makes WriteSummaryRiskOutputs return early, so 0 here goes with graph sections
  // that stay empty.
  root.SetChildText("IncludeRiskOuts", SummaryFlag(inputs.resultsCurrent));
  root.SetChildText("IncludeRiskRegisterOuts", SummaryFlag(!inputs.registerXml.empty()));
  // Every section is appended before the writers run, so these lines alone fix the order.
  // Correlations, for instance, is filled before Tasks but stands after it. Moving an append moves
  // the section in the document.
  CXmlNodeWrapper planData = root.AppendChildElement("PlanData");
  CXmlNodeWrapper taskSummary = root.AppendChildElement("TaskSummary");
  CXmlNodeWrapper tasks = root.AppendChildElement("Tasks");
  CXmlNodeWrapper calendars = root.AppendChildElement("Calendars");
  CXmlNodeWrapper resources = root.AppendChildElement("Resources");
  // No handle is kept for this section and the next: the output writer looks them up by name, so
  // their names must match the ones it searches for.
  root.AppendChildElement("DistributionGraph");
  root.AppendChildElement("TornadoGraph");
  CXmlNodeWrapper correlations = root.AppendChildElement("Correlations");
  CXmlNodeWrapper quickRisk = root.AppendChildElement("TemplatedQuickRisk");
  CopyRiskRegister(inputs.registerXml, root);
  CXmlNodeWrapper registerChecks = root.AppendChildElement("RiskRegisterChecks");
  root.AppendChildElement("SingleTaskGraphs");

  const SummaryPlanCounts counts = CountSummaryPlan(plan);
  WritePlanData(plan, counts, planData);
  WriteTaskSummary(counts, taskSummary);
  if (inputs.options.On(kChkRiCor)) WriteSummaryCorrelations(plan, inputs.reportTasks, correlations, inputs.progress);
  WriteSummaryReportTasks(plan, inputs.options, inputs.reportTasks, tasks, inputs.progress);
  // Checked is written in either case, and the calendars follow only when the option is on.
  // Resources below works the same way.
  calendars.SetChildText("Checked", SummaryFlag(inputs.options.On(kChkRiPc)));
  if (inputs.options.On(kChkRiPc)) WriteProbabilisticCalendars(plan, calendars);
  // Either of the two resource options opens the section; WriteSummaryResourceRisks gets the
  // options to tell them apart.
  resources.SetChildText("Checked", SummaryFlag(inputs.options.On(kChkRiRc) || inputs.options.On(kChkRiRe)));
  if (inputs.options.On(kChkRiRc) || inputs.options.On(kChkRiRe))
    WriteSummaryResourceRisks(plan, inputs.options, resources, inputs.progress);
  // This section receives nothing but its flag here.
  quickRisk.SetChildText("Checked", SummaryFlag(inputs.options.On(kChkRiTqr)));
  if (!inputs.registerXml.empty()) WriteRegisterChecks(inputs.options, registerChecks);
}

}  // namespace quel
