/*
 * Takes the report command from the printer check to the finished file and returns an empty path
 * wherever it stops early. The output task list is filled from the plan, handed to the dialog by
 * reference and read back afterwards. The dialog's choices and those rows are gathered in
 * SummaryReportInputs, which the writer receives together with the plan.
 */
#include "reports/summary/summary_report_command.h"

#include <system_error>

#include "core/app/default_printer.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "document/brenmo_doc.h"
#include "document/commands/document_update_rules.h"
#include "document/document_messages.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/xml/report_files.h"
#include "reports/string_ids.h"
#include "reports/summary/risk_summary_dlg.h"
#include "reports/summary/risk_summary_task_list.h"
#include "reports/summary/summary_report_document.h"
#include "reports/summary/summary_report_writer.h"

namespace quel {

std::filesystem::path OnSummaryRiskReport(CBrenmoDoc& plan, ISummaryReportWindows& windows,
                                          const std::filesystem::path& reportsFolder,
                                          const std::filesystem::path& styleSheet) {
  ApplicationContext& context = plan.Context();
  // The printer is looked up again: one may have been set up since the start.
  if (context.defaultPrinterLookup) ReadDefaultPrinter(context);
  // No printer shows in two ways: an empty name, or the resource text that stands for none.
  if (context.m_strDefaultPrinter.empty() || context.m_strDefaultPrinter == LoadResString(kStrNoDefaultPrinter)) {
    ShowDocumentMessage(context, LoadResString(kStrSummaryReportNeedsPrinter));
    return {};
  }
  const std::filesystem::path previous{std::string(PlanDataIfPresent(plan, kSummaryReportEntry))};
  std::error_code error;
  // The error_code overload returns false instead of throwing, so a report that has been deleted
  // or cannot be reached leads on to the dialog.
  if (!previous.empty() && std::filesystem::is_regular_file(previous, error)) {
    const DocumentMessage answer = ShowDocumentMessage(context, LoadResString(kStrReloadSummaryReport),
                                                       PromptButtons::YesNo, PromptIcon::Question, PromptResult::Yes);
    if (answer.result == PromptResult::Yes) {
      ShowReportFile(context, previous, true, true);
      // Empty although a report is on screen: the returned path names a newly written file only.
      return {};
    }
  }
  // The dialog takes the profile by reference, so a null one has to end the command here.
  if (context.GetProfile() == nullptr) return {};
  std::vector<std::string> taskIds;
  const PlanRecords& records = plan.GetRecords();
  // Filled in task table order, so an ID's position is its task index.
  for (int i = 0; i < records.GetTaskCount(); ++i) taskIds.push_back(records.GetTask(i)->ID);
  RiskSummaryTaskList outputTasks(true);
  // Stored rows whose task is no longer in the plan drop out here.
  outputTasks.FillFromDocument(PlanDataIfPresent(plan, kSummaryReportOutputEntry), taskIds);
  // The results are read through the plan itself: a risk run's host is
  // gone once the run has ended.
  std::string resultsStatus;
  const bool resultsCurrent = plan.CheckRiskResults(resultsStatus);
  CRiskSummaryDlg dialog(RiskSummaryDlgPlan{plan.GetPlanTexts(), resultsCurrent, taskIds},
                         *context.GetProfile(), context.Prompt());
  dialog.OnInitDialog();
  if (!windows.RunDialog(dialog, outputTasks)) return {};
  // Read after RunDialog returned true, when OnOK has run, so these are the accepted choices.
  // reportFolder and progress keep their defaults here.
  SummaryReportInputs inputs;
  inputs.options = dialog.ReportOptions();
  inputs.resultsCurrent = dialog.ResultsCurrent();
  inputs.registerXml = dialog.RegisterXml();
  inputs.programFolder = context.m_strProgramFolder;
  inputs.outputTasks = outputTasks.Rows();
  // The active view is asked for its tasks only when the filtered choice was made; otherwise the
  // list is empty.
  const std::vector<int> filtered =
      inputs.options.taskChoice == kRiskSummaryFilteredTasks ? windows.FilteredTasks() : std::vector<int>{};
  inputs.reportTasks = SummaryReportTasks(plan, inputs.options.taskChoice, filtered, dialog.InputTaskIds());
  const std::filesystem::path report =
      WriteSummaryRiskReport(plan, context, inputs, reportsFolder, styleSheet, windows.ProgressWindow());
  if (!report.empty()) ShowReportFile(context, report, true, true);
  return report;
}

}  // namespace quel
