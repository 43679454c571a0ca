/*
 * Runs the data import dialog over the open plans and passes the accepted choice to the caller.
 * The dialog works on views of the plans, which `openPlans` makes on demand and keeps in one map,
 * so repeated listings give the same view for the same plan.
 */
#include "app/graphs/report_import_command.h"

#include <map>
#include <memory>
#include <vector>

#include "app/brenmo_app.h"
#include "app/plans/plan_document_list.h"
#include "app/risk_commands.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/files/file_prompt.h"
#include "document/files/native/native_file_header.h"
#include "outputs/distribution_analyzer/analyzer_import.h"
#include "reports/data_import/report_import_data_dlg.h"
#include "reports/data_import/report_import_plan.h"
#include "reports/data_import/ui/report_import_data_dialog.h"

namespace quel {

void RunReportDataImport(CBrenmoApp& app, QWidget* parent,
                         const std::function<void(const AnalyzerImportChoice&)>& import) {
  if (app.Plans() == nullptr) return;
  // One view of each plan for the dialog's whole life: a plan opened from
  // it gets its own.
  std::map<const CBrenmoDoc*, std::unique_ptr<DocumentReportImportPlan>> views;
  const auto openPlans = [&app, &views] {
    std::vector<IReportImportPlan*> plans;
    for (const std::unique_ptr<CBrenmoDoc>& plan : app.Plans()->Plans()) {
      std::unique_ptr<DocumentReportImportPlan>& view = views[plan.get()];
      if (!view) {
        view = std::make_unique<DocumentReportImportPlan>(*plan, [&app](CBrenmoDoc& run) {
          return app.RiskRunCommands() != nullptr && app.RiskRunCommands()->RunWithPlanOptions(run);
        });
      }
      plans.push_back(view.get());
    }
    return plans;
  };
  CReportImportDataDlg model(openPlans(), app.GetProfile(), app.Context().Prompt());
  model.OnInitDialog();
  ReportImportDataServices services;
  // The copied function still refers to the same `views`, so listing again after a plan is opened
  // adds one view and reuses the rest.
  services.listPlans = openPlans;
  services.openPlan = [&app](QWidget*) {
    CFilePrompt prompt(app.Context(), app.FileDialogs(), app.TypeFolderMemory());
    const std::filesystem::path path = prompt.PromptOpen(DocTypePlan, {}, {}, -1).path;
    // An empty path ends here as false, without trying to open anything.
    return !path.empty() && app.OpenPlanFile(path.string(), path.filename().string());
  };
  ReportImportDataDialog dialog(model, std::move(services), parent);
  // Any other way of closing the dialog returns without calling `import`.
  if (dialog.exec() != QDialog::Accepted) return;
  AnalyzerImportChoice choice;
  for (IReportImportPlan* plan : model.SelectedPlans()) choice.plans.push_back(&plan->ResultsPlan());
  choice.types = model.DataTypes();
  choice.taskIds = model.SelectedTasks();
  import(choice);
}

}  // namespace quel
