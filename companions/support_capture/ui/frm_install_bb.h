#pragma once
// "Install Black Box": offered when the recorder is not installed.
#include <QDialog>

#include "companions/support_capture/support_capture.h"

class QCheckBox;
class QPushButton;

namespace quel::supportcapture {

class frmInstallBB : public QDialog {
 public:
  explicit frmInstallBB(QWidget* parent = nullptr);
  InstallChoice Choice() const;
  QPushButton* cmdInstall;
  QPushButton* cmdCancel;
  QCheckBox* Check1;

 private:
  bool install_ = false;
};

}  // namespace quel::supportcapture
