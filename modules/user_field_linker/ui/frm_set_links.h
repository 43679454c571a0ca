#pragma once
// "Ignore/Restore Links": a category list, the four actions and the line
// that says how many links they changed, over the dialog's form.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace quel::userfields {

class SetLinksWindow;

class frmSetLinks final : public QDialog {
  Q_OBJECT
 public:
  frmSetLinks(SetLinksWindow& form, QWidget* parent = nullptr);
  QComboBox* Category() const { return cmbUserType_; }
  QPushButton* IgnoreButton() const { return cmdIgnore_; }
  QPushButton* RestoreButton() const { return cmdRestore_; }
  QPushButton* IgnoreAllButton() const { return cmdIgnoreAll_; }
  QPushButton* RestoreAllButton() const { return cmdRestoreAll_; }
  QLabel* Message() const { return lblMsg_; }

 private:
  void Act(bool ignore, bool allLinks);

  SetLinksWindow& form_;
  QComboBox* cmbUserType_;
  QPushButton* cmdIgnore_;
  QPushButton* cmdRestore_;
  QPushButton* cmdIgnoreAll_;
  QPushButton* cmdRestoreAll_;
  QLabel* lblMsg_;
};

void ShowSetLinks(SetLinksWindow& form, QWidget* parent);

}  // namespace quel::userfields
