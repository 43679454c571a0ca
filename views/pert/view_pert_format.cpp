// The PERT view takes the results of its format dialogs.
#include "views/common/view_host.h"
#include "views/pert/pert_format_dialogs.h"
#include "views/pert/view_pert.h"

namespace quel {

PertFormatDialogRunner& PertFormatDialogs() {
  static PertFormatDialogRunner runner;
  return runner;
}

void CViewPERT::TakeBoxStyles(const PertSettings& edited) {
  const int fontSize = settings_.fontSize;
  const std::string faceName = settings_.faceName;
  settings_ = edited;
  settings_.customWidth = ClampPertCustomWidth(settings_.customWidth);
  if (fontSize != settings_.fontSize || faceName != settings_.faceName) RecalcFonts();
  MarkPlanModified();
  if (IViewHost* host = GetHost()) host->Invalidate(false);
}

void CViewPERT::TakeCustomBox(const PertSettings& edited, bool confirmed) {
  if (confirmed) {
    settings_.customCells = edited.customCells;
    settings_.customWidth = ClampPertCustomWidth(edited.customWidth);
    MarkPlanModified();
  }
  // Asking for the custom box shows it, whether or not it was changed.
  settings_.contentsKind = kPertBoxCustom;
  if (IViewHost* host = GetHost()) host->Invalidate(false);
}

void CViewPERT::TakeFontChoice(const PertFontChoice& choice) {
  if (TakePertFontChoice(settings_, choice)) RecalcFonts();
  MarkPlanModified();
  if (IViewHost* host = GetHost()) host->Invalidate(false);
}

}  // namespace quel
