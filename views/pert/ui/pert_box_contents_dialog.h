#pragma once
// "Precedence Network - Custom Task Box": the description switch, six rows
// of a left and a right field, the width in characters (5-64, clamped at
// OK) and a preview of the box, on a copy of the view's settings.
#include <QDialog>

#include <array>

#include "views/pert/pert_settings.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace quel {

class ApplicationContext;
class CTaskFields;

class CPertBoxContents final : public QDialog {
 public:
  CPertBoxContents(PertSettings& settings, const CTaskFields* fields, ApplicationContext* context,
                   QWidget* parent = nullptr);

  void accept() override;

  // Cell 1-12's combo.
  QComboBox* CellCombo(int cell) const { return cells_.at(static_cast<std::size_t>(cell - 1)); }
  QCheckBox* Description() const { return description_; }
  QSpinBox* Width() const { return width_; }
  QWidget* Preview() const { return preview_; }

 private:
  PertSettings& settings_;
  const CTaskFields* fields_;
  ApplicationContext* context_;
  std::array<QComboBox*, kPertCustomCellCount - 1> cells_{};
  QCheckBox* description_ = nullptr;
  QSpinBox* width_ = nullptr;
  QWidget* preview_ = nullptr;
};

}  // namespace quel
