#pragma once
// "Varendel Import Options" (CVantryImportOptionsDlg): the code page XER
// texts are decoded from, picked from a drop-down of the request's entries.
#include <QDialog>

#include "core/app/choice_prompt.h"

class QComboBox;

namespace quel {

class CVantryImportOptionsDlg final : public QDialog {
 public:
  explicit CVantryImportOptionsDlg(const ChoicePromptRequest& request, QWidget* parent = nullptr);
  QComboBox* CodePages() const { return codePages_; }
  // OK with the chosen entry's position (none when nothing is chosen).
  ChoicePromptAnswer Answer() const;

 private:
  QComboBox* codePages_ = nullptr;
};

}  // namespace quel
