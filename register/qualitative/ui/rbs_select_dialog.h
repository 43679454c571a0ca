#pragma once
// "Select Risk Breakdown": the register's breakdown entries as a tree; OK,
// or a double click on an entry, takes the selected entry.
#include <QDialog>

#include "register/qualitative/rbs_select.h"

class QTreeWidget;

namespace quel {

class RbsSelectDialog final : public QDialog {
 public:
  RbsSelectDialog(const CRiskRegisterDlg& owner, const std::string& guid, QWidget* parent = nullptr);

  QTreeWidget* Tree() const { return tree_; }
  // The chosen entry's GUID (after OK).
  const std::string& SelectedGuid() const { return select_.m_strSelectedGUID; }

 private:
  CRBSSelect select_;
  QTreeWidget* tree_ = nullptr;
};

}  // namespace quel
