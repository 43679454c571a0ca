#pragma once
// Controls the run and options dialogs share: the iteration count box, whose
// spin steps by 50 within 1 .. 10000 while the box itself takes any count
// (the dialog's OK checks it), the list of windows shown after a run, and the
// texts of the switchable warnings.
#include <QSpinBox>
#include <array>

class QComboBox;

namespace quel {

class IterationSpinBox final : public QSpinBox {
 public:
  explicit IterationSpinBox(QWidget* parent);
  void stepBy(int steps) override;
};

// The check box texts of the four switchable warnings (6563 to 6566).
inline constexpr std::array<const char*, 4> kRiskWarningTexts = {
    "Most likely risk distribution value is different from the deterministic value.",
    "Deterministic value is outside the risk distribution range.",
    "Risk is assigned to a task with actual finish.",
    "Beta Pert distribution is symmetrical so Shape value entered is ignored.",
};

// Fills the combo box with the windows a run can show afterwards and
// selects the view type.
void FillRiskViewTypes(QComboBox& combo, int viewType);

}  // namespace quel
