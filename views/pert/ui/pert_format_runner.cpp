/*
 * Runs each format dialog on a local copy and gives the result back to the view, so that an open
 * dialog never edits the view's settings directly. Task fields and context come from the view's
 * document and are null when it has none. An exec passed by the caller decides the outcome in
 * place of the modal loop.
 */
#include "views/pert/ui/pert_format_runner.h"

#include "document/brenmo_doc.h"
#include "views/pert/pert_format_dialogs.h"
#include "views/pert/ui/pert_box_borders_dialog.h"
#include "views/pert/ui/pert_box_contents_dialog.h"
#include "views/pert/ui/pert_chart_font_dialog.h"
#include "views/pert/view_pert.h"

namespace quel {
namespace {

const CTaskFields* FieldsOf(CViewPERT& view) {
  CBrenmoDoc* plan = view.GetDocument();
  return plan != nullptr ? &plan->GetTaskFields() : nullptr;
}

ApplicationContext* ContextOf(CViewPERT& view) {
  CBrenmoDoc* plan = view.GetDocument();
  return plan != nullptr ? &plan->Context() : nullptr;
}

}  // namespace

bool FormatPertBoxStyles(CViewPERT& view, QWidget* parent, const std::function<bool(CPertBoxBorders&)>& exec) {
  PertSettings copy = view.Settings();
  CPertBoxBorders dialog(copy, FieldsOf(view), ContextOf(view), parent);
  const bool ok = exec ? exec(dialog) : dialog.exec() == QDialog::Accepted;
  if (ok) view.TakeBoxStyles(copy);
  return ok;
}

bool FormatPertCustomBox(CViewPERT& view, QWidget* parent, const std::function<bool(CPertBoxContents&)>& exec) {
  PertSettings copy = view.Settings();
  CPertBoxContents dialog(copy, FieldsOf(view), ContextOf(view), parent);
  const bool ok = exec ? exec(dialog) : dialog.exec() == QDialog::Accepted;
  // Unlike the other two dialogs, this one hands its copy over on Cancel as well, and ok tells the
  // view which of the two it was.
  view.TakeCustomBox(copy, ok);
  return ok;
}

bool FormatPertFonts(CViewPERT& view, QWidget* parent, const std::function<bool(CPertChartFont&)>& exec) {
  // Only the font part of the settings is taken out, so OK cannot carry other settings back.
  PertFontChoice choice = PertFontChoiceOf(view.Settings());
  CPertChartFont dialog(choice, ContextOf(view), parent);
  const bool ok = exec ? exec(dialog) : dialog.exec() == QDialog::Accepted;
  if (ok) view.TakeFontChoice(choice);
  return ok;
}

void RunPertFormatCommand(CViewPERT& view, int command, QWidget* parent) {
  switch (command) {
    case kPertCmdBoxStyles: FormatPertBoxStyles(view, parent); break;
    case kPertCmdCustomBox: FormatPertCustomBox(view, parent); break;
    case kPertCmdChartFonts: FormatPertFonts(view, parent); break;
    default: break;
  }
}

}  // namespace quel
