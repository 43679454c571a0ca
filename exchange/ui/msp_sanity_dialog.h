#pragma once
// "Scheduling problems" (CMSPSanityDlg, CMSPSanityDlg2, CMSPSanityDlg3): the
// tasks of one problem in a sorted list, a small picture of the problem and
// the treatments to choose from. OK without a choice is refused with
// "Please select an option."; there is no Cancel button, Escape changes
// nothing.
#include <QDialog>

#include "core/app/choice_prompt.h"

class QButtonGroup;
class QListWidget;

namespace quel {

class ApplicationContext;

class CMSPSanityDlg final : public QDialog {
 public:
  CMSPSanityDlg(ApplicationContext& context, const ChoicePromptRequest& request, QWidget* parent = nullptr);

  QListWidget* Tasks() const { return tasks_; }
  QButtonGroup* Options() const { return options_; }
  ChoicePromptAnswer Answer() const;
  void accept() override;

 private:
  ApplicationContext& context_;
  QListWidget* tasks_ = nullptr;
  QButtonGroup* options_ = nullptr;
};

}  // namespace quel
