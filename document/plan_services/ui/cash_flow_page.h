#pragma once
// The Cash Flow page of the Plan Information dialog (CPlanNPV): the
// discounting settings, the plan's net present value and internal rate of
// return computed with them on opening and on "&Recalculate ", and "Use as
// default for all new plans". The page never writes the plan.
#include <QWidget>

#include "document/plan_services/npv_page.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quel {

class CBrenmoDoc;
class CQuelDateTimeEditCtrl;

class CPlanNPV final : public QWidget {
 public:
  CPlanNPV(CBrenmoDoc& plan, const NpvPageSettings& settings, bool useAsDefault, QWidget* parent);

  // The settings as the controls hold them.
  NpvPageSettings Settings() const;
  bool UseAsDefault() const;
  void Recalculate();
  // "&Display Cash Flow...": the "Project Cash Flow" table of the entries.
  void DisplayCashFlow();

  QComboBox* DirectionCombo() const { return direction_; }
  QComboBox* PeriodCombo() const { return period_; }
  QLineEdit* RateEdit() const { return rate_; }
  CQuelDateTimeEditCtrl* DiscountFromBox() const { return from_; }
  QLineEdit* NpvEdit() const { return npv_; }
  QLineEdit* IrrEdit() const { return irr_; }
  QLabel* DateStatus() const { return dateStatus_; }
  QLabel* IrrStatus() const { return irrStatus_; }
  QPushButton* RecalculateButton() const { return recalculate_; }
  QPushButton* DisplayCashFlowButton() const { return display_; }
  QCheckBox* UseAsDefaultBox() const { return useAsDefault_; }

 private:
  CBrenmoDoc& plan_;
  QComboBox* direction_ = nullptr;
  QLineEdit* rate_ = nullptr;
  QComboBox* period_ = nullptr;
  CQuelDateTimeEditCtrl* from_ = nullptr;
  QCheckBox* firstPeriod_ = nullptr;
  QPushButton* display_ = nullptr;
  QLabel* dateStatus_ = nullptr;
  QLineEdit* npv_ = nullptr;
  QLineEdit* irr_ = nullptr;
  QPushButton* recalculate_ = nullptr;
  QLabel* irrStatus_ = nullptr;
  QCheckBox* useAsDefault_ = nullptr;
};

}  // namespace quel
