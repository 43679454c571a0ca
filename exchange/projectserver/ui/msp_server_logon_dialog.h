#pragma once
// "Log on to Microsoft Project Server" (CMspServerLogonDlg): the server
// address, the user's name and password, and the Windows account, which
// disables the three controls of the user's own account.
#include <QDialog>

#include "core/app/choice_prompt.h"

class QCheckBox;
class QLineEdit;

namespace quel {

class CMspServerLogonDlg final : public QDialog {
 public:
  explicit CMspServerLogonDlg(const ChoicePromptRequest& request, QWidget* parent = nullptr);
  ChoicePromptAnswer Answer() const;

  QLineEdit* Url() const { return url_; }
  QLineEdit* User() const { return user_; }
  QLineEdit* Password() const { return password_; }
  QCheckBox* Remember() const { return remember_; }
  QCheckBox* UseWindows() const { return useWindows_; }

 private:
  void FollowWindowsAccount();

  QLineEdit* url_ = nullptr;
  QLineEdit* user_ = nullptr;
  QLineEdit* password_ = nullptr;
  QCheckBox* remember_ = nullptr;
  QCheckBox* useWindows_ = nullptr;
};

}  // namespace quel
