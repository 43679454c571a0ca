#pragma once
// The module's command chooser ("Form1"): one of the six command words in a
// drop-down list, OK and Cancel.
#include <QDialog>
#include <QString>

class QComboBox;

namespace quel::riskfactors {

class frmCommandSelect final : public QDialog {
  Q_OBJECT
 public:
  explicit frmCommandSelect(QWidget* parent = nullptr);
  QComboBox* List() const { return Combo1_; }

  // Readable once the window has closed.
  QString m_strSelectCommand;
  bool m_bOK = false;

 protected:
  void done(int result) override;

 private:
  QComboBox* Combo1_;
};

}  // namespace quel::riskfactors
