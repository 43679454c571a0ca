#pragma once
// "MPX Planning Units" (CMpxImportDlg): whether the file's durations are
// days or hours, opening on days.
#include <QDialog>

#include "core/app/choice_prompt.h"

class QButtonGroup;

namespace quel {

class ApplicationContext;

class CMpxImportDlg final : public QDialog {
 public:
  CMpxImportDlg(ApplicationContext& context, const ChoicePromptRequest& request, QWidget* parent = nullptr);
  QButtonGroup* Units() const { return units_; }
  ChoicePromptAnswer Answer() const;

 private:
  QButtonGroup* units_ = nullptr;
};

}  // namespace quel
