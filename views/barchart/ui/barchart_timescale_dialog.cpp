/*
 * Runs the timescale dialog on a copy of the view's timescale and applies the copy on OK.
 */
#include "views/barchart/ui/barchart_timescale_dialog.h"

#include <functional>
#include <utility>

#include "document/brenmo_doc.h"
#include "platform/outside_program.h"
#include "views/barchart/view_barchart.h"
#include "views/common/timescale/timescale_dialog_fields.h"

namespace quel {

bool FormatBarchartTimescale(CViewBarchart& view, QWidget* parent, const TimescaleDialogExec& exec) {
  TimescaleDialogFields fields = view.GetTimescaleFields();
  std::function<void()> help;
  // The help callback holds a plain document pointer, so the document must outlive the dialog;
  // without a document the callback stays empty.
  if (CBrenmoDoc* document = view.GetDocument())
    help = [document] { ShowHelpTopic(document->Context(), "dlgf_timescale.html"); };
  if (!RunTimescaleDialog(false, parent, fields, exec, std::move(help))) return false;
  view.ApplyTimescale(fields);
  return true;
}

}  // namespace quel
