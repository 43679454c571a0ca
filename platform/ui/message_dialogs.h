#pragma once
// The shared message dialogs: a message with "Don't tell me about this
// again", Yes / Yes to All / No / Cancel, the risk analysis's "Go or
// Complete?" notice, a one-line text entry and the "Quellarion Warning"
// with its own check box. The choices not to be told again live in the
// profile section dont_tell_me, by the rules of platform/dont_tell_me.h.
#include <QDialog>
#include <QString>

#include "core/prompt.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quel {

class ApplicationContext;

class CDontTellMeAgainDlg : public QDialog {
 public:
  // Button modes: 0 one "&OK" button (result 1); 1 OK (1) and Cancel (2);
  // 4 "&Yes" (6) and "&No" (7). The close box acts as the right button.
  CDontTellMeAgainDlg(ApplicationContext& context, const QString& caption, const QString& message,
                      const QString& profileKey, int buttonMode, QWidget* parent = nullptr);

  // The result of the button pressed; a message the user chose not to see
  // again is not shown and answers as its key's rule says (2 for the keys
  // of these dialogs).
  int DoModal();
  // Shows the dialog whatever the profile says and reports the tick.
  PromptAnswer ShowAndAnswer();

  QCheckBox* CheckBox() const { return checkBox_; }
  QPushButton* LeftButton() const { return left_; }
  QPushButton* RightButton() const { return right_; }

  void reject() override;

 private:
  ApplicationContext& context_;
  std::string profileKey_;
  int rightResult_ = 2;
  QCheckBox* checkBox_ = nullptr;
  QPushButton* left_ = nullptr;
  QPushButton* right_ = nullptr;
};

class CYesYesAllNoCancel : public QDialog {
 public:
  explicit CYesYesAllNoCancel(const QString& message, QWidget* parent = nullptr);
  // 6 Yes, 8 Yes to All, 7 No, 2 Cancel (also the close box and Escape).
  int DoModal();
  QPushButton* Button(PromptResult result) const;

 private:
  QPushButton* yes_ = nullptr;
  QPushButton* yesToAll_ = nullptr;
  QPushButton* no_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

class CGoOrComplete : public QDialog {
 public:
  CGoOrComplete(ApplicationContext& context, QWidget* parent = nullptr);
  // Not shown while the profile's GoOrCancel is set; OK keeps the box's state there.
  int DoModal();
  QCheckBox* CheckBox() const { return checkBox_; }

 private:
  ApplicationContext& context_;
  QCheckBox* checkBox_ = nullptr;
};

class CSingleEntry : public QDialog {
 public:
  explicit CSingleEntry(QWidget* parent = nullptr);
  // Sets the caption, prompt and value from the members, runs, and on OK
  // reads the value back; 1 for OK, 2 for Cancel.
  int DoModal();
  QLineEdit* Edit() const { return edit_; }

  QString m_strCaption;
  QString m_strPrompt;
  QString m_strValue;

 private:
  QLabel* prompt_ = nullptr;
  QLineEdit* edit_ = nullptr;
};

class CNotLatestVersion : public QDialog {
 public:
  explicit CNotLatestVersion(QWidget* parent = nullptr);
  // Shows the message; afterwards m_bDontShow holds the check box (1 ticked).
  int DoModal();
  QCheckBox* CheckBox() const { return checkBox_; }

  QString m_strMessage;
  int m_bDontShow = 0;

 private:
  QLabel* message_ = nullptr;
  QCheckBox* checkBox_ = nullptr;
};

}  // namespace quel
