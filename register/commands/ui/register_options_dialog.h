#pragma once
// "Risk Register Options": the register's options block edited as a copy;
// "Use as default for all new plans" also writes them to the profile.
#include <QDialog>

#include "register/window/register_options.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace quel {

class CBrenmoDoc;
class ColourButton;

class CRR2OptionsDlg final : public QDialog {
  Q_OBJECT

 public:
  CRR2OptionsDlg(CBrenmoDoc& plan, const RR2Options& options, QWidget* parent = nullptr);

  const RR2Options& Options() const { return options_; }
  // Ticking 1972 enables the two spread boxes.
  void UpdateSpreadControls();

  QCheckBox* AutoPopulateBox() const { return autoPopulate_; }
  QCheckBox* SpreadCostsBox() const { return spreadCosts_; }
  QCheckBox* SpreadDurationsBox() const { return spreadDurations_; }
  QCheckBox* DefaultBox() const { return useAsDefault_; }
  QLineEdit* FactorEdit() const { return factor_; }

 public slots:
  void accept() override;

 private:
  void ReadFactor();

  CBrenmoDoc& plan_;
  RR2Options options_;
  QCheckBox* exclude_ = nullptr;
  QSpinBox* excludeScore_ = nullptr;
  QComboBox* shape_ = nullptr;
  QLineEdit* factor_ = nullptr;
  QCheckBox* spreadCosts_ = nullptr;
  QCheckBox* spreadDurations_ = nullptr;
  QCheckBox* costsIncludeDuration_ = nullptr;
  QCheckBox* percent_ = nullptr;
  QCheckBox* link_ = nullptr;
  QCheckBox* autoPopulate_ = nullptr;
  QCheckBox* useAsDefault_ = nullptr;
  ColourButton* colours_[8] = {};
};

}  // namespace quel
