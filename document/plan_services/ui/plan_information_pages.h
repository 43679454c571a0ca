#pragma once
// Three pages of the Plan Information dialog: General (CFileInfo: titles,
// company details, the password with "&Allow others to read only", notes),
// Dates (CPlanInfo: plan start, data date, calculated finish) and
// Statistics (CStatsDlg, read-only figures).
#include <QString>
#include <QWidget>

#include "document/files/plan_passwords.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quel {

class CBrenmoDoc;
class CQuelDateTimeEditCtrl;
struct PlanInformationEdit;

class CFileInfo final : public QWidget {
 public:
  // cancel: the dialog's Cancel button; leaving the password for it asks
  // nothing.
  CFileInfo(CBrenmoDoc& plan, const PlanInformationEdit& edit, const QPushButton* cancel, QWidget* parent);

  void Exchange(PlanInformationEdit& edit) const;
  QLineEdit* TitleEdit() const { return title_; }
  QLineEdit* PasswordEdit() const { return password_; }
  QCheckBox* ReadOnlyBox() const { return readOnly_; }
  const FileInfoPasswordField& Password() const { return field_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnPasswordLeft();
  void ShowReadOnlyRule();

  CBrenmoDoc& plan_;
  const QPushButton* cancel_;
  FileInfoPasswordField field_;
  QLineEdit* title_ = nullptr;
  QLineEdit* subTitle1_ = nullptr;
  QLineEdit* subTitle2_ = nullptr;
  QLineEdit* planner_ = nullptr;
  QLineEdit* company_ = nullptr;
  QLineEdit* manager_ = nullptr;
  QLineEdit* password_ = nullptr;
  // The password text as last accepted.
  QString shownPassword_;
  QCheckBox* readOnly_ = nullptr;
  QPlainTextEdit* notes_ = nullptr;
  QCheckBox* showNotes_ = nullptr;
};

class CPlanInfo final : public QWidget {
 public:
  CPlanInfo(CBrenmoDoc& plan, const PlanInformationEdit& edit, QWidget* parent);

  // The two dates as typed; a text that is no date keeps the value it had.
  void Exchange(PlanInformationEdit& edit) const;
  CQuelDateTimeEditCtrl* StartBox() const { return start_; }
  CQuelDateTimeEditCtrl* DataDateBox() const { return dataDate_; }
  // The data date takes the focus with its text selected.
  void SelectDataDate();

 private:
  CBrenmoDoc& plan_;
  CQuelDateTimeEditCtrl* start_ = nullptr;
  CQuelDateTimeEditCtrl* dataDate_ = nullptr;
};

class CStatsDlg final : public QWidget {
 public:
  CStatsDlg(CBrenmoDoc& plan, QWidget* parent);
};

}  // namespace quel
