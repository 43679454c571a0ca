#include "app/distribution_graph_command.h"

#include <optional>
#include <string>

#include "app/brenmo_app.h"
#include "app/graphs/graph_printer_page.h"
#include "app/graphs/report_import_command.h"
#include "app/plan_windows.h"
#include "app/view_printing.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/files/file_prompt.h"
#include "document/files/native/native_file_header.h"
#include "document/print/page_setup.h"
#include "document/risk/risk_run_services.h"
#include "document/risk/ui/risk_export_dialog.h"
#include "outputs/common/ui/graph_picture_print.h"
#include "outputs/distribution_analyzer/analyzer_data_file.h"
#include "outputs/distribution_analyzer/analyzer_page_setup.h"
#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"
#include "outputs/distribution_analyzer/ui/distr_analyzer_dialog.h"
#include "outputs/distribution_graph/document_distribution_graph_plan.h"
#include "outputs/distribution_graph/histogram_window.h"
#include "outputs/distribution_graph/ui/histogram_dialog.h"
#include "platform/outside_program.h"
#include "platform/profile/profile.h"
#include "platform/ui/qt_text_measurer.h"
#include "views/common/ui/graph_preview_dialog.h"

namespace quel {
namespace {

// The iteration data are written as a CSV file.
constexpr int kCsvDocumentType = 12;
constexpr int kChartPictureDocumentType = 25;

// The analyzer's chart as its printed page draws it.
GraphPagePicture AnalyzerPagePicture(CDistrAnalyzerDlg& model) {
  return GraphPagePictureOf([&model](ChartCanvas& canvas, const CanvasRect& body) { model.RenderForPrint(canvas, body); });
}

// The window's page: the graph with its statistics.
GraphPagePicture HistogramPagePicture(CHistogramDlg& model) {
  return GraphPagePictureOf(
      [&model](ChartCanvas& canvas, const CanvasRect& body) { model.RenderGraphAndStatistics(canvas, body, true); });
}

void PrintHistogramPage(CBrenmoDoc& plan, CHistogramDlg& model, QWidget* window) {
  PrintGraphWindowOnProgramPrinter(&plan, model.PageSetup(), HistogramPagePicture(model), window);
}

void PreviewHistogramPage(CBrenmoDoc& plan, CHistogramDlg& model, QWidget* window) {
  CPreviewDlg preview(model.PageSetup(), &plan, HistogramPagePicture(model), window);
  preview.exec();
}

}  // namespace

void OpenDistributionGraph(CBrenmoApp& app, CBrenmoDoc& plan, QWidget* parent, std::string_view taskId) {
  DocumentDistributionGraphPlan graphPlan(plan);
  QtTextMeasurer measurer;
  CHistogramDlg model(graphPlan, measurer);
  if (!taskId.empty()) model.SetItem(taskId);
  const auto exportRiskData = [&app, &plan, &model](QWidget* window) {
    const ExportPathPrompt savePrompt = [&app](const std::string& fileName, const std::string& title) {
      CFilePrompt prompt(app.Context(), app.FileDialogs(), app.TypeFolderMemory());
      return prompt.PromptSave(kCsvDocumentType, fileName, title, -1).path;
    };
    RunRiskDataExport(plan, model.Results(), savePrompt, window);
  };
  const auto handOver = [&app, &plan](HistogramDialog& dialog) {
    dialog.SetAnalyzerHandOver(DistributionAnalyzerDataFile(app),
                               [&app](QWidget* window) { OpenDistributionAnalyzer(app, window); });
    HistogramDialogServices services;
    services.savePrompt = [&app](int documentType, const std::string& name, const std::string& title) {
      CFilePrompt prompt(app.Context(), app.FileDialogs(), app.TypeFolderMemory());
      return prompt.PromptSave(documentType, name, title, -1).path;
    };
    services.printerPage = [&app](const CPageSetup& setup, int& width, int& height) {
      return GraphPrinterPage(app, setup, width, height);
    };
    services.showHelp = [&app] { ShowHelpTopic(app.Context(), "R_DistributionGraph.html"); };
    services.showHelpTopic = [&app](const std::string& topic) { ShowHelpTopic(app.Context(), topic); };
    services.print = [&plan](CHistogramDlg& shown, QWidget* window) { PrintHistogramPage(plan, shown, window); };
    services.printPreview = [&plan](CHistogramDlg& shown, QWidget* window) {
      PreviewHistogramPage(plan, shown, window);
    };
    services.pageSetup = [&plan](CHistogramDlg& shown, QWidget* window) {
      RunGraphPageSetup(
          plan, shown.PageSetup(), [&plan, &shown, window] { PrintHistogramPage(plan, shown, window); },
          [&plan, &shown, window] { PreviewHistogramPage(plan, shown, window); }, window);
    };
    dialog.SetServices(std::move(services));
  };
  HistogramDialog::DoModal(model, &app.GetProfile(), parent, exportRiskData, handOver);
}

std::filesystem::path DistributionAnalyzerDataFile(CBrenmoApp& app) {
  return AnalyzerDataPath(app.GetAppDataFolder(false));
}

void OpenDistributionAnalyzer(CBrenmoApp& app, QWidget* parent) {
  const bool remember = app.GetProfile().GetProfileInt(kAnalyzerProfileSection, kAnalyzerRememberKey, 0) != 0;
  // The active plan's number, date and cost formats show the values.
  CBrenmoDoc* active = app.GetPlanWindows() != nullptr ? app.GetPlanWindows()->ActivePlan() : nullptr;
  std::optional<DocumentRiskRunServices> plan;
  if (active != nullptr) plan.emplace(*active);
  CDistrAnalyzerDlg model(plan ? &*plan : nullptr, DistributionAnalyzerDataFile(app), remember);
  DistrAnalyzerServices services;
  services.promptOpen = [&app]() -> std::filesystem::path {
    CFilePrompt prompt(app.Context(), app.FileDialogs(), app.TypeFolderMemory());
    return prompt.PromptOpen(DocTypeRiskDistribution, {}, {}, -1).path;
  };
  services.promptSave = [&app]() -> std::filesystem::path {
    CFilePrompt prompt(app.Context(), app.FileDialogs(), app.TypeFolderMemory());
    return prompt.PromptSave(DocTypeRiskDistribution, "RiskDistribution", {}, -1).path;
  };
  services.promptPicture = [&app]() -> std::filesystem::path {
    CFilePrompt prompt(app.Context(), app.FileDialogs(), app.TypeFolderMemory());
    return prompt.PromptSave(kChartPictureDocumentType, {}, {}, -1).path;
  };
  services.importData = [&app](QWidget* window, const std::function<void(const AnalyzerImportChoice&)>& import) {
    RunReportDataImport(app, window, import);
  };
  services.help = [&app] { ShowHelpTopic(app.Context(), "R_DistributionAnalyzer.html"); };
  services.helpTopic = [&app](const std::string& topic) { ShowHelpTopic(app.Context(), topic); };
  // Without an active plan there is no page setup to print on.
  CPageSetup ownSetup;
  if (active != nullptr) {
    CPageSetup& setup = AnalyzerPageSetup(*active, ownSetup);
    const auto print = [active, &setup, &model](QWidget* window) {
      PrintGraphWindowOnProgramPrinter(active, setup, AnalyzerPagePicture(model), window);
    };
    const auto preview = [active, &setup, &model](QWidget* window) {
      CPreviewDlg dialog(setup, active, AnalyzerPagePicture(model), window);
      dialog.exec();
    };
    services.print = print;
    services.printPreview = preview;
    services.pageSetup = [active, &setup, print, preview](QWidget* window) {
      RunGraphPageSetup(*active, setup, [print, window] { print(window); }, [preview, window] { preview(window); }, window);
    };
  }
  DistrAnalyzerDialog::DoModal(model, app.Context().Prompt(), &app.GetProfile(), std::move(services), parent);
}

void DropDistributionAnalyzerDataAtStart(CBrenmoApp& app) {
  if (app.GetProfile().GetProfileInt(kAnalyzerProfileSection, kAnalyzerRememberKey, 0) != 0) return;
  DropAnalyzerDistributions(DistributionAnalyzerDataFile(app));
}

}  // namespace quel
