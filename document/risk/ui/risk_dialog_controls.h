#pragma once
// Controls the run and options dialogs share: the iteration count box, whose
// spin steps by 50 within 1 .. 10000 while the box itself takes any count
// (the dialog's OK checks it), and the list of windows shown after a run.
#include <QSpinBox>

class QComboBox;

namespace quel {

class IterationSpinBox final : public QSpinBox {
 public:
  explicit IterationSpinBox(QWidget* parent);
  void stepBy(int steps) override;
};

// Fills the combo box with the windows a run can show afterwards and
// selects the view type.
void FillRiskViewTypes(QComboBox& combo, int viewType);

}  // namespace quel
