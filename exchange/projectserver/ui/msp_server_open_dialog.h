#pragma once
// "Open from Microsoft Project Server" (CMspServerOpenDlg): the projects the
// user may open, one row each, and the access. "&Open" (or a double-click)
// takes the selected row; "Open from &File..." ends with its own result;
// "&Help" opens the import page of the guide (with the program's context).
#include <QDialog>

#include "core/app/choice_prompt.h"

class QRadioButton;
class QTreeWidget;

namespace quel {

class ApplicationContext;

class CMspServerOpenDlg final : public QDialog {
 public:
  explicit CMspServerOpenDlg(const ChoicePromptRequest& request, QWidget* parent = nullptr,
                             ApplicationContext* context = nullptr);
  // The answer of the last way the dialog ended.
  ChoicePromptAnswer Answer() const;

  QTreeWidget* Projects() const { return projects_; }
  QRadioButton* ReadOnly() const { return readOnly_; }
  void accept() override;

 private:
  QTreeWidget* projects_ = nullptr;
  QRadioButton* readOnly_ = nullptr;
  QRadioButton* checkOut_ = nullptr;
};

}  // namespace quel
