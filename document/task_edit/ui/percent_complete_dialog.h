#pragma once
// The modal "Percent Complete Definition" dialog: three groups of methods,
// only the task type's group enabled, each method's value beside it.
#include <QDialog>

#include <map>

#include "document/task_edit/percent_complete_definition.h"

class QRadioButton;

namespace quel {

class PercentCompleteDialog final : public QDialog {
 public:
  // `format` writes a value as the plan shows numbers.
  PercentCompleteDialog(const CPComplt& values, const std::function<std::string(double)>& format, QWidget* parent);

  // The method after OK.
  int Method() const { return dialog_.m_nMethod; }
  QRadioButton* Radio(int id) const { return radios_.at(id); }

 private:
  CPComplt dialog_;
  std::map<int, QRadioButton*> radios_;
};

}  // namespace quel
