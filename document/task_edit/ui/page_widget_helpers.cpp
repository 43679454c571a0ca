/*
 * Shared by the task details pages: how a grid looks, which dates it uses and how a box keeps
 * refused text.
 */
#include "document/task_edit/ui/page_widget_helpers.h"

#include <QHeaderView>

#include "document/brenmo_doc.h"

namespace quel {

void SetUpPageGrid(GridWidget& grid) {
  grid.horizontalHeader()->hide();
  grid.verticalHeader()->hide();
  grid.SetUseModelWidths(true);
}

DateEntryPlan DateEntryOf(CBrenmoDoc* plan) {
  DateEntryPlan dates;
  if (plan != nullptr) dates.dates = &plan->GetDates();
  return dates;
}

void KeepRefusedText(QLineEdit& line) {
  line.selectAll();
  // Deferred until the focus change in progress has ended.
  QTimer::singleShot(0, &line, [&line] { line.setFocus(); });
}

}  // namespace quel
