#pragma once
// The "Set Data Date" dialog over CTimeNow: the date box, "Use Auto
// Progress", "&Set to Today's Date" and Help. OK closes it only once the
// plan's data date is set.
#include <QDialog>

class QCheckBox;
class QPushButton;

namespace quel {

class CBrenmoDoc;
class CQuelDateTimeEditCtrl;
class CTimeNow;

class CTimeNowDlg final : public QDialog {
 public:
  CTimeNowDlg(CTimeNow& model, CBrenmoDoc& plan, QWidget* parent = nullptr);

  CQuelDateTimeEditCtrl* DateBox() const { return date_; }
  QCheckBox* AutoProgressBox() const { return autoProgress_; }
  QPushButton* TodayButton() const { return today_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

  void accept() override;

 private:
  void OnLeaveDate();
  void SelectDate();

  CTimeNow& model_;
  CQuelDateTimeEditCtrl* date_ = nullptr;
  QCheckBox* autoProgress_ = nullptr;
  QPushButton* today_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// Shows the dialog modally; true once the data date is set.
bool RunSetDataDateDialog(CTimeNow& model, CBrenmoDoc& plan, QWidget* parent);

}  // namespace quel
