#pragma once
// "Risk Register Columns": the columns of the risk grid as a tree of check
// boxes, the set's name, Save... and Load... of named column sets, over the
// chooser's engine (CRiskRegisterColumns).
#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quel {

class CRiskRegisterColumns;
class IDefinitionDialogs;
struct RiskColumnTreeItem;

class RiskColumnsDialog final : public QDialog {
 public:
  RiskColumnsDialog(CRiskRegisterColumns& chooser, IDefinitionDialogs& definitions, QWidget* parent = nullptr);

  QTreeWidget* Tree() const { return tree_; }
  QLineEdit* NameEdit() const { return name_; }
  QPushButton* SaveButton() const { return save_; }
  QPushButton* LoadButton() const { return load_; }
  void accept() override;

 private:
  void FillTree();
  RiskColumnTreeItem* ItemOf(QTreeWidgetItem* item) const;

  CRiskRegisterColumns& chooser_;
  IDefinitionDialogs& definitions_;
  QTreeWidget* tree_ = nullptr;
  QLineEdit* name_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* load_ = nullptr;
  bool filling_ = false;
};

}  // namespace quel
