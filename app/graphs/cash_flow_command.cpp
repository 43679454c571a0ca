/*
 * Opens the probabilistic cash flow window and supplies what it needs from the program as a set of
 * callbacks: running an analysis, printing, previewing, page setup and asking for a save path.
 * Print and preview draw through the same page picture, so both show the same page.
 */
#include "app/graphs/cash_flow_command.h"

#include "app/brenmo_app.h"
#include "app/risk_commands.h"
#include "app/view_printing.h"
#include "document/files/file_prompt.h"
#include "outputs/cashflow/pcf_dlg.h"
#include "outputs/cashflow/ui/pcf_command.h"
#include "outputs/common/ui/graph_picture_print.h"
#include "platform/profile/profile.h"
#include "platform/ui/qt_text_measurer.h"
#include "views/common/ui/graph_preview_dialog.h"

namespace quel {

namespace {

// The picture holds `model` by reference and draws only when called, so the model must outlive it.
GraphPagePicture CashFlowPagePicture(CPCFDlg& model) {
  return GraphPagePictureOf([&model](ChartCanvas& canvas, const CanvasRect& body) {
    const QtTextMeasurer measurer;
    model.RenderPrintPage(canvas, body, measurer);
  });
}

void PrintCashFlowPage(CBrenmoDoc& plan, CPCFDlg& model, QWidget* window) {
  PrintGraphWindowOnProgramPrinter(&plan, model.PageSetup(), CashFlowPagePicture(model), window);
}

void PreviewCashFlowPage(CBrenmoDoc& plan, CPCFDlg& model, QWidget* window) {
  CPreviewDlg preview(model.PageSetup(), &plan, CashFlowPagePicture(model), window);
  preview.exec();
}

}  // namespace

// The callbacks hold `app` and `plan` by reference, so both must live as long as the services are
// in use.
void OpenCashFlowWindow(CBrenmoApp& app, CBrenmoDoc& plan, QWidget* parent) {
  PcfProgramServices services;
  // Without risk commands `run` stays an empty function.
  if (RiskCommands* risk = app.RiskRunCommands()) services.run = [risk, &plan] { return risk->RunWithPlanOptions(plan); };
  services.print = [&plan](CPCFDlg& model, QWidget* window) { PrintCashFlowPage(plan, model, window); };
  services.preview = [&plan](CPCFDlg& model, QWidget* window) { PreviewCashFlowPage(plan, model, window); };
  services.pageSetup = [&plan](CPCFDlg& model, QWidget* window) {
    // Page setup gets the same print and preview functions, so it can start either on this
    // window's model.
    RunGraphPageSetup(
        plan, model.PageSetup(), [&plan, &model, window] { PrintCashFlowPage(plan, model, window); },
        [&plan, &model, window] { PreviewCashFlowPage(plan, model, window); }, window);
  };
  services.savePrompt = [&app](int documentType, const std::string& name, const std::string& title) {
    CFilePrompt prompt(app.Context(), app.FileDialogs(), app.TypeFolderMemory());
    return prompt.PromptSave(documentType, name, title, -1).path;
  };
  OpenProbabilisticCashFlow(plan, &app.GetProfile(), parent, std::move(services));
}

}  // namespace quel
