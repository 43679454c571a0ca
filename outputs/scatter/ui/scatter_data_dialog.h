#pragma once
// "Scatter plot settings": the two plotted items, each a task (or the
// entire plan) with a value, or a resource; whether the deterministic point
// is shown; and the quadrant lock. Picking a task refills that axis's value
// list, preferring the choice the dialog opened with.
#include <QDialog>

#include "outputs/scatter/scatter_value_list.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace quel {

class CRiskFile;
class CTaskEditCtrl;
class ITaskEditPlan;

class CScatterPlotSettingsDlg final : public QDialog {
 public:
  CScatterPlotSettingsDlg(const ScatterDataChoice& choice, CRiskFile& results, ITaskEditPlan* taskPlan,
                          QWidget* parent = nullptr);

  // The choices after OK.
  const ScatterDataChoice& Choice() const { return choice_; }
  QComboBox& XValues() { return *xValues_; }
  QComboBox& YValues() { return *yValues_; }
  CTaskEditCtrl& XTask() { return *xTask_; }
  CTaskEditCtrl& YTask() { return *yTask_; }
  QLineEdit& LockValue() { return *lockValue_; }
  // Fills one axis's list for its field's task.
  void FillValueList(bool xAxis);

  void accept() override;

 private:
  ScatterDataChoice choice_;
  ScatterDataChoice opening_;
  CRiskFile& results_;
  CTaskEditCtrl* xTask_ = nullptr;
  CTaskEditCtrl* yTask_ = nullptr;
  QComboBox* xValues_ = nullptr;
  QComboBox* yValues_ = nullptr;
  QCheckBox* showDeterministic_ = nullptr;
  QCheckBox* lock_ = nullptr;
  QLineEdit* lockValue_ = nullptr;
};

}  // namespace quel
