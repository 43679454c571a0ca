#pragma once
// "About Report Browser": the version and what the program is for.
#include <QDialog>

class QLabel;
class QPushButton;

namespace quel::reportbrowser {

class frmAbout : public QDialog {
 public:
  explicit frmAbout(QWidget* parent = nullptr);
  QLabel* lblVersion;
  QLabel* lblTitle;
  QLabel* lblDescription;
  QLabel* lblDisclaimer;
  QPushButton* cmdOK;
};

}  // namespace quel::reportbrowser
