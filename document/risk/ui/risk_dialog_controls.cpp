#include "document/risk/ui/risk_dialog_controls.h"

#include <QComboBox>
#include <algorithm>
#include <limits>

#include "core/text/tokens.h"

#include "document/string_ids.h"
#include "risk/run/checks/risk_run_dialog_rules.h"

namespace quel {

IterationSpinBox::IterationSpinBox(QWidget* parent) : QSpinBox(parent) {
  setRange(0, std::numeric_limits<int>::max());
}

void IterationSpinBox::stepBy(int steps) {
  const long long next = static_cast<long long>(value()) + static_cast<long long>(steps) * kRiskIterationsSpinStep;
  setValue(static_cast<int>(std::clamp<long long>(next, kRiskIterationsMinimum, kRiskIterationsSpinMaximum)));
}

void FillRiskViewTypes(QComboBox& combo, int viewType) {
  StringArray types;
  LoadStringList(types, kStrRiskViewTypes);
  for (const std::string& type : types) combo.addItem(QString::fromStdString(type));
  combo.setCurrentIndex(viewType);
}

}  // namespace quel
