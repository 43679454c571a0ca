#include "app/tornado_graph_command.h"

#include "platform/ui/qt_text_measurer.h"
#include "outputs/tornado/document_tornado_plan.h"
#include "outputs/tornado/tornado_window.h"
#include "outputs/tornado/ui/tornado_dialog.h"

namespace quel {

void OpenTornadoGraph(CBrenmoDoc& plan, Profile* profile, QWidget* parent) {
  DocumentTornadoPlan graphPlan(plan);
  QtTextMeasurer measurer;
  CTornadoDlgV8 model(graphPlan, measurer);
  TornadoDialog::DoModal(model, profile, parent);
}

}  // namespace quel
