/*
 * Builds the summary risk report from start to finish. A new folder is made first, since the
 * output pictures are drawn into it; then the XML document is filled, transformed to HTML with the
 * style sheet, and its path is stored in the plan. The inputs are copied so that the folder and
 * the progress object can be added for the builders. A failure to make the folder or to transform
 * the document ends in an empty path.
 */
#include "reports/summary/summary_report_writer.h"

#include <stdlib.h>

#include <system_error>
#include <unordered_map>

#include "document/brenmo_doc.h"
#include "model/plan_texts.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/widgets/progress_window.h"
#include "platform/xml/xml_document_wrapper.h"
#include "reports/summary/risk_summary_options.h"
#include "reports/summary/summary_report_document.h"
#include "reports/summary/summary_report_outputs.h"
#include "reports/summary/summary_report_progress.h"
#include "reports/summary/summary_report_quick_risk.h"
#include "risk/inputs/plan_risk_list.h"
#include "document/commands/document_update_rules.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

std::vector<int> SummaryReportTasks(const CBrenmoDoc& plan, int taskChoice, const std::vector<int>& filtered,
                                    const std::vector<std::string>& pickedIds) {
  const PlanRecords& records = plan.GetRecords();
  std::vector<int> tasks;
  if (taskChoice == kRiskSummaryAllTasks) {
    for (int i = 0; i < records.GetTaskCount(); ++i) tasks.push_back(i);
  } else if (taskChoice == kRiskSummaryFilteredTasks) {
    tasks = filtered;
  } else if (taskChoice == kRiskSummarySelectedTasks) {
    std::unordered_map<std::string, int> byId;
    // emplace keeps the first entry for a key, so if two tasks share an ID the lower index wins.
    for (int i = 0; i < records.GetTaskCount(); ++i) byId.emplace(records.GetTask(i)->ID, i);
    // The result follows the order of the picks, not the task order, and an ID picked twice is
    // listed twice.
    for (const std::string& id : pickedIds) {
      const auto found = byId.find(id);
      if (found != byId.end()) tasks.push_back(found->second);
    }
  }
  return tasks;
}

std::filesystem::path MakeSummaryReportFolder(const std::filesystem::path& reportsFolder) {
  if (reportsFolder.empty()) return {};
  // mkdtemp replaces the six X characters in place and creates the folder, so `pattern` holds the
  // final path afterwards. It does not create parent folders: `reportsFolder` must already exist.
  std::string pattern = (reportsFolder / "html-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

int SummaryReportOverallTotal(const SummaryReportInputs& inputs) { return 1 + (inputs.resultsCurrent ? 1 : 0); }

int SummaryReportDetailTotal(const CBrenmoDoc& plan, const SummaryReportInputs& inputs) {
  int total = static_cast<int>(inputs.reportTasks.size());
  if (inputs.options.On(kChkRiCor)) total += plan.GetRiskList().GetCount();
  // Costs and escalation share one pass over the resources, so these are counted once even with
  // both options on. For example, 40 report tasks, 25 risk inputs and 10 resources give 75 with
  // all three options on.
  if (inputs.options.On(kChkRiRc) || inputs.options.On(kChkRiRe)) total += plan.GetRecords().GetResourceCount();
  return total;
}

std::filesystem::path WriteSummaryRiskReport(CBrenmoDoc& plan, ApplicationContext& context,
                                             const SummaryReportInputs& inputs,
                                             const std::filesystem::path& reportsFolder,
                                             const std::filesystem::path& styleSheet,
                                             IProgressWindow* progressWindow) {
  const std::filesystem::path folder = MakeSummaryReportFolder(reportsFolder);
  if (folder.empty()) return {};
  std::string planName = plan.GetPathName().stem().string();
  // A plan without a file name is named by its title.
  if (planName.empty()) planName = plan.GetTitle();
  const std::filesystem::path reportFile = folder / (planName + "-Summary Risk Report.html");
  SummaryReportInputs withFolder = inputs;
  withFolder.reportFolder = folder;
  CXmlDocumentWrapper report(&context);
  // Stands in when no window is given, and is declared outside the block because `progress` uses
  // it until its destructor has run.
  RecordingProgressWindow unseen;
  {
    // The window closes before the transform.
    CRiskSummaryDlgProgress progress(progressWindow != nullptr ? *progressWindow : unseen,
                                     SummaryReportOverallTotal(inputs), SummaryReportDetailTotal(plan, inputs));
    // Points to a local of this block, so `withFolder` must not be used for building once the
    // block has ended.
    withFolder.progress = &progress;
    progress.StepOverall();
    BuildSummaryReportDocument(plan, withFolder, report);
    CXmlNodeWrapper root = report.GetRoot();
    // The node comes from BuildSummaryReportDocument, so the rows can only be added after that
    // call.
    CXmlNodeWrapper quickRisk = root.FindNode("TemplatedQuickRisk");
    WriteSummaryQuickRiskRows(PlanDataIfPresent(plan, "QUICKRISK"), inputs.options.On(kChkRiTqr), quickRisk);
    WriteSummaryRiskOutputs(plan, withFolder, root);
  }
  if (!report.TransformToFile(styleSheet, reportFile)) {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing, so the caller still gets the
    // empty path.
    std::filesystem::remove_all(folder, ignored);
    return {};
  }
  plan.GetPlanTexts().SetPlanData(kSummaryReportEntry, reportFile.string());
  return reportFile;
}

}  // namespace quel
