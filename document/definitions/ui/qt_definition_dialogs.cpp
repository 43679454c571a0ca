#include "document/definitions/ui/qt_definition_dialogs.h"

#include "document/definitions/ui/definition_save_dialog.h"
#include "document/definitions/ui/definition_selector_dialog.h"

namespace quel {

std::optional<IDefinitionDialogs::Choice> QtDefinitionDialogs::SelectDefinition(int type, bool offerNewSheet) {
  CDocFileSelectorDlg dialog(context_, type, {}, parent_);
  dialog.SetShowBox(offerNewSheet);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return Choice{dialog.GetSelectedPath(), dialog.GetCheckResult()};
}

std::optional<std::filesystem::path> QtDefinitionDialogs::NameDefinition(int type) {
  CDocFileDlg dialog(context_, type, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.GetDefinitionPath();
}

}  // namespace quel
