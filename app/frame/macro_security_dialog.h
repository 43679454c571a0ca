#pragma once
// Tools > Macro Security...: the warning level the user keeps for plans
// that contain macros, on one "Warning Level" page.
#include <QDialog>

class QRadioButton;

namespace quel {

class Profile;

class CMacroSecurityDlg final : public QDialog {
  Q_OBJECT

 public:
  CMacroSecurityDlg(Profile& profile, QWidget* parent = nullptr);
  QRadioButton* Choice(int level) const { return choices_[level]; }
  void accept() override;

 private:
  Profile& profile_;
  QRadioButton* choices_[3] = {};
};

}  // namespace quel
