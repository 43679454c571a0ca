#pragma once
// "Multiple data dates" (CVantrySanity): the activities that would be
// auto-progressed in a sorted list, the two actions and "Adjust duration
// risk estimates", enabled only for auto progress (its tick stays when it is
// disabled). OK without an action is refused with message 3032; there is no
// Cancel button, the close box and Escape cancel.
#include <QDialog>

#include "core/app/choice_prompt.h"

class QButtonGroup;
class QCheckBox;
class QListWidget;

namespace quel {

class ApplicationContext;

class CVantrySanity final : public QDialog {
 public:
  CVantrySanity(ApplicationContext& context, const ChoicePromptRequest& request, QWidget* parent = nullptr);

  QListWidget* Tasks() const { return tasks_; }
  QButtonGroup* Actions() const { return actions_; }
  QCheckBox* AdjustRisks() const { return adjust_; }
  ChoicePromptAnswer Answer() const;
  void accept() override;

 private:
  ApplicationContext& context_;
  QListWidget* tasks_ = nullptr;
  QButtonGroup* actions_ = nullptr;
  QCheckBox* adjust_ = nullptr;
};

}  // namespace quel
