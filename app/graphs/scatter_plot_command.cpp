#include "app/graphs/scatter_plot_command.h"

#include "app/brenmo_app.h"
#include "document/files/file_prompt.h"
#include "document/task_select/ui/task_picker_dlg.h"
#include "platform/outside_program.h"
#include "platform/ui/qt_text_measurer.h"
#include "outputs/scatter/document_scatter_plan.h"
#include "outputs/scatter/scatter_window.h"
#include "outputs/scatter/ui/scatter_dialog.h"

namespace quel {

void OpenScatterPlot(CBrenmoApp& app, CBrenmoDoc& plan, QWidget* parent) {
  DocumentScatterPlan scatterPlan(plan);
  QtTextMeasurer measurer;
  CScatterPlotDlg model(scatterPlan, measurer);
  DocumentTaskEditPlan taskPlan(plan);
  ScatterDialogServices services;
  services.taskPlan = &taskPlan;
  services.savePrompt = [&app](int documentType, const std::string& name, const std::string& title) {
    CFilePrompt prompt(app.Context(), app.FileDialogs(), app.TypeFolderMemory());
    return prompt.PromptSave(documentType, name, title, -1).path;
  };
  services.showHelp = [&app] { ShowHelpTopic(app.Context(), "R_Scatter.html"); };
  ScatterDialog::DoModal(model, &app.GetProfile(), parent, services);
}

}  // namespace quel
