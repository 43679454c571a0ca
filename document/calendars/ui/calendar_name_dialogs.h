#pragma once
// "New Calendar" (a name and a calendar to copy) and "Rename" (a new name).
#include <QDialog>
#include <string>

class QComboBox;
class QLineEdit;

namespace quel {

class CBrenmoDoc;

class CCalendarNewDlg final : public QDialog {
 public:
  CCalendarNewDlg(CBrenmoDoc& plan, QWidget* parent = nullptr);
  QLineEdit* NameEdit() const { return name_; }
  QComboBox* CopyList() const { return copy_; }
  std::string Name() const;
  // 0 "< Blank Calendar >", k the plan's calendar k - 1.
  int CopyEntry() const;
  void accept() override;

 private:
  CBrenmoDoc& plan_;
  QLineEdit* name_ = nullptr;
  QComboBox* copy_ = nullptr;
};

class CCalendarRenameDlg final : public QDialog {
 public:
  CCalendarRenameDlg(CBrenmoDoc& plan, const std::string& name, bool changeCaption, QWidget* parent = nullptr);
  QLineEdit* NameEdit() const { return name_; }
  std::string Name() const;
  void accept() override;

 private:
  CBrenmoDoc& plan_;
  QLineEdit* name_ = nullptr;
};

}  // namespace quel
