#pragma once
// "Save Log File": asks where the recorded log goes, over the engine's
// saving rules.
#include <QDialog>

#include "companions/support_capture/log_save.h"

class QLineEdit;
class QPushButton;

namespace quel::supportcapture {

class frmSave : public QDialog {
 public:
  frmSave(LogSaver& saver, QWidget* parent = nullptr);
  QLineEdit* txtSavePath;
  QPushButton* cmdSaveAs;
  QPushButton* OKButton;
  QPushButton* CancelButton;

 private:
  void OnSave();
  LogSaver& saver_;
};

}  // namespace quel::supportcapture
