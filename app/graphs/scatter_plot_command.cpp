/*
 * Opens the scatter plot dialog on a plan and connects its callbacks to the program's printing,
 * preview, page setup, help and save prompt. The plan adapters, the measurer and the model live on
 * the stack of OpenScatterPlot for as long as the dialog runs. Printing and preview share one page
 * picture.
 */
#include "app/graphs/scatter_plot_command.h"

#include "app/brenmo_app.h"
#include "app/view_printing.h"
#include "document/files/file_prompt.h"
#include "document/task_select/ui/task_picker_dlg.h"
#include "platform/outside_program.h"
#include "platform/ui/qt_text_measurer.h"
#include "outputs/scatter/document_scatter_plan.h"
#include "outputs/scatter/scatter_window.h"
#include "outputs/common/ui/graph_picture_print.h"
#include "outputs/scatter/ui/scatter_dialog.h"
#include "views/common/ui/graph_preview_dialog.h"

namespace quel {

namespace {

// The window's page: the graph with its statistics.
GraphPagePicture ScatterPagePicture(CScatterPlotDlg& model) {
  // Keeps a reference to `model` and draws when called; PreviewScatterPage stays in exec() while
  // the preview is open, so the model is still there for each repaint.
  return GraphPagePictureOf(
      [&model](ChartCanvas& canvas, const CanvasRect& body) { model.RenderGraphAndStatistics(canvas, body, true); });
}

void PrintScatterPage(CBrenmoDoc& plan, CScatterPlotDlg& model, QWidget* window) {
  PrintGraphWindowOnProgramPrinter(&plan, model.PageSetup(), ScatterPagePicture(model), window);
}

void PreviewScatterPage(CBrenmoDoc& plan, CScatterPlotDlg& model, QWidget* window) {
  CPreviewDlg preview(model.PageSetup(), &plan, ScatterPagePicture(model), window);
  preview.exec();
}

}  // namespace

void OpenScatterPlot(CBrenmoApp& app, CBrenmoDoc& plan, QWidget* parent) {
  // The order of the locals matters: the model is built on scatterPlan and measurer, so they are
  // declared first and destroyed after it.
  DocumentScatterPlan scatterPlan(plan);
  QtTextMeasurer measurer;
  CScatterPlotDlg model(scatterPlan, measurer);
  DocumentTaskEditPlan taskPlan(plan);
  ScatterDialogServices services;
  // Only a pointer is stored, so taskPlan must stay in scope until DoModal returns.
  services.taskPlan = &taskPlan;
  services.savePrompt = [&app](int documentType, const std::string& name, const std::string& title) {
    CFilePrompt prompt(app.Context(), app.FileDialogs(), app.TypeFolderMemory());
    return prompt.PromptSave(documentType, name, title, -1).path;
  };
  services.showHelp = [&app] { ShowHelpTopic(app.Context(), "R_Scatter.html"); };
  services.print = [&plan](CScatterPlotDlg& shown, QWidget* window) { PrintScatterPage(plan, shown, window); };
  services.printPreview = [&plan](CScatterPlotDlg& shown, QWidget* window) {
    PreviewScatterPage(plan, shown, window);
  };
  // The two inner functions let page setup print or preview the model that is shown, with the same
  // code as the direct commands.
  services.pageSetup = [&plan](CScatterPlotDlg& shown, QWidget* window) {
    RunGraphPageSetup(
        plan, shown.PageSetup(), [&plan, &shown, window] { PrintScatterPage(plan, shown, window); },
        [&plan, &shown, window] { PreviewScatterPage(plan, shown, window); }, window);
  };
  ScatterDialog::DoModal(model, &app.GetProfile(), parent, services);
}

}  // namespace quel
