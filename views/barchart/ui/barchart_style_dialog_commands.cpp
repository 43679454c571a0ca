/*
 * Connects the Gantt view's style, line and outline colour commands to their dialogs. The update
 * handlers decide whether a command is enabled, and the command handlers open the dialog. Both
 * look up the active view each time, so they follow a change of window and do nothing harmful when
 * there is no view.
 */
#include "views/barchart/ui/barchart_style_dialog_commands.h"

#include <utility>

#include "document/brenmo_doc.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "views/barchart/geometry/barchart_rows.h"
#include "views/barchart/styles/individual_styles_command.h"
#include "views/barchart/ui/individual_styles_dialog.h"
#include "views/barchart/ui/lines_dialog.h"
#include "views/barchart/ui/outline_colours_dialog.h"
#include "views/barchart/view_barchart.h"

namespace quel {

void RegisterBarchartStyleDialogCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart,
                                         std::function<QWidget*()> parent) {
  target.OnUpdate(kIndividualTaskStylesCommand, [activeBarchart](CommandState& state) {
    CViewBarchart* view = activeBarchart();
    // A view without a document does not block the command; only a running risk analysis in an
    // existing document does.
    const bool enable = view != nullptr && CanFormatIndividualStyles(*view) &&
                        (view->GetDocument() == nullptr || !view->GetDocument()->IsRiskRunning());
    DisableCmdWhileEditing(state, enable);
  });
  target.OnCommand(kIndividualTaskStylesCommand, [activeBarchart, parent](int) {
    // The parent window is asked for when the command runs, not at registration.
    if (CViewBarchart* view = activeBarchart()) FormatIndividualStyles(*view, parent());
  });
  for (const int id : {kFormatLinesCommand, kOutlineColoursCommand}) {
    target.OnUpdate(id, [activeBarchart](CommandState& state) {
      DisableCmdWhileEditing(state, activeBarchart() != nullptr);
    });
  }
  target.OnCommand(kFormatLinesCommand, [activeBarchart, parent](int) {
    if (CViewBarchart* view = activeBarchart()) FormatBarchartLines(*view, parent());
  });
  // Only this last handler may move `parent`; the earlier ones needed their own copies.
  target.OnCommand(kOutlineColoursCommand, [activeBarchart, parent = std::move(parent)](int) {
    if (CViewBarchart* view = activeBarchart()) FormatOutlineColours(*view, parent());
  });
}

}  // namespace quel
