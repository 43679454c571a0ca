#include "app/distribution_graph_command.h"

#include "platform/ui/qt_text_measurer.h"
#include "risk/outputs/distribution_graph/document_distribution_graph_plan.h"
#include "risk/outputs/distribution_graph/histogram_window.h"
#include "risk/outputs/distribution_graph/ui/histogram_dialog.h"

namespace quel {

void OpenDistributionGraph(CBrenmoDoc& plan, Profile* profile, QWidget* parent) {
  DocumentDistributionGraphPlan graphPlan(plan);
  QtTextMeasurer measurer;
  CHistogramDlg model(graphPlan, measurer);
  HistogramDialog::DoModal(model, profile, parent);
}

}  // namespace quel
