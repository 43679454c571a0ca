#pragma once
// "Publishing Options" in Qt: the project ID box, the append box, OK and
// Cancel; OK gives the form what the boxes hold.
#include <QDialog>

#include "modules/risk_database_saver/frm_options.h"

class QCheckBox;
class QLineEdit;

namespace quel::dbsaver {

class PublishOptionsWindow final : public QDialog {
 public:
  explicit PublishOptionsWindow(FrmPublishOptions& form, QWidget* parent = nullptr);
  QLineEdit& ProjectIdBox() { return *projectId_; }
  QCheckBox& AppendBox() { return *append_; }
  void accept() override;

 private:
  FrmPublishOptions& form_;
  QLineEdit* projectId_ = nullptr;
  QCheckBox* append_ = nullptr;
};

void ShowPublishOptions(FrmPublishOptions& form, QWidget* parent);

}  // namespace quel::dbsaver
