#pragma once
// The ARM web-service module's windows in Qt: "Retrieve risk information
// from Active Risk Manager" (Start, Options, Close; Close also ends a
// request that is running), the two ID questions, and "Quellarion - Active
// Risk Manager Options" (Change/Update, Close).
#include <QDialog>

#include "modules/arm_risk_feed/arm_forms.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quel::arm {

class GetArmRisksWindow final : public QDialog {
 public:
  explicit GetArmRisksWindow(FrmGetArmRisks& form, QWidget* parent = nullptr);
  QPushButton& StartButton() { return *start_; }
  QPushButton& OptionsButton() { return *options_; }
  QPushButton& CloseButton() { return *close_; }

 protected:
  void reject() override;

 private:
  void OnStart();

  FrmGetArmRisks& form_;
  QPushButton* start_ = nullptr;
  QPushButton* options_ = nullptr;
  QPushButton* close_ = nullptr;
  bool running_ = false;
};

class AskIdWindow final : public QDialog {
 public:
  explicit AskIdWindow(FrmAskId& form, QWidget* parent = nullptr);
  QLineEdit& IdBox() { return *id_; }
  void accept() override;

 private:
  FrmAskId& form_;
  QLineEdit* id_ = nullptr;
};

class ArmOptionsWindow final : public QDialog {
 public:
  explicit ArmOptionsWindow(FrmArmOptions& form, QWidget* parent = nullptr);
  QLineEdit& UrlBox() { return *url_; }
  QLineEdit& InstanceBox() { return *instance_; }
  QLineEdit& BusinessAreaBox() { return *area_; }
  QCheckBox& StoreBox() { return *store_; }
  QPushButton& ChangeButton() { return *change_; }

 private:
  void OnChange();
  void SetEditable(bool editable);

  FrmArmOptions& form_;
  QLineEdit* url_ = nullptr;
  QLineEdit* instance_ = nullptr;
  QLineEdit* area_ = nullptr;
  QCheckBox* store_ = nullptr;
  QPushButton* change_ = nullptr;
};

void ShowGetArmRisks(FrmGetArmRisks& form, QWidget* parent);
void ShowAskId(FrmAskId& form, QWidget* parent);
void ShowArmOptions(FrmArmOptions& form, QWidget* parent);

}  // namespace quel::arm
