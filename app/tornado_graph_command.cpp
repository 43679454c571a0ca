/*
 * Opens the tornado graph of a plan as a modal window and, in the form that takes the application,
 * moves the active Gantt or PERT view to the task picked in it. That form fills a set of callbacks
 * for saving, fonts, printing, page setup and sensitivity settings, while the plain form leaves
 * them empty. Both go through RunTornadoGraph, which returns the picked task's ID. The callbacks
 * hold references to the application and the plan, which must therefore outlive the modal run.
 */
#include "app/tornado_graph_command.h"

#include "app/active_plan_window.h"
#include "app/brenmo_app.h"
#include "app/graphs/graph_printer_page.h"
#include "app/view_printing.h"
#include "app/graphs/sensitivity_settings_command.h"
#include "document/risk/sensitivity_settings.h"
#include "core/app/default_printer.h"
#include "core/app/printer_port.h"
#include "document/brenmo_doc.h"
#include "document/files/file_prompt.h"
#include "document/print/page_setup.h"
#include "platform/ui/qt_text_measurer.h"
#include "views/barchart/ui/font_auto_dialog.h"
#include "views/barchart/view_barchart.h"
#include "views/common/quel_tab_view.h"
#include "views/common/ui/graph_preview_dialog.h"
#include "views/common/view_print_driver.h"
#include "views/pert/view_pert.h"
#include "outputs/common/ui/graph_picture_print.h"
#include "outputs/tornado/document_tornado_plan.h"
#include "outputs/tornado/tornado_window.h"
#include "outputs/tornado/ui/tornado_dialog.h"

namespace quel {
namespace {

std::string RunTornadoGraph(CBrenmoDoc& plan, Profile* profile, QWidget* parent, TornadoDialogServices services,
                            bool goToTaskOffered) {
  // The graph plan and the measurer are declared before the model built from them, so they are
  // destroyed after it.
  DocumentTornadoPlan graphPlan(plan);
  QtTextMeasurer measurer;
  CTornadoDlgV8 model(graphPlan, measurer);
  model.SetGoToTaskOffered(goToTaskOffered);
  TornadoDialog::DoModal(model, profile, parent, std::move(services));
  // The model outlives the dialog, so the choice can still be read once the window has closed; it
  // is empty when no task was picked.
  return model.ChosenTaskId();
}

// The window's page: the graph with its statistics.
GraphPagePicture TornadoPagePicture(CTornadoDlgV8& model) {
  // The drawing callback refers to the model, so the picture must be used while the model exists,
  // as the print and preview functions below do.
  return GraphPagePictureOf(
      [&model](ChartCanvas& canvas, const CanvasRect& body) { model.RenderGraphAndStatistics(canvas, body, true); });
}

void PrintTornado(CBrenmoDoc& plan, CTornadoDlgV8& model, QWidget* window) {
  PrintGraphWindowOnProgramPrinter(&plan, model.PageSetup(), TornadoPagePicture(model), window);
}

void PreviewTornado(CBrenmoDoc& plan, CTornadoDlgV8& model, QWidget* window) {
  CPreviewDlg preview(model.PageSetup(), &plan, TornadoPagePicture(model), window);
  preview.exec();
}

}  // namespace

std::string OpenTornadoGraph(CBrenmoDoc& plan, Profile* profile, QWidget* parent) {
  // With no view to move, going to a task is not offered.
  return RunTornadoGraph(plan, profile, parent, {}, false);
}

void OpenTornadoGraph(CBrenmoApp& app, CBrenmoDoc& plan, QWidget* parent, int tornadoType) {
  CQuelTabView* planWindow = ActivePlanWindow(app);
  CViewBase* active = planWindow != nullptr ? planWindow->GetActivePaneView() : nullptr;
  auto* gantt = dynamic_cast<CViewBarchart*>(active);
  auto* pert = dynamic_cast<CViewPERT*>(active);
  // A view of another plan is dropped, since the picked ID belongs to this plan; with both
  // pointers null the window does not offer going to a task.
  if ((gantt != nullptr && gantt->GetDocument() != &plan) || (pert != nullptr && pert->GetDocument() != &plan))
    gantt = nullptr, pert = nullptr;

  TornadoDialogServices services;
  services.savePrompt = [&app](int documentType, const std::string& name, const std::string& title) {
    CFilePrompt prompt(app.Context(), app.FileDialogs(), app.TypeFolderMemory());
    return prompt.PromptSave(documentType, name, title, -1).path;
  };
  // The dialog works on copies of the font and the automatic flag. They are written back after an
  // accept, so a cancel leaves the caller's values alone.
  services.chooseFont = [](const std::string& caption, LOGFONT& font, bool& automatic, QWidget* window) {
    CFontAutoDlg dialog(caption, window);
    dialog.logFont = font;
    dialog.useAutomaticFont = automatic;
    dialog.Load();
    if (dialog.exec() != QDialog::Accepted) return false;
    font = dialog.logFont;
    automatic = dialog.useAutomaticFont;
    return true;
  };
  services.print = [&plan](CTornadoDlgV8& model, QWidget* window) { PrintTornado(plan, model, window); };
  services.printPreview = [&plan](CTornadoDlgV8& model, QWidget* window) { PreviewTornado(plan, model, window); };
  // The page setup dialog can print or preview by itself, so it gets the same two functions as the
  // window's own print and preview.
  services.pageSetup = [&plan](CTornadoDlgV8& model, QWidget* window) {
    RunGraphPageSetup(
        plan, model.PageSetup(), [&plan, &model, window] { PrintTornado(plan, model, window); },
        [&plan, &model, window] { PreviewTornado(plan, model, window); }, window);
  };
  services.printerPage = [&app](const CPageSetup& setup, int& width, int& height) {
    return GraphPrinterPage(app, setup, width, height);
  };
  services.taskSensitivitySettings = [&plan](QWidget* window) { return EditPlanSensitivitySettings(plan, window); };
  // Loads the plan's settings, edits that copy and stores it after an accept; a cancelled dialog
  // leaves the plan untouched.
  services.riskSensitivitySettings = [&plan](QWidget* window) {
    RiskSensitivitySettings settings = LoadRiskSensitivitySettings(plan);
    if (!RunRiskSensitivityDialog(plan, settings, window)) return false;
    StoreRiskSensitivitySettings(plan, settings);
    return true;
  };
  services.openingType = tornadoType;
  const std::string chosen =
      RunTornadoGraph(plan, &app.GetProfile(), parent, std::move(services), gantt != nullptr || pert != nullptr);
  if (chosen.empty()) return;
  if (gantt != nullptr) {
    // The Gantt view takes a row index, so the ID is looked up first, and a negative index means
    // there is nothing to go to. The PERT view takes the ID itself.
    const int task = plan.GetTaskIndexById(chosen);
    if (task >= 0) gantt->RevealAndGoToTask(task);
  } else if (pert != nullptr) {
    pert->GoToTaskById(chosen);
  }
}

}  // namespace quel
