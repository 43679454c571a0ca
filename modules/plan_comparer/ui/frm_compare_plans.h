#pragma once
// The comparison dialog: the base plan list, the plan to compare with its
// Open button, the six plan and fifteen task boxes, Compare and Cancel. It
// shows the rules' state and hands every act to them.
#include <QDialog>

#include <array>

#include "modules/plan_comparer/compare_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace quel::comparer {

class frmComparePlans final : public QDialog {
 public:
  explicit frmComparePlans(ComparePlansDialog& rules, QWidget* parent = nullptr);

  QComboBox& BasePlan() { return *basePlan_; }
  QLineEdit& ComparePlan() { return *comparePlan_; }
  QPushButton& OpenButton() { return *open_; }
  QPushButton& CompareButton() { return *compare_; }
  QPushButton& CancelButton() { return *cancel_; }
  QCheckBox& Box(std::size_t category) { return *boxes_[category]; }

 private:
  void ShowRules();

  ComparePlansDialog& rules_;
  QComboBox* basePlan_ = nullptr;
  QLineEdit* comparePlan_ = nullptr;
  QPushButton* open_ = nullptr;
  QPushButton* compare_ = nullptr;
  QPushButton* cancel_ = nullptr;
  std::array<QCheckBox*, kCategoryCount> boxes_{};
};

// Shows the dialog modally, centred over `parent`.
void ShowComparePlansDialog(ComparePlansDialog& rules, QWidget* parent);

}  // namespace quel::comparer
